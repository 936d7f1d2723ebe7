#pragma once

#include "platform/core/ref.h"

namespace lh {

/// What every placement shows its ads through; `GlobalVars::Ads` holds the one in use.
// TODO(shop): starting, loading and showing ads, and their removal.
class AdsAdapter : public Tracked {
 public:
  void Init() {}

  bool HasBuyRemoveAds() const { return m_hasBuyRemoveAds; }
  void SetHasBuyRemoveAds(bool hasBought) { m_hasBuyRemoveAds = hasBought; }

 private:
  bool m_hasBuyRemoveAds = false;
};

}  // namespace lh
