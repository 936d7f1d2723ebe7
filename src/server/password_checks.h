#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/address_turns.h"

namespace lh {

/// The few threads on which passwords are hashed and checked. Each check holds 64 MiB for about a tenth of a second,
/// so only so many run at once; what waits for them waits in a queue and holds no thread, so that a flood of logins
/// leaves every other request its worker. Each address that the work came from has a queue of its own, and the
/// addresses take turns, a check at a time: however many logins one address sends, another's waits for at most one
/// of them on each thread.
class PasswordChecks {
 public:
  explicit PasswordChecks(int at_once);
  /// Work still queued is dropped: whoever waits for it is gone too.
  ~PasswordChecks();
  PasswordChecks(const PasswordChecks&) = delete;
  PasswordChecks& operator=(const PasswordChecks&) = delete;

  /// Runs the work on one of the threads, later, in its address's turn. It must not throw.
  void Post(const std::string& address, std::function<void()> work);
  /// Runs the work on one of the threads and waits for it; what it throws is thrown here.
  void RunAndWait(const std::string& address, const std::function<void()>& work);

 private:
  using Work = std::function<void()>;

  void Run();

  std::mutex m_mutex;
  std::condition_variable m_posted;
  AddressTurns<Work> m_queued;
  bool m_is_stopping = false;
  std::vector<std::thread> m_threads;
};

}  // namespace lh
