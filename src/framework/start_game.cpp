/*
 * Turns the launch options into a first scene: it picks the edition, registers components and
 * windows, chooses the server, instantiates the built-in layout and hands the edition to the
 * loader found in it. An unknown edition or missing content ends the start with a `StartupError`.
 */
#include "framework/start_game.h"

#include "framework/app/app_loader.h"
#include "framework/game_components.h"
#include "framework/game_windows.h"
#include "platform/assets/built_in.h"
#include "platform/assets/package.h"
#include "platform/assets/template.h"
#include "platform/core/format.h"
#include "platform/device/data_folder.h"
#include "platform/device/launch_options.h"
#include "platform/scene/node.h"
#include "shell/servers/game_server.h"

namespace lh {
namespace {

// An empty name falls back to Starloft, while an unknown one throws, so a mistyped edition does
// not quietly start another.
const AppSkin* ChooseEdition(const std::string& name) {
  const AppSkin* skin = AppSkin::Find(name);
  if (!skin && !name.empty()) {
    throw StartupError(Format("There is no edition \"{0}\": choose Starloft, or one of Skin1 to Skin7", name));
  }
  return skin ? skin : &AppSkin::Starloft();
}

/// Returns the scene's loader, which starts with the next frame.
Ref<AppLoader> OpenFirstScene() {
  const std::shared_ptr<Template> layout = BuiltIn::Load<Template>("FirstScene");
  if (!layout) {
    throw StartupError(Format("The game's content is missing from {0}", Package::Folder().string()));
  }
  const Ref<Node> scene = layout->Instantiate();
  const Ref<AppLoader> loader = scene->GetBelow<AppLoader>();
  // A template has one root, but a scene has many.
  for (const Ref<Node>& node : scene->Children()) {
    // Detached first, or destroying the root would take them, and the loader, with it.
    node->SetParent(nullptr);
  }
  scene->DestroyNow();
  return loader;
}

}  // namespace

void StartGame() {
  const LaunchOptions& options = LaunchOptions::Current();
  const AppSkin* edition = ChooseEdition(options.edition);
  RegisterGameComponents();
  RegisterGameWindows();
  ChooseGameServer();
  const Ref<AppLoader> loader = OpenFirstScene();
  // The loader starts with the next frame, so it finds both values in place.
  loader->Skin = edition;
  // The option can switch this on, but leaves it on if the layout already set it.
  loader->DevelopPackage |= options.develop;
}

}  // namespace lh
