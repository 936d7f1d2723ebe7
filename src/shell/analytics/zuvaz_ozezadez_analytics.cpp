/*
 * Sends profile values and events to ProfileAnalytics through three gates, UserSet, UserSetOnce
 * and Track, which also write them to the debug log when that is switched on. Creating the object
 * decides whether the service starts and, if so, subscribes to purchases and pauses. Most of the
 * rest is static, so callers can report without holding the instance. Values come from the
 * player's live data and the store at the moment of each call, so OnLogin needs that data loaded.
 */
#include "shell/analytics/zuvaz_ozezadez_analytics.h"

#include "framework/app/app.h"
#include "framework/game_debug.h"
#include "framework/localization/localization_manager.h"
#include "framework/message_center.h"
#include "home/user_chapter_manager.h"
#include "platform/core/format.h"
#include "platform/device/settings.h"
#include "platform/scene/time.h"
#include "platform/services/profile_analytics.h"
#include "shell/analytics/debug_switch.h"
#include "shell/analytics/torvinex_tracker.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/data/heart_manager.h"
#include "shell/data/local_user.h"
#include "shell/flags/module_switch.h"
#include "shop/purchases/purchase_manager.h"
#include "stage/stage_data.h"

namespace lh {
namespace {

using Analytics = ZuvazOzezadezAnalytics;

constexpr std::string_view kDeveloperDeviceKey = "ZuvazOzezadezAnalyticsDEV";
constexpr std::string_view kFirstStartKey = "RegDay";

std::string Stamp(DateTime time) {
  return time.ToString("yyyy-MM-dd HH:mm:ss.fff");
}

// While no DebugSwitch exists, nothing is logged.
bool ShowsLog() {
  return DebugSwitch::Instance && DebugSwitch::Instance->ShowThinkAnalyticsLog;
}

void LogIfShown(std::string_view tag, const EventValues& properties, const std::string& prefix = {}) {
  if (ShowsLog()) {
    GameDebug::Log(tag, prefix + Analytics::ParseStr(properties));
  }
}

}  // namespace

// The instance is published before the service starts, so code reached from InitSDK can already
// find it.
Analytics::ZuvazOzezadezAnalytics() {
  instance = this;
  InitSDK();
}

// Each early return also skips the two subscriptions at the end, so a run without the service
// reports neither purchases nor balances on a pause through this object.
void Analytics::InitSDK() {
  if (!ModuleSwitch::Instance().Get("ThinkingAnalytics").IsActive()) {
    return;
  }
  if (HasOpenDev()) {
    OnOpenDev();
    return;
  }
  // The language is read once, here. A change later in the run does not bring this method back to
  // start or stop the service.
  if (LocalizationManager::CurLanguage() != GameLanguage::English) {
    return;
  }
  ProfileAnalytics& service = ProfileAnalytics::Get();
  service.Start(Settings::Get("profile.key"), Settings::Get("profile.server"));
  // The service gets the switch's state as it is now, whereas LogIfShown asks again for every
  // message.
  service.SetDebugLog(ShowsLog());
  // Set before automatic tracking is enabled, so that automatic events can carry the shared values
  // too. It is a callback because the balances change between events.
  service.SetSharedPropertySource(Callback(this, [] { return GetDynamicSuperProperties(); }));
  service.EnableAutoTracking(ProfileAnalytics::kAppStart | ProfileAnalytics::kAppEnd | ProfileAnalytics::kAppInstall);
  PurchaseManager::OnBuyAnalytics.Add(this, &Analytics::OnBuyAnalytics);
  MessageCenter::Instance().AddListener(MessageName::ON_GAME_PAUSE, Callback(this, &Analytics::OnGamePause));
}

// The stored key outlasts develop mode: a device marked once still counts as a developer's in
// later runs without it.
bool Analytics::HasOpenDev() {
  return App::DevelopMode() || DB::HasKey(kDeveloperDeviceKey);
}

void Analytics::OnOpenDev() {
  // The key makes the marking happen once for a device; later calls do nothing.
  if (!DB::HasKey(kDeveloperDeviceKey)) {
    DB::SetInt(kDeveloperDeviceKey, 1);
    UserSet({{"IsDev", true}});
    ProfileAnalytics::Get().Flush();
    ProfileAnalytics::Get().Stop();
  }
}

// Static because LumenhalleApp::OnInit adds it before attribution starts, when no instance has
// been made yet.
void Analytics::AddOnLoadAFInstallDataListener() {
  TorvinexTracker::OnLoadAFInstallData.Add(&OnLoadAFInstallData);
}

void Analytics::OnLoadAFInstallData(const std::string& mediaSource, const std::string& campaign, const std::string&) {
  SetUser_User_source(mediaSource);
  SetUser_User_source_campaign(campaign);
}

// Orders in any other state leave the profile and the events untouched.
void Analytics::OnBuyAnalytics(const PurchaseOrder& order, const std::string&) {
  if (order.state != OrderState::Complete) {
    return;
  }
  const std::string now = Stamp(GlobalVars::TimeNow());
  // Sent with every completed purchase. UserSetOnce makes the service keep the earliest time,
  // while the last pay time is replaced.
  SetUser_first_pay_time(now);
  SetUser_last_pay_time(now);
  SetUser_total_pay(PurchaseManager::TotalPurchase);
  // The purchase counts as the first while PurchaseCount is 0 or 1. This fits a count that already
  // includes the order: 1 marks a first purchase, 2 a repeated one.
  Track_Purchase(order.purchaseId, PurchaseManager::PurchaseCount < 2, order.price, order.currencyCode);
}

// Balances change during play without a profile update for each change, so leaving the game is a
// moment to bring them up to date. LumenhallLoader sends the message when focus is lost.
void Analytics::OnGamePause() {
  SetBalances();
}

// On a fresh install the register event goes out ahead of the login event, and both follow the
// basic profile. The one time stamp is shared by the profile and the login event, so they agree to
// the millisecond.
void Analytics::OnLogin() {
  const std::string now = Stamp(GlobalVars::TimeNow());
  const bool is_fresh_install = App::installState == App::InstallState::Install;
  SetLoginProfile(now);
  if (is_fresh_install) {
    Track_register();
    SetUser_register_version(App::Version());
  }
  Track_login(now, is_fresh_install);
  // Comes after the install's own value, so a known first version replaces the current one in
  // register_version. Zero means that no first version is known.
  if (App::FirstVersionNum > 0) {
    SetUser_register_version(ConvertToVersionString(App::FirstVersionNum));
  }
  SetProgressProfile();
  SetBalances();
}

void Analytics::SetLoginProfile(const std::string& time) {
  SetUser_device_id(GlobalVars::GetDeviceId());
  SetUser_client_version(App::Version());
  SetUser_player_name(LocalUser::Current().NickName);
  SetUser_register_time();
  SetUser_first_login(time);
  SetUser_last_login(time);
  SetUser_series_login();
  SetUser_total_login();
  SetUser_WatchAdTimes();
}

void Analytics::SetProgressProfile() {
  SetUser_total_pay(PurchaseManager::TotalPurchase);
  SetUser_add_step_times(DB::GetInt("TotalAddStepCount"));
  SetUser_curr_level(GlobalVars::CurStageNum);
  SetUser_total_get_coins(DB::GetInt(LocalUser::kTotalAddCoinKey));
  SetUser_total_get_diamond(DB::GetInt(LocalUser::kTotalAddDiamondKey));
  SetUser_data_ver(StageData::DataVersion());
}

void Analytics::SetBalances() {
  SetUser_power();
  SetUser_coins();
  SetUser_diamond();
}

void Analytics::UserSet(const EventValues& properties) {
  ProfileAnalytics::Get().SetUser(properties);
  LogIfShown("Debug_ThinkingAnalytics_UserSet", properties);
}

void Analytics::UserSetOnce(const EventValues& properties) {
  ProfileAnalytics::Get().SetUserOnce(properties);
  LogIfShown("Debug_ThinkingAnalytics_UserSetOnce", properties);
}

// The event's own properties and the shared ones are logged apart, since the service asks for the
// shared ones by itself and they are not part of the argument.
void Analytics::Track(const std::string& eventName, const EventValues& properties) {
  ProfileAnalytics::Get().Track(eventName, properties);
  LogIfShown("Debug_ThinkingAnalytics_Track", properties, eventName + " ## ");
  // Checked here as well because the argument is built before LogIfShown can look at the switch;
  // without this, every event would collect the shared values for nothing.
  if (ShowsLog()) {
    LogIfShown("Debug_ThinkingAnalytics_GetDynamicSuperProperties", GetDynamicSuperProperties());
  }
}

// Read afresh at each call. Here curr_level is the user's AvailabeStage, while the profile value
// of the same name is taken from GlobalVars::CurStageNum, so the two should not be assumed equal.
EventValues Analytics::GetDynamicSuperProperties() {
  const LocalUser& user = LocalUser::Current();
  EventValues properties = {
      {"curr_pay", PurchaseManager::TotalPurchase},
      {"pay_times", PurchaseManager::PurchaseCount},
      {"curr_level", user.AvailabeStage},
      {"curr_energy", HeartManager::GetHeartCount()},
      {"curr_coin", user.Coins},
      {"curr_diamond", user.Money},
  };
  // Before the chapter manager exists, total_room is left out instead of being sent as zero.
  if (UserChapterManager::Instance) {
    properties["total_room"] = UserChapterManager::Instance->GetUnlockRoomCount();
  }
  properties["data_ver"] = StageData::DataVersion();
  return properties;
}

void Analytics::SetUser_power() {
  UserSet({{"power", HeartManager::GetHeartCount()}});
}

void Analytics::SetUser_coins() {
  UserSet({{"coins", LocalUser::Current().Coins}});
}

void Analytics::SetUser_diamond() {
  UserSet({{"diamond", LocalUser::Current().Money}});
}

// Without a stored first start nothing is sent, as the fallback of 0 would be reported as a real
// date.
void Analytics::SetUser_register_time() {
  if (DB::HasKey(kFirstStartKey)) {
    UserSet({{"register_time", Stamp(DateTime(DB::GetLong(kFirstStartKey, 0)))}});
  }
}

// Called at every login with the current time, so it relies on UserSetOnce to keep later logins
// from replacing the first.
void Analytics::SetUser_first_login(const std::string& time) {
  if (DB::HasKey(kFirstStartKey)) {
    UserSetOnce({{"first_login", time}});
  }
}

void Analytics::SetUser_series_login() {
  UserSet({{"series_login", DB::GetInt("ContinuousLoginDay", 0)}});
}

void Analytics::SetUser_total_login() {
  UserSet({{"total_login", DB::GetInt("TotalLoginDay", 0)}});
}

void Analytics::SetUser_WatchAdTimes() {
  UserSet({{"WatchAdTimes", DB::GetInt("ADS_V_COUNT")}});
}

void Analytics::Track_first_check_id(const std::string& uid) {
  ProfileAnalytics::Get().LogIn(uid);
}

void Analytics::Track_Purchase(const std::string& goodsId, bool isFirst, float amount, const std::string& currency) {
  Track("Purchase", {{"goods_id", goodsId}, {"if_first", isFirst}, {"pay_amount", amount}, {"pay_currency", currency}});
}

void Analytics::Track_login(const std::string& time, bool isFirst) {
  Track("login", {{"last_login_time", time}, {"is_first", isFirst}});
}

void Analytics::Track_logout() {
  Track("logout", {{"#duration", Time::Real()}});
}

void Analytics::Track_stage_start(int stage, int tries) {
  Track("stage_start", {{"stage_num", stage}, {"try_times", tries}});
}

void Analytics::Track_stage_failed(int stage, int tries) {
  Track("stage_failed", {{"stage_num", stage}, {"try_times", tries}});
}

void Analytics::Track_stage_win(int stage, int tries, bool addedSteps, int preRewardLevel, int leftSteps) {
  Track("stage_win", {{"stage_num", stage},
                      {"try_times", tries},
                      {"if_addStep", addedSteps},
                      {"pre_reward_level", preRewardLevel},
                      {"left_steps", leftSteps}});
}

void Analytics::Track_add_step(int gems, bool usedItem) {
  Track("add_step", {{"use_diamond_num", gems}, {"if_use_item", usedItem}});
}

void Analytics::Track_Unlock_room(int chapter, int room) {
  Track("Unlock_room", {{"chapter_num", chapter}, {"room_num", room}});
}

void Analytics::Track_bp_progress(const std::string& type, int progress) {
  Track("bp_progress", {{"bp_progress_type", type}, {"progress_num", progress}});
}

// The views are copied into strings, so the properties do not depend on the caller's buffers. The
// amount is the change itself and the balance is what remains after it.
void Analytics::Track_resource_change(std::string_view resource, std::string_view reason, std::string_view changeType,
                                      int amount, int balance) {
  Track("resource_change", {{"resource_type", std::string(resource)},
                            {"change_reason", std::string(reason)},
                            {"change_type", std::string(changeType)},
                            {"change_num", amount},
                            {"change_after", balance}});
}

// The last two parts take two decimal digits each, so both must stay below 100: 11207 gives 11207
// / 10000 = 1, 112 % 100 = 12 and 7, that is "1.12.7".
std::string Analytics::ConvertToVersionString(int version) {
  return Format("{0}.{1}.{2}", version / 10000, version / 100 % 100, version % 100);
}

// Each pair ends with a comma and a space, the last one too; no properties give an empty text.
std::string Analytics::ParseStr(const EventValues& properties) {
  std::string text;
  for (const auto& [name, value] : properties) {
    text += name + ": " + EventValueText(value) + ", ";
  }
  return text;
}

}  // namespace lh
