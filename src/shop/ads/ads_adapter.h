#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/callback.h"
#include "platform/core/ref.h"

namespace lh {

/// What every placement shows its ads through; `GlobalVars::Ads` holds the one in use. A feature names its placement
/// (a logic point such as "AddStep") and calls `ShowAds`; the adapter asks the placement rules, hands the ad to the
/// ad service of its subclass, and, once the ad was watched, records it, starts the placement's cool-down and calls
/// the feature back. A refused or failed ad never calls back, so callers must not wait for the completion.
///
/// It also keeps whether ads are removed: by a purchase, by a 48-hour grant, or by the subscription.
class AdsAdapter : public Tracked {
 public:
  AdsAdapter() = default;
  AdsAdapter(const AdsAdapter&) = delete;
  AdsAdapter& operator=(const AdsAdapter&) = delete;
  ~AdsAdapter() override = default;

  /// Starts the ad service. This base part loads whether ads are removed; it never calls `callback`.
  virtual void Init(Action callback = {});

  /// Shows the placement's ad if its rules allow one now; true when it went to the ad service. `onComplete` runs
  /// only once a rewarded video was earned or an interstitial was closed.
  bool ShowAds(std::string_view logicPoint, Action onComplete);
  /// Runs `onComplete` when the placement's watch cool-down ends.
  void AddCountDownComplete(std::string_view logicPoint, Action onComplete);

  /// Whether a rewarded video of that unit can be shown now; an empty id is the edition's video unit.
  bool CanPlayVideo(const std::string& id) { return DoCanPlayVideo(id); }
  bool IsGiftAdAvailable(const std::string& id) { return DoIsGiftAdAvailable(id); }
  /// `callBack` runs only once the video was earned.
  virtual void ShowVideo(Action callBack, const std::string& id);
  virtual bool IsInsertADReady(const std::string& id);
  /// `callback` runs once the interstitial was closed.
  virtual bool ShowInsertAD(const std::string& id, Action callback);

  virtual void ShowBanner(const std::string& /*bannerId*/) {}
  virtual void HideBanner() {}
  virtual void SetLevel(int /*level*/) {}
  virtual void SetResumeAdOff(bool /*off*/) {}
  virtual bool GetNativeAdLoaded() { return false; }
  virtual void ShowNativeAD() {}
  virtual void HideNativeAD() {}
  virtual void SDKExit() {}
  virtual void SetHomeShowInterstitial(bool /*show*/) {}
  virtual void PingAD() {}
  /// Tells the ad service that the player agreed to the use of data.
  virtual void SendAcceptGdpr() {}
  void OnPause() {}
  void OnResume() {}

  /// Ads are removed for any reason.
  bool HasBuyRemoveAds() const;
  /// Turns the removal by purchase on or off; also keeps it in the player's record, stored and in the cloud save.
  void SetHasBuyRemoveAds(bool hasBought);
  bool HasPopAdsInGameMode() const { return m_hasPopAdsInGameMode; }
  void SetHasPopAdsInGameMode(bool value) { m_hasPopAdsInGameMode = value; }
  /// Engine seconds at which the last ad was dismissed.
  float LastTime() const { return m_lastTime; }
  void SetLastTime(float time) { m_lastTime = time; }

  /// A 48-hour removal that began under 48 hours ago.
  bool IsRemoveAdByAds();

 protected:
  virtual bool DoCanPlayVideo(const std::string& id);
  virtual bool DoIsGiftAdAvailable(const std::string& id);

 private:
  struct Shown;

  void ShowInsert(const std::shared_ptr<Shown>& shown);
  void ShowRewarded(const std::shared_ptr<Shown>& shown);

  bool m_hasRemoveAd = false;
  bool hasRemovedAdByWatchvideo = false;
  float m_lastTime = 0;
  bool m_hasPopAdsInGameMode = false;
};

}  // namespace lh
