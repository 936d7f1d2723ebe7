/*
 * Implements the rules that the whole game shares, as static functions over static state. Most
 * answers are worked out afresh from the DB, remote flags, module switches and the edition, so
 * they can change while the game runs. The prompts are the exception: a Detect call stores its
 * decision, and the getters repeat it until the next call. Play time is kept in the DB as a stamp
 * and a total, so it carries over a restart. The ad setup fills the shared parameters before it
 * makes the adapter.
 */
#include "shell/data/global_vars.h"

#include <algorithm>
#include <array>

#include "cloud/cloud_login_manager.h"
#include "framework/app/app.h"
#include "framework/game_debug.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/core/wall_clock.h"
#include "platform/device/device.h"
#include "platform/device/settings.h"
#include "platform/scene/node.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/data/db.h"
#include "shell/data/local_user.h"
#include "shell/flags/cloud_flag.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/states/game_state.h"
#include "shop/ads/applovin_adapter.h"
#include "shop/mediation/torvinex_adapter.h"

namespace lh {
namespace {

constexpr int kDaysPerWeek = 7;
constexpr int kDaysBetweenUpgrades = 14;
constexpr std::string_view kLastMaxStageNumKey = "LastMaxStageNum";

constexpr std::string_view kPlayTimeStampKey = "LastCheckPlayTimeTime";
constexpr std::string_view kPlayTimeLogTag = "TorvinexPlayTime";
constexpr std::array kPlayTimeMilestoneMinutes = {15, 20, 40, 60, 90};
constexpr int kSecondsPerMinute = 60;

constexpr int kWinsInARowBeforeRating = 5;
constexpr int kBestRating = 5;
constexpr int kStagesBetweenRatingRequests = 2;
constexpr std::array kRatingMilestoneStages = {40, 80, 120};

// Passed as the fallback where a flag's 0 has a meaning of its own and must differ from no flag at
// all.
constexpr int kFlagUnset = -1;
constexpr std::array kVersionPartWeights = {10000, 100, 1};

constexpr std::string_view kMediationSetting = "ads.mediation";

/// The setting "ads.mediation" at 1 or 2 names the platform that the phone package's mediation plug-in shows ads
/// from; otherwise the ad service's kit shows them.
std::optional<AdPlatform> MediationPlatform() {
  // A missing setting, or one that is not a number, counts as 0 and leaves the ads to the kit.
  const std::optional<int32_t> number = TryParse<int32_t>(Settings::Get(kMediationSetting));
  const auto platform = static_cast<AdPlatform>(number.value_or(0));
  return platform == AdPlatform::applovin || platform == AdPlatform::admob ? std::optional(platform) : std::nullopt;
}

int RemoteFlag(std::string_view key, int fallback = 0) {
  return CloudFlag::Instance().GetIntFlag(key, fallback);
}

bool IsStarloft() {
  return App::Skin() == AppSkin::Starloft();
}

/// A test of the second edition, which goes by the install's group until a remote flag ends it.
bool IsInConfirmableTest(std::string_view confirmFlag) {
  if (App::Skin() != AppSkin::Skin1()) {
    return false;
  }
  const int confirmed = RemoteFlag(confirmFlag, kFlagUnset);
  // Without a remote value the install's group decides. A flag of 0 puts every install of this
  // edition into the tested variant, and a flag of 1 or more takes every one out, whatever its
  // group.
  return confirmed >= 0 ? confirmed == 0 : App::ABUser == 1;
}

bool MayAskForRating(int stage) {
  // The stage must lie above the setting: with OpenRateUsLevel at 20, stage 21 is the first that
  // may ask.
  return RemoteFlag("ForceCloseRateUs") != 1 && stage > LumenhallSettingData::Current().OpenRateUsLevel &&
         DB::GetInt("RatedUser") != 1;
}

}  // namespace

DateTime GlobalVars::TimeNow() {
  return WallClock::Now();
}

DateTime GlobalVars::TimeUtcNow() {
  return WallClock::UtcNow();
}

DateTime GlobalVars::ServerTime() {
  return CloudLoginManager::Instance->CurrentUser->ServerTime();
}

DateTime GlobalVars::GetNextFridayDate(DateTime date) {
  // For a Saturday the difference is -1, and a week added makes it 6 days. For a Friday it is 0
  // and the date stays.
  const int daysAhead = static_cast<int>(Weekday::Friday) - static_cast<int>(date.DayOfWeek());
  return date.AddDays(daysAhead < 0 ? daysAhead + kDaysPerWeek : daysAhead);
}

DateTime GlobalVars::GetNextUpgradeDate(DateTime firstDate) {
  const DateTime now = TimeNow();
  DateTime friday = GetNextFridayDate(firstDate);
  // Ahead of the first Friday the answer is the release two weeks after it: with that Friday on
  // the 1st, the 15th.
  if (now < friday) {
    return friday.AddDays(kDaysBetweenUpgrades);
  }
  // Steps on by two weeks until the date is no longer past: from the 1st, with today the 20th,
  // over the 15th to the 29th. A release due at this very moment is returned itself.
  while (friday < now) {
    friday = friday.AddDays(kDaysBetweenUpgrades);
  }
  return friday;
}

void GlobalVars::InitStageToRoomConfig() {
  CurrentStageToRoomConfig = LumenhallSettingData::Current().StageToRoomConfig.ChooseCap();
}

int GlobalVars::LastMaxStageNum() {
  return DB::GetInt(kLastMaxStageNumKey);
}

void GlobalVars::SetLastMaxStageNum(int stageNum) {
  DB::SetInt(kLastMaxStageNumKey, stageNum);
}

void GlobalVars::EnterToMap() {
  sceneRoot->SetActive(true);
  matchRoot->SetActive(false);
}

void GlobalVars::EnterToGame() {
  sceneRoot->SetActive(false);
  matchRoot->SetActive(true);
}

bool GlobalVars::IsInLevel() {
  // Before the app exists the answer is false, so callers need no check of their own.
  return App::Instance && App::Instance->CurentState().As<GameState>();
}

AdParameters& GlobalVars::SetAdParameters(AdPlatform platform, std::string_view appid, std::string_view appkey) {
  // Built from scratch, so ids left by an earlier call do not survive into the new parameters. The
  // reference returned is to the shared AdsPlatform, which lets InitAdsAdapter fill in the rest in
  // place.
  AdParameters parameters;
  parameters.platform = platform;
  parameters.appId = appid;
  parameters.appKey = appkey;
  AdsPlatform = std::move(parameters);
  return AdsPlatform;
}

void GlobalVars::InitAdsAdapter() {
  const std::optional<AdPlatform> mediation = MediationPlatform();
  // The platform is the same for the kit and for mediation set to applovin; what tells these two
  // apart is the adapter made below.
  AdParameters& parameters = SetAdParameters(mediation.value_or(AdPlatform::applovin), "", "");
  parameters.insertId = App::Skin().AdInsertId;
  parameters.videoId = App::Skin().AdVideoId;
  if (mediation) {
    Ads = std::make_shared<TorvinexAdapter>();
  } else {
    Ads = std::make_shared<ApplovinAdapter>();
  }
}

void GlobalVars::RefreshCheckPlayTime() {
  DB::SetLong(kPlayTimeStampKey, TimeNow().Ticks());
}

void GlobalVars::RefreshPlayTime() {
  // A stamp of 0 means that none was set yet: there is no span to add, and the call only starts
  // the count.
  if (const int64_t stamp = DB::GetLong(kPlayTimeStampKey); stamp != 0) {
    // A clock that was set back takes no play time away.
    const TimeSpan played = std::max(TimeNow() - DateTime(stamp), TimeSpan());
    // Whole seconds are added: a span of 90.7 seconds adds 90.
    DB::SetInt(kTotalPlayTimeKey, DB::GetInt(kTotalPlayTimeKey) + static_cast<int>(played.Ticks() / kTicksPerSecond));
  }
  RefreshCheckPlayTime();
}

void GlobalVars::TryLogPlayTimeEvent() {
  // Brings the total up to this moment first, or a milestone reached since the last stamp would be
  // reported late.
  RefreshPlayTime();
  const int minutes = DB::GetInt(kTotalPlayTimeKey) / kSecondsPerMinute;
  GameDebug::Log(kPlayTimeLogTag, "Set play time success! MapState");
  GameDebug::Log(kPlayTimeLogTag, Format("当前游戏时长(分钟):{0}", minutes));
  for (size_t i = 0; i < kPlayTimeMilestoneMinutes.size(); ++i) {
    const int milestone = kPlayTimeMilestoneMinutes[i];
    // The tag holds the highest milestone reported and is read again in each round. With 45
    // minutes played and a tag of 0, the call reports 15, 20 and 40 and leaves the tag at 40, so
    // the next call reports nothing until 60. This relies on the milestones being in rising order.
    if (minutes >= milestone && DB::GetInt(kLogPlayTimeTagKey) < milestone) {
      // The event carries the position in the list, the tag and the log line the minutes: 40
      // minutes is event 2.
      FireBaseDimension::LogEvent(Format("playgame_time:{0}", i), {});
      DB::SetInt(kLogPlayTimeTagKey, milestone);
      GameDebug::Log(kPlayTimeLogTag, Format("FireBaseLogEvent:playgame_time:{0}", milestone));
    }
  }
}

void GlobalVars::DetectPopRateUs() {
  // Cleared before any test, so that the early return below withdraws an earlier decision.
  m_needPopRateUsFirst = false;
  m_needPopRateUsSecond = false;
  m_popRateUsByLevel = false;

  const int stage = LocalUser::Current().AvailabeStage;
  if (!MayAskForRating(stage)) {
    return;
  }
  const bool isOnWinningStreak = LocalUser::Current().passOnceTimeCount >= kWinsInARowBeforeRating;
  // With the module off, only the second prompt is possible, and only on a winning streak. With it
  // on, the first matching case wins: a rating that is missing or below 5 stars leads to the first
  // prompt, and a best rating to the second at set stages.
  if (!ModuleSwitch::Instance().Get("RateUs").IsActive()) {
    m_needPopRateUsSecond = isOnWinningStreak;
  } else if (DB::GetInt("RateStar", -1) < kBestRating) {
    m_needPopRateUsFirst = isOnWinningStreak;
  } else if (stage == DB::GetInt("FirstRateStage") + kStagesBetweenRatingRequests) {
    // After a first rating at stage 38 this holds at stage 40. That is also a milestone, but the
    // case here comes first, so PopRateUsByLevel stays false.
    m_needPopRateUsSecond = true;
  } else if (std::ranges::count(kRatingMilestoneStages, stage) > 0) {
    m_needPopRateUsSecond = true;
    m_popRateUsByLevel = true;
  }
}

void GlobalVars::DetectAddStepGift() {
  // A stored BeginnerGift of 1 rules the offer out, even while the module is active.
  m_canBuyAddStepGift = ModuleSwitch::Instance().Get("AddStepGift").IsActive() && DB::GetInt("BeginnerGift") != 1;
}

void GlobalVars::SetVersionOpenTimes(int times) {
  m_versionOpenTimes = times;
  DB::SetInt("VersionOpenTimes", times);
}

bool GlobalVars::IsBlockBUser() {
  return IsInConfirmableTest("ConfirmBlockABTest");
}

bool GlobalVars::LongerBuildTime() {
  return IsInConfirmableTest("ConfirmLongerBuildTime");
}

bool GlobalVars::IsNewSoundBUser() {
  return App::Skin() == AppSkin::Skin1();
}

bool GlobalVars::IsShopBUser() {
  // Without the flag the fallback of 0 applies and the player is not in the test.
  return IsStarloft() && RemoteFlag("KivShopABTest") == 1;
}

bool GlobalVars::SubscribeRewardBUser() {
  // A narrowing of the shop test: a player outside that one is outside this one too.
  return DB::GetInt("ExcludeSubscripeTestUser") == 0 && IsShopBUser();
}

bool GlobalVars::IsActivityBUser() {
  return ModuleSwitch::Instance().Get("ShopBSystem").IsActive() && RemoteFlag("ActivityFreeHeartABTest") == 1;
}

bool GlobalVars::SettingSailAlwaysOpen() {
  return !ModuleSwitch::Instance().Get("RocketAssisted").IsActive();
}

bool GlobalVars::NotRoomABTestUser() {
  // Other editions do not take part in the room test. In this one a stored FixRoomAB of 1 takes
  // the player out.
  return !IsStarloft() || DB::GetInt("FixRoomAB") == 1;
}

bool GlobalVars::IsRemoteConfirmRoomAB() {
  // A flag of 0 is a confirmation as well; only a negative value, such as the fallback, is none.
  return IsStarloft() && RemoteFlag("ConfirmRoomBUser", kFlagUnset) >= 0;
}

std::string GlobalVars::GetDeviceId() {
  return Device::Id();
}

int GlobalVars::TranslateVersionNum(std::string_view versionStr) {
  const std::vector<std::string> parts = Split(versionStr, '.');
  // A text such as "1..3" is refused as a whole, while a part that is merely not a number counts
  // as 0: "1.x.3" gives 10003.
  if (std::ranges::count(parts, "") > 0) {
    return 0;
  }
  int number = 0;
  for (size_t i = 0; i < std::min(parts.size(), kVersionPartWeights.size()); ++i) {
    number += TryParse<int>(parts[i]).value_or(0) * kVersionPartWeights[i];
  }
  return number;
}

}  // namespace lh
