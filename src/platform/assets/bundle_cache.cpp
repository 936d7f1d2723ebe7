/*
 * Keeps fetched bundles as files at Root, then cache name, then lower-case content hash. FolderOf
 * and FileOf build those paths and give none for a name or hash that is not valid, so the
 * functions that take a bundle go through them before touching the disk. Store derives the hash
 * from the bytes, and Read checks it again, which catches a file that changed in between.
 */
#include "platform/assets/bundle_cache.h"

#include <vector>

#include "platform/assets/bundle.h"
#include "platform/core/files.h"
#include "platform/core/hash.h"
#include "platform/core/text.h"
#include "platform/device/data_folder.h"

namespace lh {
namespace {

namespace fs = std::filesystem;

fs::path Root() {
  return DataFolder::Path() / "bundle_cache";
}

/// Holds a file for each version, named by its hash.
std::optional<fs::path> FolderOf(std::string_view bundle) {
  const std::string_view name = BundleCache::CacheNameOf(bundle);
  if (!IsSafeRelativeName(name)) {
    return std::nullopt;
  }
  return Root() / name;
}

std::optional<fs::path> FileOf(std::string_view bundle, std::string_view hash) {
  const std::optional<fs::path> folder = FolderOf(bundle);
  if (!folder || !IsContentHash(ToLower(hash))) {
    return std::nullopt;
  }
  return *folder / ToLower(hash);
}

}  // namespace

std::string_view BundleCache::CacheNameOf(std::string_view bundle) {
  // The query goes first, since it may hold slashes itself: "ui/login?from=a/b" gives "login", not
  // "b".
  const std::string_view path = bundle.substr(0, bundle.find('?'));
  return path.substr(path.find_last_of('/') + 1);
}

bool BundleCache::Contains(std::string_view bundle, std::string_view hash) {
  const std::optional<fs::path> file = FileOf(bundle, hash);
  std::error_code ignored;
  return file && fs::is_regular_file(*file, ignored);
}

void BundleCache::PurgeOtherVersions(std::string_view bundle, std::string_view hash_to_keep) {
  const std::optional<fs::path> folder = FolderOf(bundle);
  if (!folder || !fs::exists(*folder)) {
    return;
  }
  // The whole listing is taken before anything is removed, because it is unspecified whether an
  // iterator notices changes to the directory it is walking.
  const std::vector<fs::path> versions(fs::directory_iterator(*folder), {});
  for (const fs::path& version : versions) {
    // With a hash that is not valid FileOf gives none, which equals no path, so every version is
    // removed.
    if (version != FileOf(bundle, hash_to_keep)) {
      fs::remove(version);
    }
  }
}

void BundleCache::PurgeAllVersions(std::string_view bundle) {
  if (const std::optional<fs::path> folder = FolderOf(bundle)) {
    fs::remove_all(*folder);
  }
}

void BundleCache::Clear() {
  fs::remove_all(Root());
}

std::optional<std::string> BundleCache::Read(std::string_view bundle, std::string_view hash) {
  const std::optional<fs::path> file = FileOf(bundle, hash);
  std::optional<std::string> bytes = file ? ReadFile(*file) : std::nullopt;
  if (bytes && Bundle::HashOf(*bytes) != ToLower(hash)) {
    std::error_code ignored;
    fs::remove(*file, ignored);
    return std::nullopt;
  }
  return bytes;
}

bool BundleCache::Store(std::string_view bundle, std::string_view bytes) {
  const std::optional<fs::path> file = FileOf(bundle, Bundle::HashOf(bytes));
  if (!file) {
    return false;
  }
  try {
    WriteFileAtomically(*file, bytes);
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

}  // namespace lh
