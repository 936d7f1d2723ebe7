#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/http_message.h"

namespace lh {

/// The way one request travels. Private to this folder.
class HttpChannel {
 public:
  /// With neither a response nor an error, the request is still under way.
  struct Progress {
    uint64_t bytes_received = 0;
    std::optional<HttpResponse> response{};
    std::string error{};
  };

  virtual ~HttpChannel() = default;

  /// Does what can be done without waiting.
  virtual Progress Poll() = 0;
  /// The answer is awaited from another process or machine, which takes real time.
  virtual bool AwaitsNetwork() const { return false; }
};

/// A channel over the real network.
std::unique_ptr<HttpChannel> OpenNetworkChannel(const HttpRequest& request, float stall_seconds);

}  // namespace lh
