#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/core/enum_names.h"
#include "platform/core/event.h"
#include "platform/core/ordered_map.h"
#include "platform/net/http.h"
#include "platform/scene/routine.h"
#include "resources/bundles/bundle_asset.h"
#include "resources/bundles/bundle_keys.h"
#include "resources/bundles/bundle_request.h"
#include "resources/bundles/bundle_version.h"
#include "resources/bundles/remote_server_type.h"

namespace lh {

class Clip;
class Manifest;
class Template;

/// Owns everything about the bundles that the game's content comes in: which version of each is current, where it is
/// to be had (the package, the cache or a content server), the requests under way, and the bundles that are loaded,
/// in which the rest of the game finds its assets by name. Bundles have no use count: one stays until `UnLoad`.
class GameBundleManager {
 public:
  /// Never null. A refusal is `EmptyRequest`.
  using Request = IBundleRequestAction::Handle;
  using RequestStates = std::vector<std::shared_ptr<IBundleRequestState>>;
  using ErrorCallback = Callback<void(const RequestStates&)>;
  using PingCallback = Callback<void(int serverIndex, HttpResult result, float seconds)>;

  struct PreDownload {
    bool run = false;
    std::vector<std::string> bundles;
  };
  using PreDownloadRule = Callback<PreDownload()>;

  LH_NESTED_ENUM(UpgradeResult, HotUpgrade, ForceUpgrade, ForceAndHotUpgrade, VersionNoMatch, NetError);

  /// Once, before anything else. Addresses have no "/" at their end.
  static void Init(RemoteServerType serverType, std::string cdnurl, std::vector<std::string> backupUrls = {});
  /// Drives the requests; `App` calls it every frame.
  static void Update();
  /// Forgets all that is held in memory, listeners included, as the end of a run does. `Init` may then follow again.
  static void Reset();

  // Bundles.

  /// Refused, with an error line, for a bundle that is loaded, still in the loading queue, or unknown. A caller that
  /// needs a completion asks `HasLoaded` first.
  static Request LoadBundle(const std::string& bundleName, bool autoLoadAtlas);
  /// Only fetches the bundle into the cache, unless that has it already or it is on its way.
  static Request DownloadBundle(const std::string& bundleName);
  /// Fetches the bundle's pending forced upgrade. One that the cache holds already is settled without a request.
  static Request ForceDownloadBundle(const std::string& bundleName);
  /// Takes no callbacks, and starting it does nothing.
  static const std::shared_ptr<BundleRequest>& EmptyRequest();

  static bool HasLoaded(std::string_view bundle);
  static void UnLoad(std::string bundleName);
  /// Whether the bundle can be had without the network.
  static bool ExistInLocal(std::string_view bundleName);
  /// Where the bundle lies if it ships in the package.
  static std::string GetBundlePath(std::string_view bundleName);

  // Assets. What is not found is none, without a message.

  /// By file name without extension, in any case. Of two bundles with that name, the one loaded first answers.
  template <class T>
  static std::shared_ptr<T> GetAsset(std::string_view assetName) {
    return std::dynamic_pointer_cast<T>(FindAsset(assetName, &IsAssetOfType<T>));
  }

  /// From one bundle; logs an error if that is not loaded.
  template <class T>
  static std::shared_ptr<T> GetAsset(std::string_view bundleName, std::string_view assetName) {
    return std::dynamic_pointer_cast<T>(FindAsset(bundleName, assetName, &IsAssetOfType<T>));
  }

  static std::shared_ptr<Template> GetPrefab(std::string_view name);
  static std::shared_ptr<TextAsset> GetTextAsset(std::string_view name);
  static std::shared_ptr<Clip> GetAnimationClip(std::string_view name);
  /// From the loaded atlases of the bundle that lists the name.
  static std::shared_ptr<Sprite> GetSprite(std::string_view spriteName);
  /// The loaded bundle that holds the asset.
  static std::optional<std::string> GetResBundle(std::string_view resName);

  // Atlases: see `BundleAsset`. These do nothing for a bundle that is not loaded.

  static void LoadBundleSpriteAtlas(std::string_view bundle);
  static void LoadBundleSpriteAtlas(std::string_view bundle, const std::string& atlas);
  static void LoadUnloadBundleSpriteAtlas(std::string_view bundle);
  static void UnloadBundleSpriteAtlas(std::string_view bundle, std::string_view atlas);

  // Upgrades.

  /// Asks the content server for a newer set of bundles, notes what is to be replaced, raises `OnGetUpgradeResult`
  /// and starts the hot upgrades. A set that comes with a new catalogue is taken up at the start after.
  static Routine DetectVersion();
  /// Whether upgrades of that kind are pending, and the network is there to fetch them.
  static bool DetectHotUpgradeBundle();
  static bool DetectForceUpgrade();
  /// Does nothing unless `DetectForceUpgrade`. Otherwise exactly one of the two runs, once, in a later step.
  static void StartForceUpgrade(Action onComplete, ErrorCallback onError);
  static bool IsForceUpgradeBundle(std::string_view bundle);

  static void RegisterPreDownloadRule(PreDownloadRule rule);
  /// Downloads what the rules name.
  static void StartPreDownload(const std::string& group);

  /// The server's set of bundles that was last accepted, and the catalogue that was last downloaded.
  static int LocalBundleVersionNum();
  static int LocalBundleStructureVersionNum();
  /// The player's answer to the upgrade prompt.
  static bool AgreeUpgrade() { return agreeUpgrade; }
  static void SetAgreeUpgrade(bool agree);

  // Progress and diagnostics.

  /// The mean progress of the queued requests of that kind, the three kinds of load counting as one; 0 without any.
  static float GetProgress(BundleRequestState state);
  /// Makes `GetProgress` run up over that many seconds in editor mode.
  static void MockLongTimeLoading(float duration);
  static bool IsRemoteLoading();
  static bool IsDownloading();
  static bool IsDownloadingBundle(std::string_view bundle);
  /// Probes the main server (index 0) and then each backup, one at a time.
  static void Ping(PingCallback onComplete);
  /// The transfers under way and the first errors of this run; also logged as an error.
  static std::string DumpInfo(std::string_view extendInfo);
  /// Forgets all downloaded content, with effect from the next start.
  static void ClearCache();

  /// Just before the request's own completion callback.
  static inline Event<const IBundleRequestState&> OnBundleComplete;
  /// A request has failed for good.
  static inline Event<const IBundleRequestState&> OnBundleErrorHappen;
  /// All that have failed for good, once nothing is pending any more.
  static inline Event<const RequestStates&> OnErrorHappen;
  /// With the share of bytes that has come for the requests of its kind.
  static inline Event<const IBundleRequestState&, float> OnBundleProgressChange;
  /// If the action is not empty, the listener calls it to let the fetch go on.
  static inline Event<const IBundleRequestState&, Action> OnBeforeDownload;
  static inline Event<UpgradeResult> OnGetUpgradeResult;
  static inline Event<> OnHotUpgradeStart;
  static inline Event<> OnHotUpgradeComplete;
  static inline Event<> OnForceUpgradeStart;
  static inline Event<> OnForceUpgradeComplete;

 private:
  friend class BundleRequest;

  using Queue = std::vector<std::shared_ptr<BundleRequest>>;

  /// Where the asset of one name is.
  struct BundleAssetInfo {
    std::string bundle;
    std::string path;
  };

  // game_bundle_manager.cpp: addresses and version lists
  static std::string ReleaseFolderOf(const std::string& server);
  static std::string UpgradeFolderOf(const std::string& server);
  static std::string AddressInBuild(const std::string& folder, std::string_view bundleName);
  static std::string ReleaseAddress(std::string_view bundleName);
  static bool IsReleaseCached(const BundleVersionItem& local);
  static void ForgetUpgrades();
  static void BuildLocalVersions();
  static void DropOutdatedDownloads();
  static void PurgeOtherVersions(const std::string& bundleName, const std::string& hash);
  static void RecordDownload(const std::string& bundleName, const std::string& hash, const std::string& url);
  static void SettleUpgrade(BundleVersion& pending, const std::string& bundleName, const std::string& hash);

  // game_bundle_manager_assets.cpp
  static void AddLoadedBundle(const std::string& bundleName, std::shared_ptr<Bundle> bundle, const std::string& hash,
                              bool autoLoadAtlas);
  static void IndexAssets(const std::string& bundleName, const Bundle& bundle);
  static void NotificationUnload(const std::string& unloadBundle);
  static const BundleAssetInfo* FindAssetInfo(std::string_view assetName);
  static std::shared_ptr<Asset> FindAsset(std::string_view assetName, AssetTypeTest isWanted);
  static std::shared_ptr<Asset> FindAsset(std::string_view bundleName, std::string_view assetName,
                                          AssetTypeTest isWanted);

  // game_bundle_manager_upgrades.cpp
  static Routine FetchCatalogue(int version);
  static void CheckBundleUpgrade(BundleUpgradeConfig config);
  static Routine StartCompareManifest(std::string url, BundleUpgradeConfig config);
  static void CompareToUpgradeBundle(const Manifest& manifest, const BundleUpgradeConfig& config);
  static void ListUpgrades(BundleVersion& pending, std::string_view kind, const std::vector<std::string>& names,
                           const Manifest& manifest);
  static void StartHotUpgrade();

  // game_bundle_manager_queues.cpp
  static Queue& QueueOf(BundleRequestState state);
  static const BundleRequest* FindRequest(const Queue& queue, std::string_view bundleName);
  static void RemoveRequests(Queue& queue, std::string bundleName);
  static void ServiceLoadingQueue();
  static void ServiceDownloadingQueue();
  static void RetryFailedRequests();
  static void ReportFinalFailures();
  static float MockProgress();
  static void onBundleProgressChange(const IBundleRequestState& request);
  static Routine PingServers(PingCallback onComplete);
  static void LogInnerError(std::string log);

  static inline RemoteServerType m_remoteServerType = RemoteServerType::Local;
  static inline std::string m_serverUrl;
  static inline std::vector<std::string> m_backupUrls;
  static inline std::string m_releaseUrl;
  static inline std::string m_upgradeUrl;

  /// The version of every bundle that this install takes for its own.
  static inline BundleVersion m_localBundleVersions{bundle_keys::kLocalVersions};
  /// What has been fetched into the cache, and from where.
  static inline BundleVersion m_cacheBundleVersions{bundle_keys::kCachedVersions};
  static inline BundleVersion m_hotUpgradeBundlesVersions{bundle_keys::kHotVersions};
  static inline BundleVersion m_forceUpgradeBundlesVersions{bundle_keys::kForcedVersions};
  static inline bool agreeUpgrade = false;
  /// From `StartForceUpgrade` until it completes, or one of its requests fails for good.
  static inline bool m_isForceUpgrading = false;
  static inline std::vector<PreDownloadRule> m_downloadRules;

  static inline OrderedMap<std::string, std::shared_ptr<BundleAsset>> m_loadedBundles;
  /// By lower-case file name without extension.
  static inline std::unordered_map<std::string, BundleAssetInfo> m_loadedBundleResNames;

  static inline Queue m_loadingRequests;
  static inline Queue m_downloadingRequests;
  static inline Queue m_errorRetryRequests;
  static inline RequestStates m_realFailedRequests;
  static inline std::vector<std::string> m_errorStr;

  static inline float m_mockDuration = 0;
  static inline float m_mockEndTime = 0;  ///< 0 while no load is simulated.
  static inline float m_mockProgress = 0;
};

}  // namespace lh
