#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json_record.h"

namespace lh {

/// One bundle at one version of its content.
struct BundleVersionItem {
  std::string bundle{};
  /// 32 hex digits; also the version's key in the bundle cache.
  std::string hash128{};
  /// Empty for a version that came with the package.
  std::string url{};
  std::vector<std::string> dependencies{};

  LH_JSON_FIELDS(bundle, hash128, url, dependencies);
};

/// A list of bundle versions that is kept between runs under a preference key of its own.
class BundleVersion {
 public:
  explicit BundleVersion(std::string_view key) : m_key(key) {}

  /// Takes over what is stored, or nothing. A text that cannot be read is logged and deleted.
  void Load();
  void Store() const;

  /// The first match, or null.
  BundleVersionItem* Find(std::string_view bundle);
  const BundleVersionItem* FindHash(std::string_view hash) const;

  void Remove(std::string bundle);
  void RemoveHash(std::string hash);

  std::vector<BundleVersionItem> values;

  LH_JSON_FIELDS(values);

 private:
  std::string_view m_key;
};

/// What the content server says about its current set of bundles.
struct BundleUpgradeConfig {
  int upgradeVersion = 0;
  /// The builds that may take the set, both ends included.
  int minVersion = 0;
  int maxVersion = 0;
  /// Replaced while the game runs.
  std::vector<std::string> upgradeBundles{};
  /// Replaced before the game goes on.
  std::vector<std::string> forceBundles{};
  int upgradeBundleStructureVersion = 0;

  LH_JSON_FIELDS(upgradeVersion, minVersion, maxVersion, upgradeBundles, forceBundles, upgradeBundleStructureVersion);
};

}  // namespace lh
