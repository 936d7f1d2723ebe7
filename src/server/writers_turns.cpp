#include "server/writers_turns.h"

#include <algorithm>

namespace lh {

std::unique_lock<std::mutex> WritersTurns::Take(const std::string& address) {
  std::unique_lock lock(m_mutex);
  const uint64_t ticket = m_next_ticket++;
  m_waiting[address].push_back(ticket);
  for (;;) {
    CallNext();
    m_called_changed.notify_all();
    m_called_changed.wait(lock, [&] { return m_called == ticket; });
    // Only the one called waits for the writer, so that the writer's turns go in the order that they were called in.
    lock.unlock();
    std::unique_lock turn(m_writing);
    lock.lock();
    m_called = 0;
    if (!IsAnyAhead(address, ticket)) {
      m_last_turns.Count(address);
      CallNext();
      lock.unlock();
      m_called_changed.notify_all();
      return turn;
    }
    // One that goes first came while this one waited for the writer: the writer is free now, and it is that one's.
    m_waiting[address].push_front(ticket);
  }
}

void WritersTurns::CallNext() {
  if (m_called != 0 || m_waiting.empty()) {
    return;
  }
  auto next = m_waiting.begin();
  for (auto it = std::next(next); it != m_waiting.end(); ++it) {
    if (OrderOf(it->first, it->second.front()) < OrderOf(next->first, next->second.front())) {
      next = it;
    }
  }
  m_called = next->second.front();
  next->second.pop_front();
  if (next->second.empty()) {
    m_waiting.erase(next);
  }
}

bool WritersTurns::IsAnyAhead(const std::string& address, uint64_t ticket) const {
  const Order order = OrderOf(address, ticket);
  return std::ranges::any_of(
      m_waiting, [&](const auto& waiting) { return OrderOf(waiting.first, waiting.second.front()) < order; });
}

WritersTurns::Order WritersTurns::OrderOf(const std::string& address, uint64_t ticket) const {
  return {m_last_turns.Of(address), ticket};
}

}  // namespace lh
