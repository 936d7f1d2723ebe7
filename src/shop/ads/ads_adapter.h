#pragma once

#include <string_view>

#include "platform/core/callback.h"
#include "platform/core/ref.h"

namespace lh {

/// What every placement shows its ads through; `GlobalVars::Ads` holds the one in use.
// TODO(shop): starting, loading and showing ads, and their removal.
class AdsAdapter : public Tracked {
 public:
  void Init() {}
  /// Shows an ad of the placement if its rules allow one now; `onComplete` runs once it was watched to its end.
  void ShowAds(std::string_view /*placement*/, Action /*onComplete*/) {}
  /// Tells the ad networks that the player agreed to the use of data.
  void SendAcceptGdpr() {}

  bool HasBuyRemoveAds() const { return m_hasBuyRemoveAds; }
  /// Also keeps the player's removal of ads, stored and in the cloud save.
  void SetHasBuyRemoveAds(bool hasBought);

 private:
  bool m_hasBuyRemoveAds = false;
};

}  // namespace lh
