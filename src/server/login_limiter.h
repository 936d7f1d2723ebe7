#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>

namespace lh {

/// Keeps password guessing slow: failed logins are counted per login name and per address, and once either has
/// failed too often a login is refused, with the time to wait, before its password is checked. Each name and address
/// holds a few tries that come back at a steady rate. The game logs in with the right password, which costs no try,
/// so its own logins never meet the limit; many players behind one address have room for a first failure each.
/// Safe for several threads.
class LoginLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  struct Allowance {
    /// Failures that may come at once.
    int tries;
    /// How soon a spent try comes back.
    Clock::duration per_try;
  };
  static constexpr Allowance kPerName{.tries = 10, .per_try = std::chrono::minutes(1)};
  static constexpr Allowance kPerAddress{.tries = 40, .per_try = std::chrono::seconds(6)};

  /// Whole seconds to wait before trying again, or 0 when the login may go ahead. One that goes ahead spends a try of
  /// each until `Succeeded` gives them back, so that guesses sent at once cannot all pass before the first fails.
  int64_t Admit(const std::string& login_name, const std::string& address, Clock::time_point now = Clock::now());
  void Succeeded(const std::string& login_name, const std::string& address, Clock::time_point now = Clock::now());

 private:
  struct Tries {
    double left = 0;
    Clock::time_point counted_at;
  };
  using Book = std::map<std::string, Tries, std::less<>>;

  static Tries& Refilled(Book& book, const std::string& key, const Allowance& allowance, Clock::time_point now);
  static void GiveBack(Book& book, const std::string& key, const Allowance& allowance, Clock::time_point now);
  static double SecondsUntilATry(const Tries& tries, const Allowance& allowance);
  /// Forgets the keys whose tries are all back, once there are many.
  static void Prune(Book& book, const Allowance& allowance, Clock::time_point now);

  std::mutex m_mutex;
  Book m_names;
  Book m_addresses;
};

}  // namespace lh
