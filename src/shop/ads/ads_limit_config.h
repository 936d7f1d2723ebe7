#pragma once

#include "platform/core/json_record.h"
#include "shell/settings/settings_field.h"

namespace lh {

/// The most ads a day, in the edition that caps them.
struct AdsLimitConfig {
  int normal = 0;
  int purchase = 0;  ///< For players who have paid.

  LH_JSON_FIELDS(normal, purchase);
};

/// Read from the settings' member "adsLimitConfig".
inline constexpr SettingsField<AdsLimitConfig> adsLimitConfig{"adsLimitConfig"};

}  // namespace lh
