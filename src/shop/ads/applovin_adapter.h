#pragma once

#include <optional>
#include <string>

#include "platform/services/ad_service.h"
#include "shop/ads/ads_adapter.h"

namespace lh {

/// The ad adapter that the game uses, over the ad service's kit. It starts the kit, hands it the player's consent,
/// keeps one interstitial and one rewarded video loaded (retrying failed loads with a growing wait), turns the kit's
/// events into the adapter's completions, and reports each paid impression, keeping a running total of what ads
/// earned.
class ApplovinAdapter final : public AdsAdapter {
 public:
  static constexpr std::string_view kRevenueTotalKey = "ApplovinRevenueTotal";
  static constexpr std::string_view kRevenueKey = "ApplovinRevenue";
  /// What ads earn is reported in steps of this many dollars.
  static constexpr float kRevenueStep = 0.1f;
  static constexpr int kLongestRetryExponent = 6;

  ApplovinAdapter() = default;

  void Init(Action callback = {}) override;
  void ShowVideo(Action callBack, const std::string& id) override;
  bool IsInsertADReady(const std::string& id) override;
  bool ShowInsertAD(const std::string& id, Action callback) override;
  void SendAcceptGdpr() override {}

  /// Seconds before the next load after that many failures in a row.
  static float RetryDelay(int failures);

 protected:
  bool DoCanPlayVideo(const std::string& id) override;
  bool DoIsGiftAdAvailable(const std::string& id) override;

 private:
  using Format = AdService::Format;

  void OnSdkInitialized(const AdService::Configuration& sdkConfiguration);
  void PopGdprWindow();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void LoadInterstitial(const std::string& id);
  void LoadRewardedAd(const std::string& id);
  void OnAdEvent(const AdService::AdEvent& event);
  void OnInterstitialEvent(const AdService::AdEvent& event);
  void OnRewardedEvent(const AdService::AdEvent& event);
  void OnInterstitialDismissedEvent();
  void OnRewardedAdDismissedEvent();
  void RetryLoad(Format format, const std::string& id, int& attempts);
  /// A load resets the retries of its format; a failed one tries again later.
  void FollowLoading(const AdService::AdEvent& event, Format format, int& attempts);
  bool IsRewardedReady(const std::string& id, std::string_view asker);
  void AnalyticsRevenue(const AdService::AdInfo& adInfo);
  void ReportRevenue(const AdService::AdInfo& adInfo);

  Action videoReward;
  Action insertCallback;
  bool shouldSendReward = false;
  std::string rewardId;
  std::optional<AdService::Configuration> m_config;
  int insterRetryAttempt = 0;
  int videoRetryAttempt = 0;
};

}  // namespace lh
