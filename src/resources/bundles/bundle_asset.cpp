/*
 * Serves sprites and other assets from one bundle. The catalogue says which atlases the bundle
 * has, the loading methods put them in m_atlasMap, and GetSprite searches that map without loading
 * an atlas itself. GetSprite and LoadAsset share m_objectMap, keyed by name alone, so a name
 * stands for one asset whatever its type. Unloading a dependency empties that cache but keeps the
 * atlases.
 */
#include "resources/bundles/bundle_asset.h"

#include <algorithm>
#include <stdexcept>

#include "framework/app/app.h"
#include "framework/game_debug.h"
#include "platform/assets/atlas.h"
#include "platform/assets/bundle.h"
#include "platform/render/sprite.h"
#include "resources/bundles/bundle_keys.h"
#include "resources/bundles/bundle_structure.h"

namespace lh {
namespace {

constexpr char kLowSuffix[] = "_low";

bool IsHighQuality() {
  // Without an App instance, quality counts as high.
  return !App::Instance || App::Instance->OpenHighQuality();
}

bool Lists(const std::vector<std::string>& names, std::string_view name) {
  return std::ranges::find(names, name) != names.end();
}

[[noreturn]] void ThrowNoSuchAtlas(const std::string& name) {
  throw std::runtime_error("图集[" + name + "]不存在请检查 BundleStructure.json !");
}

}  // namespace

BundleAsset::BundleAsset(std::shared_ptr<Bundle> bundle, std::string hash, const BundleVersionItem* version)
    : m_hash128(std::move(hash)), m_bundle(std::move(bundle)) {
  if (version) {
    m_bv = *version;
  }
}

void BundleAsset::LoadSpriteAtlas(const std::string& atlasName) {
  const std::vector<std::string> listed = ListedAtlases();
  const std::string variant = atlasName + kLowSuffix;
  // A variant that is listed but fails to load falls through to the plain atlas.
  if (!IsHighQuality() && Lists(listed, variant) && TryLoadAtlas(variant)) {
    return;
  }
  if (!Lists(listed, atlasName)) {
    ThrowNoSuchAtlas(atlasName);
  }
  TryLoadAtlas(atlasName);
}

void BundleAsset::LoadAllSpriteAtlas() {
  if (!m_atlasMap.empty()) {
    return;
  }
  for (const std::string& name : ListedAtlases()) {
    const bool isVariant = name.ends_with(kLowSuffix);
    // Example with "ui" and "ui_low" listed: in high quality "ui" loads and "ui_low" is skipped;
    // in low quality "ui" is settled by loading "ui_low", which is then found loaded at its own
    // turn.
    const bool isSettled = IsHighQuality() ? isVariant : !isVariant && TryLoadAtlas(name + kLowSuffix);
    if (!isSettled && !TryLoadAtlas(name)) {
      ThrowNoSuchAtlas(name);
    }
  }
}

void BundleAsset::LoadUnloadSpriteAtlas() {
  for (const std::string& name : ListedAtlases()) {
    if (!m_atlasMap.Contains(name)) {
      LoadSpriteAtlas(name);
    }
  }
}

void BundleAsset::UnloadSpriteAtlas(std::string_view atlasName) {
  // Sprites already handed out from it stay in m_objectMap and are still served.
  m_atlasMap.Remove(atlasName);
}

std::vector<std::string> BundleAsset::ListedAtlases() const {
  std::vector<std::string> names;
  // A bundle the catalogue lacks yields an empty list, and LoadSpriteAtlas then throws for every
  // name.
  if (const BundleStructure::Bundle* entry = BundleStructure::Instance().Find(m_bundle->Name())) {
    for (const BundleStructure::ImageAtlas& atlas : entry->atlas) {
      names.push_back(atlas.name);
    }
  }
  return names;
}

/// True if the atlas is loaded afterwards.
bool BundleAsset::TryLoadAtlas(const std::string& atlasName) {
  if (m_atlasMap.Contains(atlasName)) {
    return true;
  }
  std::shared_ptr<Atlas> atlas = m_bundle->Load<Atlas>(atlasName);
  return atlas && m_atlasMap.TryAdd(atlasName, std::move(atlas));
}

std::shared_ptr<Sprite> BundleAsset::GetSprite(const std::string& name) {
  if (const std::shared_ptr<Asset>* cached = m_objectMap.Find(name)) {
    // A cached asset of another type gives null here, without a search of the atlases.
    return std::dynamic_pointer_cast<Sprite>(*cached);
  }
  for (const auto& [atlasName, atlas] : m_atlasMap) {
    if (std::shared_ptr<Sprite> sprite = atlas->GetSprite(name)) {
      sprite->SetName(name);
      m_objectMap.TryAdd(name, sprite);
      return sprite;
    }
  }
  return nullptr;
}

std::shared_ptr<Asset> BundleAsset::LoadAsset(const std::string& assetName, AssetTypeTest isWanted) {
  std::shared_ptr<Asset> asset = m_objectMap.GetOr(assetName);
  if (!asset) {
    asset = m_bundle->Load(assetName, isWanted);
  }
  // A cached asset must pass the test too, since it may have been stored under this name for
  // another type.
  if (!asset || !isWanted(*asset)) {
    m_objectMap.Remove(assetName);
    return nullptr;
  }
  m_objectMap.TryAdd(assetName, asset);
  return asset;
}

void BundleAsset::Unload() {
  GameDebug::Log(kBundleLogTag, "<color=green>" + m_bundle->Name() + "</color> has <color=red>unloaded</color>!");
  m_atlasMap.clear();
  m_objectMap.clear();
  m_bundle->Unload();
}

void BundleAsset::OnReceivedUnloadMessage(std::string_view unloadBundle) {
  if (m_bv && Lists(m_bv->dependencies, unloadBundle)) {
    m_objectMap.clear();
  }
}

}  // namespace lh
