/*
 * Carries remote values from the service into the saved data in stages. A load runs Fetch,
 * Activate and OnActivated, whose callbacks do little but move the state on; a later Update finds
 * FetchComplete, mirrors the active values and runs the caller's callback. A load condition is a
 * second way into Fetch, after a delay. Reads touch only the mirror, so they work in any state.
 */
#include "shell/flags/fire_base_flag.h"

#include "framework/game_debug.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/scene/time.h"
#include "platform/services/remote_config.h"
#include "platform/store/prefs.h"
#include "shell/analytics/fire_base_dimension.h"

namespace lh {
namespace {

constexpr std::string_view kActivationLogTag = "FireBaseFlag";
constexpr float kConditionalFetchDelay = 30;

std::string MirrorKey(std::string_view key) {
  return std::string(FireBaseFlag::Tag).append(key);
}

void Mirror(const std::string& localKey, const std::string& text) {
  // A blank value removes the mirrored key, so that integer reads fall back to the caller's
  // default again.
  if (IsBlank(text)) {
    Prefs::DeleteKey(localKey);
    return;
  }
  if (const std::optional<int64_t> number = TryParse<int64_t>(text)) {
    Prefs::SetInt(localKey, static_cast<int32_t>(*number));
  } else if (Prefs::GetString(localKey) != text) {
    Prefs::SetString(localKey, text);
  } else {
    return;
  }
  GameDebug::Log(FireBaseFlag::Tag, "Key = " + localKey + " Value = " + text);
}

void LogFailure(const std::exception& error) {
  GameDebug::LogError(FireBaseFlag::Tag, std::string("FirebaseRemoteConfig Error:") + error.what());
}

}  // namespace

void FireBaseFlag::LoadServerFlag(std::string_view /*serverData*/, Action onComplete) {
  if (!IsActive() || m_state == State::Fetching) {
    return;
  }
  m_onComplete = std::move(onComplete);
  Fetch();
}

void FireBaseFlag::SetLoadCondition(Callback<bool()> condition) {
  m_condition = std::move(condition);
  m_conditionFetchStartTime = 0;
}

int FireBaseFlag::GetIntFlag(std::string_view key, int defaultValue) const {
  return Prefs::GetInt(MirrorKey(key), defaultValue);
}

std::string FireBaseFlag::GetStringFlag(std::string_view key) const {
  return Prefs::GetString(MirrorKey(key));
}

bool FireBaseFlag::IsActive() const {
  return FireBaseDimension::state == DependencyStatus::Available;
}

void FireBaseFlag::Update() {
  if (!IsActive()) {
    return;
  }
  if (m_condition) {
    StepLoadCondition();
  } else if (m_state == State::FetchComplete) {
    CompleteLoad();
  }
}

void FireBaseFlag::StepLoadCondition() {
  if (m_conditionFetchStartTime == 0 && m_condition()) {
    // The condition is asked until it first holds and need not stay true: if it holds at time 100,
    // the fetch starts at the first update from 130 on.
    m_conditionFetchStartTime = Time::Now() + kConditionalFetchDelay;
  }
  if (m_conditionFetchStartTime != 0 && Time::Now() >= m_conditionFetchStartTime) {
    // Update leads here for as long as a condition is set, so clearing it is what lets the fetched
    // values reach CompleteLoad.
    m_condition = nullptr;
    Fetch();
  }
}

void FireBaseFlag::Fetch() {
  m_state = State::Fetching;
  try {
    RemoteConfig::Get().Fetch({this, [this](bool /*succeeded*/) { Activate(); }});
  } catch (const std::exception& error) {
    LogFailure(error);
    // Left at Fetching, the state would make LoadServerFlag refuse every later call.
    m_state = State::None;
  }
}

void FireBaseFlag::Activate() {
  try {
    RemoteConfig::Get().Activate({this, &FireBaseFlag::OnActivated});
  } catch (const std::exception& error) {
    // The boot may be waiting for the flags, so the load ends all the same, with the values it had.
    LogFailure(error);
    m_state = State::FetchComplete;
  }
}

void FireBaseFlag::OnActivated(bool changed) {
  m_state = State::FetchComplete;
  const size_t keyCount = RemoteConfig::Get().ActiveValues().size();
  GameDebug::Log(kActivationLogTag, Format("RemoteConfig:{0}  result = {1}", keyCount, changed));
}

void FireBaseFlag::CompleteLoad() {
  for (const auto& [key, text] : RemoteConfig::Get().ActiveValues()) {
    Mirror(MirrorKey(key), text);
  }
  // The mirror is already written here, so the callback reads the new values, though
  // IsLoadFinished stays false until it returns.
  const Action onComplete = std::exchange(m_onComplete, nullptr);
  onComplete();
  m_state = State::WriteToLocal;
}

}  // namespace lh
