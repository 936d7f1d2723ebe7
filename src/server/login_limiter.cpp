#include "server/login_limiter.h"

#include <algorithm>
#include <cmath>

namespace lh {
namespace {

/// Names and addresses remembered before the ones with all their tries back are forgotten.
constexpr size_t kKeysKept = 10000;

double Seconds(LoginLimiter::Clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

}  // namespace

int64_t LoginLimiter::Admit(const std::string& login_name, const std::string& address, Clock::time_point now) {
  const std::lock_guard lock(m_mutex);
  Prune(m_names, kPerName, now);
  Prune(m_addresses, kPerAddress, now);
  Tries& name = Refilled(m_names, login_name, kPerName, now);
  Tries& place = Refilled(m_addresses, address, kPerAddress, now);
  const double wait = std::max(SecondsUntilATry(name, kPerName), SecondsUntilATry(place, kPerAddress));
  if (wait > 0) {
    return std::max<int64_t>(1, static_cast<int64_t>(std::ceil(wait)));
  }
  name.left -= 1;
  place.left -= 1;
  return 0;
}

void LoginLimiter::Succeeded(const std::string& login_name, const std::string& address, Clock::time_point now) {
  const std::lock_guard lock(m_mutex);
  GiveBack(m_names, login_name, kPerName, now);
  GiveBack(m_addresses, address, kPerAddress, now);
}

void LoginLimiter::GiveBack(Book& book, const std::string& key, const Allowance& allowance, Clock::time_point now) {
  Tries& tries = Refilled(book, key, allowance, now);
  tries.left = std::min(static_cast<double>(allowance.tries), tries.left + 1);
}

LoginLimiter::Tries& LoginLimiter::Refilled(Book& book, const std::string& key, const Allowance& allowance,
                                            Clock::time_point now) {
  const auto [entry, is_new] =
      book.try_emplace(key, Tries{.left = static_cast<double>(allowance.tries), .counted_at = now});
  Tries& tries = entry->second;
  const double earned = Seconds(now - tries.counted_at) / Seconds(allowance.per_try);
  tries.left = std::min(static_cast<double>(allowance.tries), tries.left + std::max(0.0, earned));
  tries.counted_at = std::max(tries.counted_at, now);
  return tries;
}

double LoginLimiter::SecondsUntilATry(const Tries& tries, const Allowance& allowance) {
  return tries.left >= 1 ? 0 : (1 - tries.left) * Seconds(allowance.per_try);
}

void LoginLimiter::Prune(Book& book, const Allowance& allowance, Clock::time_point now) {
  if (book.size() < kKeysKept) {
    return;
  }
  std::erase_if(book, [&](const Book::value_type& entry) {
    const Tries& tries = entry.second;
    return tries.left + Seconds(now - tries.counted_at) / Seconds(allowance.per_try) >= allowance.tries;
  });
}

}  // namespace lh
