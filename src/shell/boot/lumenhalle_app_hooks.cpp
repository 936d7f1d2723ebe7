// What the application does in each frame, and when the network, the day or the process changes.

#include "cloud/cloud_login_manager.h"
#include "events/daily_reward/daily_reward_manager.h"
#include "events/endless_rewards/endless_rewards_manager.h"
#include "events/festival/festival_manager.h"
#include "events/return_reward/return_reward_manager.h"
#include "events/rocket_assisted/rocket_assisted_manager.h"
#include "events/setting_sail/setting_sail_manager.h"
#include "events/stage_race/stage_race_manager.h"
#include "events/suprise_chest/suprise_chest_manager.h"
#include "framework/app/state.h"
#include "framework/game_debug.h"
#include "framework/util/animation_extensions.h"
#include "home_ui/ftue/ftue_manager.h"
#include "level_ui/number_effect.h"
#include "platform/core/format.h"
#include "platform/scene/time.h"
#include "platform/services/profile_analytics.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/bundles/game_bundle_manager.h"
#include "resources/effects/effect_manager.h"
#include "resources/game_audio_manager.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/analytics/zuvaz_ozezadez_analytics.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/db.h"
#include "shell/data/game_user_item_manager.h"
#include "shell/data/global_vars.h"
#include "shell/data/heart_manager.h"
#include "shell/flags/cloud_flag.h"
#include "shell/flags/module_switch.h"
#include "shell/time/count_down_manager.h"
#include "shell/time/timer.h"
#include "shop/ads/ads_play_setting.h"
#include "shop/volatile_gift/volatile_gift_manager.h"

namespace lh {
namespace {

constexpr std::string_view kPlayTimeTag = "TorvinexPlayTime";
constexpr std::string_view kContinuousLoginDayKey = "ContinuousLoginDay";

// Lets the frame loop name managers that are made at different moments: one that does not exist
// yet is passed over until it does.
template <class Manager>
void UpdateIfMade(const Ref<Manager>& manager) {
  if (manager) {
    manager->Update();
  }
}

// An absent key reads as 0, so the first call stores 1.
void CountUp(std::string_view key) {
  DB::SetInt(key, DB::GetInt(key) + 1);
}

/// The inventory is stored a little after it changes, and the process may not live that long.
void FlushInventory() {
  // A pause or quit can come before the inventory exists; there is nothing to store then.
  if (GameUserItemManager::Instance) {
    GameUserItemManager::Instance->Flush();
  }
}

}  // namespace

/// On a first start the remote flags come in after the settings, and a new player is the one whom the tutorial is for.
void LumenhalleApp::FollowTutorialSwitch() {
  const bool loaded = CloudFlag::Instance().IsLoadFinished();
  // Acts on the step from not loaded to loaded, not on every loaded frame. For the frames no, yes,
  // yes, no, yes the switch is read at the second and the fifth. Between those steps `IsOpen` is
  // left as it is, even if other code has changed it.
  if (loaded && !m_flagsLoaded) {
    FtueManager::IsOpen = ModuleSwitch::Instance().Get("Ftue").IsActive();
  }
  // Must follow the value down as well as up. If it stayed true, a later load of the flags would
  // not be noticed.
  m_flagsLoaded = loaded;
}

// The order matters in places. `GA` runs before the test for the settings, so its events move on
// during the first load; everything below that test waits for the settings.
void LumenhalleApp::OnUpdate() {
  GA::Update();
  if (!SettingData) {
    return;
  }
  UpdateIfMade(UIWindowManager::Instance);
  UpdateIfMade(FtueManager::Instance);
  CloudFlag::Instance().Update();
  // Comes right after the flags' own update, so that flags which finish loading in this frame are
  // seen at once. The tutorial has already had its update by then and meets a new switch value in
  // the next frame.
  FollowTutorialSwitch();
  GameAudioManager::Update();
  // The clock moves on by this frame's time first, so that `Timer::Update` works with the present
  // moment and not with that of the frame before.
  Timer::Advance(Time::Delta());
  Timer::Update();
  NumberEffect::OnUpdate();
  FireBaseDimension::Update();
  UpdateIfMade(CountDownManager::Instance);
  UpdateIfMade(EndlessRewardsManager::Instance);
  AgileManager::Update();
  UpdateIfMade(EffectManager::Instance);
  UpdateIfMade(GameUserItemManager::Instance);
  // The hearts are reached through static calls, so a flag stands in for the instance test used
  // for the others.
  if (HeartManager::LoadedHeart) {
    HeartManager::Update();
  }
  UpdateIfMade(CloudLoginManager::Instance);
  UpdateIfMade(SocialLoginManager::Instance);
  AnimationExtensions::Update();
}

// The log lines and the quality event go out on every call; the "Net:" event and the version check
// belong to the first connection alone.
void LumenhalleApp::OnConnectNet(NetState state, bool isFirst) {
  const std::string quality(EnumName(GetNetQuality()));
  const std::string net(EnumName(state));
  GameDebug::Log("LumenhallApp", "NetQuality:" + quality);
  if (isFirst) {
    GameDebug::Log("LumenhalleApp", "Connect Net! " + net);
    GA::LogEvent("Net:" + net);
    // Runs as a coroutine, so this method does not wait for the answer and the quality event below
    // is sent in the same call.
    StartCoroutineWork(GameBundleManager::DetectVersion());
  }
  GA::LogEvent(Format("Net:Quality:{0}:{1}", net, quality));
}

// The duration goes along as the event's value and not in its name, so that pings with the same
// state and tag fall under one event.
void LumenhalleApp::OnPing(NetState state, const std::string& pingTag, float pingDuration) {
  GA::LogEvent(Format("Ping:{0}:{1}", EnumName(state), pingTag), pingDuration);
}

// `days` is the step since the last login day; zero or less changes nothing. A step of 1 clears
// the daily data and counts one login day. A step of 3 does the same, still counting one day and
// not three, and also tells the daily reward about the gap.
void LumenhalleApp::OnLoginDayChange(int days) {
  if (days < 1) {
    return;
  }
  AdsPlaySetting::RefreshPerDay();
  // The event managers are used without a test, so all of them must have been made before a day
  // change is reported.
  DailyRewardManager::instance->ClearData();
  SupriseChestManager::instance->ClearData();
  SettingSailManager::instance->ResetStatistic();
  RocketAssistedManager::instance->ResetStatistic();
  FestivalManager::instance->ClearData();
  VolatileGiftManager::Instance->SetUserLeaveDays(days);

  DB::SetInt(GlobalVars::kTotalPlayTimeKey, 0);
  DB::SetInt(GlobalVars::kLogPlayTimeTagKey, 0);
  CountUp("TotalLoginDay");

  ReturnRewardManager::instance->OnLoginDayChange(days);
  // The daily reward hears of a gap only after its `ClearData` above, so what it sets for the gap
  // is not wiped by the same day change.
  if (days > 1) {
    DailyRewardManager::instance->OnSpaceMoreThanOneDay();
  }
}

void LumenhalleApp::OnTodayLogin() {
  StageRaceManager::instance->OnTodayLogin();
}

// An interruption removes the key instead of counting, so the streak reads as 0 on that day and as
// 1 after the next unbroken one: 4, interrupted, 0, then 1.
void LumenhalleApp::OnContinuousLogin(bool interrupt) {
  if (interrupt) {
    DB::DeleteKey(kContinuousLoginDayKey);
  } else {
    CountUp(kContinuousLoginDayKey);
  }
}

// Before the settings have loaded there is no play time or inventory worth storing, so the pause
// is ignored.
void LumenhalleApp::OnPause(int) {
  if (!SettingData) {
    return;
  }
  FlushInventory();
  GlobalVars::RefreshPlayTime();
  GameDebug::Log(kPlayTimeTag, "Set play time success! OnPause");
}

void LumenhalleApp::OnResume(int) {
  GlobalVars::RefreshCheckPlayTime();
  GameDebug::Log(kPlayTimeTag, "Set play time success! OnResume");
  // The sound comes back only when the current state has finished loading. The tests run from left
  // to right, so the state is not touched while there is none.
  if (SettingData && CurentState() && CurentState()->IsLoadComplete()) {
    GameAudioManager::UnPause(0);
  }
}

// The analytics' queues go out whole: whatever waits in them now would never reach its service.
void LumenhalleApp::OnQuit() {
  // The player's items go first, ahead of the analytics.
  FlushInventory();
  GA::Flush();
  FireBaseDimension::Flush();
  ZuvazOzezadezAnalytics::Track_logout();
  ProfileAnalytics::Get().Flush();
}

}  // namespace lh
