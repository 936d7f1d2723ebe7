#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/app/app.h"
#include "platform/core/ordered_map.h"

namespace lh {

class UIWindow;
struct LumenhallSettingData;
struct MatchConfig;

/// The game's application object. It starts the outside services and the bundle manager and changes to `StartState`;
/// it owns the managers that live as long as the game, and ticks them every frame in a fixed order; and it ties the
/// window manager to the tutorial, the home's panel and the queued pop-ups.
class LumenhalleApp final : public App {
 public:
  /// Both are empty until `InitApp`.
  static inline std::shared_ptr<LumenhallSettingData> SettingData;
  static inline std::shared_ptr<lh::MatchConfig> MatchConfig;

  /// Empty before the start.
  static inline Ref<LumenhalleApp> RealInstance;

  ~LumenhalleApp() override;

  /// Loads the settings, and makes the window manager and the services that every screen needs. The first state calls
  /// it once, when the game data bundle has loaded.
  void InitApp();
  /// Goes straight to a level, in place of the title.
  void StartML();

  /// Makes a manager that lives as long as the application.
  template <class T>
  T& Own() {
    const auto manager = std::make_shared<T>();
    m_managers.push_back(manager);
    return *manager;
  }

  /// The same for several, in the order given.
  template <class... Ts>
  void OwnAll() {
    (Own<Ts>(), ...);
  }

  /// Keeps an action, such as the reward of a purchase that ended at a bad moment, until the home is ready for it.
  void AddUnExpectFlow(Action action) { m_unExceptFlow.push_back(std::move(action)); }
  /// Runs the newest of them.
  void ExecUpExceptFlow();

  /// What a crash report says about the moment.
  OrderedMap<std::string, std::string> SetBuglyExceptionParameters() const;

  /// A hot upgrade has replaced the levels or the game data; the home then loads the levels again.
  bool NeedReloadStageBundle = false;

 private:
  // lumenhalle_app.cpp
  void OnInit() override;
  void InitSDK();
  void StartGame();
  void OnLoginBundleLoaded();

  // lumenhalle_app_bundles.cpp
  void InitGameBundleManager();

  // lumenhalle_app_hooks.cpp
  void OnUpdate() override;
  void OnConnectNet(NetState state, bool isFirst) override;
  void OnPing(NetState state, const std::string& pingTag, float pingDuration) override;
  void OnLoginDayChange(int days) override;
  void OnTodayLogin() override;
  void OnContinuousLogin(bool interrupt) override;
  void OnPause(int pauseCount) override;
  void OnResume(int resumeCount) override;
  void OnQuit() override;
  /// The tutorial's switch, read again each time the remote flags have come in.
  void FollowTutorialSwitch();

  // lumenhalle_app_windows.cpp
  void InitWindowManager();
  void OnWindowStageChange(Ref<UIWindow> window);
  bool OnShowWindowBackKey();
  bool OnClickValidate(Ref<UIWindow> window);
  void OnPopWindow();
  void OnClosePopWindow(const std::string& closeState);

  std::vector<std::shared_ptr<void>> m_managers;
  std::vector<Action> m_unExceptFlow;
  bool m_flagsLoaded = false;
};

}  // namespace lh
