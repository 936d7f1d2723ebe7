#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace lh {

/// Work queued by the address that it came from, and taken from the addresses in rounds, one piece of each address a
/// round: however much one address queues, another's next piece waits for at most one of its pieces. An address that
/// had nothing queued joins the round under way, ahead of those that have had their turn in it, unless it has had its
/// own in it: then it waits for the next round, as an address that had more queued does. So an address that sends one
/// piece at a time, each as soon as the one before is done, has one turn a round however soon it comes back, and those
/// with several queued get theirs. Not safe for several threads: its owner takes turns.
template <class Work>
class AddressTurns {
 public:
  bool IsEmpty() const { return m_turns.empty(); }

  void Push(const std::string& address, Work work) {
    std::deque<Work>& queue = m_queues[address];
    if (queue.empty() && m_taken_this_round.contains(address)) {
      m_turns.push_back(address);
    } else if (queue.empty()) {
      m_turns.insert(m_turns.begin() + static_cast<std::ptrdiff_t>(m_waiting), address);
      ++m_waiting;
    }
    queue.push_back(std::move(work));
  }

  /// The next address's first piece; the address goes to the end of the turns if it has more. Not when empty.
  Work Take() {
    if (m_waiting == 0) {
      m_waiting = m_turns.size();
      m_taken_this_round.clear();
    }
    std::string address = std::move(m_turns.front());
    m_turns.pop_front();
    --m_waiting;
    const auto queue = m_queues.find(address);
    Work work = std::move(queue->second.front());
    queue->second.pop_front();
    if (queue->second.empty()) {
      m_queues.erase(queue);
    } else {
      // Its next turn is in the next round.
      m_turns.push_back(address);
    }
    m_taken_this_round.insert(std::move(address));
    return work;
  }

  void Clear() {
    m_queues.clear();
    m_turns.clear();
    m_waiting = 0;
    m_taken_this_round.clear();
  }

 private:
  /// Of each address with work waiting, in the order it came.
  std::map<std::string, std::deque<Work>, std::less<>> m_queues;
  /// The addresses with work waiting, each once, the next to be served first: those still waiting for their turn in
  /// this round, and then those that have had it.
  std::deque<std::string> m_turns;
  size_t m_waiting = 0;
  /// The addresses that have had their turn in this round.
  std::set<std::string, std::less<>> m_taken_this_round;
};

}  // namespace lh
