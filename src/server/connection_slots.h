#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

namespace lh {

/// Shares a listener's connections among the addresses that its clients come from, so that one address, however many
/// connections it opens, cannot keep a client of another address waiting. It keeps count and chooses; the listener
/// opens and closes.
class ConnectionSlots {
 public:
  using Id = uint64_t;
  using Clock = std::chrono::steady_clock;

  /// What to do with a new connection.
  struct Choice {
    /// Whether it may be held; when not, it is closed at once.
    bool admits = false;
    /// The connection to close first, to make room for it.
    std::optional<Id> to_close;
  };

  ConnectionSlots(size_t slots, size_t per_address) : m_slots(slots), m_per_address(per_address) {}

  /// For a new connection from that address: room, or else the oldest idle or still arriving connection of the same
  /// address when it holds its share, or of the address that holds the most when every slot is taken.
  Choice ChooseFor(const std::string& address) const;

  void Add(Id id, const std::string& address);
  void Remove(Id id);
  /// Marks the connection as one that may be closed to make room, idle or still arriving since `since`; none when it
  /// holds a request that a worker answers or an answer that is leaving.
  void SetClosable(Id id, std::optional<Clock::time_point> since);

  size_t Held() const { return m_connections.size(); }

 private:
  struct Address {
    size_t held = 0;
    /// Those that may be closed, oldest first.
    std::set<std::pair<Clock::time_point, Id>> closable;
  };

  struct Connection {
    std::string address;
    std::optional<Clock::time_point> closable_since;
  };

  /// The oldest closable connection of the address that holds the most and has one.
  std::optional<Id> OldestOfTheGreediest() const;
  static std::optional<Id> Oldest(const Address& address);

  size_t m_slots;
  size_t m_per_address;
  std::unordered_map<Id, Connection> m_connections;
  std::map<std::string, Address, std::less<>> m_addresses;
};

}  // namespace lh
