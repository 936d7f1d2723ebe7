#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "resources/bundles/bundle_request_interfaces.h"
#include "resources/bundles/bundle_structure.h"

namespace lh {

class BundleLoad;
class BundleVersion;

/// Fetches or loads one bundle, step by step as `GameBundleManager` drives it. A request is never restarted: when it
/// fails, a new one takes over its completion callback and tag. A failed transfer is tried four times on the first
/// server and three times on each backup; a bundle that is not there is not asked for again, but may be had elsewhere.
class BundleRequest final : public IBundleRequestAction,
                            public IBundleRequestState,
                            public std::enable_shared_from_this<BundleRequest> {
 public:
  using State = BundleRequestState;

  /// A new request at the end of its queue. The manager's next step that reaches it sends it, started or not.
  static std::shared_ptr<BundleRequest> Create(std::string bundle, std::string url, std::string hash, State state,
                                               bool autoLoadAtlas);
  /// One that is in no queue.
  explicit BundleRequest(std::string bundle) : m_bundleName(std::move(bundle)) {}

  Handle OnCondition(Callback<bool()> condition) override;
  Handle OnComplete(Listener callback) override;
  Handle OnStart(Listener callback) override;
  Handle OnProgressChange(Listener callback) override;
  Handle SetTag(std::any tag) override;
  Handle SetGroup(std::string group) override;
  void Update() override;
  void Start() override;

  float GetProgress() const override { return m_loadingProgress; }
  std::any GetTag() const override { return m_tag; }
  std::string GetGroup() const override { return m_group; }
  State GetState() const override { return m_state; }
  const std::string& GetBundleName() const override { return m_bundleName; }
  bool IsComplete() const override { return m_isWebComplete && m_callComplete; }
  bool IsDownloading() const override { return m_isDownloading; }
  uint64_t GetSize() const override { return m_bundleConfig ? m_bundleConfig->fileSize : 0; }
  uint64_t GetDownloadedSize() const override { return m_downloadedSize; }

  // For the manager.

  bool HasSendRequest() const { return m_hasSendRequest; }
  void SendRequest();
  /// Retries, falls back or fails for good. True for a retry.
  bool OnErrorRetry();

 private:
  using Handler = void (BundleRequest::*)(BundleLoad&);

  template <class T>
  Handle Set(T& field, T value);
  void SendLocal();
  void Fetch(Handler handler);
  Callback<void(BundleLoad&)> CompletionBy(Handler handler);
  void TrackProgress();
  void DeliverOutcome();

  void OnDownload_Completed(BundleLoad& load);
  void OnCacheLoad_Complete(BundleLoad& load);
  void OnLocalLoad_Complete(BundleLoad& load);
  bool OnBundleRequestComplete(BundleLoad& load);
  void NoteTransferError(std::string_view kind, const BundleLoad& load);
  void NoteMissingBundle();

  // bundle_request_recovery.cpp
  std::shared_ptr<BundleRequest> CreateSuccessor(std::string url, std::string hash, State state) const;
  void OnBundle404();
  void GiveUpUpgrade(BundleVersion& pending);
  void FallBackToRelease();
  bool ChangeUrlToBackUpServer();
  void FailForGood(const std::string& error);

  std::string m_bundleName;
  std::string m_url;
  std::string m_hash;
  State m_state = State::CacheLoad;
  bool m_autoLoadAtlas = false;
  const BundleStructure::Bundle* m_bundleConfig = nullptr;

  Callback<bool()> m_condition;
  Listener m_startCallback;
  Listener m_progressCallback;
  Listener m_completeCallback;
  std::any m_tag;
  std::string m_group;

  /// The running load holds the request, and not the other way round.
  std::weak_ptr<BundleLoad> m_request;
  float m_loadingProgress = 0;
  uint64_t m_downloadedSize = 0;
  bool m_isDownloading = false;

  // The steps of its life, in their order.
  bool m_hasLoad = false;
  bool m_hasSendRequest = false;
  bool m_isRequestComplete = false;
  bool m_isWebComplete = false;
  bool m_callComplete = false;

  bool m_errorHappened = false;
  /// Also set when what came for a load was no bundle.
  bool m_is404 = false;
  /// An earlier request of this chain has already turned to the release folder.
  bool m_hasFallenBack = false;
  /// On the current server.
  int m_retryCount = 0;
  /// The backup servers still to try: one list for a whole chain of retries.
  std::shared_ptr<std::vector<std::string>> m_standbyUrls;
};

}  // namespace lh
