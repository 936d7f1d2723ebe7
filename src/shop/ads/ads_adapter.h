#pragma once

#include "platform/core/ref.h"

namespace lh {

/// What every placement shows its ads through; `GlobalVars::Ads` holds the one in use.
// TODO(shop): starting, loading and showing ads, and their removal.
class AdsAdapter : public Tracked {};

}  // namespace lh
