#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/app/app_skin.h"
#include "platform/core/callback.h"
#include "platform/core/enum_names.h"
#include "platform/scene/routine.h"
#include "resources/bundles/remote_server_type.h"

namespace lh {

class AppLoader;
class State;

/// The one application object, which `AppLoader` makes and steps every frame. It decides which `State` is current,
/// watches the network, and knows the facts about this install and its player that the whole game asks for. It does no
/// game work itself: the game derives from it and fills in the hooks.
class App : public Tracked {
 public:
  /// `Dectect`: a probe is running.
  LH_NESTED_ENUM(NetState, None, Mobile, Wifi, Dectect);
  LH_NESTED_ENUM(NetQuality, None, Good, Normal, Slow, VerySlow);
  LH_NESTED_ENUM(InstallState, Normal, Install, Upgrade);
  LH_NESTED_ENUM(AppFlow, None, StageChanging, StateReload, StateReloading, StateNormal);
  /// Bits. `Normal` and all the others exclude each other.
  LH_NESTED_ENUM(UserType, Normal = 1, GoodPlay = 2, Purchased = 4, AdvertisePurchase = 8,
                 AdvertiseHighValueAction = 16, AdvertiseHighValueRoas = 32, HighValue = 64);

  static constexpr std::string_view LAST_LOGIN_DAY = "LastLoginDay";
  static constexpr std::string_view TOTAL_LOGIN_COUNT = "TotalLoginCount";
  static constexpr std::string_view TODAY_LOGIN_COUNT = "TodayLoginCount";
  static constexpr std::string_view CONTINUOUS_LOGIN_COUNT = "ContinuousLoginCount";

  /// Empty before `Init`.
  static inline Ref<App> Instance;

  App();
  App(const App&) = delete;
  ~App() override;

  // What the loader passes on.

  void Init(Ref<AppLoader> loader);
  void Update();
  void FixUpdate();
  void LateUpdate();
  void Pause(bool pause);
  void Quit();

  // The build. All but `Skin` need the loader.

  static const std::string& Version();
  static int BuildVersionNum();
  /// `Starloft` where there is no loader.
  static const AppSkin& Skin();
  /// States then only pretend to load their bundles.
  static bool IsEditorMode();
  static bool IsDevelopPackage();
  static bool DebugLowDevice();

  // Switches. Setting one stores it.

  static bool DevelopMode() { return developMode; }
  /// Does nothing in a develop build.
  static void SetDevelopMode(bool on);
  static RemoteServerType BundleServerType() { return bundleServerType; }
  /// Later starts follow it only in develop mode.
  static void SetBundleServerType(RemoteServerType type);
  static bool OpenSFX() { return m_useSFX; }
  static void SetOpenSFX(bool on);
  static bool OpenMusic() { return m_useMusic; }
  static void SetOpenMusic(bool on);
  /// On at every start, whatever was stored.
  bool OpenHighQuality() const { return m_OpenHighQuality; }
  void SetOpenHighQuality(bool on);

  // States. The first object of each class is kept for good; later ones only bring it their parameters.

  /// The current state runs on until the new one has loaded. Refused, with an error line, for the current state's
  /// class and during another change or a reload.
  void ChangeState(std::shared_ptr<State> state);
  /// Loads the current state again, with the parameters of `state`, which must be of the same class. Refused
  /// during a change or another reload.
  void ReloadState(std::shared_ptr<State> state);
  /// For a state that has begun to load: unloads the one it replaces, if that one has asked for it.
  void UnloadUnusedState();

  /// Empty until the first change has completed.
  Ref<State> CurentState() const;
  Ref<State> PreState() const;
  static AppFlow Flow() { return m_appflow; }

  /// Throws `std::out_of_range` for a class that was never changed to.
  template <class T>
  Ref<T> GetState() const {
    return static_cast<T*>(m_stateMap.at(typeid(T)).get());
  }

  template <class T>
  void UnLoad() {
    UnloadStateOfType(typeid(T));
  }

  // Work for later.

  /// Runs first thing in the next frame. One queued by such an action still runs in the same pass.
  static void ExecNextFrame(Action callback);
  /// Starts the routine after the states' next updates; it lives as long as the loader.
  static void StartCoroutineWork(Routine routine);

  // The network.

  NetState Net() const { return m_netState; }
  NetQuality GetNetQuality() const;
  /// Starts a probe if one is due.
  void DetectNet();
  Routine PingNet(std::string url, std::string pingTag);

  // The player.

  /// Counts this start as a login and raises the login hooks; once a start.
  void RefreshAppLanuchInfo();
  /// True the first time that the flag is asked for on the day of the last counted login, and false on any other day.
  static bool StartPerDayLogic(std::string_view flag);

  static UserType GetUserType() { return m_userType; }
  static bool IsUserType(UserType type);
  static void SetUserType(UserType type);
  static void ClearUserType(UserType type);
  /// "Purchase", "AddStep", "BattlePass" or "UseBooster"; each scores once.
  static void AddHighValueUserScore(std::string_view reason);
  /// The day of the player's life with the game in which that play time falls, from 1 to 720.
  static int GetLT(int playMinutes);

  bool isLowDevice = false;
  int64_t FrameCount = 0;

  // Settled by `Init`.
  static inline bool developMode = false;
  static inline RemoteServerType bundleServerType = RemoteServerType::Local;
  static inline InstallState installState = InstallState::Normal;
  /// This build was installed fresh, not upgraded to.
  static inline bool isVersionNewUser = false;
  static inline int LastVersionNum = 0;
  static inline int FirstVersionNum = 0;
  /// Since the first start.
  static inline int PlayMinutes = 0;
  static inline int LT = 0;
  static inline int OpenAppCount = 0;
  /// The A/B group: 0 or 1.
  static inline int ABUser = 0;

  // Settled by `RefreshAppLanuchInfo`.
  /// A day of the year, from 1.
  static inline int LastLoginDay = 0;
  static inline int TotalLoginCount = 0;
  static inline int TodayLoginCount = 0;
  static inline int ContinuousLoginCount = 0;

  // Filled in by the game.
  static inline std::string packageName;
  static inline std::string Name;
  static inline std::string MediaSource;
  static inline std::string Campaign;
  static inline int AIChurn = 0;
  static inline int AIPurchase = 0;
  static inline int DebugDimension = 0;

 protected:
  /// For a probe's first reply; `isFirst` once a run.
  virtual void OnConnectNet(NetState /*state*/, bool /*isFirst*/) {}
  /// For every reply.
  virtual void OnPing(NetState /*state*/, const std::string& /*pingTag*/, float /*pingDuration*/) {}
  virtual void OnLoginDayChange(int /*days*/) {}
  virtual void OnTodayLogin() {}
  virtual void OnContinuousLogin(bool /*interrupt*/) {}
  virtual void OnInit() {}
  /// After a due state switch, and before the states' updates.
  virtual void OnUpdate() {}
  virtual void OnFixUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnPause(int /*pauseCount*/) {}
  /// With the count of the pause that it ends.
  virtual void OnResume(int /*resumeCount*/) {}
  virtual void OnQuit() {}

 private:
  std::string ClassName() const;
  static void ReadSwitches();
  static void RunNextFrameActions();
  static void StartQueuedRoutines();

  // app_states.cpp
  void StepStateMachine();
  void BeginLoadingTarget();
  void CallStates(void (State::*step)());
  bool RefuseWhileBusy(const State& wanted) const;
  void UnloadStateOfType(std::type_index type);

  // app_network.cpp
  void OnPingReply(const std::string& pingTag, float sentAt);

  // app_player.cpp
  static void ReadInstallFacts();
  static std::string UserTypeText();
  void BeginLoginDay(int today, int gap);

  static inline Ref<AppLoader> m_loader;
  static inline AppFlow m_appflow = AppFlow::None;
  static inline UserType m_userType = UserType::Normal;
  static inline bool m_useSFX = false;
  static inline bool m_useMusic = false;
  static inline std::vector<Routine> m_coroutineWorks;
  static inline std::vector<Action> m_nextFrameAction;

  bool m_OpenHighQuality = true;
  int m_pauseCount = 0;

  std::shared_ptr<State> m_state;
  std::shared_ptr<State> m_targetState;
  std::shared_ptr<State> m_preState;
  std::unordered_map<std::type_index, std::shared_ptr<State>> m_stateMap;

  NetState m_netState = NetState::None;
  NetState m_pingState = NetState::None;
  float m_lastPingTime = 0;   ///< 0 until the first reply.
  float m_startPingTime = 0;  ///< 0 while no probe is running.
  float m_pingDuration = 0;
};

}  // namespace lh
