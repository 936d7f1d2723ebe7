#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/enum_names.h"
#include "platform/core/json_record.h"

namespace lh {

/// The content servers, by continent, and the choice of the one nearest to the player.
struct BundleRequestSettingData {
  LH_NESTED_ENUM(Continent, None, NA, SA, EU, AS);

  struct BundleUrl {
    Continent code = Continent::None;
    std::string url;

    LH_JSON_FIELDS(code, url);
  };

  struct CDNResult {
    std::string bestCdnUrl;
    std::vector<std::string> backupCdnUrls;  ///< Every other address, in the table's order.
  };

  static constexpr std::string_view kName = "BundleRequestSettingData";
  static constexpr std::string_view kResource = "Data/BundleRequestSettingData";

  /// The remote table, or without that flag the built-in one; loaded once. None if it is unreadable or not usable.
  static const BundleRequestSettingData* Instance();
  /// For a code from `IpDetector::GetCountryCode`. Uses the built-in table while `Instance` is none.
  static CDNResult GetBestCDN(std::string_view countryCode);

  /// Europe serves everyone who has no server of their own, so a table needs one there.
  bool IsUsable() const;

  std::vector<BundleUrl> bundleServers;

  LH_JSON_FIELDS(bundleServers);

 private:
  const BundleUrl* FirstOn(Continent continent) const;
  std::string AddressFor(std::string_view continentCode) const;
};

}  // namespace lh
