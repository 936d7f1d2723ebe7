/*
 * Describes the booster shop as nested JSON records, a list of packages with their prices and
 * contents, and names the settings field that reads it.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/enum_names.h"
#include "platform/core/json_record.h"
#include "shell/data/game_item.h"
#include "shell/settings/settings_field.h"

namespace lh {

/// The booster packages that gems buy.
struct BoosterPriceConfig {
  LH_NESTED_ENUM(PackageType, Single, Double);

  struct BoosterItem {
    GameItem item{};
    int count = 0;

    LH_JSON_FIELDS(item, count);
  };

  struct BoosterPackage {
    int id = 0;
    std::string name;
    int price = 100;  ///< In gems.
    // Nothing in this record ties the type to the number of items.
    PackageType type = PackageType::Single;
    // Each entry carries its own count.
    std::vector<BoosterItem> items;

    LH_JSON_FIELDS(id, name, price, type, items);
  };

  std::vector<BoosterPackage> configList;

  LH_JSON_FIELDS(configList);
};

/// Read from the settings' member "boosterPriceConfig".
inline constexpr SettingsField<BoosterPriceConfig> boosterPriceConfig{"boosterPriceConfig"};

}  // namespace lh
