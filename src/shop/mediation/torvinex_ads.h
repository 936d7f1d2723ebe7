#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/util/mb_singleton.h"
#include "platform/core/enum_names.h"
#include "platform/core/event.h"
#include "platform/core/ordered_map.h"
#include "platform/services/mediation_plugin.h"
#include "shop/ads/ad_parameters.h"
#include "shop/ads/ads_play_setting.h"

namespace lh {

/// The bridge to the ad-mediation plug-in of the phone package. It registers each platform's keys and ad units, starts
/// the plug-in with one JSON record, asks for ads, shows them from the first platform that has one, and reads the
/// plug-in's answers: '|'-separated texts with numeric codes, which reach the three entry points of the scene object
/// named after this class. A failed load is asked again later, on the engine's frame clock; a rewarded video pays when
/// the plug-in reports the reward or the video stayed 15 s on screen.
///
/// Nothing here reports a failure to its caller: a bad message is logged, and drops nothing that was already done.
class TorvinexADS final : public MBSingleton<TorvinexADS> {
 public:
  using AdPlatform = lh::AdPlatform;
  using AdType = lh::AdType;
  /// Of one unit. `Click`, `Played` and `Reward` name the plug-in's events; no unit takes them.
  LH_NESTED_ENUM(AdState, None, Loaded, Click, Played, Cancel, Error, Reward, Requesting);

  static constexpr const char* logTag = "TorvinexADS";
  /// Set once a rewarded video was clicked.
  static constexpr const char* ClickAD = "Track_ClickAD";

  /// A platform's keys, and whether the plug-in has said that it runs.
  struct SdkParameter {
    AdPlatform platform = AdPlatform::none;
    std::string appid;
    std::string appkey;
    bool hasinit = false;
  };

  /// One ad unit of one platform, and the show that it is busy with.
  struct AdParameter {
    AdState state = AdState::None;
    std::string id;
    AdType type = AdType::Insert;
    /// Failed loads in a row, up to `kMostRetries`.
    float errorCount = 0;
    /// On the real-time clock, when the current ad began; 0 once a close has paid.
    float startPlayTime = 0;
    bool isReward = false;
    /// On the frame clock.
    float nextRequestTime = 0;
    /// Waits for the close that decides on it.
    Action callback;
    std::string netWork;
  };

  /// A call that waits for the frame clock.
  struct TimeAction {
    float execTime = 0;
    Action action;
    /// When set, a due call also waits for it.
    Callback<bool()> condition;
  };

  /// The plug-in's init codes.
  static constexpr std::string_view kInitReady = "10000";
  static constexpr std::string_view kInitFailed = "10001";
  static constexpr std::string_view kInitConsent = "9999";
  /// The plug-in's ad codes.
  static constexpr std::string_view kAdLoaded = "10002";
  static constexpr std::string_view kAdClicked = "10003";
  static constexpr std::string_view kAdPlayed = "10004";
  static constexpr std::string_view kAdClosed = "10005";
  static constexpr std::string_view kAdLoadFailed = "10006";
  static constexpr std::string_view kAdRewarded = "10007";

  /// A video pays once it has been on screen this long, rewarded or not.
  static constexpr float kEarningSeconds = 15;
  /// Failed loads in a row that are asked again.
  static constexpr float kMostRetries = 5;

  // Registration and start.

  /// A platform is registered once; a later call for it changes nothing.
  void SetAppId(AdPlatform platform, std::string_view appId, std::string_view appKey);
  /// A blank id is ignored, and a unit is registered once.
  void SetAdvertisementId(AdPlatform platform, AdType type, std::string_view id);
  /// Starts the plug-in, with the units registered so far. Only on the phone, and once.
  void Init();
  void SendAcceptGdpr();
  void SetRunOnUiThread(bool on);
  void SetDebug(bool on);
  void onPause();
  void onResume();
  void onDestory();
  bool HasInited(AdPlatform platform) const;
  /// Null unless the platform has units.
  const SdkParameter* GetSDK(AdPlatform platform) const;

  // Units, loading and showing.

  void LoadAd(AdPlatform platform, AdType type, const std::string& id);
  /// The first platform, by priority, that runs and has the unit loaded; `none` if there is none.
  AdPlatform GetWorkingPlatform(AdType type, const std::string& id) const;
  /// Whether a platform of the priority list has the unit in that state.
  bool FindState(AdType type, AdState state, const std::string& id) const;
  /// `callback` runs after the close, if the video paid.
  void ShowVideoAd(const std::string& videoId, Action callback);
  /// `callback` runs after the close.
  void ShowInterstitialAd(const std::string& insertId, Action callback);
  void ShowNativeAd();
  /// Banners are never shown.
  void ShowBannerAd(const std::string& /*bannerId*/) {}
  void HideBannerAd();
  void HideNativeAd();

  // The plug-in's entry points.

  void InitCallback(const std::string& message);
  void AdCallback(const std::string& message);
  /// Read in the form of the game's configured platform, not of the message.
  void AdRevenueCallback(const std::string& message);
  void ApplovinRevenueCallback(const std::string& message);
  void AdmobRevenueCallback(const std::string& message);
  /// 0, with an error line, for an empty text; throws `std::invalid_argument` for one that is no number.
  static double StringToDouble(std::string_view text);

  Event<AdPlatform> OnInitSuccess;
  Event<AdPlatform> OnInitError;
  Event<AdPlatform> OnInitGdpr;
  Event<AdPlatform, AdType, const std::string&> OnLoaded;
  Event<AdPlatform, AdType, const std::string&> OnPlayed;
  Event<AdPlatform, AdType, const std::string&> OnError;
  Event<AdPlatform, AdType, const std::string&> OnCancel;
  Event<AdPlatform, AdType, const std::string&> OnClick;
  Event<AdPlatform, AdType, const std::string&> OnReward;

  /// The platforms in priority order, the first preferred.
  const std::vector<AdPlatform>& SdkList() const { return m_sdklist; }
  /// Null when the platform has no such unit.
  const AdParameter* FindUnit(AdPlatform platform, AdType type, const std::string& id) const;

 private:
  using Units = OrderedMap<std::string, AdParameter>;
  using UnitsByType = OrderedMap<AdType, Units>;

  void Update() override;

  // Start.
  void ReadPriority();
  bool CanStart() const;
  std::string InitRecord() const;
  void StartPlugin(const std::string& record);
  void Receive(const std::string& entry, const std::string& message);
  /// Nothing while no plug-in is attached.
  void CallPlugin(const std::string& method, const std::vector<PluginArgument>& arguments = {}) const;
  void OnPlatformReady(AdPlatform platform);
  void OnPlatformConsent(AdPlatform platform);
  void DispatchAd(const std::string& message);

  // Units.
  AdParameter* FindUnit(AdPlatform platform, AdType type, const std::string& id);
  const Units* FindUnits(AdPlatform platform, AdType type) const;
  void Show(AdType type, const std::string& id, Action callback, std::string_view kindName, std::string_view missing,
            const char* call);
  void OnAdLoaded(AdPlatform platform, AdType type, const std::string& id, const std::string& network);
  void OnAdError(AdPlatform platform, AdType type, const std::string& id);
  void OnAdClick(AdPlatform platform, AdType type, const std::string& id, const std::string& network);
  void OnAdPlayed(AdPlatform platform, AdType type, const std::string& id, const std::string& network);
  void OnAdCancel(AdPlatform platform, AdType type, const std::string& id, const std::string& network);
  void OnAdReward(AdPlatform platform, AdType type, const std::string& id, const std::string& network);
  void PayVideo(AdPlatform platform, AdParameter& unit, const std::string& network);
  static void CountClick(AdType type);

  // Revenue.
  /// `total1` is the whole revenue to a tenth, `whole` the dollars in it.
  void SendRevenueTier(double total1, int64_t whole);
  void SendNormalTier(int64_t tier);

  std::vector<AdPlatform> m_sdklist;
  /// The name of the plug-in's class once attached; never detached again.
  std::optional<std::string> m_plugin;
  OrderedMap<AdPlatform, SdkParameter> m_sdkParameters;
  OrderedMap<AdPlatform, UnitsByType> m_adParameters;
  static inline std::vector<TimeAction> m_timeActions;
  std::string m_loaclPriority;
  std::vector<std::string> m_revenuesTracks;
};

}  // namespace lh
