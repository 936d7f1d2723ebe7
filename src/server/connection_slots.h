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

  enum class State {
    /// Between requests, or before the first.
    Idle,
    /// A request has begun to come.
    Arriving,
    /// A worker answers the request, or the answer leaves.
    Busy,
  };

  /// What to do with a new connection.
  struct Choice {
    /// Whether it may be held now; when not, it waits.
    bool admits = false;
    /// The connection to close first, to make room for it.
    std::optional<Id> to_close;
  };

  ConnectionSlots(size_t slots, size_t per_address) : m_slots(slots), m_per_address(per_address) {}

  /// Of an address's connection before it makes room for a new one of the address: one that is idle only between a
  /// request's answer and the next request is in use.
  static constexpr auto kIdleBeforeItMakesRoom = std::chrono::milliseconds(250);

  /// For a new connection from that address. When the address holds its share, the oldest idle connection of the
  /// address makes room once it has been idle for `kIdleBeforeItMakesRoom`: one still arriving is left to its time,
  /// so that a client that opens connection after connection waits for its own to end. When every slot is taken, the
  /// oldest idle or still arriving connection of the address that holds the most makes room, unless `may_close_others`
  /// is false.
  Choice ChooseFor(const std::string& address, bool may_close_others = true) const;

  /// Idle from now.
  void Add(Id id, const std::string& address);
  void Remove(Id id);
  /// Idle or arriving since it became idle, whichever was last.
  void Set(Id id, State state);
  /// Changes whenever room may have been made.
  uint64_t RoomVersion() const { return m_room_version; }

 private:
  using Ages = std::set<std::pair<Clock::time_point, Id>>;

  struct Address {
    size_t held = 0;
    /// Oldest first.
    Ages idle;
    Ages arriving;
  };

  struct Connection {
    std::string address;
    State state = State::Idle;
    Clock::time_point since;
  };

  /// The oldest idle or arriving connection of the address that holds the most and has one.
  std::optional<Id> OldestOfTheGreediest() const;
  static std::optional<Id> Oldest(const Ages& ages);
  static std::optional<Id> Oldest(const Address& address);
  static Ages* AgesOf(Address& address, State state);

  size_t m_slots;
  size_t m_per_address;
  uint64_t m_room_version = 0;
  std::unordered_map<Id, Connection> m_connections;
  std::map<std::string, Address, std::less<>> m_addresses;
};

}  // namespace lh
