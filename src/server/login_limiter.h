#pragma once

#include <chrono>
#include <mutex>
#include <string>

#include "server/rate_limiter.h"

namespace lh {

/// Keeps password guessing slow: failed logins are counted per login name and per address, and once either has
/// failed too often a login is refused, with the time to wait, before its password is checked. Each name and address
/// holds a few tries that come back at a steady rate, and only a failure spends one: the game logs in with the right
/// password, so its own logins never meet the limit, however many come at once.
///
/// An address that failed too often holds back only the names that failed themselves: a name with no failure of its
/// own is still checked, so that a player behind an address shared with a guesser logs in with the right password,
/// and each name there has room for a first failure. Safe for several threads.
class LoginLimiter {
 public:
  using Clock = TryBook::Clock;
  using Allowance = TryBook::Allowance;

  static constexpr Allowance kPerName{.tries = 10, .per_try = std::chrono::minutes(1)};
  static constexpr Allowance kPerAddress{.tries = 40, .per_try = std::chrono::seconds(6)};

  /// Whole seconds to wait before trying again, or 0 when the password may be checked. Asked as the check starts, so
  /// that checks which ran before have been counted.
  int64_t Admit(const std::string& login_name, const std::string& address, Clock::time_point now = Clock::now());
  /// A wrong name or password: spends a try of the name and of the address.
  void Failed(const std::string& login_name, const std::string& address, Clock::time_point now = Clock::now());

 private:
  std::mutex m_mutex;
  TryBook m_names{kPerName};
  TryBook m_addresses{kPerAddress};
};

}  // namespace lh
