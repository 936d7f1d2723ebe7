/*
 * Finds out whether the server offers newer bundles, lists them, and starts their download.
 * DetectVersion reads the config and then either fetches a newer catalogue or goes on to compare
 * the server's manifest. The comparison fills a hot list, whose downloads start at once, and a
 * forced list, which waits for StartForceUpgrade. Pre-download rules use the ordinary
 * DownloadBundle path instead. The requests made here are carried on by the queues that Update
 * services.
 */
#include <algorithm>

#include "framework/app/app.h"
#include "framework/game_debug.h"
#include "platform/assets/bundle.h"
#include "platform/assets/bundle_cache.h"
#include "platform/assets/bundle_load.h"
#include "platform/assets/manifest.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/store/prefs.h"
#include "resources/bundles/game_bundle_manager.h"

namespace lh {
namespace {

constexpr char kConfigFile[] = "upgrade_config.json";
constexpr char kCatalogueFile[] = "BundleStructure.json";
constexpr char kForceUpgradeGroup[] = "ForceUpgrade";

/// Owns listeners, so that they all end with it.
struct Subscription final : Tracked {};

bool CanUpgrade() {
  return !App::IsEditorMode() && Http::IsReachable();
}

void ReportNetError(const std::string& error) {
  GameDebug::Log(kBundleLogTag, "DetectVersion:" + error);
  GameBundleManager::OnGetUpgradeResult.RaiseGuarded(GameBundleManager::UpgradeResult::NetError);
}

// A cheap test before parsing: an HTML error page, for instance, fails because it does not begin
// with a brace or bracket. Text with a line break inside is turned down too, so the config has to
// be served on one line.
bool IsOneLineOfJson(std::string_view text) {
  const bool isObject = text.starts_with('{') && text.ends_with('}');
  const bool isArray = text.starts_with('[') && text.ends_with(']');
  return (isObject || isArray) && !Contains(text, "\n");
}

// An empty body gives nullopt without a log line; other unreadable answers are logged with their
// text.
std::optional<BundleUpgradeConfig> ReadConfig(const std::string& body) {
  if (body.empty()) {
    return std::nullopt;
  }
  const std::string_view json = Trim(body);
  if (!IsOneLineOfJson(json)) {
    GameDebug::LogError(kBundleLogTag, "Asset bunble server config false! config text:" + body);
    return std::nullopt;
  }
  // An array passes the one-line test but is never parsed as a config, so it ends in the second
  // error message.
  auto config = json.starts_with('{') ? TryFromJsonText<BundleUpgradeConfig>(json) : std::nullopt;
  if (!config) {
    GameDebug::LogError(kBundleLogTag, "Asset bunble server config error! config text:" + body);
  }
  return config;
}

bool IsNewForThisBuild(const BundleUpgradeConfig& config) {
  const int build = App::BuildVersionNum();
  const int accepted = GameBundleManager::LocalBundleVersionNum();
  GameDebug::Log(kBundleLogTag, Format("App.BuildVersionNum:{0}minBuildVersion:{1}maxBuildVersion:{2}"
                                       "ServerBundleVersion:{3}LocalBundleVersionNum:{4}",
                                       build, config.minVersion, config.maxVersion, config.upgradeVersion, accepted));
  // Both build limits are inclusive. With limits 10 and 20, build 20 with accepted set 6 and
  // server set 7 is new; build 21, or a server set of 6, is not.
  return config.minVersion <= build && build <= config.maxVersion && accepted < config.upgradeVersion;
}

}  // namespace

Routine GameBundleManager::DetectVersion() {
  if (!CanUpgrade()) {
    co_return;
  }
  const std::shared_ptr<HttpTransfer> transfer = Http::Get(m_upgradeUrl + kConfigFile);
  co_await Wait::For(transfer);
  if (!transfer->Succeeded()) {
    ReportNetError(transfer->Error());
    co_return;
  }
  const std::optional<BundleUpgradeConfig> config = ReadConfig(transfer->Body());
  // Ends without raising OnGetUpgradeResult, unlike a failed transfer, so listeners cannot count
  // on an answer to every detection.
  if (!config) {
    co_return;
  }
  if (!IsNewForThisBuild(*config)) {
    OnGetUpgradeResult.RaiseGuarded(UpgradeResult::VersionNoMatch);
  } else if (LocalBundleStructureVersionNum() < config->upgradeBundleStructureVersion) {
    // A newer catalogue is handled on its own: the bundle comparison is not run in this call.
    co_await FetchCatalogue(config->upgradeBundleStructureVersion);
  } else {
    CheckBundleUpgrade(*config);
  }
}

// Nothing is stored until the body has arrived and parsed, so a failure leaves the old catalogue
// and its number in place.
Routine GameBundleManager::FetchCatalogue(int version) {
  const std::shared_ptr<HttpTransfer> transfer = Http::Get(m_upgradeUrl + kCatalogueFile);
  co_await Wait::For(transfer);
  if (!transfer->Succeeded()) {
    ReportNetError(transfer->Error());
  } else if (!BundleStructure::Parse(transfer->Body())) {
    ReportNetError("The answer is no bundle catalogue");
  } else {
    // This run keeps the catalogue it began with, even if nothing has asked for it yet.
    BundleStructure::Instance();
    Prefs::SetInt(bundle_keys::kCatalogueNumber, version);
    BundleStructure::SetUpgradedBundleStructure(transfer->Body());
    BundleStructure::SetNeedClearLocalBundleVersion(true);
  }
}

// Takes the config by value and moves it on, because the coroutine goes on after this call and its
// caller have returned.
void GameBundleManager::CheckBundleUpgrade(BundleUpgradeConfig config) {
  GameDebug::Log(kBundleLogTag, "CheckBundleUpgrade");
  App::StartCoroutineWork(StartCompareManifest(m_upgradeUrl + std::string(Manifest::kBundleName), std::move(config)));
}

// The url and config are value parameters, so the coroutine's own frame keeps them alive across
// the wait.
Routine GameBundleManager::StartCompareManifest(std::string url, BundleUpgradeConfig config) {
  GameDebug::Log(kBundleLogTag, "StartCompareManifest");
  const std::shared_ptr<BundleLoad> load = BundleLoad::FromUrlUncached(url);
  co_await Wait::For(load);
  // A failure here is only logged. CompareToUpgradeBundle is not reached, so the set number is not
  // stored.
  if (!load->Error().empty()) {
    GameDebug::Log(kBundleLogTag, load->Error() + ":" + url);
    co_return;
  }
  const std::shared_ptr<Manifest> manifest = load->HasBundle() ? Manifest::From(*load->OpenBundle()) : nullptr;
  if (manifest) {
    CompareToUpgradeBundle(*manifest, config);
  } else {
    GameDebug::LogError(kBundleLogTag, "The answer is no bundle manifest:" + url);
  }
}

void GameBundleManager::CompareToUpgradeBundle(const Manifest& manifest, const BundleUpgradeConfig& config) {
  // Both lists are filled before an event goes out, so a listener can already ask
  // DetectForceUpgrade for a true answer.
  ListUpgrades(m_hotUpgradeBundlesVersions, "Hot", config.upgradeBundles, manifest);
  ListUpgrades(m_forceUpgradeBundlesVersions, "Force", config.forceBundles, manifest);
  // Only now, so that a set whose manifest could not be had is tried again at the next start.
  Prefs::SetInt(bundle_keys::kBundleSetNumber, config.upgradeVersion);

  const bool hasForced = !m_forceUpgradeBundlesVersions.values.empty();
  // Hot upgrades start here without further asking, after listeners have heard the result. Forced
  // ones are only announced, and the game has to call StartForceUpgrade. If both lists are empty,
  // no event is raised.
  if (!m_hotUpgradeBundlesVersions.values.empty()) {
    OnGetUpgradeResult.RaiseGuarded(hasForced ? UpgradeResult::ForceAndHotUpgrade : UpgradeResult::HotUpgrade);
    StartHotUpgrade();
  } else if (hasForced) {
    OnGetUpgradeResult.RaiseGuarded(UpgradeResult::ForceUpgrade);
  }
}

void GameBundleManager::ListUpgrades(BundleVersion& pending, std::string_view kind,
                                     const std::vector<std::string>& names, const Manifest& manifest) {
  // The list is rebuilt from the config, so entries pending from an earlier set do not carry over.
  pending.values.clear();
  for (const std::string& name : names) {
    // A manifest holds only names and hashes that are fit to be paths, so this also keeps all others out.
    const Manifest::Entry* entry = manifest.Find(name);
    if (!entry) {
      GameDebug::LogError(kBundleLogTag, "The server's manifest does not list " + name);
      continue;
    }
    // The hash and dependencies come from the manifest, while the config supplies nothing but the
    // name. The address is the upgrade url followed by that name.
    pending.values.push_back({name, entry->hash, m_upgradeUrl + name, entry->dependencies});
    GameDebug::Log(kBundleLogTag, Format("<color=yellow>Need {0} Upgrade {1} files!</color>", kind, name));
  }
  if (!pending.values.empty()) {
    pending.Store();
  }
}

bool GameBundleManager::DetectHotUpgradeBundle() {
  return CanUpgrade() && !m_hotUpgradeBundlesVersions.values.empty();
}

bool GameBundleManager::DetectForceUpgrade() {
  return CanUpgrade() && !m_forceUpgradeBundlesVersions.values.empty();
}

void GameBundleManager::StartHotUpgrade() {
  if (!DetectHotUpgradeBundle()) {
    return;
  }
  for (const BundleVersionItem& entry : m_hotUpgradeBundlesVersions.values) {
    BundleRequest::Create(entry.bundle, entry.url, entry.hash128, BundleRequestState::HotUpgrade, false)->Start();
  }
  OnHotUpgradeStart.RaiseGuarded();
}

// When DetectForceUpgrade is false this returns without running either callback, so a caller that
// waits on them has to test that first.
void GameBundleManager::StartForceUpgrade(Action onComplete, ErrorCallback onError) {
  if (!DetectForceUpgrade()) {
    return;
  }
  // Set before the loop because every bundle may turn out to be cached, leaving no request to
  // finish. ServiceLoadingQueue then sees the flag with no forced request queued and still raises
  // completion.
  m_isForceUpgrading = true;
  // The loop walks a copy, since ForceDownloadBundle can settle entries in the live list while it
  // runs.
  for (const BundleVersionItem& entry : std::vector(m_forceUpgradeBundlesVersions.values)) {
    ForceDownloadBundle(entry.bundle)->SetGroup(kForceUpgradeGroup)->Start();
  }
  OnForceUpgradeStart.RaiseGuarded();

  // Whichever comes first ends both: a download that fails later in the game is none of this caller's business.
  const auto subscription = std::make_shared<std::optional<Subscription>>(std::in_place);
  // Both listeners belong to this one object, and both lambdas share the optional that holds it,
  // so a reset in either one ends the pair.
  Subscription* owner = &subscription->value();
  OnForceUpgradeComplete.Add(owner, [subscription, onComplete] {
    // The listeners end before the callback runs, so a callback that starts a new upgrade is not
    // mixed up with this one.
    subscription->reset();
    onComplete();
  });
  OnErrorHappen.Add(owner, [subscription, onError](const RequestStates& failed) {
    subscription->reset();
    onError(failed);
  });
}

GameBundleManager::Request GameBundleManager::ForceDownloadBundle(const std::string& bundleName) {
  // Only an unfinished request blocks a new one. A finished request still waiting for its batch to
  // end does not, which FindRequest could not tell apart.
  const bool isUnderWay = std::ranges::any_of(m_loadingRequests, [&](const auto& request) {
    return request->GetBundleName() == bundleName && !request->IsComplete();
  });
  const BundleVersionItem* listed = m_forceUpgradeBundlesVersions.Find(bundleName);
  if (isUnderWay || !listed) {
    return EmptyRequest();
  }
  // Copied because SettleUpgrade works on the list that the pointer refers into.
  const BundleVersionItem entry = *listed;
  // A bundle already in the cache needs no transfer: it is recorded as downloaded and settled on
  // the spot, and the caller gets the empty request.
  if (BundleCache::Contains(entry.url, entry.hash128)) {
    RecordDownload(entry.bundle, entry.hash128, entry.url);
    SettleUpgrade(m_forceUpgradeBundlesVersions, entry.bundle, entry.hash128);
    return EmptyRequest();
  }
  return BundleRequest::Create(entry.bundle, entry.url, entry.hash128, BundleRequestState::ForceUpgrade, false);
}

// Tells whether a bundle still has to be replaced before use. With no network the answer is false,
// so an offline game carries on with what it has.
bool GameBundleManager::IsForceUpgradeBundle(std::string_view bundle) {
  const BundleVersionItem* entry = m_forceUpgradeBundlesVersions.Find(bundle);
  if (!entry || App::Instance->Net() == App::NetState::None) {
    return false;
  }
  const std::shared_ptr<BundleAsset> loaded = m_loadedBundles.GetOr(bundle);
  // If the list holds hash a1, a bundle loaded with a1 is up to date and gives false; one loaded
  // with b2, or not loaded at all, gives true.
  return !loaded || loaded->GetHash128() != entry->hash128;
}

void GameBundleManager::RegisterPreDownloadRule(PreDownloadRule rule) {
  m_downloadRules.push_back(std::move(rule));
}

void GameBundleManager::StartPreDownload(const std::string& group) {
  if (App::IsEditorMode()) {
    return;
  }
  for (size_t index = 0; index < m_downloadRules.size(); ++index) {
    // Rules are asked in the order they were registered, and afresh on each call, so their answers
    // can follow the state of the game.
    const PreDownload wanted = m_downloadRules[index]();
    if (!wanted.run || wanted.bundles.empty()) {
      continue;
    }
    GameDebug::Log(kBundleLogTag, Format("<color=red>PreDownload rule{0} {1} bundle to download</color>", index + 1,
                                         wanted.bundles.size()));
    for (const std::string& name : wanted.bundles) {
      // DownloadBundle returns the empty request for a bundle that is queued, loaded or cached, so
      // rules may name the same bundle more than once.
      DownloadBundle(name)->SetGroup(group)->Start();
    }
  }
}

}  // namespace lh
