#include "server/rate_limiter.h"

#include <algorithm>
#include <cmath>

namespace lh {
namespace {

/// Keys remembered before the ones with all their tries back are forgotten.
constexpr size_t kKeysKept = 10000;

double Seconds(TryBook::Clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

}  // namespace

double TryBook::SecondsUntilATry(const std::string& key, Clock::time_point now) {
  const Tries& tries = Refilled(key, now);
  return tries.left >= 1 ? 0 : (1 - tries.left) * Seconds(m_allowance.per_try);
}

bool TryBook::IsFull(const std::string& key, Clock::time_point now) {
  return Refilled(key, now).left >= m_allowance.tries;
}

void TryBook::Spend(const std::string& key, Clock::time_point now) {
  // Spent beyond none, a key would wait ever longer for what went ahead at once.
  Tries& tries = Refilled(key, now);
  tries.left = std::max(0.0, tries.left - 1);
}

int64_t TryBook::WholeSeconds(double seconds) {
  return seconds > 0 ? std::max<int64_t>(1, static_cast<int64_t>(std::ceil(seconds))) : 0;
}

TryBook::Tries& TryBook::Refilled(const std::string& key, Clock::time_point now) {
  Prune(now);
  const auto [entry, is_new] =
      m_keys.try_emplace(key, Tries{.left = static_cast<double>(m_allowance.tries), .counted_at = now});
  Tries& tries = entry->second;
  const double earned = Seconds(now - tries.counted_at) / Seconds(m_allowance.per_try);
  tries.left = std::min(static_cast<double>(m_allowance.tries), tries.left + std::max(0.0, earned));
  tries.counted_at = std::max(tries.counted_at, now);
  return tries;
}

void TryBook::Prune(Clock::time_point now) {
  if (m_keys.size() < kKeysKept) {
    return;
  }
  std::erase_if(m_keys, [&](const auto& entry) {
    const Tries& tries = entry.second;
    return tries.left + Seconds(now - tries.counted_at) / Seconds(m_allowance.per_try) >= m_allowance.tries;
  });
}

int64_t RateLimiter::Admit(const std::string& key, Clock::time_point now) {
  const std::lock_guard lock(m_mutex);
  const int64_t wait = TryBook::WholeSeconds(m_book.SecondsUntilATry(key, now));
  if (wait == 0) {
    m_book.Spend(key, now);
  }
  return wait;
}

}  // namespace lh
