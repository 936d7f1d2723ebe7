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

/// Work taken from the addresses in turns, as `AddressTurns` takes it, where some of the work writes. An address has a
/// share of the takers at most: its work beyond it waits set aside, holding none, so that however slow and many the
/// requests of one address, another's finds a taker free. The writes all go to one writer, where each waits for the
/// one under way holding its taker: so only a few writes are taken at once, enough to keep the writer busy, and the
/// rest wait set aside too, however many there are. The takers that they would hold are left to the reads, which pass
/// by the writes set aside. An address has one write taken at a time, and a write's place, once it is done, goes to the
/// address whose last write was taken furthest back (one that has had none of late first), an address's own in the
/// order they came: however many writes other addresses keep waiting, one of an address that writes now and then waits
/// for those taken already alone. Not safe for several threads: its owner takes turns.
template <class Work>
class RequestTurns {
 public:
  /// Each at least one.
  RequestTurns(size_t writes_at_once, size_t address_share)
      : m_writes_at_once(std::max<size_t>(writes_at_once, 1)), m_address_share(std::max<size_t>(address_share, 1)) {}

  /// Of the work that may be taken now, not counting the work set aside.
  bool IsEmpty() const { return m_ready.IsEmpty(); }

  /// True when the work may be taken now; false for work set aside.
  bool Push(const std::string& address, Work work, bool is_write) {
    if (is_write) {
      m_set_aside[address].push_back({m_next_ticket++, std::move(work)});
      return LetAWriteIn();
    }
    if (HasShareLeft(address)) {
      MakeReady(address, std::move(work));
      return true;
    }
    m_reads_aside[address].push_back(std::move(work));
    return false;
  }

  /// Not when empty.
  Work Take() { return m_ready.Take(); }

  /// Once work taken from the address is done: how many pieces set aside may now be taken.
  size_t End(const std::string& address, bool is_write) {
    if (const auto held = m_held.find(address); held != m_held.end() && --held->second == 0) {
      m_held.erase(held);
    }
    if (is_write) {
      m_writing.erase(address);
    }
    size_t let_in = LetAReadIn(address) ? 1 : 0;
    // The address's share may have held back a write of its own, and a write's place may have come free.
    while (LetAWriteIn()) {
      ++let_in;
    }
    return let_in;
  }

 private:
  /// A write set aside, and when it came.
  struct Waiting {
    uint64_t ticket;
    Work work;
  };

  /// Which goes first: the address's last write taken (0 for none remembered), then the ticket of its first waiting.
  using Order = std::pair<uint64_t, uint64_t>;

  bool HasShareLeft(const std::string& address) const {
    const auto held = m_held.find(address);
    return held == m_held.end() || held->second < m_address_share;
  }

  void MakeReady(const std::string& address, Work work) {
    m_ready.Push(address, std::move(work));
    ++m_held[address];
  }

  /// The address's first read set aside, if its share has room for it.
  bool LetAReadIn(const std::string& address) {
    const auto aside = m_reads_aside.find(address);
    if (aside == m_reads_aside.end() || !HasShareLeft(address)) {
      return false;
    }
    MakeReady(address, std::move(aside->second.front()));
    aside->second.pop_front();
    if (aside->second.empty()) {
      m_reads_aside.erase(aside);
    }
    return true;
  }

  /// The first write of the address that goes first, if one may be taken now.
  bool LetAWriteIn() {
    if (m_writing.size() >= m_writes_at_once) {
      return false;
    }
    auto next = m_set_aside.end();
    for (auto it = m_set_aside.begin(); it != m_set_aside.end(); ++it) {
      const bool may_go = !m_writing.contains(it->first) && HasShareLeft(it->first);
      if (may_go && (next == m_set_aside.end() || OrderOf(*it) < OrderOf(*next))) {
        next = it;
      }
    }
    if (next == m_set_aside.end()) {
      return false;
    }
    const std::string& address = next->first;
    MakeReady(address, std::move(next->second.front().work));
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
  size_t m_address_share;
  AddressTurns<Work> m_ready;
  /// Of each address, its work that may be taken or has been, and is not done.
  std::map<std::string, size_t, std::less<>> m_held;
  /// Of each address beyond its share, the reads that wait for room in it, in the order they came.
  std::map<std::string, std::deque<Work>, std::less<>> m_reads_aside;
  /// Of each address with writes set aside, those writes in the order they came.
  std::map<std::string, std::deque<Waiting>, std::less<>> m_set_aside;
  /// The addresses with a write that may be taken or has been, and is not done.
  std::set<std::string, std::less<>> m_writing;
  uint64_t m_next_ticket = 1;
  LastTurns m_last_turns;
};

}  // namespace lh
