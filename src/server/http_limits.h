#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace lh {

/// A quarter of the connections, or of the bodies' bytes: a crowd of players behind one address has room, and one
/// client cannot hold them all.
constexpr size_t AddressShareOf(size_t connections) {
  return std::max<size_t>(connections / 4, 1);
}

/// What one connection may cost the server. A client that asks for more is answered with an error and hung up on, so
/// that a slow, huge or endless request cannot hold memory or the workers that other players wait on.
struct HttpLimits {
  static constexpr size_t kDefaultBodyBytes = 8 << 20;
  static constexpr double kDefaultRequestSeconds = 10;
  /// A request answers quickly once it is whole: one that waits for something slow, such as a password check, gives
  /// its worker back meanwhile.
  static constexpr int kDefaultWorkers = 16;
  static constexpr size_t kDefaultConnections = 512;
  static constexpr size_t kDefaultAddressConnections = AddressShareOf(kDefaultConnections);
  static constexpr size_t kDefaultHeaderFields = 100;
  static constexpr size_t kDefaultBodiesBytes = 64 << 20;
  static constexpr size_t kDefaultAddressBodiesBytes = AddressShareOf(kDefaultBodiesBytes);
  static constexpr size_t kDefaultAnswerBytes = 256 << 10;
  static constexpr size_t kDefaultAddressAnswerBytes = 16 << 20;
  /// Far beyond a game's few a second, and room for a crowd of players behind one address.
  static constexpr size_t kDefaultAddressRequestsPerSecond = 1000;
  /// A game's save of a few KB now and then is less than a thousandth of it, and a crowd behind one address saving
  /// at its whole rate of requests stays within it, while one address's large saves leave most of the writer's turns
  /// to the others.
  static constexpr size_t kDefaultAddressWriteBytesPerSecond = 8 << 20;

  /// Of a request's body once decoded, whether its length is given or it comes in chunks: beyond it, 413. What a
  /// request is for may allow less.
  size_t body_bytes = kDefaultBodyBytes;
  /// From a request's first byte to the end of its body: beyond it, 408. Also the time that an answer may take to
  /// leave.
  double request_seconds = kDefaultRequestSeconds;
  /// Threads that answer whole requests. Connections that are still arriving hold none. Writes, which wait for the
  /// one writer, hold half of them at most, so that reads always find one; and one address's requests a quarter.
  int workers = kDefaultWorkers;
  /// Connections held at once. When they are all taken, a new one takes the place of the oldest idle or still
  /// arriving connection of the address that holds the most. With none to take the place of, it waits unread; as many
  /// may wait, for `request_seconds` at most.
  size_t connections = kDefaultConnections;
  /// Connections held at once from one address. Beyond it, a new one from there takes the place of that address's
  /// oldest idle connection, or waits as above.
  size_t address_connections = kDefaultAddressConnections;
  /// Of a request's head: beyond it, 431.
  size_t header_fields = kDefaultHeaderFields;
  /// The bodies that requests being read and answered may hold together. A request whose body would pass it waits,
  /// unread, until others are answered; at least `body_bytes`.
  size_t bodies_bytes = kDefaultBodiesBytes;
  /// Of those, what the requests of one address may hold: beyond it, one waits unread for that address's own to end,
  /// and lets those of other addresses by. At least `body_bytes`.
  size_t address_bodies_bytes = kDefaultAddressBodiesBytes;
  /// Of an answer read from a file or a stored body, what is held for its connection at once: it is read in pieces
  /// of this size as the client takes them. An answer made whole, such as a query's, is held whole.
  size_t answer_bytes = kDefaultAnswerBytes;
  /// Of the answers that the connections of one address have not taken yet, what is held at once: beyond it, that
  /// address's next requests wait, unanswered, until some has left. At least `answer_bytes`.
  size_t address_answer_bytes = kDefaultAddressAnswerBytes;
  /// Requests of one address a second: so many may come at once, and each comes back a second after it was spent.
  /// Beyond them, a whole request is answered 429 with "Retry-After", a quarter of a second late, and never reaches the
  /// handler.
  size_t address_requests_per_second = kDefaultAddressRequestsPerSecond;
  /// Bytes of the bodies of one address's writes a second: so many may come at once, and each comes back at that
  /// rate. A write is let in while its address has any left, and spends its whole body, beyond what is left if need
  /// be; until that is back, the address's next write is answered 429 with "Retry-After", a quarter of a second late,
  /// and never reaches the handler. Reads are not counted. A quarter of it holds for each sender of writes, where the
  /// routes say who sends them (see `HttpRoutes::sender`), in the same way.
  size_t address_write_bytes_per_second = kDefaultAddressWriteBytesPerSecond;

  /// From the settings "server.body_bytes", "server.request_seconds", "server.workers", "server.connections",
  /// "server.address_connections", "server.header_fields", "server.bodies_bytes", "server.address_bodies_bytes",
  /// "server.answer_bytes", "server.address_answer_bytes", "server.address_requests_per_second" and
  /// "server.address_write_bytes_per_second", each defaulting to the above (the shares of one address to those of the
  /// connections and bodies set). Throws `StartupError`, naming the setting, for a value that is not a positive number,
  /// or that is less than another that it must hold.
  static HttpLimits FromSettings();
};

}  // namespace lh
