/*
 * Asks the name's tries first, and the address's only for a name that has spent some. `Admit`
 * spends nothing itself: its caller reports a wrong password through `Failed`.
 */
#include "server/login_limiter.h"

namespace lh {

int64_t LoginLimiter::Admit(const std::string& login_name, const std::string& address, Clock::time_point now) {
  const std::lock_guard lock(m_mutex);
  if (const double name_wait = m_names.SecondsUntilATry(login_name, now); name_wait > 0) {
    return TryBook::WholeSeconds(name_wait);
  }
  // A name counts as failed until its last spent try is back.
  const bool has_failed_itself = !m_names.IsFull(login_name, now);
  return has_failed_itself ? TryBook::WholeSeconds(m_addresses.SecondsUntilATry(address, now)) : 0;
}

void LoginLimiter::Failed(const std::string& login_name, const std::string& address, Clock::time_point now) {
  const std::lock_guard lock(m_mutex);
  m_names.Spend(login_name, now);
  m_addresses.Spend(address, now);
}

}  // namespace lh
