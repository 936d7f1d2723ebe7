#pragma once

#include <string>

#include "platform/core/enum_names.h"

namespace lh {

LH_ENUM(AdPlatform, none, applovin, admob, Max);

/// Which ad service the game uses, its keys there, and the ad units for calls that name none.
struct AdParameters {
  AdPlatform platform = AdPlatform::none;
  std::string appId;
  std::string appKey;
  std::string bannerId;
  std::string naviteId;
  std::string insertId;
  std::string videoId;
};

}  // namespace lh
