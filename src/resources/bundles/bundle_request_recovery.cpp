/*
 * Decides what follows once a request has failed. `OnErrorRetry` is the way in: a missing bundle
 * goes to `OnBundle404`, which picks the answer by state, while a broken transfer is handed to a
 * successor on the same server or the next. Successors are new requests that `CreateSuccessor`
 * fills from the failed one. Where nothing is left to try, `FailForGood` reports the failure; an
 * upgrade that the server lacks is dropped from its pending list instead.
 */
#include "framework/game_debug.h"
#include "platform/assets/manifest.h"
#include "resources/bundles/bundle_request.h"
#include "resources/bundles/game_bundle_manager.h"

namespace lh {
namespace {

using Manager = GameBundleManager;

constexpr int kRetriesPerServer = 3;

/// The release folder holds what the package was built with, which the local list no longer says after an upgrade.
std::string ReleaseHashOf(const std::string& bundleName, const std::string& otherwise) {
  const std::shared_ptr<Manifest> manifest = Manifest::FromPackage();
  const Manifest::Entry* shipped = manifest ? manifest->Find(bundleName) : nullptr;
  return shipped ? shipped->hash : otherwise;
}

}  // namespace

bool BundleRequest::OnErrorRetry() {
  if (m_is404) {
    OnBundle404();
    return false;
  }
  // The first request has count 0 and its retries 1, 2 and 3, so the failure at 3 changes the
  // server. After the reset the first request to a backup already has count 1, which leaves that
  // server three tries.
  if (m_retryCount >= kRetriesPerServer) {
    if (!ChangeUrlToBackUpServer()) {
      FailForGood("auto retry faile!" + m_bundleName + " state:" + EnumName(m_state));
      return false;
    }
    m_retryCount = 0;
  }
  const std::shared_ptr<BundleRequest> retry = CreateSuccessor(m_url, m_hash, m_state);
  retry->m_retryCount = ++m_retryCount;
  // Shared, not copied, so that a server used up by one request is gone for those after it.
  retry->m_standbyUrls = m_standbyUrls;
  retry->Start();
  return true;
}

// The retry count and the backup list are left to the caller: a retry continues them, a fallback
// to the release folder starts with those of a new request.
std::shared_ptr<BundleRequest> BundleRequest::CreateSuccessor(std::string url, std::string hash, State state) const {
  std::shared_ptr<BundleRequest> next = Create(m_bundleName, std::move(url), std::move(hash), state, m_autoLoadAtlas);
  next->m_completeCallback = m_completeCallback;
  next->m_tag = m_tag;
  next->m_hasFallenBack = m_hasFallenBack;
  return next;
}

void BundleRequest::OnBundle404() {
  switch (m_state) {
    case State::CacheLoad:
      return FailForGood("Cache load error! Cache not found bundle:" + m_bundleName);
    case State::HotUpgrade:
      return GiveUpUpgrade(Manager::m_hotUpgradeBundlesVersions);
    case State::Local:
      return FallBackToRelease();
    case State::RemoteLoad:
      return FailForGood("Remote load error! Server not found bundle:" + m_bundleName);
    case State::ForceUpgrade:
      return GiveUpUpgrade(Manager::m_forceUpgradeBundlesVersions);
    case State::Download:
      return FailForGood("Download error! Server not found bundle:" + m_bundleName);
  }
}

void BundleRequest::GiveUpUpgrade(BundleVersion& pending) {
  // By hash, so that another version of the same bundle stays pending.
  pending.RemoveHash(m_hash);
  pending.Store();
  // A caller that waits gets the version at hand. Without one nothing is loaded, because the state that needs the
  // bundle later would find it loaded and skip what it does on loading it.
  if (m_completeCallback) {
    Manager::LoadBundle(m_bundleName, true)->OnComplete(m_completeCallback)->SetGroup(m_group)->SetTag(m_tag)->Start();
  }
}

void BundleRequest::FallBackToRelease() {
  m_hasFallenBack = true;
  m_url = Manager::ReleaseAddress(m_bundleName);
  GameDebug::Log(kBundleLogTag, "Load from server：<color=green>" + m_url + "</color>");
  const BundleVersionItem* local = Manager::m_localBundleVersions.Find(m_bundleName);
  // The package's hash comes first, then the local list's, then the request's own.
  const std::string hash = ReleaseHashOf(m_bundleName, local ? local->hash128 : m_hash);
  // As a `RemoteLoad`, a second missing bundle ends in `FailForGood` instead of coming back here.
  const std::shared_ptr<BundleRequest> fallback = CreateSuccessor(m_url, hash, State::RemoteLoad);
  if (Manager::OnBeforeDownload.IsEmpty()) {
    fallback->Start();
  } else {
    // The action shares ownership of the fallback, so a listener may keep it and call it later.
    Manager::OnBeforeDownload.RaiseGuarded(*fallback, [fallback] { fallback->Start(); });
  }
}

bool BundleRequest::ChangeUrlToBackUpServer() {
  if (m_standbyUrls->empty()) {
    return false;
  }
  // Copied, because the erase below invalidates a reference to the front.
  const std::string server = m_standbyUrls->front();
  m_standbyUrls->erase(m_standbyUrls->begin());
  GameDebug::LogError(kBundleLogTag, "bundle " + m_bundleName + " change cdn to:" + server);
  // Backups keep everything under the build number, and forced upgrades with the release.
  const bool isHot = m_state == State::HotUpgrade;
  const std::string folder = isHot ? Manager::UpgradeFolderOf(server) : Manager::ReleaseFolderOf(server);
  m_url = Manager::AddressInBuild(folder, m_bundleName);
  return true;
}

void BundleRequest::FailForGood(const std::string& error) {
  GameDebug::LogError(kBundleLogTag, error);
  if (m_state == State::ForceUpgrade) {
    Manager::m_isForceUpgrading = false;
  }
  Manager::OnBundleErrorHappen.RaiseGuarded(*this);
  // `shared_from_this` needs a request that a shared pointer owns, as one from `Create` is.
  Manager::m_realFailedRequests.push_back(shared_from_this());
}

}  // namespace lh
