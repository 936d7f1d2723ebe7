#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/callback.h"

namespace lh {

class Bundle;
class HttpTransfer;

/// A bundle on its way from the package, the cache or a server. It completes exactly once, in a later frame, whether or
/// not anyone still holds it. In a routine: `co_await Wait::For(load)`. It ends in one of three ways:
///
///  - `HasBundle`: all is well. `OpenBundle` puts it to use; a load that was only to fill the cache is just dropped.
///  - `Error` is not empty: the transfer failed, and `Status` tells whether the server answered.
///  - Neither: the file is missing, or what came is no bundle or has another hash. Nothing was cached.
class BundleLoad {
 public:
  using Completion = Callback<void(BundleLoad&)>;

  static std::shared_ptr<BundleLoad> FromFile(std::filesystem::path file, Completion on_done = {});
  /// From the cache if that holds this version; otherwise from the address, and into the cache.
  static std::shared_ptr<BundleLoad> FromUrl(std::string url, std::string hash, Completion on_done = {});
  /// For a bundle whose hash is not known, which is the manifest: always fetched, and never cached.
  static std::shared_ptr<BundleLoad> FromUrlUncached(std::string url, Completion on_done = {});

  /// The address or the file's path.
  const std::string& Source() const { return m_source; }
  bool IsDone() const { return m_is_done; }
  /// So far; the whole file's size once it is there, from wherever it came.
  uint64_t BytesReceived() const;
  /// 0 until it is done, then 1. Only the catalogue knows sizes: hold `BytesReceived` against those for more.
  float Progress() const { return m_is_done ? 1.0f : 0.0f; }

  const std::string& Error() const { return m_error; }
  /// The HTTP status; 0 when no server answered, or none was asked.
  int Status() const { return m_status; }

  bool HasBundle() const { return m_bundle != nullptr; }
  /// Hands the bundle over, open; none if there is none, or it has been handed over before.
  std::shared_ptr<Bundle> OpenBundle();

 private:
  BundleLoad(std::string source, Completion on_done) : m_source(std::move(source)), m_on_done(std::move(on_done)) {}

  static std::shared_ptr<BundleLoad> Create(std::string source, Completion on_done);
  static void Fetch(const std::shared_ptr<BundleLoad>& load, std::optional<std::string> hash);
  void Receive(HttpTransfer& transfer, const std::optional<std::string>& hash);
  void Accept(std::string bytes);
  void Complete();

  std::string m_source;
  Completion m_on_done;
  std::weak_ptr<HttpTransfer> m_transfer;
  std::shared_ptr<Bundle> m_bundle;
  std::string m_error;
  uint64_t m_size = 0;
  int m_status = 0;
  bool m_is_done = false;
};

}  // namespace lh
