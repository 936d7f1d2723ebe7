#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/app/app_loader.h"
#include "framework/app/state.h"
#include "support/engine_test.h"

namespace lh {

class EffectManager;

/// An application with none of the game in it: it makes the framework's managers, ticks them in the game's order, and
/// notes which of its hooks were called.
class TestApp final : public App {
 public:
  TestApp();
  ~TestApp() override;

  /// Once the common bundles are in.
  void CreateManagers();

  /// Such as "OnPause 1" or "OnConnectNet Wifi True".
  std::vector<std::string> hooks;

 private:
  void OnInit() override;
  void OnUpdate() override;
  void OnConnectNet(NetState state, bool isFirst) override;
  void OnPing(NetState state, const std::string& pingTag, float pingDuration) override;
  void OnLoginDayChange(int days) override;
  void OnTodayLogin() override;
  void OnContinuousLogin(bool interrupt) override;
  void OnPause(int pauseCount) override;
  void OnResume(int resumeCount) override;
  void OnQuit() override;

  std::unique_ptr<UIWindowManager> m_windows;
  std::unique_ptr<EffectManager> m_effects;
};

/// A state that behaves as the game's do: it unloads the one before it, loads its bundles, and gives up its windows,
/// pool and bundles to the one after it. Derive from it for a state of another class. Some state must be the first to
/// ask for one of its bundles, or it never completes.
class TestState : public State {
 public:
  explicit TestState(std::vector<std::string> bundles = {"ui/ui_login"}) : m_bundles(std::move(bundles)) {}

 protected:
  void OnFirstLoadStart() override;
  void OnSecondLoadStart() override;
  void OnLoadComplete() override { UnLoadAfterChangeState(); }
  void OnUnLoad() override;

 private:
  std::vector<std::string> m_bundles;
};

/// The fixture of tests that need the real first scene and the baked content, under a `TestApp`.
class FrameworkTest : public EngineTest {
 protected:
  FrameworkTest();

  /// Opens the first scene and runs the frame in which the application starts; no bundle is loaded. Called again, it
  /// starts afresh on the same saved data.
  void StartApp();
  /// `StartApp`; then the common bundles, the English texts and the managers. The boot screen is then gone,
  /// and a plain `TestState` is current.
  void Boot();

  /// With its atlases. These two run frames until they are done.
  static void LoadBundle(const std::string& name);
  static void Enter(std::shared_ptr<State> state);

  static TestApp& TheApp();
  static State& CurrentState();
  /// The application's hooks since the last call.
  static std::vector<std::string> TakeHooks();

  /// Changes the loader's settings before the application starts.
  std::function<void(BuildSettings&)> m_changeBuild;
};

}  // namespace lh
