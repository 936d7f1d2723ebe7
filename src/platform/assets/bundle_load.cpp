/*
 * Brings a bundle in from a file, the cache or a server and reports the end through a callback.
 * The public factories create the load, then post work to the loop or start a transfer, and both
 * ways end in Complete. The posted work or the transfer's callback holds a shared pointer to the
 * load, which keeps it alive until then. Bytes from the cache and from a server both go through
 * Accept.
 */
#include "platform/assets/bundle_load.h"

#include <filesystem>

#include "platform/assets/bundle.h"
#include "platform/assets/bundle_cache.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/net/http.h"
#include "platform/scene/loop.h"

namespace lh {

std::shared_ptr<BundleLoad> BundleLoad::Create(std::string source, Completion on_done) {
  return std::shared_ptr<BundleLoad>(new BundleLoad(std::move(source), std::move(on_done)));
}

std::shared_ptr<BundleLoad> BundleLoad::FromFile(std::filesystem::path file, Completion on_done) {
  const std::shared_ptr<BundleLoad> load = Create(file.string(), std::move(on_done));
  Loop::Post([load] {
    load->m_bundle = Bundle::FromFile(load->m_source);
    std::error_code unknown_size;
    load->m_size = std::filesystem::file_size(load->m_source, unknown_size);
    load->Complete();
  });
  return load;
}

std::shared_ptr<BundleLoad> BundleLoad::FromUrl(std::string url, std::string hash, Completion on_done) {
  const std::shared_ptr<BundleLoad> load = Create(std::move(url), std::move(on_done));
  // Contains only looks for the file. If Read then finds that its hash is wrong, the posted work
  // falls back to Fetch.
  if (!BundleCache::Contains(load->m_source, hash)) {
    Fetch(load, std::move(hash));
    return load;
  }
  Loop::Post([load, hash] {
    if (std::optional<std::string> bytes = BundleCache::Read(load->m_source, hash)) {
      load->Accept(std::move(*bytes));
      load->Complete();
    } else {
      Fetch(load, hash);
    }
  });
  return load;
}

std::shared_ptr<BundleLoad> BundleLoad::FromUrlUncached(std::string url, Completion on_done) {
  const std::shared_ptr<BundleLoad> load = Create(std::move(url), std::move(on_done));
  Fetch(load, std::nullopt);
  return load;
}

void BundleLoad::Fetch(const std::shared_ptr<BundleLoad>& load, std::optional<std::string> hash) {
  // The transfer's callback owns the load, so the load keeps only a weak pointer back; two strong
  // ones would form a cycle.
  load->m_transfer = Http::Get(load->m_source, [load, hash = std::move(hash)](HttpTransfer& transfer) {
    load->Receive(transfer, hash);
    load->Complete();
  });
}

void BundleLoad::Receive(HttpTransfer& transfer, const std::optional<std::string>& hash) {
  m_status = transfer.Status();
  m_error = transfer.Error();
  m_size = transfer.BytesReceived();
  // Without a hash, as from FromUrlUncached, neither this check nor the store below applies. A
  // wrong hash leaves no bundle, and m_error as the transfer gave it.
  if (!transfer.Succeeded() || (hash && Bundle::HashOf(transfer.Body()) != ToLower(*hash))) {
    return;
  }
  Accept(transfer.Body());
  // Without the cache the bundle is as good, and is merely fetched again next time.
  if (m_bundle && hash && !BundleCache::Store(m_source, transfer.Body())) {
    Log::Warning("Could not keep " + m_bundle->Name() + " in the bundle cache");
  }
}

void BundleLoad::Accept(std::string bytes) {
  m_size = bytes.size();
  m_bundle = Bundle::FromBytes(std::move(bytes));
}

void BundleLoad::Complete() {
  m_is_done = true;
  // The callback is moved out before it runs, so the load does not go on holding what it captured.
  std::exchange(m_on_done, {})(*this);
}

uint64_t BundleLoad::BytesReceived() const {
  const std::shared_ptr<HttpTransfer> transfer = m_transfer.lock();
  return transfer ? transfer->BytesReceived() : m_size;
}

std::shared_ptr<Bundle> BundleLoad::OpenBundle() {
  if (m_bundle) {
    m_bundle->Open();
  }
  return std::exchange(m_bundle, nullptr);
}

}  // namespace lh
