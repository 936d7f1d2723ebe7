#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lh {

/// The bundles that were fetched over the network, kept in the data folder by cache name and content hash. The cache
/// name is the last segment of a bundle's name or address, and every function here takes any of the three. Names and
/// hashes that are not valid never become paths: nothing is cached under them.
class BundleCache {
 public:
  /// "http://host/release/android/7/ui/ui_login" gives "ui_login".
  static std::string_view CacheNameOf(std::string_view bundle);

  static bool Contains(std::string_view bundle, std::string_view hash);

  /// Removing throws `std::filesystem::filesystem_error` when it fails.
  static void PurgeOtherVersions(std::string_view bundle, std::string_view hash_to_keep);
  static void PurgeAllVersions(std::string_view bundle);
  static void Clear();

  /// The file's bytes, if it is there and still has its hash. One that has not is removed.
  static std::optional<std::string> Read(std::string_view bundle, std::string_view hash);
  /// Keeps the bytes under their hash, whole or not at all. False when they could not be written.
  static bool Store(std::string_view bundle, std::string_view bytes);
};

}  // namespace lh
