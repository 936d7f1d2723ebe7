/*
 * Takes a placement's request for an ad through the general switches, the placement rules and the
 * removal state, then hands it to the virtual show methods. A shared record of the request travels
 * inside the completion callback, so it outlives the call that made it. When the ad is done, that
 * record starts the cool-down, writes the play counters and analytics, and only then calls the
 * feature back. The same class holds the removal flags, which Init must load before
 * HasBuyRemoveAds can reflect a stored purchase.
 */
#include "shop/ads/ads_adapter.h"

#include "framework/app/app.h"
#include "framework/app/app_skin.h"
#include "framework/game_debug.h"
#include "platform/core/date_time.h"
#include "platform/core/text.h"
#include "platform/services/install_attribution.h"
#include "platform/services/token_attribution.h"
#include "resources/game_audio_manager.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/analytics/zuvaz_ozezadez_analytics.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/data/request_upload.h"
#include "shell/flags/cloud_flag.h"
#include "shell/flags/module_switch.h"
#include "shell/time/count_down_manager.h"
#include "shop/ads/ads_play_setting.h"
#include "shop/subscription/subscribe_manager.h"

namespace lh {
namespace {

constexpr std::string_view kRemoveAdByAdKey = "RemoveADbyAD";
constexpr std::string_view kVideoCountKey = "ADS_V_COUNT";
constexpr std::string_view kGameWinVideoCountKey = "ADS_V_COUNT_GAMEWIN";
constexpr std::string_view kInsertCountKey = "ADS_I_COUNT";
constexpr int kVideoMilestone = 10;
constexpr int kGameWinVideoMilestone = 15;
constexpr double kRemoveAdByAdHours = 48;
constexpr int kDefaultBaseNetQuality = 3;

std::string_view Tag() {
  return "AdsAdapter";
}

/// Some players are only shown ads on a network that is good enough.
bool NetTooSlow() {
  // Only the value 1 turns the check on; a missing flag reads as 0, and ads then ignore the
  // network.
  if (CloudFlag::Instance().GetIntFlag("AdsNetController", 0) != 1) {
    return false;
  }
  const int baseQuality = CloudFlag::Instance().GetIntFlag("BaseAdsNetQuality", kDefaultBaseNetQuality);
  // A higher number counts as a worse network: with the default base of 3, quality 3 still passes
  // and 4 is refused.
  return static_cast<int>(App::Instance->GetNetQuality()) > baseQuality;
}

// Returns the count after adding one. Callers compare it with == to a milestone, so the report
// goes out on the tenth video and not again on the eleventh.
int CountUp(std::string_view key) {
  const int count = DB::GetInt(key) + 1;
  DB::SetInt(key, count);
  return count;
}

void ReportMilestone(const std::string& name, const std::string& adjustToken) {
  FireBaseDimension::LogEvent(name);
  InstallAttribution::Get().SendEvent(name, {});
  TokenAttribution::Get().Track({.token = adjustToken});
}

bool IsGameWin(std::string_view logicPoint) {
  return logicPoint == "GameWin" || logicPoint == "GameWinFirstStage";
}

}  // namespace

/// An ad on its way: what was asked for, and the unit it was asked with, which its completion keeps.
struct AdsAdapter::Shown {
  std::string logicPoint;
  std::shared_ptr<AdsPlaySetting::AdLogicUnit> unit;
  Action onComplete;

  void StartWatchCoolDown() const {
    // Named by the placement asked for: a remote unit's own name may be blank or hold a "_".
    if (unit->watchCD > 0 && CountDownManager::Instance) {
      CountDownManager::Instance->StartCountDown(logicPoint, unit->watchCD, CountDownType::Local);
    }
  }

  // Runs last in both completions, so a callback that asks for the same placement again already
  // meets the new cool-down and counters.
  void Finish() const {
    onComplete();
    GameDebug::DebugTrace(Tag(), "End Show ADS:" + logicPoint);
  }

  void OnInsertClosed() const {
    GA::LogEvent("ADS_I:" + logicPoint);
    FireBaseDimension::LogEvent("ADS_I_" + logicPoint);
    FireBaseDimension::LogEvent("ADS_I", {{"T", logicPoint}});
    StartWatchCoolDown();
    AdsPlaySetting::Record(logicPoint);
    CountUp(kInsertCountKey);
    Finish();
  }

  void OnVideoEarned() const {
    StartWatchCoolDown();
    AdsPlaySetting::Record(logicPoint);
    // The order of the && matters: the game-win counter rises only for game-win placements. Such a
    // video also raises the general counter below, so one video can reach both milestones.
    if (IsGameWin(logicPoint) && CountUp(kGameWinVideoCountKey) == kGameWinVideoMilestone) {
      ReportMilestone("ADS_V_COUNT_GAMEWIN_15", App::Skin().AdjustKey_ADS_V_COUNT_GAMEWIN_15);
    }
    if (CountUp(kVideoCountKey) == kVideoMilestone) {
      ReportMilestone("ADS_V_COUNT_10", App::Skin().AdjustKey_ADS_V_COUNT_10);
    }
    ZuvazOzezadezAnalytics::Track_ads_reward(logicPoint);
    // Only rewarded videos feed the day's cap; the interstitial path has no such call.
    LumenhallAdsManager::OnCompleteShowAds(logicPoint);
    Finish();
  }
};

void AdsAdapter::Init(Action /*callback*/) {
  m_hasRemoveAd = DB::GetInt(LocalUser::kRemoveAdsKey) > 0;
  IsRemoveAdByAds();
  GameDebug::Log(Tag(), std::string("------------ADRemove = ") + (m_hasRemoveAd ? "True" : "False"));
}

// Goes from the cheap general checks to the placement's own rules. Every false return drops the
// completion without running it.
bool AdsAdapter::ShowAds(std::string_view logicPoint, Action onComplete) {
  if (!GlobalVars::InitAds || !ModuleSwitch::Instance().Get("Ads").IsActive() || NetTooSlow()) {
    return false;
  }
  auto shown = std::make_shared<Shown>(
      Shown{std::string(logicPoint), AdsPlaySetting::GetUnit(logicPoint), std::move(onComplete)});
  if (!shown->unit) {
    return false;
  }
  // This call also creates the placement's counters if they are missing. Record looks them up
  // without creating them, so it relies on this having run first.
  const AdsPlaySetting::ShowResult state = AdsPlaySetting::GetState(logicPoint);
  if (state == AdsPlaySetting::ShowResult::SpaceErr) {
    // Each refused call uses up one step of the spacing. With 2 left, this call and the next are
    // refused, and the third gets past that rule.
    AdsPlaySetting::SpaceReduce(logicPoint);
    return false;
  }
  if (state != AdsPlaySetting::ShowResult::Success) {
    return false;
  }
  GameDebug::DebugTrace(Tag(), "Try Show ADS:" + shown->logicPoint);
  if (shown->unit->type != AdType::Insert) {
    ShowRewarded(shown);
    return true;
  }
  // Checked after the rewarded branch, so players whose ads are removed can still choose to watch
  // a video for its reward.
  if (HasBuyRemoveAds()) {
    return false;
  }
  ShowInsert(shown);
  return true;
}

void AdsAdapter::ShowInsert(const std::shared_ptr<Shown>& shown) {
  GA::LogEvent("ADS_I_Show:" + shown->logicPoint);
  FireBaseDimension::LogEvent("ADS_I_Show_" + shown->logicPoint);
  // The lambda holds a shared pointer, which keeps the placement name, unit and completion alive
  // until the ad closes.
  ShowInsertAD(shown->unit->GetAdUnitId(), [shown] { shown->OnInsertClosed(); });
}

void AdsAdapter::ShowRewarded(const std::shared_ptr<Shown>& shown) {
  GA::LogEvent("ADS_V:" + shown->logicPoint);
  FireBaseDimension::LogEvent("ADS_V_" + shown->logicPoint);
  FireBaseDimension::LogEvent("ADS_V", {{"T", shown->logicPoint}});
  ShowVideo([shown] { shown->OnVideoEarned(); }, shown->unit->GetAdUnitId());
}

void AdsAdapter::AddCountDownComplete(std::string_view logicPoint, Action onComplete) {
  if (IsBlank(logicPoint) || !AdsPlaySetting::GetUnit(logicPoint) || !CountDownManager::Instance) {
    return;
  }
  CountDownManager::Instance->OnComplete(std::string(logicPoint), CountDownType::Local, std::move(onComplete));
}

// The base part only pauses the game audio. It never runs the callback, so a reward depends on a
// subclass that overrides this.
void AdsAdapter::ShowVideo(Action /*callBack*/, const std::string& /*id*/) {
  if (GlobalVars::InitAds) {
    GameAudioManager::Pause(0);
  }
}

bool AdsAdapter::IsInsertADReady(const std::string& /*id*/) {
  return GlobalVars::InitAds;
}

bool AdsAdapter::ShowInsertAD(const std::string& id, Action /*callback*/) {
  if (!GlobalVars::InitAds || !IsInsertADReady(id)) {
    return false;
  }
  GameAudioManager::Pause(0);
  return true;
}

bool AdsAdapter::DoCanPlayVideo(const std::string& /*id*/) {
  return GlobalVars::InitAds;
}

bool AdsAdapter::DoIsGiftAdAvailable(const std::string& /*id*/) {
  return GlobalVars::InitAds;
}

bool AdsAdapter::HasBuyRemoveAds() const {
  const bool subscribed = SubscribeManager::IsPlayerSubscribed();
  return m_hasRemoveAd || hasRemovedAdByWatchvideo || subscribed;
}

void AdsAdapter::SetHasBuyRemoveAds(bool hasBought) {
  LocalUser& user = LocalUser::Current();
  // The record is changed and uploaded only when its state differs, so repeating the same call
  // causes no further upload.
  const bool changes = hasBought ? user.RemoveADS == 0 : user.RemoveADS > 0;
  if (changes) {
    user.RemoveADS = hasBought ? 1 : 0;
    RequestUpload();
    if (hasBought) {
      HideBanner();
    }
  }
  // Set even when the player's record already agreed, which brings the local flag and the stored
  // key back in line with it.
  m_hasRemoveAd = hasBought;
  DB::SetInt(LocalUser::kRemoveAdsKey, hasBought ? 1 : 0);
}

bool AdsAdapter::IsRemoveAdByAds() {
  if (!DB::HasKey(kRemoveAdByAdKey)) {
    return false;
  }
  const DateTime began(DB::GetLong(kRemoveAdByAdKey));
  const double hours = (GlobalVars::TimeNow() - began).TotalHours();
  // A start time in the future gives negative hours and no grant, as when the clock was set back.
  // 47.5 hours still counts; exactly 48 does not.
  if (hours > 0 && hours < kRemoveAdByAdHours) {
    hasRemovedAdByWatchvideo = true;
    return true;
  }
  return false;
}

}  // namespace lh
