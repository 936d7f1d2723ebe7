/*
 * Runs posted work on a fixed set of threads, which sleep on `m_posted` until work or the stop
 * flag is there. `RunAndWait` is `Post` with a promise that brings the result back.
 */
#include "server/password_checks.h"

#include <exception>
#include <future>

namespace lh {

PasswordChecks::PasswordChecks(int at_once) {
  for (int i = 0; i < at_once; ++i) {
    m_threads.emplace_back([this] { Run(); });
  }
}

PasswordChecks::~PasswordChecks() {
  {
    const std::lock_guard lock(m_mutex);
    m_is_stopping = true;
    m_queued.Clear();
  }
  m_posted.notify_all();
  for (std::thread& thread : m_threads) {
    thread.join();
  }
}

void PasswordChecks::Post(const std::string& address, std::function<void()> work) {
  {
    const std::lock_guard lock(m_mutex);
    m_queued.Push(address, std::move(work));
  }
  m_posted.notify_one();
}

void PasswordChecks::RunAndWait(const std::string& address, const std::function<void()>& work) {
  std::promise<void> done;
  std::future<void> finished = done.get_future();
  Post(address, [&] {
    // Nothing in `Run` catches, and an exception that leaves a thread's function ends the process,
    // so it travels through the promise instead.
    try {
      work();
      done.set_value();
    } catch (...) {
      done.set_exception(std::current_exception());
    }
  });
  finished.get();
}

void PasswordChecks::Run() {
  while (true) {
    Work work;
    {
      std::unique_lock lock(m_mutex);
      m_posted.wait(lock, [this] { return m_is_stopping || !m_queued.IsEmpty(); });
      if (m_is_stopping) {
        return;
      }
      work = m_queued.Take();
    }
    // Runs with the lock released, so that others can post and take work meanwhile.
    work();
  }
}

}  // namespace lh
