/*
 * Sets up the addresses and version lists that the rest of the manager works with, and keeps those
 * lists in step with the cache. `Init` derives the server folders, discards what a new build makes
 * obsolete, and only then loads the lists from the preferences, building the local one from the
 * package's manifest if it is empty. During the run `RecordDownload` notes what was fetched and
 * `SettleUpgrade` makes a fetched upgrade the current version. All state is static, so `Reset` has
 * to clear it before another `Init`.
 */
#include "resources/bundles/game_bundle_manager.h"

#include "framework/app/app.h"
#include "framework/game_debug.h"
#include "platform/assets/bundle_cache.h"
#include "platform/assets/manifest.h"
#include "platform/assets/package.h"
#include "platform/core/format.h"
#include "platform/store/prefs.h"

namespace lh {
namespace {

constexpr char kPlatformFolder[] = "android/";

// For a server S and the release type, `ReleaseFolderOf` gives "S/release/android/"; types other
// than `Local` and `Release` get the test folder. `Local` ignores the server and gives a relative
// folder.
std::string FolderOn(const std::string& server, RemoteServerType type, const char* release, const char* test) {
  if (type == RemoteServerType::Local) {
    return kPlatformFolder;
  }
  return server + (type == RemoteServerType::Release ? release : test) + kPlatformFolder;
}

// Assigns each field a value-initialised object, not the initialiser written in the header. A
// `BundleVersion` has no default constructor, which is why callers pass its `values`.
template <class... Fields>
void ResetAll(Fields&... fields) {
  ((fields = Fields()), ...);
}

}  // namespace

void GameBundleManager::Init(RemoteServerType serverType, std::string cdnurl, std::vector<std::string> backupUrls) {
  m_serverUrl = std::move(cdnurl);
  GameDebug::Log(kBundleLogTag, "best url:" + m_serverUrl);
  m_backupUrls = std::move(backupUrls);
  for (const std::string& url : m_backupUrls) {
    GameDebug::Log(kBundleLogTag, "backup url:" + url);
  }
  // Must be set before the two folders below, which are chosen by it.
  m_remoteServerType = serverType;
  m_releaseUrl = ReleaseFolderOf(m_serverUrl);
  m_upgradeUrl = UpgradeFolderOf(m_serverUrl);

  const bool isNewBuild = App::installState == App::InstallState::Upgrade;
  if (isNewBuild) {
    // Has to come before the lists are loaded and the catalogue is first used, or this run would
    // still work with the old build's data.
    ForgetUpgrades();
  } else if (BundleStructure::NeedClearLocalBundleVersion()) {
    Prefs::DeleteKey(bundle_keys::kLocalVersions);
    BundleStructure::SetNeedClearLocalBundleVersion(false);
  }

  m_hotUpgradeBundlesVersions.Load();
  m_forceUpgradeBundlesVersions.Load();
  m_localBundleVersions.Load();
  // Empty on a first start, after either deletion above, or when the stored list was unreadable.
  if (m_localBundleVersions.values.empty()) {
    BuildLocalVersions();
  }
  m_cacheBundleVersions.Load();
  if (isNewBuild) {
    // Compares the local list with the cached one, so both must be filled by now.
    DropOutdatedDownloads();
  }
  agreeUpgrade = Prefs::GetInt(bundle_keys::kAgreeUpgrade) == 1;
}

void GameBundleManager::Reset() {
  ResetAll(OnBundleComplete, OnBundleErrorHappen, OnErrorHappen, OnBundleProgressChange, OnBeforeDownload,
           OnGetUpgradeResult, OnHotUpgradeStart, OnHotUpgradeComplete, OnForceUpgradeStart, OnForceUpgradeComplete);
  ResetAll(m_loadingRequests, m_downloadingRequests, m_errorRetryRequests, m_realFailedRequests, m_errorStr);
  ResetAll(m_remoteServerType, m_serverUrl, m_backupUrls, m_releaseUrl, m_upgradeUrl);
  // Only memory is emptied. The stored lists stay, and the next `Init` loads them again.
  ResetAll(m_localBundleVersions.values, m_cacheBundleVersions.values, m_hotUpgradeBundlesVersions.values,
           m_forceUpgradeBundlesVersions.values, agreeUpgrade, m_isForceUpgrading, m_downloadRules);
  ResetAll(m_loadedBundles, m_loadedBundleResNames, m_mockDuration, m_mockEndTime, m_mockProgress);
  BundleStructure::ResetInstance();
}

void GameBundleManager::ClearCache() {
  // The lists in memory stay as they are, but the player's agreement is withdrawn at once.
  ForgetUpgrades();
  Prefs::DeleteKey(bundle_keys::kCachedVersions);
  BundleCache::Clear();
}

int GameBundleManager::LocalBundleVersionNum() {
  return Prefs::GetInt(bundle_keys::kBundleSetNumber);
}

int GameBundleManager::LocalBundleStructureVersionNum() {
  return Prefs::GetInt(bundle_keys::kCatalogueNumber);
}

void GameBundleManager::SetAgreeUpgrade(bool agree) {
  agreeUpgrade = agree;
  Prefs::SetInt(bundle_keys::kAgreeUpgrade, agree ? 1 : 0);
}

bool GameBundleManager::ExistInLocal(std::string_view bundleName) {
  const BundleStructure::Bundle* entry = BundleStructure::Instance().Find(bundleName);
  const BundleVersionItem* local = m_localBundleVersions.Find(bundleName);
  // The cached list is asked by name alone, whatever the version. The last test covers a release
  // that is in the cache without being in that list, and needs the hash as well.
  return App::IsEditorMode() || m_cacheBundleVersions.Find(bundleName) || (entry && entry->local) ||
         (local && IsReleaseCached(*local));
}

std::string GameBundleManager::GetBundlePath(std::string_view bundleName) {
  return Package::PathOf(bundleName).string();
}

std::string GameBundleManager::ReleaseFolderOf(const std::string& server) {
  return FolderOn(server, m_remoteServerType, "/release/", "/test/");
}

std::string GameBundleManager::UpgradeFolderOf(const std::string& server) {
  return FolderOn(server, m_remoteServerType, "/upgrade/", "/upgradetest/");
}

std::string GameBundleManager::AddressInBuild(const std::string& folder, std::string_view bundleName) {
  // Folder "S/release/android/", build 120 and bundle "ui/ui_shop" give
  // "S/release/android/120/ui/ui_shop".
  return Format("{0}{1}/{2}", folder, App::BuildVersionNum(), bundleName);
}

std::string GameBundleManager::ReleaseAddress(std::string_view bundleName) {
  return AddressInBuild(m_releaseUrl, bundleName);
}

bool GameBundleManager::IsReleaseCached(const BundleVersionItem& local) {
  return BundleCache::Contains(ReleaseAddress(local.bundle), local.hash128);
}

// The list of cached versions is kept, since a download may still match the new build;
// `DropOutdatedDownloads` sorts out the others.
void GameBundleManager::ForgetUpgrades() {
  using namespace bundle_keys;
  for (const std::string_view key : {kLocalVersions, kBundleSetNumber, kHotVersions, kForcedVersions, kCatalogue}) {
    Prefs::DeleteKey(key);
  }
  SetAgreeUpgrade(false);
}

void GameBundleManager::BuildLocalVersions() {
  const std::shared_ptr<Manifest> manifest = Manifest::FromPackage();
  if (!manifest) {
    GameDebug::LogError(kBundleLogTag, "The package's bundle manifest is missing or unreadable");
    // Nothing is stored, so the next start finds the list empty and tries again.
    return;
  }
  // Entries are appended without a check for duplicates, so the list must be empty on entry.
  for (const BundleStructure::Bundle& bundle : BundleStructure::Instance().Bunldes) {
    const Manifest::Entry* shipped = manifest->Find(bundle.name);
    if (!shipped) {
      // A downloaded catalogue may list bundles that are newer than this build. They arrive as upgrades.
      GameDebug::Log(kBundleLogTag, "The package's manifest does not list " + bundle.name);
      continue;
    }
    m_localBundleVersions.values.push_back(
        {.bundle = bundle.name, .hash128 = shipped->hash, .dependencies = shipped->dependencies});
    // Cached copies under any other hash go, including upgrades fetched earlier.
    PurgeOtherVersions(bundle.name, shipped->hash);
  }
  m_localBundleVersions.Store();
}

/// A new build's version of a bundle goes before whatever an earlier build downloaded.
void GameBundleManager::DropOutdatedDownloads() {
  for (const BundleVersionItem& local : m_localBundleVersions.values) {
    const BundleVersionItem* cached = m_cacheBundleVersions.Find(local.bundle);
    // With local hash A, a cached B is dropped and a cached A stays. Downloads that the local list
    // does not name are left alone.
    if (cached && cached->hash128 != local.hash128) {
      // This ends the entry `cached` points to, so the lines after it use `local` only.
      m_cacheBundleVersions.RemoveHash(cached->hash128);
      m_cacheBundleVersions.Store();
      PurgeOtherVersions(local.bundle, local.hash128);
    }
  }
}

void GameBundleManager::PurgeOtherVersions(const std::string& bundleName, const std::string& hash) {
  try {
    // A failure is logged and swallowed, so that callers still get to update and store their
    // lists.
    BundleCache::PurgeOtherVersions(bundleName, hash);
  } catch (const std::exception& error) {
    GameDebug::LogError(kBundleLogTag, "删除Bundle缓存失败：" + bundleName + " " + error.what());
  }
}

void GameBundleManager::RecordDownload(const std::string& bundleName, const std::string& hash, const std::string& url) {
  PurgeOtherVersions(bundleName, hash);
  // Keeps one entry per bundle. `Find` returns the first match, so an older entry left in place
  // would hide the new one.
  m_cacheBundleVersions.Remove(bundleName);
  m_cacheBundleVersions.values.push_back({.bundle = bundleName, .hash128 = hash, .url = url});
  m_cacheBundleVersions.Store();
}

/// Moves a fetched upgrade from its pending list to the local one.
void GameBundleManager::SettleUpgrade(BundleVersion& pending, const std::string& bundleName, const std::string& hash) {
  // The upgrade is looked up by hash, the version it replaces by name.
  const BundleVersionItem* upgrade = pending.FindHash(hash);
  BundleVersionItem* local = m_localBundleVersions.Find(bundleName);
  if (upgrade && local) {
    local->hash128 = hash;
    local->dependencies = upgrade->dependencies;
    m_localBundleVersions.Store();
  } else {
    GameDebug::Log(kBundleLogTag, "No local version to upgrade for " + bundleName);
  }
  // Comes last because `upgrade` points into this list. The entry goes even if there was no local
  // version to change, so it does not stay pending.
  pending.RemoveHash(hash);
  pending.Store();
}

}  // namespace lh
