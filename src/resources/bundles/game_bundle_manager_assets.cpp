/*
 * Makes the requests that load or download a bundle, keeps the set of bundles in memory, and finds
 * assets in them by name. LoadBundle and DownloadBundle choose a version entry and build a request
 * from it. AddLoadedBundle takes in a loaded bundle and indexes its asset names, and UnLoad undoes
 * both. The name lookups go from the index to the owning bundle, so an index record must not
 * outlive that bundle's entry in m_loadedBundles.
 */
#include "framework/app/app.h"
#include "framework/game_debug.h"
#include "platform/anim/clip.h"
#include "platform/assets/bundle.h"
#include "platform/assets/template.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "resources/bundles/game_bundle_manager.h"

namespace lh {
namespace {

// Logs the reason and hands back the shared empty request, so a refused load still gives the
// caller an object rather than null.
GameBundleManager::Request Refuse(const std::string& reason) {
  Log::Error(reason);
  return GameBundleManager::EmptyRequest();
}

}  // namespace

// Callers such as StartPreDownload chain SetGroup and Start onto whatever they receive, so a
// refusal has to be a real object. All refusals share this one instance, created on first use.
const std::shared_ptr<BundleRequest>& GameBundleManager::EmptyRequest() {
  static const auto request = std::make_shared<BundleRequest>("");
  return request;
}

GameBundleManager::Request GameBundleManager::LoadBundle(const std::string& bundleName, bool autoLoadAtlas) {
  // Only the loading queue is tested here, so a background download of the same bundle does not
  // block a load.
  if (FindRequest(m_loadingRequests, bundleName)) {
    return Refuse("Bundle:" + bundleName + " 已在请求队列!");
  }
  if (m_loadedBundles.Contains(bundleName)) {
    return Refuse("Bundle:" + bundleName + " 已经装载成功!");
  }
  // A cached version wins over the local one, and the request state follows the same choice: found
  // in the cache list gives CacheLoad, otherwise Local. Url and hash come from the chosen entry,
  // so the two tests must stay in step.
  const BundleVersionItem* cached = m_cacheBundleVersions.Find(bundleName);
  const BundleVersionItem* version = cached ? cached : m_localBundleVersions.Find(bundleName);
  if (!version) {
    return Refuse("BundleVersionItem is null:" + bundleName);
  }
  const BundleRequestState source = cached ? BundleRequestState::CacheLoad : BundleRequestState::Local;
  return BundleRequest::Create(bundleName, version->url, version->hash128, source, autoLoadAtlas);
}

GameBundleManager::Request GameBundleManager::DownloadBundle(const std::string& bundleName) {
  // Unlike LoadBundle, this refuses without logging, because asking for a bundle that is queued,
  // loaded or cached is ordinary for pre-download rules. A bundle without a local entry is refused
  // as well, since the hash to download comes from that entry.
  const bool isQueued = FindRequest(m_loadingRequests, bundleName) || FindRequest(m_downloadingRequests, bundleName);
  const bool isAtHand = m_loadedBundles.Contains(bundleName) || m_cacheBundleVersions.Find(bundleName);
  const BundleVersionItem* local = m_localBundleVersions.Find(bundleName);
  if (isQueued || isAtHand || !local || IsReleaseCached(*local)) {
    return EmptyRequest();
  }
  return BundleRequest::Create(bundleName, ReleaseAddress(bundleName), local->hash128, BundleRequestState::Download,
                               false);
}

bool GameBundleManager::HasLoaded(std::string_view bundle) {
  // In editor mode this is true for whatever name is given, so it does not prove that
  // m_loadedBundles holds an entry.
  return App::IsEditorMode() || m_loadedBundles.Contains(bundle);
}

void GameBundleManager::AddLoadedBundle(const std::string& bundleName, std::shared_ptr<Bundle> bundle,
                                        const std::string& hash, bool autoLoadAtlas) {
  GameDebug::DebugTrace(kBundleLogTag, "bundle:" + bundle->Name() + "  hash128:" + hash);
  // A load that `UnLoad` took out of the queue still arrives, and may be here before the one that followed it.
  if (!m_loadedBundles.Contains(bundleName)) {
    // The first arrival wins: a second bundle under the same name is neither stored nor indexed,
    // though the atlas step below still runs for it. The version is looked up by hash and may be
    // absent, which UnLoad allows for.
    m_loadedBundles[bundleName] = std::make_shared<BundleAsset>(bundle, hash, m_localBundleVersions.FindHash(hash));
    IndexAssets(bundleName, *bundle);
  }
  const BundleStructure::Bundle* entry = BundleStructure::Instance().Find(bundleName);
  if (autoLoadAtlas && entry) {
    for (const BundleStructure::ImageAtlas& atlas : entry->atlas) {
      LoadBundleSpriteAtlas(bundleName, atlas.name);
    }
  }
}

// Maps each asset's short name to its bundle and full path. FindAssetInfo lower-cases the name it
// is asked for, so a tag has to be in lower case to be found.
void GameBundleManager::IndexAssets(const std::string& bundleName, const Bundle& bundle) {
  for (const std::string& path : bundle.AssetPaths()) {
    const std::string tag(Bundle::AssetNameOf(path));
    // try_emplace leaves an existing record alone. If two paths give the tag "icon", the first
    // keeps it and the second is only logged; the second can still be reached through the
    // FindAsset overload that names the bundle.
    if (!m_loadedBundleResNames.try_emplace(tag, BundleAssetInfo{bundleName, path}).second) {
      const std::string& firstPath = m_loadedBundleResNames.at(tag).path;
      GameDebug::Log(kBundleLogTag, "资源: <color='red'>" + path + " </color>名称不唯一,已存在 " + firstPath);
    }
  }
}

// The name is a copy, so it stays valid even if the caller's string belongs to a request or index
// record erased below.
void GameBundleManager::UnLoad(std::string bundleName) {
  // Queued requests go first, and go even when the bundle is not loaded, so that a later
  // LoadBundle is not refused as already queued.
  RemoveRequests(m_loadingRequests, bundleName);
  const std::shared_ptr<BundleAsset> loaded = m_loadedBundles.GetOr(bundleName);
  if (!loaded) {
    GameDebug::Log(kBundleLogTag, "<color=red>" + bundleName + "</color> has been unloaded!");
    return;
  }
  loaded->Unload();
  // The other bundles are told under the name in the version entry, or under the map key when
  // there is no version.
  NotificationUnload(loaded->Version() ? loaded->Version()->bundle : bundleName);
  m_loadedBundles.Remove(bundleName);
  // FindAsset and GetSprite look up the owning bundle with At and no test, so all records pointing
  // to this bundle have to leave the index together with it.
  std::erase_if(m_loadedBundleResNames,
                [&](const auto& record) { return record.first == bundleName || record.second.bundle == bundleName; });
}

void GameBundleManager::NotificationUnload(const std::string& unloadBundle) {
  for (const auto& [name, loaded] : m_loadedBundles) {
    if (name != unloadBundle) {
      loaded->OnReceivedUnloadMessage(unloadBundle);
    }
  }
}

// The result points into the index, so use it at once and do not keep it across an unload.
const GameBundleManager::BundleAssetInfo* GameBundleManager::FindAssetInfo(std::string_view assetName) {
  const auto found = m_loadedBundleResNames.find(ToLower(assetName));
  return found == m_loadedBundleResNames.end() ? nullptr : &found->second;
}

std::shared_ptr<Asset> GameBundleManager::FindAsset(std::string_view assetName, AssetTypeTest isWanted) {
  const BundleAssetInfo* info = FindAssetInfo(assetName);
  if (!info) {
    return nullptr;
  }
  const std::shared_ptr<BundleAsset>& bundle = m_loadedBundles.At(info->bundle);
  if (std::shared_ptr<Asset> asset = bundle->LoadAsset(info->path, isWanted)) {
    return asset;
  }
  // A picture and a layout may share a name, and the index holds the first of them: the bundle finds the other by type.
  return bundle->LoadAsset(std::string(assetName), isWanted);
}

// Skips the name index and asks the named bundle directly, which also reaches assets whose short
// name another bundle holds. A bundle that is not loaded is logged as an error, whereas the
// overload without a bundle returns null silently for an unknown name.
std::shared_ptr<Asset> GameBundleManager::FindAsset(std::string_view bundleName, std::string_view assetName,
                                                    AssetTypeTest isWanted) {
  if (const std::shared_ptr<BundleAsset> loaded = m_loadedBundles.GetOr(bundleName)) {
    return loaded->LoadAsset(std::string(assetName), isWanted);
  }
  GameDebug::LogError(kBundleLogTag, Format("Bundle {0} not loaded! Asset:{1}", bundleName, assetName));
  return nullptr;
}

std::shared_ptr<Template> GameBundleManager::GetPrefab(std::string_view name) {
  return GetAsset<Template>(name);
}

std::shared_ptr<TextAsset> GameBundleManager::GetTextAsset(std::string_view name) {
  return GetAsset<TextAsset>(name);
}

std::shared_ptr<Clip> GameBundleManager::GetAnimationClip(std::string_view name) {
  return GetAsset<Clip>(name);
}

std::shared_ptr<Sprite> GameBundleManager::GetSprite(std::string_view spriteName) {
  // The index serves only to find the owning bundle; the sprite itself is then asked for by name,
  // not by path.
  const BundleAssetInfo* info = IsBlank(spriteName) ? nullptr : FindAssetInfo(spriteName);
  return info ? m_loadedBundles.At(info->bundle)->GetSprite(std::string(spriteName)) : nullptr;
}

// Returns a copy of the bundle name, which stays valid after the index record is gone.
std::optional<std::string> GameBundleManager::GetResBundle(std::string_view resName) {
  const BundleAssetInfo* info = FindAssetInfo(resName);
  return info ? std::optional(info->bundle) : std::nullopt;
}

// This and the three atlas methods below do nothing, and log nothing, when the bundle is not
// loaded.
void GameBundleManager::LoadBundleSpriteAtlas(std::string_view bundle) {
  if (const std::shared_ptr<BundleAsset> loaded = m_loadedBundles.GetOr(bundle)) {
    loaded->LoadAllSpriteAtlas();
  }
}

void GameBundleManager::LoadBundleSpriteAtlas(std::string_view bundle, const std::string& atlas) {
  if (const std::shared_ptr<BundleAsset> loaded = m_loadedBundles.GetOr(bundle)) {
    loaded->LoadSpriteAtlas(atlas);
  }
}

void GameBundleManager::LoadUnloadBundleSpriteAtlas(std::string_view bundle) {
  if (const std::shared_ptr<BundleAsset> loaded = m_loadedBundles.GetOr(bundle)) {
    loaded->LoadUnloadSpriteAtlas();
  }
}

void GameBundleManager::UnloadBundleSpriteAtlas(std::string_view bundle, std::string_view atlas) {
  if (const std::shared_ptr<BundleAsset> loaded = m_loadedBundles.GetOr(bundle)) {
    loaded->UnloadSpriteAtlas(atlas);
  }
}

}  // namespace lh
