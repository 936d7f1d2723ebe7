#pragma once

#include <deque>
#include <map>
#include <string>
#include <utility>

namespace lh {

/// Work queued by the address that it came from, and taken from the addresses in turn, one piece at a time: however
/// much one address queues, another's next piece waits for at most one of its pieces. Not safe for several threads:
/// its owner takes turns.
template <class Work>
class AddressTurns {
 public:
  bool IsEmpty() const { return m_turns.empty(); }

  void Push(const std::string& address, Work work) {
    std::deque<Work>& queue = m_queues[address];
    if (queue.empty()) {
      m_turns.push_back(address);
    }
    queue.push_back(std::move(work));
  }

  /// The next address's first piece; the address goes to the end of the turns if it has more. Not when empty.
  Work Take() {
    const std::string address = std::move(m_turns.front());
    m_turns.pop_front();
    const auto queue = m_queues.find(address);
    Work work = std::move(queue->second.front());
    queue->second.pop_front();
    if (queue->second.empty()) {
      m_queues.erase(queue);
    } else {
      m_turns.push_back(address);
    }
    return work;
  }

  void Clear() {
    m_queues.clear();
    m_turns.clear();
  }

 private:
  /// Of each address with work waiting, in the order it came.
  std::map<std::string, std::deque<Work>, std::less<>> m_queues;
  /// The addresses with work waiting, each once, the next to be served first.
  std::deque<std::string> m_turns;
};

}  // namespace lh
