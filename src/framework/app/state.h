#pragma once

#include <string>
#include <vector>

#include "framework/app/state_object_pool.h"
#include "framework/app/state_ui.h"
#include "platform/core/callback.h"
#include "platform/core/enum_names.h"

namespace lh {

class IBundleRequestState;

/// One screen-level mode of the game, such as the boot, the home or a level, with its own windows and object pool.
/// `App` keeps one object of each class and loads it again on every entry.
///
/// A state usually subscribes its bundles in `OnFirstLoadStart`; from behind its loading screen calls
/// `App::UnloadUnusedState` and `LoadSubscribeBundles`; calls `UnLoadAfterChangeState` in `OnLoadComplete`; and in
/// `OnUnLoad` gives up its bundles, windows and pool. Loading is complete when every requested bundle is in, the
/// minimum time is over and the extra conditions hold. A state that has never requested a bundle never completes.
class State : public Tracked {
 public:
  LH_NESTED_ENUM(StateFlow, None, Loading, LoadComplete, WaittingUnLoad, ReLoad, ReLoading);
  using Condition = Callback<bool()>;

  State() = default;
  State(const State&) = delete;

  /// The name of the concrete class.
  std::string ClassName() const;

  // The life cycle, for `App`.

  void Load(bool isfirstLoad);
  void ReLoad();
  void Unload() { OnUnLoad(); }
  void Update();
  void FixUpdate();
  void LateUpdate();
  void LoadingUpdate();
  void LoadingFixUpdate() { OnLoadingFixUpdate(); }
  void LoadingLateUpdate() { OnLoadingLateUpdate(); }

  // Bundles. Subscribing a name twice changes nothing.

  void SubscribeBundle(const std::string& bundle, bool autoLoadAtlas);
  /// The condition is asked at every load.
  void SubscribeBundleWitchCondition(const std::string& bundle, Condition loadCondition, bool autoLoadAtlas);
  void UnSubscribeBundle(const std::string& bundle);
  /// Does nothing for a bundle that is not subscribed.
  void UnLoadSubscribeBundle(const std::string& bundle, bool unSubscribe);
  void UnLoadAllSubscribeBundle(bool unSubscribe);
  /// Requests those that are not loaded yet, and returns how many they are.
  virtual int LoadSubscribeBundles();

  /// The start and completion callbacks of a request that loading is to wait for.
  void CountPreLoad(const IBundleRequestState& request);
  void CountLoaded(const IBundleRequestState& request);

  // Completion.

  /// From now.
  void SetMinLoadTime(float seconds);
  /// Asked every frame once the bundles are in and the earlier conditions have passed, until it passes too.
  void SetLoadingFinishedCondition(Condition condition);
  bool IsLoadComplete() const { return m_isLoadComplete; }
  bool IsBundleLoadComplete() const { return TargetCount > 0 && TargetCount == LoadedCount; }
  float TargetTime() const { return m_waitEndTime; }
  float WaitDuration() const { return m_waitTime; }
  /// How long the last load took, for analytics: 1, 5, 10, 15, 20 or 30 seconds.
  int TotalLoadTime() const;

  StateFlow GetFlow() const { return m_flow; }
  void ChangeFlow(StateFlow flow);
  /// Lets the next state unload this one.
  void UnLoadAfterChangeState() { ChangeFlow(StateFlow::WaittingUnLoad); }

  /// Bundle requests that have started and completed, over all loads.
  int TargetCount = 0;
  int LoadedCount = 0;
  /// Set after the load's start hook has run.
  bool isFirstLoad = false;
  StateObjectPool Pool;
  StateUI UI;

 protected:
  /// Before a load that replaces another state.
  virtual void OnPreLoad(State& /*fromState*/) {}
  /// After a reload, one frame before `OnLoadComplete`.
  virtual void OnReloadComplete() {}
  virtual void OnLoadComplete() {}
  virtual void OnFirstLoadStart() {}
  /// For every later entry and every reload.
  virtual void OnSecondLoadStart() {}
  virtual void OnUnLoad() {}
  virtual void OnUpdate() {}
  virtual void OnFixUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnLoadingUpdate() {}
  virtual void OnLoadingFixUpdate() {}
  virtual void OnLoadingLateUpdate() {}
  /// Takes over the parameters of `newState`, which is of this class and is then dropped.
  virtual void OnLoadStateParameters(State& /*newState*/) {}
  virtual void OnSubscribeBundleLoaded(const std::string& /*bundle*/, int /*targetCount*/, int /*loadedCount*/) {}

 private:
  friend class App;

  struct StateBundle {
    bool autoLoadAtlas = false;
    std::string bundle;
    Condition loadCondition;
  };

  void BeginLoad(StateFlow flow);
  void FinishLoad();
  bool DetectComplete();
  bool IsSubscribed(const std::string& bundle) const;
  bool RequestBundle(const StateBundle& subscription);

  StateFlow m_flow = StateFlow::None;
  bool m_isLoadComplete = false;
  float m_waitEndTime = 0;
  float m_waitTime = 0;
  float m_startLoadTime = 0;
  float m_endLoadTime = 0;
  std::vector<Condition> m_loadingFinishedCondition;
  std::vector<StateBundle> m_subscribeBundles;
};

}  // namespace lh
