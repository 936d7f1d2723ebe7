#pragma once

#include <memory>
#include <string>

#include "framework/app/app.h"
#include "platform/scene/component.h"

namespace lh {

/// What describes a build. The game reads it through `App`.
struct BuildSettings {
  /// Holds only under an editing tool: `Start` clears it, and the tool sets it again.
  bool IsEditorMode = false;
  /// Develop mode is on and cannot be switched off.
  bool DevelopPackage = false;
  RemoteServerType BundleServerType = RemoteServerType::Release;
  bool DebugLowDevice = false;
  std::string Version;
  int BuildVersionNum = 1;
  const AppSkin* Skin = &AppSkin::Starloft();
};

/// The engine's way into the game. It sits on the node "App" of the first scene, makes the application object when it
/// starts, and passes frames, pauses and the end of the program on to it.
///
/// Attributes: `version`, `build`, `server` (Local, Test or Release), `develop`, `lowDevice`.
class AppLoader : public Component, public BuildSettings {
 public:
  void Configure(const Attributes& attributes) override;

 protected:
  virtual std::unique_ptr<App> CreateApp() { return nullptr; }

  void OnWake() override;
  void Start() override;

 private:
  void Update() override;
  void OnApplicationPause(bool pause);
  void OnApplicationQuit();

  std::unique_ptr<App> m_app;
  bool m_firestLoad = true;
};

}  // namespace lh
