/*
 * Advances the loading and the background queue on each Update and turns their results into
 * completion, failure and progress events. Each queue is worked through as a batch: finished
 * requests stay in it until the last one is done, so lookups and progress sums still see them.
 * Update services both queues first, then retries failures, and reports final failures last, once
 * both queues are empty. Progress for the editor, server pings and the error dump are here too.
 */
#include <algorithm>

#include "framework/app/app.h"
#include "platform/scene/time.h"
#include "resources/bundles/game_bundle_manager.h"

namespace lh {
namespace {

using Requests = std::vector<std::shared_ptr<BundleRequest>>;

// The limit holds for each queue separately, so one Update can advance up to ten requests.
constexpr int kRequestsAtOnce = 5;
// The earliest errors are kept; once the list holds this many, later ones are dropped.
constexpr size_t kErrorsKept = 30;

// GetProgress treats these three states as one kind, since a caller asking for load progress wants
// all loads, whatever their source.
bool IsLoad(BundleRequestState state) {
  using enum BundleRequestState;
  return state == CacheLoad || state == Local || state == RemoteLoad;
}

/// Advances the first few unfinished requests. A queue is one batch: when all have finished it is emptied, and the
/// result is the state of the last. The requests' callbacks may change the queue on the way.
std::optional<BundleRequestState> Service(Requests& queue) {
  size_t done = 0;
  int serviced = 0;
  for (size_t index = 0; index < queue.size(); ++index) {
    // Holding a shared pointer keeps the request alive if its callback removes it from the queue.
    // The loop goes by index for the same reason, as iterators would not survive a change to the
    // vector.
    const std::shared_ptr<BundleRequest> request = queue[index];
    if (request->IsComplete()) {
      // With three requests of which two are finished, done stops at 2 and the queue stays. Once
      // the third has finished too, the next pass counts to 3, empties the queue and returns that
      // last state. An empty queue gives nullopt, so completion is not reported again while idle.
      if (++done == queue.size()) {
        queue.clear();
        return request->GetState();
      }
    } else if (serviced < kRequestsAtOnce) {
      // Finished requests take no slot. With seven unfinished, the first five advance and the
      // other two wait until earlier ones are done.
      request->SendRequest();
      request->Update();
      ++serviced;
    }
  }
  return std::nullopt;
}

std::string TransferLines(const Requests& queue, const std::string& label) {
  std::string lines;
  for (const std::shared_ptr<BundleRequest>& request : queue) {
    if (request->IsDownloading()) {
      lines += label + request->GetBundleName() + "\n";
    }
  }
  return lines;
}

}  // namespace

// Hot upgrades and plain downloads run in the background queue; every other state, forced upgrades
// included, shares the loading queue.
GameBundleManager::Queue& GameBundleManager::QueueOf(BundleRequestState state) {
  const bool isBackground = state == BundleRequestState::HotUpgrade || state == BundleRequestState::Download;
  return isBackground ? m_downloadingRequests : m_loadingRequests;
}

const BundleRequest* GameBundleManager::FindRequest(const Queue& queue, std::string_view bundleName) {
  const auto found = std::ranges::find(queue, bundleName, &BundleRequest::GetBundleName);
  return found == queue.end() ? nullptr : found->get();
}

// The name is taken by copy because RetryFailedRequests gets it from a request that this call may
// erase.
void GameBundleManager::RemoveRequests(Queue& queue, std::string bundleName) {
  std::erase_if(queue, [&](const auto& request) { return request->GetBundleName() == bundleName; });
}

void GameBundleManager::Update() {
  ServiceLoadingQueue();
  ServiceDownloadingQueue();
  RetryFailedRequests();
  ReportFinalFailures();
}

void GameBundleManager::ServiceLoadingQueue() {
  const bool endedWithForced = Service(m_loadingRequests) == BundleRequestState::ForceUpgrade;
  const bool fetchedAll = endedWithForced && m_forceUpgradeBundlesVersions.values.empty();
  // Finished requests count too: while one is queued, a load of its bundle would be refused.
  const bool hasForced =
      std::ranges::count(m_loadingRequests, BundleRequestState::ForceUpgrade, &BundleRequest::GetState);
  // The flag covers a forced upgrade that leaves no request in the queue, for example when all its
  // bundles were already cached. It is cleared before the event, so a listener that starts another
  // upgrade does not have its flag wiped.
  if (fetchedAll || (m_isForceUpgrading && !hasForced)) {
    m_isForceUpgrading = false;
    OnForceUpgradeComplete.RaiseGuarded();
  }
}

void GameBundleManager::ServiceDownloadingQueue() {
  if (Service(m_downloadingRequests) == BundleRequestState::HotUpgrade && m_hotUpgradeBundlesVersions.values.empty()) {
    OnHotUpgradeComplete.RaiseGuarded();
  }
}

void GameBundleManager::RetryFailedRequests() {
  // The list is emptied before the loop, so a retry that fails at once goes into a fresh list for
  // the next Update and does not disturb this iteration.
  for (const std::shared_ptr<BundleRequest>& request : std::exchange(m_errorRetryRequests, {})) {
    // The failed request has to leave its queue first, or FindRequest would still find the bundle
    // name during the retry.
    RemoveRequests(QueueOf(request->GetState()), request->GetBundleName());
    request->OnErrorRetry();
  }
}

void GameBundleManager::ReportFinalFailures() {
  // Waiting for both queues to drain gathers the failures into one report. The list is taken out
  // before listeners run, so each failure is reported once.
  if (!m_realFailedRequests.empty() && m_loadingRequests.empty() && m_downloadingRequests.empty()) {
    OnErrorHappen.RaiseGuarded(std::exchange(m_realFailedRequests, {}));
  }
}

float GameBundleManager::GetProgress(BundleRequestState state) {
  if (App::IsEditorMode()) {
    return MockProgress();
  }
  float sum = 0;
  int count = 0;
  for (const std::shared_ptr<BundleRequest>& request : QueueOf(state)) {
    // Each request weighs the same whatever its size: loads at 1, 0.5 and 0 give 0.5. With no
    // matching request the result is 0.
    if (request->GetState() == state || (IsLoad(state) && IsLoad(request->GetState()))) {
      sum += request->GetProgress();
      ++count;
    }
  }
  return count > 0 ? sum / count : 0;
}

void GameBundleManager::MockLongTimeLoading(float duration) {
  m_mockDuration = duration;
  m_mockProgress = 0;
  m_mockEndTime = Time::Now() + duration;
}

float GameBundleManager::MockProgress() {
  if (m_mockEndTime <= 0 || m_mockDuration <= 0 || m_mockProgress >= 1) {
    m_mockEndTime = 0;
    m_mockProgress = 0;
    return 1;
  }
  // With a duration of 4 started at time 10, the end is 14, and at time 11 this gives (4 - 3) / 4
  // = 0.25. The first call after it has reached 1 clears the mock, and from then on 1 is returned.
  m_mockProgress = (m_mockDuration - (m_mockEndTime - Time::Now())) / m_mockDuration;
  return m_mockProgress;
}

void GameBundleManager::onBundleProgressChange(const IBundleRequestState& request) {
  const BundleRequestState state = request.GetState();
  const Queue& queue = QueueOf(state);
  if (queue.empty()) {
    return;
  }
  uint64_t downloaded = 0;
  uint64_t total = 0;
  for (const std::shared_ptr<BundleRequest>& other : queue) {
    // For a load, everything in the loading queue counts, forced upgrades included; other states
    // count only their own kind. The share is by bytes: 30 of 100 and 10 of 100 give 0.2.
    if (IsLoad(state) || other->GetState() == state) {
      downloaded += other->GetDownloadedSize();
      total += other->GetSize();
    }
  }
  const float share = total > 0 ? static_cast<float>(downloaded) / static_cast<float>(total) : 0;
  OnBundleProgressChange.RaiseGuarded(request, share);
}

bool GameBundleManager::IsRemoteLoading() {
  return std::ranges::any_of(m_loadingRequests, &BundleRequest::IsDownloading);
}

bool GameBundleManager::IsDownloading() {
  return std::ranges::any_of(m_downloadingRequests, &BundleRequest::IsDownloading);
}

bool GameBundleManager::IsDownloadingBundle(std::string_view bundle) {
  const BundleRequest* request = FindRequest(m_downloadingRequests, bundle);
  // A finished request can stay queued until its batch ends, so being found is not enough.
  return request && !request->IsComplete();
}

void GameBundleManager::Ping(PingCallback onComplete) {
  App::StartCoroutineWork(PingServers(std::move(onComplete)));
}

// Probes the servers one after another, so each time measured covers a single server. Index 0 is
// the main server and the backups follow from 1. The list is copied, so changes to the urls during
// a wait do not affect this run.
Routine GameBundleManager::PingServers(PingCallback onComplete) {
  std::vector<std::string> servers = m_backupUrls;
  servers.insert(servers.begin(), m_serverUrl);
  for (int index = 0; index < std::ssize(servers); ++index) {
    const double sentAt = Time::PreciseReal();
    const std::shared_ptr<HttpTransfer> probe = Http::Get(servers[index] + "/ping");
    co_await Wait::For(probe);
    onComplete(index, probe->Result(), static_cast<float>(Time::PreciseReal() - sentAt));
  }
}

void GameBundleManager::LogInnerError(std::string log) {
  if (m_errorStr.size() < kErrorsKept) {
    m_errorStr.push_back(std::move(log));
  }
}

std::string GameBundleManager::DumpInfo(std::string_view extendInfo) {
  std::string dump = std::string(extendInfo) + "\n";
  dump += TransferLines(m_loadingRequests, "Loading ");
  dump += TransferLines(m_downloadingRequests, "DownLoading ");
  for (const std::string& error : m_errorStr) {
    dump += error + "\n";
  }
  Log::Error("Dump:" + dump);
  return dump;
}

}  // namespace lh
