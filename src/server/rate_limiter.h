#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace lh {

/// Tries per key that come back at a steady rate: a key holds a few at once, and each spent one returns after a while.
/// Only keys that spent a try are kept, each until its tries are all back, when it is forgotten: keys are kept in the
/// order that they come back in, so that forgetting them costs no walk over the others, however many there are. Not
/// safe for several threads: its owner takes turns.
class TryBook {
 public:
  using Clock = std::chrono::steady_clock;

  struct Allowance {
    /// Tries that may be spent at once.
    int tries;
    /// How soon a spent try comes back.
    Clock::duration per_try;
  };

  explicit TryBook(Allowance allowance) : m_allowance(allowance) {}

  /// Seconds until the key holds a whole try; 0 when it holds one now.
  double SecondsUntilATry(const std::string& key, Clock::time_point now);
  /// Whether none of the key's tries is spent.
  bool IsFull(const std::string& key, Clock::time_point now);
  /// Never below none: what comes at once waits no longer than one try's return.
  void Spend(const std::string& key, Clock::time_point now);
  /// So many at once, beyond what the key holds if need be: it then owes the rest, and holds no whole try until that
  /// is back. For tries that count something of a size, such as bytes, so that a thing larger than the tries held at
  /// once can still go ahead, in its turn.
  void SpendOwing(const std::string& key, Clock::time_point now, double count);

  /// Whole seconds, at least 1, for a wait above 0.
  static int64_t WholeSeconds(double seconds);

 private:
  struct Tries {
    double left = 0;
    Clock::time_point counted_at;
    /// When all of them are back.
    Clock::time_point full_at;
  };

  /// The key's tries as they stand now; a key that is not kept holds them all.
  Tries Counted(const std::string& key, Clock::time_point now) const;
  /// Keeps what the key holds now, until all of its tries are back.
  void Keep(const std::string& key, Tries tries);
  /// Forgets the keys whose tries are all back.
  void Prune(Clock::time_point now);

  Allowance m_allowance;
  std::map<std::string, Tries, std::less<>> m_keys;
  std::set<std::pair<Clock::time_point, std::string>> m_by_full_at;
};

/// Each key may do something so many times at once, and once more per interval after that: the thing is refused, with
/// the time to wait, until a try is back. Safe for several threads.
class RateLimiter {
 public:
  using Clock = TryBook::Clock;

  explicit RateLimiter(TryBook::Allowance allowance) : m_book(allowance) {}

  /// Whole seconds to wait, or 0 when it may go ahead, which spends a try.
  int64_t Admit(const std::string& key, Clock::time_point now = Clock::now());

 private:
  std::mutex m_mutex;
  TryBook m_book;
};

}  // namespace lh
