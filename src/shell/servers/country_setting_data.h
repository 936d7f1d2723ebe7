#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json_record.h"

namespace lh {

/// The continent of each country.
struct CountrySettingData {
  /// Both codes are two capital letters.
  struct Country {
    std::string country_code;
    std::string continent_code;

    LH_JSON_FIELDS(country_code, continent_code);
  };

  static constexpr std::string_view kName = "CountrySettingData";
  static constexpr std::string_view kResource = "Config/CountrySettingData";

  /// The remote table, or without that flag the built-in one; loaded once. None if it cannot be read.
  static const CountrySettingData* Instance();
  /// Empty for a code that the table lacks. Uses the built-in table while `Instance` is none.
  static std::string ContinentOf(std::string_view countryCode);

  bool IsUsable() const { return true; }

  std::vector<Country> countrys;

  LH_JSON_FIELDS(countrys);
};

}  // namespace lh
