#pragma once

#include <cstddef>

namespace lh {

/// What one connection may cost the server. A client that asks for more is answered with an error and hung up on, so
/// that a slow, huge or endless request cannot hold memory or the workers that other players wait on.
struct HttpLimits {
  static constexpr size_t kDefaultBodyBytes = 8 << 20;
  static constexpr double kDefaultRequestSeconds = 10;
  /// A request answers quickly once it is whole: one that waits for something slow, such as a password check, gives
  /// its worker back meanwhile.
  static constexpr int kDefaultWorkers = 16;

  /// Of a request's body once decoded, whether its length is given or it comes in chunks: beyond it, 413.
  size_t body_bytes = kDefaultBodyBytes;
  /// From a request's first byte to the end of its body: beyond it, 408. Also the time that an answer may take to
  /// leave.
  double request_seconds = kDefaultRequestSeconds;
  /// Threads that answer whole requests. Connections that are still arriving hold none.
  int workers = kDefaultWorkers;

  /// From the settings "server.body_bytes", "server.request_seconds" and "server.workers", each defaulting to the
  /// above. Throws `StartupError`, naming the setting, for a value that is not a positive number.
  static HttpLimits FromSettings();
};

}  // namespace lh
