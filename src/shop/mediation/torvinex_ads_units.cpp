/*
 * Follows each ad unit from request to close and pays the waiting callback. LoadAd marks a unit as
 * requesting, OnAdLoaded makes it available, Show stores the callback and calls the plug-in,
 * OnAdPlayed starts the clock, and OnAdCancel settles the callback and asks for the next ad. A
 * failed load goes into the shared list of timed calls, which Update works through on the frame
 * clock. The handlers for loading, failing, playing, rewarding and closing use the unit they look
 * up directly, so it must be registered before they run.
 */
#include <cmath>

#include "framework/game_debug.h"
#include "platform/core/text.h"
#include "platform/scene/time.h"
#include "platform/services/install_attribution.h"
#include "shell/analytics/ga.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/flags/cloud_flag.h"
#include "shell/time/timer.h"
#include "shop/mediation/torvinex_ads.h"

namespace lh {
namespace {

constexpr const char* kClickCountKey = "FireBaseAdClick";
constexpr const char* kFirstClickKey = "FirstClickTime";
constexpr int kFirstClick = 1;

std::string Name(TorvinexADS::AdPlatform platform) {
  return EnumName(platform);
}

std::string Name(TorvinexADS::AdType type) {
  return EnumName(type);
}

/// "TorvinexNewAds:admob:Played_Video"
void LogAdEvent(TorvinexADS::AdPlatform platform, std::string_view what, TorvinexADS::AdType type) {
  GA::LogEvent("TorvinexNewAds:" + Name(platform) + ":" + std::string(what) + "_" + Name(type));
}

/// "AdsNetwork:admob:Lanternfly:Played_Video"
void LogNetworkEvent(TorvinexADS::AdPlatform platform, const std::string& network, std::string_view what,
                     TorvinexADS::AdType type) {
  GA::LogEvent("AdsNetwork:" + Name(platform) + ":" + network + ":" + std::string(what) + "_" + Name(type));
}

/// A remote switch per type; 0 asks for no ad of that type.
bool IsTypeOpen(TorvinexADS::AdType type) {
  // Open is the default passed for the flag, so a type is closed only by a flag value of 0.
  return CloudFlag::Instance().GetIntFlag("ADS_" + Name(type) + "_Open", 1) != 0;
}

/// Seconds before the reload after that many failures in a row: 4, 16, 64, 256, 1024.
float RetryDelay(float errorCount) {
  // Expects the count with the current failure already in it: 1 gives 2 to the power 2, which is 4
  // seconds.
  return std::pow(2.0f, 2 * errorCount);
}

}  // namespace

const TorvinexADS::Units* TorvinexADS::FindUnits(AdPlatform platform, AdType type) const {
  const UnitsByType* types = m_adParameters.Find(platform);
  // A platform without units and a type without units both end in null, so callers need a single
  // check.
  return types ? types->Find(type) : nullptr;
}

const TorvinexADS::AdParameter* TorvinexADS::FindUnit(AdPlatform platform, AdType type, const std::string& id) const {
  const Units* units = FindUnits(platform, type);
  return units ? units->Find(id) : nullptr;
}

TorvinexADS::AdParameter* TorvinexADS::FindUnit(AdPlatform platform, AdType type, const std::string& id) {
  // Casting const away is sound here: this overload is chosen only on a non-const object, whose
  // units are not const either.
  return const_cast<AdParameter*>(std::as_const(*this).FindUnit(platform, type, id));
}

void TorvinexADS::LoadAd(AdPlatform platform, AdType type, const std::string& id) {
  AdParameter* unit = FindUnit(platform, type, id);
  // Keeps a ready ad and avoids a second request while one is running. Units that are new, failed
  // or closed go on.
  if (!unit || unit->state == AdState::Loaded || unit->state == AdState::Requesting) {
    return;
  }
  // Checked before the state changes, so a closed type leaves the unit as it was and a later call
  // can still load it.
  if (!IsTypeOpen(type)) {
    GameDebug::Log(logTag, "ADS:" + Name(type) + " is closed!");
    return;
  }
  // Set before the plug-in is called, so that an answer arriving during the call is not
  // overwritten by this state.
  unit->state = AdState::Requesting;
  switch (type) {
    case AdType::Insert:
      CallPlugin("LoadInterstitial", {Name(platform), id});
      break;
    case AdType::Banner:
      CallPlugin("LoadBanner", {Name(platform)});
      break;
    case AdType::Video:
      CallPlugin("LoadVideo", {Name(platform), id});
      break;
    case AdType::Native:
      CallPlugin("LoadNative", {Name(platform)});
      break;
  }
}

TorvinexADS::AdPlatform TorvinexADS::GetWorkingPlatform(AdType type, const std::string& id) const {
  // The list is in priority order and the first match wins. A loaded unit is passed over while its
  // platform does not count as started.
  for (const AdPlatform platform : m_sdklist) {
    const AdParameter* unit = FindUnit(platform, type, id);
    if (HasInited(platform) && unit && unit->state == AdState::Loaded) {
      GameDebug::Log(logTag, Name(platform) + "-" + Name(type));
      return platform;
    }
  }
  return AdPlatform::none;
}

bool TorvinexADS::FindState(AdType type, AdState state, const std::string& id) const {
  // Unlike GetWorkingPlatform, this does not ask whether the platform has started.
  return std::ranges::any_of(m_sdklist, [&](AdPlatform platform) {
    const AdParameter* unit = FindUnit(platform, type, id);
    return unit && unit->state == state;
  });
}

void TorvinexADS::ShowVideoAd(const std::string& videoId, Action callback) {
  Show(AdType::Video, videoId, std::move(callback), "Video", "找不到已加载的视频!", "ShowRewardVideo");
}

void TorvinexADS::ShowInterstitialAd(const std::string& insertId, Action callback) {
  Show(AdType::Insert, insertId, std::move(callback), "InterstitialAd", "找不到已加载的插屏!", "ShowInterstitial");
}

/// The unit keeps the callback until a close decides on it; a later show of the unit replaces it.
void TorvinexADS::Show(AdType type, const std::string& id, Action callback, std::string_view kindName,
                       std::string_view missing, const char* call) {
  // On this return and the one for no loaded platform, the callback is dropped without being run,
  // so a caller must not wait for it.
  if (!m_plugin || IsBlank(id)) {
    return;
  }
  const AdPlatform platform = GetWorkingPlatform(type, id);
  const std::string shown = Name(platform) + " " + std::string(kindName);
  GameDebug::Log(logTag, "show " + shown);
  if (platform == AdPlatform::none) {
    GameDebug::Log(logTag, "广告日志:" + shown + " " + std::string(missing));
    return;
  }
  // The unit exists, because GetWorkingPlatform has just found it loaded. The callback is stored
  // before the call so that even an immediate close finds it.
  FindUnit(platform, type, id)->callback = std::move(callback);
  CallPlugin(call, {Name(platform), id});
}

void TorvinexADS::ShowNativeAd() {
  if (!m_plugin) {
    return;
  }
  const AdPlatform platform = GetWorkingPlatform(AdType::Native, "");
  GameDebug::Log(logTag, "show " + Name(platform) + " Native");
  if (platform != AdPlatform::none) {
    CallPlugin("ShowNative", {Name(platform)});
  }
}

void TorvinexADS::HideBannerAd() {
  // No record is kept of which platform is showing, so each registered one is told to hide.
  for (const AdPlatform platform : m_sdkParameters.Keys()) {
    CallPlugin("HideBanner", {Name(platform)});
  }
}

void TorvinexADS::HideNativeAd() {
  for (const AdPlatform platform : m_sdkParameters.Keys()) {
    CallPlugin("HideNative", {Name(platform)});
  }
}

void TorvinexADS::OnAdLoaded(AdPlatform platform, AdType type, const std::string& id, const std::string& network) {
  // A loaded ad is taken as proof that the platform runs, even if its init answer has not come.
  if (SdkParameter* sdk = m_sdkParameters.Find(platform)) {
    sdk->hasinit = true;
  }
  AdParameter& unit = *FindUnit(platform, type, id);
  // A repeated report for a loaded unit ends here, so it is neither counted nor raised twice.
  if (unit.state == AdState::Loaded) {
    return;
  }
  LogNetworkEvent(platform, network, "Loaded", type);
  unit.state = AdState::Loaded;
  GameDebug::Log(logTag, Name(platform) + " " + Name(type) + " loaded! " + id);
  // Ends the run of failures: the next one waits 4 seconds again.
  unit.errorCount = 0;
  unit.netWork = network;
  OnLoaded.Raise(platform, type, id);
}

/// Retries five failures in a row, each after a longer wait; after that the unit waits for its platform's next start.
void TorvinexADS::OnAdError(AdPlatform platform, AdType type, const std::string& id) {
  AdParameter& unit = *FindUnit(platform, type, id);
  unit.state = AdState::Error;
  LogAdEvent(platform, "Error", type);
  GameDebug::Log(logTag, Name(platform) + " " + Name(type) + " error!" + id);
  // The sixth failure in a row stops here: it is logged, but raises no OnError and plans no
  // reload.
  if (unit.errorCount >= kMostRetries) {
    return;
  }
  unit.errorCount += 1;
  unit.nextRequestTime = Time::Now() + RetryDelay(unit.errorCount);
  OnError.Raise(platform, type, id);
  // The lambda holds its own copy of the id, since it runs long after this call. LoadAd checks the
  // state again, so a retry does nothing if the unit has been requested or loaded meanwhile.
  m_timeActions.push_back({.execTime = unit.nextRequestTime,
                           .action = Action(this, [this, platform, type, id] { LoadAd(platform, type, id); })});
}

void TorvinexADS::OnAdClick(AdPlatform platform, AdType type, const std::string& id, const std::string& network) {
  LogAdEvent(platform, "Clicked", type);
  LogNetworkEvent(platform, network, "Clicked", type);
  InstallAttribution::Get().SendEvent("af_ad_click");
  GameDebug::Log(logTag, Name(platform) + " " + Name(type) + " clicked!");
  OnClick.Raise(platform, type, id);
  CountClick(type);
}

void TorvinexADS::CountClick(AdType type) {
  if (type == AdType::Video && DB::GetInt(ClickAD) == 0) {
    DB::SetInt(ClickAD, 1);
  }
  // The counter starts at 1 when nothing is stored, so it stays one ahead of the clicks: the first
  // click stores its time and writes 2, the second writes 3 and leaves the time alone.
  const int clicks = DB::GetInt(kClickCountKey, kFirstClick);
  if (clicks == kFirstClick) {
    DB::SetLong(kFirstClickKey, GlobalVars::TimeNow().Ticks());
  }
  DB::SetInt(kClickCountKey, clicks + 1);
}

void TorvinexADS::OnAdPlayed(AdPlatform platform, AdType type, const std::string& id, const std::string& network) {
  LogAdEvent(platform, "Played", type);
  LogNetworkEvent(platform, network, "Played", type);
  if (type == AdType::Video) {
    InstallAttribution::Get().SendEvent("af_ad_view");
  }
  GameDebug::Log(logTag, Name(platform) + " " + Name(type) + " played!" + id);
  AdParameter& unit = *FindUnit(platform, type, id);
  unit.startPlayTime = Timer::GetSysTimeSinceStartUp();
  // Clears a reward left by an earlier show that did not pay; otherwise it would pay for a short
  // view now.
  unit.isReward = false;
  OnPlayed.Raise(platform, type, id);
}

void TorvinexADS::OnAdReward(AdPlatform platform, AdType type, const std::string& id, const std::string& /*network*/) {
  GameDebug::Log(logTag, Name(platform) + " " + Name(type) + " rewarded!");
  OnReward.Raise(platform, type, id);
  // Only a mark; the payment waits for the close. It must come after the played event, which
  // clears it.
  FindUnit(platform, type, id)->isReward = true;
}

/// An interstitial's callback runs at its close; a video's only if it paid. Either way the unit asks for its next ad.
void TorvinexADS::OnAdCancel(AdPlatform platform, AdType type, const std::string& id, const std::string& network) {
  AdParameter& unit = *FindUnit(platform, type, id);
  if (type == AdType::Insert && unit.callback) {
    // Taken out of the unit before it runs, so a callback that shows the unit again can store a
    // new one without losing it.
    const Action callback = std::exchange(unit.callback, nullptr);
    callback();
  } else if (type == AdType::Video) {
    PayVideo(platform, unit, network);
  }
  GameDebug::Log(logTag, Name(platform) + " " + Name(type) + " cancel!" + id);
  // Playing does not change the state, so the unit is still Loaded here. Without this step, LoadAd
  // below would return at once and no next ad would be requested.
  FindUnit(platform, type, id)->state = AdState::Cancel;
  LogAdEvent(platform, "Cancel", type);
  OnCancel.Raise(platform, type, id);
  LoadAd(platform, type, id);
}

/// A video pays once it was rewarded or stayed long enough on screen, and only after it was seen to play.
void TorvinexADS::PayVideo(AdPlatform platform, AdParameter& unit, const std::string& network) {
  const float watched = Timer::GetSysTimeSinceStartUp() - unit.startPlayTime;
  // A start time of 0 means not played yet or already paid. Started at 100 and closed at 112, a
  // video has 12 seconds and pays only if rewarded; closed at 115 it pays either way.
  if (unit.startPlayTime <= 0 || (watched < kEarningSeconds && !unit.isReward) || !unit.callback) {
    return;
  }
  GameDebug::Log(logTag, Name(platform) + " " + Name(unit.type) + " cancel!" + unit.id + " send reward!");
  // Reset before the callback runs, so a second close of the same show pays nothing.
  unit.startPlayTime = 0;
  unit.isReward = false;
  const Action callback = std::exchange(unit.callback, nullptr);
  callback();
  LogNetworkEvent(platform, network, "Reward", AdType::Video);
  LogAdEvent(platform, "Reward", AdType::Video);
}

/// Runs the delayed calls that are due, walking by position: a call that leaves makes room for the next.
void TorvinexADS::Update() {
  for (size_t index = 0; index < m_timeActions.size();) {
    TimeAction& entry = m_timeActions[index];
    const bool due = Time::Now() >= entry.execTime && (!entry.condition || entry.condition());
    if (!due) {
      ++index;
      continue;
    }
    const Action action = std::exchange(entry.action, nullptr);
    // The entry leaves the list before its action runs, because the action may add entries and
    // move the storage under the reference. With A, B and C waiting and B due, C slides to
    // position 1 and is checked next.
    m_timeActions.erase(m_timeActions.begin() + static_cast<ptrdiff_t>(index));
    action();
  }
}

}  // namespace lh
