#pragma once

#include <string>

#include "shop/ads/ads_adapter.h"
#include "shop/mediation/torvinex_ads.h"

namespace lh {

/// The ad adapter that shows ads through the phone package's mediation plug-in, by way of `TorvinexADS`. It registers
/// the game's platform and the ad units of the placement rules, starts the bridge, answers the rules' readiness
/// questions from the units' states, and forwards shows and hides. The game builds it in place of the usual adapter
/// when the setting "ads.mediation" names a platform.
class TorvinexAdapter final : public AdsAdapter {
 public:
  /// The callback is never called.
  void Init(Action callback = {}) override;
  /// The music pauses only for an ad that a platform has loaded, and comes back at its close.
  void ShowVideo(Action callBack, const std::string& id) override;
  bool IsInsertADReady(const std::string& id) override;
  /// True whether or not anything showed.
  bool ShowInsertAD(const std::string& id, Action callback) override;
  void HideBanner() override;
  bool GetNativeAdLoaded() override;
  void ShowNativeAD() override;
  void HideNativeAD() override;
  void SendAcceptGdpr() override;

 protected:
  bool DoCanPlayVideo(const std::string& id) override;
  bool DoIsGiftAdAvailable(const std::string& id) override { return DoCanPlayVideo(id); }

 private:
  using AdPlatform = TorvinexADS::AdPlatform;

  void RegisterUnits(TorvinexADS& bridge) const;
  void OnCancel(AdPlatform platform, AdType type, const std::string& id);
  void OnInitGdpr(AdPlatform platform);
  /// Pauses the music if the unit has an ad that will show.
  static void PauseForShow(AdType type, const std::string& id);
};

}  // namespace lh
