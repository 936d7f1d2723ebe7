#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>

namespace lh {

/// When each address last had its turn at something that the addresses take in turns, so that the one whose last turn
/// lies furthest back can go next. Only the latest turns are remembered: an address whose last turn came before them
/// has waited longer than any that has had one since, as has one that never had one. Not safe for several threads: its
/// owner takes turns.
class LastTurns {
 public:
  /// Which turn the address's last was, counting from 1; 0 when none is remembered.
  uint64_t Of(const std::string& address) const {
    const auto found = m_last.find(address);
    return found == m_last.end() ? 0 : found->second;
  }

  /// The address has its turn now.
  void Count(const std::string& address) {
    m_last[address] = ++m_turns;
    m_recent.emplace_back(m_turns, address);
    if (m_recent.size() <= kRemembered) {
      return;
    }
    const auto& [turn, forgotten] = m_recent.front();
    if (const auto found = m_last.find(forgotten); found != m_last.end() && found->second == turn) {
      m_last.erase(found);
    }
    m_recent.pop_front();
  }

 private:
  static constexpr size_t kRemembered = 1024;

  uint64_t m_turns = 0;
  /// Of the addresses whose last turn is among those remembered: which turn it was.
  std::map<std::string, uint64_t, std::less<>> m_last;
  /// The turns remembered, oldest first.
  std::deque<std::pair<uint64_t, std::string>> m_recent;
};

}  // namespace lh
