/*
 * Gives tests a working application whose stage bundle is made from texts they pass in. Start
 * writes a small package to a temporary folder, runs the loader on it, and returns once the game's
 * bundle manager has loaded the stage bundle. Flags are plain preferences, so a test can set them
 * after Start and before the code under test reads them.
 */
#pragma once

#include <fstream>
#include <map>

#include "framework/app/app_loader.h"
#include "platform/assets/bundle.h"
#include "platform/assets/bundle_writer.h"
#include "platform/assets/manifest.h"
#include "platform/assets/package.h"
#include "platform/scene/node.h"
#include "platform/store/prefs.h"
#include "resources/bundles/game_bundle_manager.h"
#include "shell/flags/fire_base_flag.h"
#include "shell/player_data_test.h"
#include "support/temp_folder.h"

namespace lh {

/// The fixture of tests that bring a stage bundle of their own. Develop mode is on, so that errors reach the log.
class StageBundleTest : public PlayerDataTest {
 protected:
  using Texts = std::map<std::string, std::string>;

  // The bundle manager's state is static, so it would otherwise reach into the next test.
  ~StageBundleTest() override { GameBundleManager::Reset(); }

  /// Starts a bare application whose package has these text assets as its stage bundle, and loads that.
  void Start(const Texts& assets) {
    // The package has to be in place before the loader runs its first frames.
    WritePackage(assets);
    m_loader = Node::Create("App")->Add<BareLoader>();
    m_loader->DevelopPackage = false;
    RunFrames(2);
    App::developMode = true;
    CloudFlag::SetInstance(std::make_unique<FireBaseFlag>());
    GameBundleManager::Reset();
    GameBundleManager::Init(RemoteServerType::Local, "");
    GameBundleManager::LoadBundle(kBundle, false)->Start();
    // A failed ASSERT leaves only this function. The calling test goes on without its bundle.
    ASSERT_TRUE(RunUntil([] { return GameBundleManager::HasLoaded(kBundle); }));
  }

  // The prefix is part of the key under which flags are kept. The text and integer forms use
  // different preference types, so choose the one the reader asks for.
  static void SetFlag(const std::string& name, const std::string& text) {
    Prefs::SetString("FirebaseFlag" + name, text);
  }
  static void SetFlag(const std::string& name, int value) { Prefs::SetInt("FirebaseFlag" + name, value); }

  Ref<AppLoader> m_loader;

 private:
  static constexpr const char* kBundle = "datas/stage";

  class BareLoader final : public AppLoader {
    std::unique_ptr<App> CreateApp() override { return std::make_unique<App>(); }
  };

  std::string WriteBundle(const std::string& name, const Texts& assets, const std::string& folder = "") {
    BundleWriter writer(name);
    for (const auto& [asset, text] : assets) {
      writer.Add(folder + asset + ".json", text);
    }
    return WriteFile(name, writer.Finish());
  }

  // The bytes are returned so that the caller can hash and measure exactly what was written.
  std::string WriteFile(const std::string& name, std::string bytes) {
    std::filesystem::create_directories((m_package.Path() / name).parent_path());
    std::ofstream(m_package.Path() / name, std::ios::binary) << bytes;
    return bytes;
  }

  void WritePackage(const Texts& assets) {
    // The stage bundle comes first, because the manifest needs its hash and the catalogue its
    // size.
    const std::string bundle = WriteBundle(kBundle, assets);
    WriteFile("Android", Manifest(std::vector<Manifest::Entry>{{kBundle, Bundle::HashOf(bundle), {}}}).ToBundleFile());
    BundleStructure catalogue;
    catalogue.Bunldes.push_back({kBundle, bundle.size(), {}, true});
    WriteBundle("builtin", {{"BundleStructure", ToJsonText(catalogue)}}, "Data/");
    Package::SetFolder(m_package.Path());
  }

  TempFolder m_package;
};

}  // namespace lh
