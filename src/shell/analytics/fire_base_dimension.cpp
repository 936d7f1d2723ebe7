/*
 * Brings up the analytics suite and feeds it events through a queue. `Init` asks for the
 * dependency check, whose answer continues in `FinishInit`: user properties and ids are set there
 * first, then `state` becomes available and the remote flags load. `LogEvent` and
 * `LogOnceStepEvent` may be called before that, since they just add to the queue. `Update` takes
 * one event per interval from the front, `Flush` takes all that wait, and both hand over to
 * `Send`, which attaches the last parameters. `Update` also starts messaging.
 */
#include "shell/analytics/fire_base_dimension.h"

#include "framework/app/app.h"
#include "framework/game_debug.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/device/device.h"
#include "platform/scene/time.h"
#include "platform/services/crash_reporter.h"
#include "platform/services/messaging.h"
#include "resources/bundles/game_bundle_manager.h"
#include "shell/analytics/once_list.h"
#include "shell/analytics/torvinex_tracker.h"
#include "shell/data/db.h"
#include "shell/data/local_user.h"
#include "shell/flags/cloud_flag.h"

namespace lh {
namespace {

constexpr std::string_view kTag = "Firebase";
constexpr size_t kMostParameters = 10;
constexpr float kSecondsBetweenEvents = 0.2f;
constexpr float kSecondsBeforeFirstEvent = 5;
constexpr int kSessionMinutes = 30;
/// The least lifetime amounts of the purchase levels from 2 on.
constexpr float kPurchaseLevelFloors[] = {5, 10, 20};

/// The level events name their level themselves.
bool TakesStage(std::string_view eventName) {
  return eventName != FireBaseDimension::Level_Start && eventName != FireBaseDimension::Level_End &&
         eventName != FireBaseDimension::Level_Up;
}

// 0 without purchases, 1 for any total above 0, and one more for each floor reached: a total of 12
// reaches 5 and 10, which gives 1 + 2 = 3.
int64_t PurchaseLevel() {
  const float total = DB::GetFloat("TotalPurchase");
  return total > 0 ? 1 + std::ranges::count_if(kPurchaseLevelFloors, [total](float floor) { return total >= floor; })
                   : 0;
}

void SetStartingProperties() {
  const std::pair<const char*, std::string> properties[] = {
      {"Campaign", App::Campaign},
      {"MediaSource", App::MediaSource},
      {"ABUser", ToText(App::ABUser)},
      {"PlayDays", TorvinexTracker::GetPlayDays()},
      {"PurchaseLevel", ToText(PurchaseLevel())},
      {"Install", App::isVersionNewUser ? "New" : "Upgrade"},
      {"UserSpeed", ToText(DB::GetInt("DynamicStage_IsOpenUser", 0))},
      {"UserScore", ToText(DB::GetInt("HighValueUserScore", 0))},
      {"UserLT", ToText(App::LT)},
      {"BundleVersion", ToText(GameBundleManager::LocalBundleVersionNum())},
      {"Stage", ToText(DB::GetInt("AvailabeStage", 1))},
      {"UserType", ToText(App::GetUserType())},
  };
  for (const auto& [name, value] : properties) {
    // Goes to the analytics directly, because `SetUserProperty` drops its values until `state` is
    // available, and `FinishInit` sets that later.
    AppAnalytics::Get().SetUserProperty(name, value);
  }
}

void IdentifyUser() {
  CrashReporter& crashes = CrashReporter::Get();
  crashes.SetCollectionEnabled(true);
  crashes.SetUserId(Device::Id());
  GameDebug::Log(kTag, "CrashlyticsEnable" + ToText(crashes.IsCollectionEnabled()));
  AppAnalytics::Get().SetUserId(Device::Id());
  AppAnalytics::Get().SetSessionTimeout(TimeSpan::FromMinutes(kSessionMinutes));
}

}  // namespace

void FireBaseDimension::Init(Action onComplete) {
  AppAnalytics::Get().SetDebugLog(true);
  GameDebug::Log(kTag, "Start Init");
  AppAnalytics::Get().CheckDependencies([onComplete](DependencyStatus status) { FinishInit(status, onComplete); });
}

void FireBaseDimension::FinishInit(DependencyStatus status, Action onComplete) {
  // On any other status the start ends here: `onComplete` is not called, `state` stays as it was,
  // and events go on waiting in the queue.
  if (status != DependencyStatus::Available) {
    Log::Error("Could not resolve all Firebase dependencies: " + EnumName(status));
    return;
  }
  AppAnalytics::Get().SetCollectionEnabled(true);
  SetStartingProperties();
  IdentifyUser();
  // The flag source fetches only while the suite is available.
  state = status;
  CloudFlag::Instance().LoadServerFlag({}, onComplete);
  GameDebug::Log(kTag, "init success");
}

void FireBaseDimension::Update() {
  if (state != DependencyStatus::Available) {
    return;
  }
  if (Time::Now() - m_lastSumbitTime > kSecondsBetweenEvents) {
    if (!m_logEvents.empty()) {
      Send(std::move(m_logEvents.front()));
      m_logEvents.pop_front();
    }
    // The time moves on even when nothing was sent, so an event queued after a quiet spell may
    // still wait for the rest of the current interval.
    m_lastSumbitTime = Time::Now();
  }
  // The flag is set before the call, so messaging gets one attempt, in the first update with the
  // suite available.
  if (!std::exchange(m_initMessaging, true)) {
    Guarded("FirebaseMessaging Error", InitMessaging);
  }
}

void FireBaseDimension::Flush() {
  while (state == DependencyStatus::Available && !m_logEvents.empty()) {
    Send(std::move(m_logEvents.front()));
    m_logEvents.pop_front();
  }
}

void FireBaseDimension::LogEvent(std::string_view eventName, EventValues parameters) {
  std::string name = ReplaceAll(eventName, ":", "_");
  // `Send` adds "LT" to each event and "Lv" to those that take the stage, so their places are kept
  // free here: a level_start may bring nine parameters, a login eight.
  const size_t added_when_sent = TakesStage(name) ? 2 : 1;
  if (parameters.size() + added_when_sent > kMostParameters) {
    Log::Error("firebase too many parameters!");
    return;
  }
  Enqueue(std::move(name), std::move(parameters));
}

void FireBaseDimension::LogOnceStepEvent(std::string_view stepName) {
  // Counted before the check, so a step remembered from an earlier run still uses up its number:
  // if the first two are known, the third goes out as step 3.
  ++m_progressStep;
  if (!RememberOnce("FirebaseOnceEvent", stepName)) {
    return;
  }
  const std::string name = ReplaceAll(stepName, ":", "_");
  Enqueue("OnceStep", {{"OpenApp", App::OpenAppCount}, {"Step", m_progressStep}, {"StepName", name}});
  GameDebug::Log(kTag, Format("OnceEvent:OpenApp{0}:Step:{1}:Name:{2}", App::OpenAppCount, m_progressStep, name));
}

void FireBaseDimension::Enqueue(std::string eventName, EventValues parameters) {
  // 0 means that neither an event nor `Update` has set the time yet. A first event queued at 10
  // seconds sets it to 15, which holds the queue until just after 15.2.
  if (m_lastSumbitTime == 0) {
    m_lastSumbitTime = Time::Now() + kSecondsBeforeFirstEvent;
  }
  // The stage is taken now, so that a wait in the queue doesn't change it; `App::LT` is read when
  // the event leaves.
  m_logEvents.push_back({LocalUser::Current().AvailabeStage, std::move(eventName), std::move(parameters)});
}

void FireBaseDimension::Send(FirebaseEventItem item) {
  item.parameters["LT"] = App::LT;
  if (TakesStage(item.eventName)) {
    item.parameters["Lv"] = item.stage;
  }
  GameDebug::Log("FireBaseDimension", item.eventName);
  Guarded(kTag, [&item] { AppAnalytics::Get().LogEvent(item.eventName, item.parameters); });
}

void FireBaseDimension::SetUserProperty(const std::string& key, const std::string& value) {
  if (state == DependencyStatus::Available) {
    AppAnalytics::Get().SetUserProperty(key, value);
  }
}

void FireBaseDimension::InitMessaging() {
  Messaging& messaging = Messaging::Get();
  messaging.EnableTokenRegistration();
  messaging.on_token.Add(&OnTokenReceived);
  messaging.on_message.Add(&OnMessageReceived);
}

void FireBaseDimension::OnTokenReceived(const std::string& token) {
  firebaseToken = token;
}

void FireBaseDimension::OnMessageReceived(const std::string& message) {
  Log::Info(message);
}

void FireBaseDimension::PrintInstanceID() {
  Messaging::Get().RequestInstallationToken(true, [](std::optional<std::string> token) {
    // No token leaves the clipboard and `firebaseToken` as they were; an empty one is stored, and
    // a text saying so is copied.
    if (token) {
      firebaseToken = *token;
      Device::SetClipboard(token->empty() ? "Token is null!" : *token);
    }
  });
}

}  // namespace lh
