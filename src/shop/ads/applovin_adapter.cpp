/*
 * Init starts the kit, and the kit's answer fills m_config; until then the ready checks and the
 * shows return at once. From then on the kit's events arrive at OnAdEvent, which takes out the
 * revenue and hands the rest on by format. A row of the report table gives each event its log
 * texts, and the event then drives the reloads, the music and the completions. A show only stores
 * its completion and asks the kit for the ad; the completion runs later, from the event that hides
 * it.
 */
#include "shop/ads/applovin_adapter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "framework/app/app.h"
#include "framework/game_debug.h"
#include "home/map_pop_manager.h"
#include "platform/core/log.h"
#include "platform/scene/time.h"
#include "platform/services/token_attribution.h"
#include "resources/game_audio_manager.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/time/timer.h"

namespace lh {
namespace {

using Format = AdService::Format;
using Happening = AdService::Happening;

// The presence of this key in the DB counts as the player's consent; its value is not read. The
// mediation bridge looks for the same key.
constexpr std::string_view kGdprKey = "AdsGdpr";

/// How one event of the kit is logged and reported.
struct Report {
  Format format;
  Happening happening;
  const char* logLine;
  const char* designEvent;
};

// An event without a row here is dropped by the handlers before they do anything else.
// Interstitials have no row for Displayed or Clicked, for example. Removing a row therefore takes
// away more than its log line: without the Hidden row of interstitials, neither the music nor the
// completion would follow a close.
constexpr std::array<Report, 11> kReports{{
    {Format::Interstitial, Happening::Loaded, "AppLovin:OnInterstitialLoadedEvent", "Applovin:Insert:Loaded"},
    {Format::Interstitial, Happening::LoadFailed, "AppLovin:OnInterstitialFailedEvent", "Applovin:Insert:LoadFailed"},
    {Format::Interstitial, Happening::DisplayFailed, "AppLovin:InterstitialFailedToDisplayEvent",
     "Applovin:Insert:FailedToDisplay"},
    {Format::Interstitial, Happening::Hidden, "AppLovin:OnInterstitialDismissedEvent", "Applovin:Insert:Dismissed"},
    {Format::Rewarded, Happening::Loaded, "AppLovin:OnRewardedAdLoadedEvent", "Applovin:Video:Loaded"},
    {Format::Rewarded, Happening::LoadFailed, "AppLovin:OnRewardedAdFailedEvent", "Applovin:Video:LoadFailed"},
    {Format::Rewarded, Happening::DisplayFailed, "AppLovin:OnRewardedAdFailedToDisplayEvent",
     "Applovin:Video:FailedToDisplay"},
    {Format::Rewarded, Happening::Displayed, "AppLovin:OnRewardedAdDisplayedEvent", "Applovin:Video:Displayed"},
    {Format::Rewarded, Happening::Clicked, "AppLovin:OnRewardedAdClickedEvent", "Applovin:Video:Clicked"},
    {Format::Rewarded, Happening::Rewarded, "AppLovin:OnRewardedAdReceivedRewardEvent",
     "Applovin:Video:ReceivedReward"},
    {Format::Rewarded, Happening::Hidden, "AppLovin:OnRewardedAdDismissedEvent", "Applovin:Video:Dismissed"},
}};

// The pointer leads into the constant table, so it stays valid; null means that the pair of format
// and happening has no row.
const Report* FindReport(const AdService::AdEvent& event) {
  const auto found = std::ranges::find_if(kReports, [&event](const Report& report) {
    return report.format == event.format && report.happening == event.happening;
  });
  return found != kReports.end() ? &*found : nullptr;
}

bool IsFailure(Happening happening) {
  return happening == Happening::LoadFailed || happening == Happening::DisplayFailed;
}

/// Failures name the unit and the kit's error.
void LogAndReport(const Report& report, const AdService::AdEvent& event) {
  std::string line = report.logLine;
  if (IsFailure(event.happening)) {
    // A failed interstitial load of unit "u1" with error "e5" gives
    // "AppLovin:OnInterstitialFailedEvent:u1:e5".
    line += ":" + event.info.adUnitId + ":" + event.errorCode;
  }
  Log::Info(line);
  GA::LogEvent(report.designEvent);
}

// An empty id stands for the unit set in the platform's parameters.
std::string UnitOr(const std::string& id, const std::string& fallback) {
  return id.empty() ? fallback : id;
}

std::string ReadyText(bool ready) {
  return ready ? "True" : "False";
}

void PauseMusic() {
  GameAudioManager::Pause(0);
}

/// Whenever no ad covers the game any longer, its music plays again.
void ResumeMusic() {
  GameAudioManager::UnPause(0);
}

}  // namespace

// Two to the power of the failures, with the exponent held at 6: one failure waits 2 seconds,
// three wait 8, and six or more wait 64.
float ApplovinAdapter::RetryDelay(int failures) {
  return std::pow(2.0f, static_cast<float>(std::min(kLongestRetryExponent, failures)));
}

void ApplovinAdapter::Init(Action callback) {
  // The base gets no callback here; the caller's own runs once the kit has answered.
  AdsAdapter::Init();
  AdService& service = AdService::Get();
  service.SetSdkKey(GlobalVars::AdsPlatform.appKey);
  // The callback is copied into the lambda, because Init has returned by the time a later answer
  // comes. It runs after OnSdkInitialized, so consent is set and the first loads are requested by
  // then.
  service.Initialize(Callback<void(const AdService::Configuration&)>(
      this, [this, callback](const AdService::Configuration& configuration) {
        OnSdkInitialized(configuration);
        callback();
      }));
}

void ApplovinAdapter::OnSdkInitialized(const AdService::Configuration& sdkConfiguration) {
  GameDebug::Log("TXGame", "AppLovin SDK is initialized");
  // Filling m_config opens the ready checks and the shows, and gives the revenue report its
  // country.
  m_config = sdkConfiguration;
  const bool consentAsked = sdkConfiguration.consentDialogState == AdService::ConsentDialogState::Applies;
  // Where the consent dialog does not apply, or the key is already stored, consent goes in as
  // given. Where it applies and no key is stored, the kit gets false first and the player is
  // asked.
  if (!consentAsked || DB::HasKey(kGdprKey)) {
    AdService::Get().SetHasUserConsent(true);
  } else {
    AdService::Get().SetHasUserConsent(false);
    PopGdprWindow();
  }
  // The handler is in place before the first loads, so that none of their events is missed.
  // Without it a failed first load would get no retry.
  AdService::Get().OnAdEvent.Add(this, &ApplovinAdapter::OnAdEvent);
  InitializeInterstitialAds();
  InitializeRewardedAds();
  if (App::DevelopMode()) {
    AdService::Get().ShowMediationDebugger();
  }
}

void ApplovinAdapter::PopGdprWindow() {
  MapPopManager::PopGdprWindow();
  Log::Info("Applovin: PopGdprWindow");
}

void ApplovinAdapter::InitializeInterstitialAds() {
  LoadInterstitial(GlobalVars::AdsPlatform.insertId);
}

void ApplovinAdapter::InitializeRewardedAds() {
  LoadRewardedAd(GlobalVars::AdsPlatform.videoId);
}

void ApplovinAdapter::LoadInterstitial(const std::string& id) {
  AdService::Get().Load(Format::Interstitial, id);
}

void ApplovinAdapter::LoadRewardedAd(const std::string& id) {
  AdService::Get().Load(Format::Rewarded, id);
}

void ApplovinAdapter::OnAdEvent(const AdService::AdEvent& event) {
  // Revenue is taken out first because both formats share it and the report table has no row for
  // it: further down it would be dropped.
  if (event.happening == Happening::RevenuePaid) {
    AnalyticsRevenue(event.info);
    return;
  }
  if (event.format == Format::Interstitial) {
    OnInterstitialEvent(event);
  } else {
    OnRewardedEvent(event);
  }
}

// The counter is a reference to the format's own member, so the failures add up from event to
// event. A failed display leaves it alone; that case reloads at once, without a wait.
void ApplovinAdapter::FollowLoading(const AdService::AdEvent& event, Format format, int& attempts) {
  if (event.happening == Happening::Loaded) {
    attempts = 0;
  } else if (event.happening == Happening::LoadFailed) {
    RetryLoad(format, event.info.adUnitId, attempts);
  }
}

void ApplovinAdapter::OnInterstitialEvent(const AdService::AdEvent& event) {
  const Report* report = FindReport(event);
  if (!report) {
    return;
  }
  LogAndReport(*report, event);
  FollowLoading(event, Format::Interstitial, insterRetryAttempt);
  if (event.happening == Happening::DisplayFailed) {
    // The completion stays for the next interstitial shown.
    ResumeMusic();
    LoadInterstitial(event.info.adUnitId);
  } else if (event.happening == Happening::Hidden) {
    // The completion runs before the next load is requested.
    OnInterstitialDismissedEvent();
    LoadInterstitial(event.info.adUnitId);
  }
}

void ApplovinAdapter::OnInterstitialDismissedEvent() {
  ResumeMusic();
  if (insertCallback) {
    // The member is emptied before the call. The completion therefore runs once, and if it shows
    // another interstitial, the new completion stored there is not wiped out afterwards.
    const Action callback = std::exchange(insertCallback, nullptr);
    callback();
  }
  // The time kept is that of the close, not of the show, and is taken after the completion has
  // returned.
  SetLastTime(Time::Now());
}

void ApplovinAdapter::OnRewardedEvent(const AdService::AdEvent& event) {
  const Report* report = FindReport(event);
  if (!report) {
    return;
  }
  // The reward is paid before the close is logged and before the next video is requested.
  if (event.happening == Happening::Hidden) {
    OnRewardedAdDismissedEvent();
  }
  LogAndReport(*report, event);
  FollowLoading(event, Format::Rewarded, videoRetryAttempt);
  switch (event.happening) {
    case Happening::DisplayFailed:
      ResumeMusic();
      LoadRewardedAd(event.info.adUnitId);
      break;
    case Happening::Rewarded:
      // The reward counts only for the unit that ShowVideo last asked for. It is just noted here
      // and paid at the close, when the ad no longer covers the game.
      if (event.info.adUnitId == rewardId) {
        shouldSendReward = true;
      }
      break;
    case Happening::Hidden:
      LoadRewardedAd(event.info.adUnitId);
      SetLastTime(Time::Now());
      break;
    default:
      break;
  }
}

void ApplovinAdapter::OnRewardedAdDismissedEvent() {
  ResumeMusic();
  // A payout needs both the noted reward and a stored completion. A video closed early calls
  // nothing, and its completion stays until the next ShowVideo replaces it.
  if (!shouldSendReward || !videoReward) {
    return;
  }
  // Completion and flag are both cleared before the call, so a reward that starts another video
  // finds a fresh state and keeps its own completion.
  const Action reward = std::exchange(videoReward, nullptr);
  shouldSendReward = false;
  reward();
  Log::Info("AppLovin:SendReward");
}

void ApplovinAdapter::RetryLoad(Format format, const std::string& id, int& attempts) {
  // Counting comes first, so the first failure waits 2 seconds rather than 1. The number of tries
  // has no limit; only the wait stops growing.
  ++attempts;
  const float delay = RetryDelay(attempts);
  // The id is captured by value, since the event that carried it is gone when the timer fires.
  Timer::AddDelayFunc(delay, Action(this, [this, format, id] {
                        if (format == Format::Interstitial) {
                          LoadInterstitial(id);
                        } else {
                          LoadRewardedAd(id);
                        }
                      }));
}

bool ApplovinAdapter::IsInsertADReady(const std::string& id) {
  if (!m_config) {
    return false;
  }
  const std::string unit = UnitOr(id, GlobalVars::AdsPlatform.insertId);
  const bool ready = AdService::Get().IsReady(Format::Interstitial, unit);
  Log::Info("AppLovin:IsInsertADReady:" + unit + ":" + ReadyText(ready));
  return ready;
}

// False means that the kit has not answered yet. True means no more than that it has: if no ad is
// ready, the completion is neither kept nor run.
bool ApplovinAdapter::ShowInsertAD(const std::string& id, Action callback) {
  if (!m_config) {
    return false;
  }
  const std::string unit = UnitOr(id, GlobalVars::AdsPlatform.insertId);
  if (GlobalVars::InitAds && IsInsertADReady(unit)) {
    PauseMusic();
    // The completion is stored before the show, so that the events of the ad find it.
    insertCallback = std::move(callback);
    AdService::Get().Show(Format::Interstitial, unit);
  }
  Log::Info("AppLovin:ShowInsertAD:" + unit);
  return true;
}

// Both questions about videos come here; the asker is only the start of the log line.
bool ApplovinAdapter::IsRewardedReady(const std::string& id, std::string_view asker) {
  if (!m_config) {
    return false;
  }
  const std::string unit = UnitOr(id, GlobalVars::AdsPlatform.videoId);
  const bool ready = AdService::Get().IsReady(Format::Rewarded, unit);
  Log::Info(std::string(asker) + unit + ":" + ReadyText(ready));
  return ready;
}

bool ApplovinAdapter::DoCanPlayVideo(const std::string& id) {
  return IsRewardedReady(id, "AppLovin:DoCanPlayVideo:");
}

bool ApplovinAdapter::DoIsGiftAdAvailable(const std::string& id) {
  return IsRewardedReady(id, "AppLovin:DoIsGiftAdAvailable:");
}

void ApplovinAdapter::ShowVideo(Action callBack, const std::string& id) {
  if (!m_config) {
    return;
  }
  const std::string unit = UnitOr(id, GlobalVars::AdsPlatform.videoId);
  // The resolved unit is kept, not the id as given: events name the real unit, so an empty id
  // would never match in the reward check.
  rewardId = unit;
  videoReward = std::move(callBack);
  // The music pauses only for an ad that shows: nothing else would bring it back.
  if (AdService::Get().IsReady(Format::Rewarded, unit)) {
    if (GlobalVars::InitAds) {
      PauseMusic();
    }
    AdService::Get().Show(Format::Rewarded, unit);
  }
  Log::Info("AppLovin:ShowVideo:" + unit);
}

// A failure in reporting is logged and ends here instead of reaching the kit's event. Steps taken
// before the exception, such as an event already sent, stay done.
void ApplovinAdapter::AnalyticsRevenue(const AdService::AdInfo& adInfo) {
  try {
    ReportRevenue(adInfo);
  } catch (const std::exception& error) {
    Log::Error(std::string("Applovin: the revenue of an ad could not be reported: ") + error.what());
  }
}

void ApplovinAdapter::ReportRevenue(const AdService::AdInfo& adInfo) {
  GameDebug::Log("Applovin", "Revenue:" + adInfo.ToText());
  // Both events go out for any amount, even zero; the check for a positive amount comes after
  // them.
  FireBaseDimension::LogEvent(FireBaseDimension::TXAd_Revenue, {{"Revenue", adInfo.revenue},
                                                                {"Country", m_config ? m_config->countryCode : ""},
                                                                {"Network", adInfo.networkName},
                                                                {"UnitId", adInfo.adUnitId},
                                                                {"Format", adInfo.adFormat},
                                                                {"Placement", adInfo.placement},
                                                                {"CreativeId", adInfo.creativeId}});
  FireBaseDimension::LogEvent("ad_impression", {{"ad_platform", "AppLovin"},
                                                {"ad_source", adInfo.networkName},
                                                {"ad_unit_name", adInfo.adUnitId},
                                                {"ad_format", adInfo.adFormat},
                                                {"value", adInfo.revenue},
                                                {"currency", "USD"}});
  const auto revenue = static_cast<float>(adInfo.revenue);
  // Written as a negation so that NaN is turned away too; a plain test for zero or less would let
  // it through and spoil the stored sums.
  if (!(revenue > 0)) {
    return;
  }
  // This total only grows here, while the sum under kRevenueKey starts again after each report.
  DB::SetFloat(kRevenueTotalKey, DB::GetFloat(kRevenueTotalKey) + revenue);
  const float gathered = DB::GetFloat(kRevenueKey) + revenue;
  // With 0.07 stored, an ad worth 0.02 just leaves 0.09 stored. An ad worth 0.04 makes 0.11, which
  // is reported whole, and the sum returns to 0; what exceeds the step is sent, not lost.
  if (gathered >= kRevenueStep) {
    const EventValues values{{FireBaseDimension::Currency, "USD"},
                             {FireBaseDimension::Value, gathered},
                             {FireBaseDimension::Coupon, "AdsRevenue"}};
    FireBaseDimension::LogEvent("purchase", values);
    FireBaseDimension::LogEvent("HighValueUser", values);
    DB::SetFloat(kRevenueKey, 0);
  } else {
    DB::SetFloat(kRevenueKey, gathered);
  }
  // Attribution hears of each positive amount at once, without waiting for a full step, and gets
  // the revenue as the kit gave it.
  TokenAttribution::Get().TrackAdRevenue({.source = "applovin_max_sdk",
                                          .revenue = adInfo.revenue,
                                          .currency = "USD",
                                          .network = adInfo.networkName,
                                          .unit = adInfo.adUnitId,
                                          .placement = adInfo.placement});
}

}  // namespace lh
