#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "server/last_turns.h"

namespace lh {

/// The one writer's turn, taken by threads that write for many addresses: while one holds it the others wait, and
/// once it ends it goes to the waiting address whose last turn lies furthest back (one that has had none of late
/// first), an address's own in the order they came. However many writes other addresses keep waiting, one of an
/// address that writes now and then waits for the turn under way alone; and those that write as fast as they can
/// share the turns evenly. Safe for several threads.
class WritersTurns {
 public:
  /// Returns once the caller's turn has come, which ends with the lock.
  std::unique_lock<std::mutex> Take(const std::string& address);

 private:
  /// Which goes first: the address's last turn (0 for none remembered), then the ticket.
  using Order = std::pair<uint64_t, uint64_t>;

  /// These under `m_mutex`. Calls the one whose turn is next, unless one is called already.
  void CallNext();
  /// Whether one that waits goes before the caller of that ticket.
  bool IsAnyAhead(const std::string& address, uint64_t ticket) const;
  Order OrderOf(const std::string& address, uint64_t ticket) const;

  /// Held by whoever has the turn.
  std::mutex m_writing;

  std::mutex m_mutex;
  std::condition_variable m_called_changed;
  /// Of each address that waits, its callers' tickets in the order they came.
  std::map<std::string, std::deque<uint64_t>, std::less<>> m_waiting;
  uint64_t m_next_ticket = 1;
  /// The one caller that waits for the writer itself, whose turn is next unless one that goes first comes meanwhile;
  /// 0 for none.
  uint64_t m_called = 0;
  LastTurns m_last_turns;
};

}  // namespace lh
