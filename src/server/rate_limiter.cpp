/*
 * Counts tries that come back with time, without a timer: a key's entry holds what was left at a
 * moment, and `Counted` works out the rest when asked. Full keys have no entry. `TryBook` takes no
 * lock, `RateLimiter` adds one.
 */
#include "server/rate_limiter.h"

#include <algorithm>
#include <cmath>

namespace lh {
namespace {

double Seconds(TryBook::Clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

}  // namespace

double TryBook::SecondsUntilATry(const std::string& key, Clock::time_point now) {
  Prune(now);
  const Tries tries = Counted(key, now);
  // With 0.25 of a try left and a minute for each, the wait is 45 seconds.
  return tries.left >= 1 ? 0 : (1 - tries.left) * Seconds(m_allowance.per_try);
}

bool TryBook::IsFull(const std::string& key, Clock::time_point now) {
  Prune(now);
  return Counted(key, now).left >= m_allowance.tries;
}

void TryBook::Spend(const std::string& key, Clock::time_point now) {
  Prune(now);
  Tries tries = Counted(key, now);
  // Spent beyond none, a key would wait ever longer for what went ahead at once.
  tries.left = std::max(0.0, tries.left - 1);
  Keep(key, tries);
}

// May go below zero, which lengthens the wait: at -2, with a minute a try, the next is 3 minutes
// off.
void TryBook::SpendOwing(const std::string& key, Clock::time_point now, double count) {
  Prune(now);
  Tries tries = Counted(key, now);
  tries.left -= count;
  Keep(key, tries);
}

void TryBook::Keep(const std::string& key, Tries tries) {
  const auto missing = std::chrono::duration<double>((m_allowance.tries - tries.left) * Seconds(m_allowance.per_try));
  tries.full_at = tries.counted_at + std::chrono::duration_cast<Clock::duration>(missing);
  // The old time has to be read before the entry is overwritten; left behind, it would make
  // `Prune` drop the key too early.
  if (const auto kept = m_keys.find(key); kept != m_keys.end()) {
    m_by_full_at.erase({kept->second.full_at, key});
  }
  m_keys[key] = tries;
  m_by_full_at.emplace(tries.full_at, key);
}

int64_t TryBook::WholeSeconds(double seconds) {
  // Rounded up, so that nobody is told to come back too soon: 0.2 gives 1.
  return seconds > 0 ? std::max<int64_t>(1, static_cast<int64_t>(std::ceil(seconds))) : 0;
}

TryBook::Tries TryBook::Counted(const std::string& key, Clock::time_point now) const {
  const auto kept = m_keys.find(key);
  if (kept == m_keys.end()) {
    return {.left = static_cast<double>(m_allowance.tries), .counted_at = now, .full_at = now};
  }
  Tries tries = kept->second;
  const double earned = Seconds(now - tries.counted_at) / Seconds(m_allowance.per_try);
  // A `now` before the last count earns nothing and does not move the count back, or the same time
  // would be earned twice.
  tries.left = std::min(static_cast<double>(m_allowance.tries), tries.left + std::max(0.0, earned));
  tries.counted_at = std::max(tries.counted_at, now);
  return tries;
}

// A full key answers just as an unknown one does, so dropping it changes no result and keeps the
// maps small.
void TryBook::Prune(Clock::time_point now) {
  while (!m_by_full_at.empty() && m_by_full_at.begin()->first <= now) {
    m_keys.erase(m_by_full_at.begin()->second);
    m_by_full_at.erase(m_by_full_at.begin());
  }
}

int64_t RateLimiter::Admit(const std::string& key, Clock::time_point now) {
  // Held over both the question and the spending, so that two callers cannot take the same last
  // try.
  const std::lock_guard lock(m_mutex);
  const int64_t wait = TryBook::WholeSeconds(m_book.SecondsUntilATry(key, now));
  if (wait == 0) {
    m_book.Spend(key, now);
  }
  return wait;
}

}  // namespace lh
