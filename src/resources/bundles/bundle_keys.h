#pragma once

#include <string_view>

namespace lh {

/// What everything in this folder logs under.
inline constexpr std::string_view kBundleLogTag = "GameBundleManager";

/// The preference keys that keep what is known about bundles between runs.
namespace bundle_keys {

inline constexpr std::string_view kLocalVersions = "LocalBundleVersions";
inline constexpr std::string_view kCachedVersions = "ServerBundleVersions";
inline constexpr std::string_view kHotVersions = "UpgradeBundleVersions";
inline constexpr std::string_view kForcedVersions = "ForceBundleVersions";
inline constexpr std::string_view kBundleSetNumber = "LocalBundleVersionNum";
inline constexpr std::string_view kCatalogueNumber = "LocalBundleStructureVersionNum";
inline constexpr std::string_view kCatalogue = "UpgradedBundleStructure";
inline constexpr std::string_view kRebuildLocalVersions = "NeedClearLocalBundleVersion";
inline constexpr std::string_view kAgreeUpgrade = "Bundle_AgreeUpgrade";

}  // namespace bundle_keys
}  // namespace lh
