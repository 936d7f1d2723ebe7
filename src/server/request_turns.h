#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "server/address_turns.h"
#include "server/last_turns.h"

namespace lh {

/// Work taken from the addresses in turns, as `AddressTurns` takes it, where some of the work writes. The writes all go
/// to one writer, where each waits for the one under way holding its taker: so only a few writes are taken at once,
/// enough to keep the writer busy, and the rest wait set aside, holding no taker, however many there are. The takers
/// that they would hold are left to the reads, which pass by the writes set aside. An address has one write taken at a
/// time, and a write's place, once it is done, goes to the address whose last write was taken furthest back (one that
/// has had none of late first), an address's own in the order they came: however many writes other addresses keep
/// waiting, one of an address that writes now and then waits for those taken already alone. Not safe for several
/// threads: its owner takes turns.
template <class Work>
class RequestTurns {
 public:
  /// At least one.
  explicit RequestTurns(size_t writes_at_once) : m_writes_at_once(std::max<size_t>(writes_at_once, 1)) {}

  /// Of the work that may be taken now, not counting the writes set aside.
  bool IsEmpty() const { return m_ready.IsEmpty(); }

  /// True when the work may be taken now; false for a write set aside.
  bool Push(const std::string& address, Work work, bool is_write) {
    if (!is_write) {
      m_ready.Push(address, std::move(work));
      return true;
    }
    m_set_aside[address].push_back({m_next_ticket++, std::move(work)});
    return LetAWriteIn();
  }

  /// Not when empty.
  Work Take() { return m_ready.Take(); }

  /// Once the write taken from the address is done. True when another write may now be taken.
  bool EndWrite(const std::string& address) {
    m_writing.erase(address);
    return LetAWriteIn();
  }

 private:
  /// A write set aside, and when it came.
  struct Waiting {
    uint64_t ticket;
    Work work;
  };

  /// Which goes first: the address's last write taken (0 for none remembered), then the ticket of its first waiting.
  using Order = std::pair<uint64_t, uint64_t>;

  /// The first write of the address that goes first, if one may be taken now.
  bool LetAWriteIn() {
    if (m_writing.size() >= m_writes_at_once) {
      return false;
    }
    auto next = m_set_aside.end();
    for (auto it = m_set_aside.begin(); it != m_set_aside.end(); ++it) {
      if (!m_writing.contains(it->first) && (next == m_set_aside.end() || OrderOf(*it) < OrderOf(*next))) {
        next = it;
      }
    }
    if (next == m_set_aside.end()) {
      return false;
    }
    const std::string& address = next->first;
    m_ready.Push(address, std::move(next->second.front().work));
    m_writing.insert(address);
    m_last_turns.Count(address);
    next->second.pop_front();
    if (next->second.empty()) {
      m_set_aside.erase(next);
    }
    return true;
  }

  template <class Entry>
  Order OrderOf(const Entry& entry) const {
    return {m_last_turns.Of(entry.first), entry.second.front().ticket};
  }

  size_t m_writes_at_once;
  AddressTurns<Work> m_ready;
  /// Of each address with writes set aside, those writes in the order they came.
  std::map<std::string, std::deque<Waiting>, std::less<>> m_set_aside;
  /// The addresses with a write that may be taken or has been, and is not done.
  std::set<std::string, std::less<>> m_writing;
  uint64_t m_next_ticket = 1;
  LastTurns m_last_turns;
};

}  // namespace lh
