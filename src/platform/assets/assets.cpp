/*
 * Looks an asset up by name and type: first among those added in code, then in the open bundles,
 * then among the built-in ones. Added assets are owned here, while bundles are only watched
 * through weak pointers.
 */
#include "platform/assets/assets.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <vector>

#include "platform/assets/built_in.h"
#include "platform/assets/bundle.h"
#include "platform/core/log.h"
#include "platform/core/text.h"

namespace lh {
namespace {

/// By lower-case name.
std::multimap<std::string, std::shared_ptr<Asset>>& AddedAssets() {
  static std::multimap<std::string, std::shared_ptr<Asset>> assets;
  return assets;
}

std::vector<std::weak_ptr<Bundle>>& OpenBundles() {
  static std::vector<std::weak_ptr<Bundle>> bundles;
  return bundles;
}

}  // namespace

void Assets::Add(std::shared_ptr<Asset> asset) {
  // Needs a non-null asset. The key is fixed here, so a later SetName does not change the name it
  // is found under.
  const std::string key = ToLower(asset->Name());
  // Ahead of earlier ones of its name, so that it replaces them.
  AddedAssets().emplace_hint(AddedAssets().lower_bound(key), key, std::move(asset));
}

void Assets::Include(std::weak_ptr<Bundle> bundle) {
  // Clears out closed bundles whenever one is added, and keeps the rest in order of opening.
  std::erase_if(OpenBundles(), [](const std::weak_ptr<Bundle>& open) { return open.expired(); });
  OpenBundles().push_back(std::move(bundle));
}

std::shared_ptr<Asset> Assets::Search(std::string_view name, AssetTypeTest is_wanted) {
  const auto [first, last] = AddedAssets().equal_range(ToLower(name));
  // Assets of different types may share a name, so those of the wrong type are passed over.
  const auto added = std::find_if(first, last, [&](const auto& entry) { return is_wanted(*entry.second); });
  if (added != last) {
    return added->second;
  }
  for (const std::weak_ptr<Bundle>& open : OpenBundles()) {
    // The lock keeps the bundle alive while it loads, and a closed one is skipped.
    const std::shared_ptr<Bundle> bundle = open.lock();
    if (std::shared_ptr<Asset> asset = bundle ? bundle->Load(name, is_wanted) : nullptr) {
      return asset;
    }
  }
  return BuiltIn::Load(name, is_wanted);
}

void Assets::ReportMissing(const std::string& type, std::string_view name) {
  Log::ContentFault(fmt::format("Missing {} \"{}\"", type, name));
}

}  // namespace lh
