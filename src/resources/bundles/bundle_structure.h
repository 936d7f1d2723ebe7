#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json_record.h"

namespace lh {

/// The catalogue of all the game's bundles: their sizes, their atlases, and whether they ship in the package. One is
/// built in; a newer one from the content server takes its place at the start after it was downloaded.
class BundleStructure {
 public:
  struct ImageAtlas {
    /// One that ends in "_low" is the low-quality variant of another.
    std::string name;

    LH_JSON_FIELDS(name);
  };

  struct Bundle {
    std::string name;
    uint64_t fileSize = 0;
    std::vector<ImageAtlas> atlas;
    bool local = false;

    LH_JSON_FIELDS(name, fileSize, atlas, local);
  };

  /// The catalogue of this run, settled on first use.
  static const BundleStructure& Instance();
  /// Lets the next use settle it again, as a new run would.
  static void ResetInstance();

  /// None for a text that is malformed, lists nothing, or holds a name that is not fit to be a path.
  static std::optional<BundleStructure> Parse(std::string_view text);

  /// The text of the downloaded catalogue; empty if there is none.
  static std::string UpgradedBundleStructure();
  static void SetUpgradedBundleStructure(std::string_view text);

  /// Whether the next start has to build the local version list afresh.
  static bool NeedClearLocalBundleVersion();
  static void SetNeedClearLocalBundleVersion(bool need);

  /// Null for a bundle that is not listed.
  const Bundle* Find(std::string_view name) const;

  std::vector<Bundle> Bunldes;
  int Version = 0;

  LH_JSON_FIELDS(Bunldes, Version);
};

}  // namespace lh
