#pragma once

#include <deque>
#include <map>
#include <string>
#include <utility>

#include "server/address_turns.h"

namespace lh {

/// Work taken from the addresses in turns, as `AddressTurns` takes it, where some of the work writes: each address has
/// one write taken at a time, and its next waits, set aside, until its taker says that the one before is done. The
/// writes all go to one writer, and an address's many writes taken at once would all wait for it together, each
/// holding a taker meanwhile, so that another address's one write would wait for all of them; set aside, they wait
/// for no writer's turn and hold no taker, and another address's write waits for one of them at most. Reads pass by
/// the writes set aside. Not safe for several threads: its owner takes turns.
template <class Work>
class RequestTurns {
 public:
  /// Of the work that may be taken now, not counting the writes set aside.
  bool IsEmpty() const { return m_ready.IsEmpty(); }

  /// True when the work may be taken now; false for a write set aside.
  bool Push(const std::string& address, Work work, bool is_write) {
    const bool is_set_aside = is_write && !m_set_aside.try_emplace(address).second;
    if (is_set_aside) {
      m_set_aside.find(address)->second.push_back(std::move(work));
    } else {
      m_ready.Push(address, std::move(work));
    }
    return !is_set_aside;
  }

  /// Not when empty.
  Work Take() { return m_ready.Take(); }

  /// Once the write taken from the address is done. True when the address's next write may now be taken.
  bool EndWrite(const std::string& address) {
    const auto writing = m_set_aside.find(address);
    if (writing == m_set_aside.end()) {
      return false;
    }
    if (writing->second.empty()) {
      m_set_aside.erase(writing);
      return false;
    }
    m_ready.Push(address, std::move(writing->second.front()));
    writing->second.pop_front();
    return true;
  }

 private:
  AddressTurns<Work> m_ready;
  /// Of each address with a write waiting to be taken or taken and not done, the writes that come after it, in the
  /// order they came.
  std::map<std::string, std::deque<Work>, std::less<>> m_set_aside;
};

}  // namespace lh
