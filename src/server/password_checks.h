#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace lh {

/// The few threads on which passwords are hashed and checked, in the order the work came. Each check holds 64 MiB for
/// about a tenth of a second, so only so many run at once; what waits for them waits in a queue and holds no thread,
/// so that a flood of logins leaves every other request its worker.
class PasswordChecks {
 public:
  explicit PasswordChecks(int at_once);
  /// Work still queued is dropped: whoever waits for it is gone too.
  ~PasswordChecks();
  PasswordChecks(const PasswordChecks&) = delete;
  PasswordChecks& operator=(const PasswordChecks&) = delete;

  /// Runs the work on one of the threads, later. It must not throw.
  void Post(std::function<void()> work);
  /// Runs the work on one of the threads and waits for it; what it throws is thrown here.
  void RunAndWait(const std::function<void()>& work);

 private:
  void Work();

  std::mutex m_mutex;
  std::condition_variable m_posted;
  std::deque<std::function<void()>> m_queue;
  bool m_is_stopping = false;
  std::vector<std::thread> m_threads;
};

}  // namespace lh
