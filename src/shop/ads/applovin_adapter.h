#pragma once

#include "shop/ads/ads_adapter.h"

namespace lh {

/// The ad adapter that the game uses.
// TODO(shop): the calls to the ad service.
class ApplovinAdapter final : public AdsAdapter {};

}  // namespace lh
