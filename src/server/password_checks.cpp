#include "server/password_checks.h"

#include <exception>
#include <future>

namespace lh {

PasswordChecks::PasswordChecks(int at_once) {
  for (int i = 0; i < at_once; ++i) {
    m_threads.emplace_back([this] { Work(); });
  }
}

PasswordChecks::~PasswordChecks() {
  {
    const std::lock_guard lock(m_mutex);
    m_is_stopping = true;
    m_queue.clear();
  }
  m_posted.notify_all();
  for (std::thread& thread : m_threads) {
    thread.join();
  }
}

void PasswordChecks::Post(std::function<void()> work) {
  {
    const std::lock_guard lock(m_mutex);
    m_queue.push_back(std::move(work));
  }
  m_posted.notify_one();
}

void PasswordChecks::RunAndWait(const std::function<void()>& work) {
  std::promise<void> done;
  std::future<void> finished = done.get_future();
  Post([&] {
    try {
      work();
      done.set_value();
    } catch (...) {
      done.set_exception(std::current_exception());
    }
  });
  finished.get();
}

void PasswordChecks::Work() {
  while (true) {
    std::function<void()> work;
    {
      std::unique_lock lock(m_mutex);
      m_posted.wait(lock, [this] { return m_is_stopping || !m_queue.empty(); });
      if (m_is_stopping) {
        return;
      }
      work = std::move(m_queue.front());
      m_queue.pop_front();
    }
    work();
  }
}

}  // namespace lh
