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
    /// Of an error: nothing of the request left this device, so no server can have acted on it.
    bool never_sent = false;
    /// The answer is longer than the request can use, and was given up as it came.
    bool too_large = false;
  };

  virtual ~HttpChannel() = default;

  /// Does what can be done without waiting.
  virtual Progress Poll() = 0;
  /// The answer is awaited from another process or machine, which takes real time.
  virtual bool AwaitsNetwork() const { return false; }
  /// Something of the request may have left this device by now.
  virtual bool MayHaveSent() const { return true; }
};

/// How long a request over the network may take, and where it may be sent on.
struct NetworkLimits {
  /// It fails when nothing has moved for this long.
  float stall_seconds = 0;
  /// It fails when its whole answer has not come this long after it was sent, however steadily it comes.
  double deadline_seconds = 0;
  /// A redirect is followed. One that is not fails the request.
  bool follows_redirects = false;
  /// The most bytes of the answer's body that are taken in; beyond them the transfer is given up.
  uint64_t most_answer_bytes = 0;
};

/// The most bytes of an answer's body that the request can use: its own limit, else the network's ceiling.
uint64_t MostAnswerBytes(const HttpRequest& request);

/// A channel over the real network.
std::unique_ptr<HttpChannel> OpenNetworkChannel(const HttpRequest& request, const NetworkLimits& limits);

}  // namespace lh
