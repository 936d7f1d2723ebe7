/*
 * Carries one bundle from a queue to being loaded or stored. Create puts the request in the queue
 * of its state, Start checks the condition, SendRequest picks the source, and a completion handler
 * records the result in flags. The request's own callbacks wait for Update, which sees the flags,
 * reports the final progress, and on its next call delivers success or files the request for a
 * retry. SendLocal and NoteMissingBundle may change m_state on the way, and the download handler
 * branches on it.
 */
#include "resources/bundles/bundle_request.h"

#include <algorithm>

#include "framework/app/app.h"
#include "framework/game_debug.h"
#include "platform/assets/bundle.h"
#include "platform/assets/bundle_cache.h"
#include "platform/assets/bundle_load.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/scene/time.h"
#include "resources/bundles/game_bundle_manager.h"

namespace lh {
namespace {

using Manager = GameBundleManager;

bool HasError(const BundleLoad& load) {
  return !IsBlank(load.Error());
}

}  // namespace

std::shared_ptr<BundleRequest> BundleRequest::Create(std::string bundle, std::string url, std::string hash, State state,
                                                     bool autoLoadAtlas) {
  auto request = std::make_shared<BundleRequest>(std::move(bundle));
  request->m_url = std::move(url);
  request->m_hash = std::move(hash);
  request->m_state = state;
  request->m_autoLoadAtlas = autoLoadAtlas;
  // A copy of its own, so later changes to the manager's list do not reach this request.
  request->m_standbyUrls = std::make_shared<std::vector<std::string>>(Manager::m_backupUrls);
  Manager::QueueOf(state).push_back(request);
  return request;
}

template <class T>
BundleRequest::Handle BundleRequest::Set(T& field, T value) {
  // The empty request is shared and lives for ever: it must not keep what its callers capture.
  if (!m_bundleName.empty()) {
    field = std::move(value);
  }
  return shared_from_this();
}

BundleRequest::Handle BundleRequest::OnCondition(Callback<bool()> condition) {
  return Set(m_condition, std::move(condition));
}

BundleRequest::Handle BundleRequest::OnComplete(Listener callback) {
  return Set(m_completeCallback, std::move(callback));
}

BundleRequest::Handle BundleRequest::OnStart(Listener callback) {
  return Set(m_startCallback, std::move(callback));
}

BundleRequest::Handle BundleRequest::OnProgressChange(Listener callback) {
  return Set(m_progressCallback, std::move(callback));
}

BundleRequest::Handle BundleRequest::SetTag(std::any tag) {
  return Set(m_tag, std::move(tag));
}

BundleRequest::Handle BundleRequest::SetGroup(std::string group) {
  return Set(m_group, std::move(group));
}

void BundleRequest::Start() {
  // An empty name returns before the exchange; a named request gets past this line once.
  if (m_bundleName.empty() || std::exchange(m_hasLoad, true)) {
    return;
  }
  m_bundleConfig = BundleStructure::Instance().Find(m_bundleName);
  if (!m_bundleConfig) {
    GameDebug::LogError(kBundleLogTag, "LoadFromWebRequest buildBundle is null:" + m_bundleName);
  }
  // A refused request leaves its queue without its start callback being called.
  if (m_condition && !m_condition()) {
    Manager::RemoveRequests(Manager::QueueOf(m_state), m_bundleName);
    return;
  }
  // Taken out of the field for the call, so the request does not hold on to what it captured.
  std::exchange(m_startCallback, {})(*this);
}

void BundleRequest::SendRequest() {
  if (std::exchange(m_hasSendRequest, true)) {
    return;
  }
  if (m_state == State::Local) {
    SendLocal();
    return;
  }
  if (m_state == State::CacheLoad) {
    // A bundle already in the cache under this address and hash does not count as a download,
    // though the fetch is made in the same way.
    m_isDownloading = !BundleCache::Contains(m_url, m_hash);
    Fetch(&BundleRequest::OnCacheLoad_Complete);
    return;
  }
  m_isDownloading = true;
  if (m_state == State::Download) {
    GameDebug::Log(kBundleLogTag, "Try PreloadBundle:" + m_bundleName + " hash:" + m_hash);
    Manager::OnBeforeDownload.RaiseGuarded(*this, {});
  }
  Fetch(&BundleRequest::OnDownload_Completed);
}

void BundleRequest::SendLocal() {
  const BundleStructure::Bundle* entry = BundleStructure::Instance().Find(m_bundleName);
  if (entry && entry->local) {
    m_url = Manager::GetBundlePath(m_bundleName);
    m_request = BundleLoad::FromFile(m_url, CompletionBy(&BundleRequest::OnLocalLoad_Complete));
    return;
  }
  m_isDownloading = true;
  // Set before the fetch, because OnDownload_Completed opens the bundle for this state, and treats
  // an error-free answer without a bundle as missing rather than as a failed transfer.
  m_state = State::RemoteLoad;
  m_url = Manager::ReleaseAddress(m_bundleName);
  GameDebug::Log(kBundleLogTag, m_url);
  Fetch(&BundleRequest::OnDownload_Completed);
}

void BundleRequest::Fetch(Handler handler) {
  m_request = BundleLoad::FromUrl(m_url, m_hash, CompletionBy(handler));
}

Callback<void(BundleLoad&)> BundleRequest::CompletionBy(Handler handler) {
  // The captured handle keeps the request alive until the load ends, even if its queue has let go
  // of it.
  return [self = shared_from_this(), handler](BundleLoad& load) {
    self->m_downloadedSize = load.BytesReceived();
    // A request whose handler throws counts as failed, or its queue would wait for it for ever.
    if (!Guarded("Bundle request", [&] { std::invoke(handler, *self, load); })) {
      self->m_errorHappened = true;
    }
    self->m_isRequestComplete = true;
  };
}

void BundleRequest::Update() {
  if (!m_hasSendRequest || m_callComplete) {
    return;
  }
  if (m_isWebComplete) {
    // Set first, so the outcome is delivered once even if a callback calls Update again or throws.
    m_callComplete = true;
    DeliverOutcome();
    return;
  }
  TrackProgress();
  Manager::onBundleProgressChange(*this);
  m_progressCallback(*this);
}

void BundleRequest::TrackProgress() {
  const uint64_t size = GetSize();
  if (m_isRequestComplete) {
    m_loadingProgress = m_errorHappened ? 0.0f : 1.0f;
    // On success the count jumps to the full size to match a progress of 1; after an error it
    // keeps the bytes that arrived.
    m_downloadedSize = m_errorHappened ? m_downloadedSize : size;
    m_isWebComplete = true;
    return;
  }
  const std::shared_ptr<BundleLoad> load = m_request.lock();
  if (!load) {
    return;
  }
  // For a local file the bytes are derived from the load's progress: a size of 1000 at 0.4 gives
  // 400.
  const uint64_t received =
      m_state == State::Local ? static_cast<uint64_t>(size * load->Progress()) : load->BytesReceived();
  // Eases the progress towards the new count: with size 1000, 200 known, 600 received and a delta
  // of 0.5, shown is 400 and the progress 0.4. The guard also keeps the subtraction from going
  // below zero and rules out a division by a zero size.
  if (m_downloadedSize < size && m_downloadedSize < received) {
    const float smoothing = std::clamp(Time::Delta(), 0.0f, 1.0f);
    const float shown = m_downloadedSize + (received - m_downloadedSize) * smoothing;
    m_loadingProgress = std::min(shown / size, 1.0f);
  }
  m_downloadedSize = received;
}

void BundleRequest::DeliverOutcome() {
  if (m_errorHappened || m_is404) {
    // A bundle name gets one entry at most, so a second failed request for it is not filed.
    if (!Manager::FindRequest(Manager::m_errorRetryRequests, m_bundleName)) {
      Manager::m_errorRetryRequests.push_back(shared_from_this());
    }
  } else if (!App::IsEditorMode()) {
    // In editor mode a success reaches neither this event nor the request's own callback.
    Manager::OnBundleComplete.RaiseGuarded(*this);
    std::exchange(m_completeCallback, {})(*this);
  }
}

void BundleRequest::OnDownload_Completed(BundleLoad& load) {
  if (!HasError(load) && !load.HasBundle() && m_state == State::RemoteLoad) {
    NoteMissingBundle();
    return;
  }
  // For a mere fetch, data that is no bundle is a failed transfer like any other: the version at hand stays.
  if (!load.HasBundle()) {
    NoteTransferError("download", load);
    return;
  }
  Manager::RecordDownload(m_bundleName, m_hash, m_url);
  // Upgrades and plain downloads end with the data recorded; the last branch alone goes on to open
  // the bundle.
  if (m_state == State::HotUpgrade) {
    GameDebug::Log(kBundleLogTag,
                   "<color=yellow>donwload upgrade asset:" + m_bundleName + "</color> finished! " + m_hash);
    Manager::SettleUpgrade(Manager::m_hotUpgradeBundlesVersions, m_bundleName, m_hash);
  } else if (m_state == State::ForceUpgrade) {
    GameDebug::Log(kBundleLogTag, "<color=blue>donwload force asset:" + m_bundleName + "</color> finished!");
    Manager::SettleUpgrade(Manager::m_forceUpgradeBundlesVersions, m_bundleName, m_hash);
  } else if (m_state == State::Download) {
    GameDebug::Log(kBundleLogTag, "JustDownload Completed:" + m_bundleName);
  } else if (OnBundleRequestComplete(load)) {
    GameDebug::Log(kBundleLogTag,
                   "<color=green>donwload and load release asset:" + m_bundleName + "</color> finished!");
  }
}

void BundleRequest::OnCacheLoad_Complete(BundleLoad& load) {
  if (HasError(load)) {
    NoteTransferError("cache", load);
  } else if (OnBundleRequestComplete(load)) {
    GameDebug::Log(kBundleLogTag, "cache asset:<color=orange>" + m_bundleName + "</color> loaded!");
  }
}

void BundleRequest::OnLocalLoad_Complete(BundleLoad& load) {
  if (OnBundleRequestComplete(load)) {
    GameDebug::Log(kBundleLogTag, "local asset:<color=green>" + m_bundleName + "</color> loaded!");
  } else {
    Manager::LogInnerError("local load error " + m_bundleName);
    // NoteMissingBundle has already set m_is404; this flag also makes the progress end at 0.
    m_errorHappened = true;
  }
}

bool BundleRequest::OnBundleRequestComplete(BundleLoad& load) {
  if (!load.HasBundle()) {
    NoteMissingBundle();
    return false;
  }
  Manager::AddLoadedBundle(m_bundleName, load.OpenBundle(), m_hash, m_autoLoadAtlas);
  return true;
}

void BundleRequest::NoteTransferError(std::string_view kind, const BundleLoad& load) {
  const std::string reason = HasError(load) ? load.Error() : "The data is not the bundle that was asked for";
  Manager::LogInnerError(Format("{0} error:{1}  {2}", kind, load.Source(), reason));
  m_errorHappened = true;
  // Tells a missing file from other failures; DeliverOutcome files either for a retry.
  m_is404 = load.Status() == http_status::kNotFound;
}

void BundleRequest::NoteMissingBundle() {
  m_is404 = true;
  // A missing `Local` bundle is looked for in the release folder. Once is enough: after that the load fails.
  if (!m_hasFallenBack) {
    m_state = State::Local;
  }
  // Clears the cached versions so that a later attempt is not served them again.
  BundleCache::PurgeAllVersions(m_bundleName);
}

}  // namespace lh
