#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/core/ordered_map.h"
#include "resources/bundles/bundle_version.h"

namespace lh {

class Atlas;
class Bundle;
class Sprite;

/// A loaded bundle, with the atlases that sprite lookups search and a cache of everything it has handed out. While
/// high quality is off, an atlas's "_low" variant is loaded in its place.
class BundleAsset {
 public:
  /// `version` is the local list's entry with that hash, or null.
  BundleAsset(std::shared_ptr<Bundle> bundle, std::string hash, const BundleVersionItem* version);

  const std::string& GetHash128() const { return m_hash128; }
  const std::optional<BundleVersionItem>& Version() const { return m_bv; }

  /// Throws for an atlas that the catalogue does not list.
  void LoadSpriteAtlas(const std::string& atlasName);
  /// Does nothing once any is loaded. Throws for an atlas that the catalogue lists and the bundle lacks.
  void LoadAllSpriteAtlas();
  /// Loads those that are not loaded yet.
  void LoadUnloadSpriteAtlas();
  void UnloadSpriteAtlas(std::string_view atlasName);

  /// From the loaded atlases only.
  std::shared_ptr<Sprite> GetSprite(const std::string& name);
  std::shared_ptr<Asset> LoadAsset(const std::string& assetName, AssetTypeTest isWanted);

  void Unload();
  /// What was handed out may refer to an unloaded dependency, so it is looked up afresh from then on.
  void OnReceivedUnloadMessage(std::string_view unloadBundle);

 private:
  std::vector<std::string> ListedAtlases() const;
  bool TryLoadAtlas(const std::string& atlasName);

  std::string m_hash128;
  std::shared_ptr<Bundle> m_bundle;
  OrderedMap<std::string, std::shared_ptr<Atlas>> m_atlasMap;
  OrderedMap<std::string, std::shared_ptr<Asset>> m_objectMap;
  std::optional<BundleVersionItem> m_bv;
};

}  // namespace lh
