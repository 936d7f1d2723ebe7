/*
 * Runs the life of one state: a load resets it, each update tests whether loading is complete, and
 * the update after that finishes the load and starts normal work. Bundle requests tie in through
 * two counters, TargetCount and LoadedCount, which the request callbacks raise and DetectComplete
 * compares. A reload takes the same path but passes through Loading once more, which puts its two
 * completion hooks in separate frames.
 */
#include "framework/app/state.h"

#include <algorithm>
#include <utility>

#include "framework/app/app.h"
#include "framework/game_debug.h"
#include "platform/core/format.h"
#include "platform/scene/time.h"
#include "resources/bundles/game_bundle_manager.h"

namespace lh {
namespace {

/// A load that took less than the first number of seconds is reported as the second.
constexpr std::pair<float, int> kLoadTimeBuckets[] = {{2, 1}, {5, 5}, {10, 10}, {15, 15}, {20, 20}};
constexpr int kSlowestBucket = 30;

/// A condition that is missing, or whose owner is gone, holds nothing up.
bool Holds(State::Condition condition) {
  return !condition || condition();
}

}  // namespace

// Gives the concrete class only once construction is over; inside State's own constructor or
// destructor it would be State.
std::string State::ClassName() const {
  return TypeName(typeid(*this));
}

void State::Load(bool isfirstLoad) {
  BeginLoad(StateFlow::Loading);
  if (isfirstLoad) {
    OnFirstLoadStart();
  } else {
    OnSecondLoadStart();
  }
  isFirstLoad = isfirstLoad;
}

void State::ReLoad() {
  BeginLoad(StateFlow::ReLoading);
  OnSecondLoadStart();
  isFirstLoad = false;
}

void State::Update() {
  // The frame that completes a load still runs only the loading hooks. FinishLoad and OnUpdate
  // wait for the next one, which gives App time to make this state current.
  if (m_isLoadComplete) {
    FinishLoad();
    OnUpdate();
  } else {
    LoadingUpdate();
  }
  Pool.Update();
}

void State::FixUpdate() {
  if (m_isLoadComplete) {
    OnFixUpdate();
  } else {
    LoadingFixUpdate();
  }
}

void State::LateUpdate() {
  if (m_isLoadComplete) {
    OnLateUpdate();
  } else {
    LoadingLateUpdate();
  }
}

void State::LoadingUpdate() {
  // Tested before the hook, so OnLoadingUpdate already sees the new result and runs once more on
  // completion.
  m_isLoadComplete = DetectComplete();
  OnLoadingUpdate();
}

void State::SubscribeBundle(const std::string& bundle, bool autoLoadAtlas) {
  SubscribeBundleWitchCondition(bundle, {}, autoLoadAtlas);
}

void State::SubscribeBundleWitchCondition(const std::string& bundle, Condition loadCondition, bool autoLoadAtlas) {
  // The first subscription wins: a repeat does not replace its condition or its atlas setting.
  if (!IsSubscribed(bundle)) {
    m_subscribeBundles.push_back({autoLoadAtlas, bundle, std::move(loadCondition)});
  }
}

void State::UnSubscribeBundle(const std::string& bundle) {
  if (std::erase_if(m_subscribeBundles, [&](const StateBundle& entry) { return entry.bundle == bundle; }) > 0) {
    GameDebug::Log(ClassName(), "cut subscribe bundle:" + bundle);
  }
}

void State::UnLoadSubscribeBundle(const std::string& bundle, bool unSubscribe) {
  if (!IsSubscribed(bundle)) {
    return;
  }
  if (unSubscribe) {
    UnSubscribeBundle(bundle);
  }
  GameBundleManager::UnLoad(bundle);
}

void State::UnLoadAllSubscribeBundle(bool unSubscribe) {
  // Walks a copy, so changes to the subscriptions during the loop cannot invalidate it.
  for (const StateBundle& subscription : std::vector(m_subscribeBundles)) {
    GameBundleManager::UnLoad(subscription.bundle);
  }
  if (unSubscribe) {
    m_subscribeBundles.clear();
  }
}

int State::LoadSubscribeBundles() {
  if (m_subscribeBundles.empty()) {
    GameDebug::Log(ClassName(), "当前没有订阅任何Bundle.");
  }
  int started = 0;
  for (const StateBundle& subscription : std::vector(m_subscribeBundles)) {
    started += RequestBundle(subscription);
  }
  return started;
}

void State::CountPreLoad(const IBundleRequestState& /*request*/) {
  ++TargetCount;
}

void State::CountLoaded(const IBundleRequestState& request) {
  // Raised before the hook, so the count passed on includes this bundle.
  ++LoadedCount;
  OnSubscribeBundleLoaded(request.GetBundleName(), TargetCount, LoadedCount);
}

void State::SetMinLoadTime(float seconds) {
  // Loads do not reset these. An end time that has passed no longer delays later loads; zero
  // seconds means no minimum.
  m_waitTime = seconds;
  m_waitEndTime = Time::Real() + seconds;
}

void State::SetLoadingFinishedCondition(Condition condition) {
  m_loadingFinishedCondition.push_back(std::move(condition));
}

// Limits are exclusive: 1.5 seconds gives 1, exactly 2 gives 5, and 25 gives 30.
int State::TotalLoadTime() const {
  for (const auto& [limit, bucket] : kLoadTimeBuckets) {
    if (m_endLoadTime - m_startLoadTime < limit) {
      return bucket;
    }
  }
  return kSlowestBucket;
}

void State::ChangeFlow(StateFlow flow) {
  m_flow = flow;
  GameDebug::DebugTrace(ClassName(), Format("ChangeFlow:{0}", flow));
}

void State::BeginLoad(StateFlow flow) {
  m_startLoadTime = Time::Real();
  m_isLoadComplete = false;
  ChangeFlow(flow);
}

void State::FinishLoad() {
  if (m_flow == StateFlow::ReLoading) {
    OnReloadComplete();
    // m_isLoadComplete stays true, so the next update takes the branch below and calls
    // OnLoadComplete.
    ChangeFlow(StateFlow::Loading);
  } else if (m_flow == StateFlow::Loading) {
    // The flow and end time are set before the hook: it may call UnLoadAfterChangeState, which a
    // later change would overwrite, and may ask for TotalLoadTime.
    ChangeFlow(StateFlow::LoadComplete);
    m_endLoadTime = Time::Real();
    OnLoadComplete();
    GameDebug::DebugTrace(ClassName(), "LoadComplete");
    GameDebug::Log("执行顺序", "---LoadComplete");
  }
}

bool State::DetectComplete() {
  if (!IsBundleLoadComplete() || (m_waitTime > 0 && Time::Real() <= m_waitEndTime)) {
    return false;
  }
  // Conditions pass in the order they were added, and the first that fails stops the loop. One
  // that passes is removed, so it must be set again for another load.
  while (!m_loadingFinishedCondition.empty() && Holds(m_loadingFinishedCondition.front())) {
    m_loadingFinishedCondition.erase(m_loadingFinishedCondition.begin());
  }
  return m_loadingFinishedCondition.empty();
}

bool State::IsSubscribed(const std::string& bundle) const {
  return std::ranges::find(m_subscribeBundles, bundle, &StateBundle::bundle) != m_subscribeBundles.end();
}

bool State::RequestBundle(const StateBundle& subscription) {
  const std::string& bundle = subscription.bundle;
  if (!Holds(subscription.loadCondition)) {
    GameDebug::Log(ClassName(), Format("bundle:<color=yellow>{0}</color> not need to load!", bundle));
    return false;
  }
  if (App::IsEditorMode()) {
    // Nothing is really loaded in this mode. The bundle counts as requested now and as loaded a
    // frame later, and false keeps it out of the number started. The callback copies the name
    // because `subscription` will be gone by then.
    ++TargetCount;
    App::ExecNextFrame({this, [this, bundle] { CountLoaded(TestBundleRequestState(bundle)); }});
    return false;
  }
  if (GameBundleManager::HasLoaded(bundle)) {
    return false;
  }
  // The callbacks are attached before Start so that both counters see the whole request.
  GameBundleManager::LoadBundle(bundle, subscription.autoLoadAtlas)
      ->OnStart({this, &State::CountPreLoad})
      ->OnComplete({this, &State::CountLoaded})
      ->Start();
  return true;
}

}  // namespace lh
