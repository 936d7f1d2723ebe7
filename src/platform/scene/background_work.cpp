#include "platform/scene/background_work.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/scene/time.h"

namespace lh {
namespace {

/// What the worker holds of a piece of work: nothing of the game's, so that nothing of it ends on the worker's thread.
struct Task {
  std::function<void()> work;
  std::exception_ptr failure;
  bool done = false;
};

/// One thread that does the work in the order it was given, so that it ends in that order too.
class Worker {
 public:
  void Add(std::shared_ptr<Task> task) {
    const std::scoped_lock lock(m_mutex);
    if (!m_thread.joinable()) {
      m_thread = std::jthread([this](const std::stop_token& stop) { Run(stop); });
    }
    m_waiting.push_back(std::move(task));
    m_changed.notify_all();
  }

  bool IsDone(const Task& task) {
    const std::scoped_lock lock(m_mutex);
    return task.done;
  }

  void WaitFor(const Task& task) {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return task.done; });
  }

  /// Drops the work waiting and ends the thread once the work under way is done; the next work starts another. A
  /// thread left to the process's exit would meet the leak checker's stop of every thread.
  void Stop() {
    {
      const std::scoped_lock lock(m_mutex);
      m_waiting.clear();
    }
    if (m_thread.joinable()) {
      m_thread.request_stop();
      m_thread.join();
    }
    m_thread = {};
  }

 private:
  void Run(const std::stop_token& stop) {
    std::unique_lock lock(m_mutex);
    while (m_changed.wait(lock, stop, [&] { return !m_waiting.empty(); })) {
      const std::shared_ptr<Task> task = std::move(m_waiting.front());
      m_waiting.pop_front();
      lock.unlock();
      try {
        task->work();
      } catch (...) {
        task->failure = std::current_exception();
      }
      task->work = nullptr;
      lock.lock();
      task->done = true;
      m_changed.notify_all();
    }
  }

  std::mutex m_mutex;
  std::condition_variable_any m_changed;
  std::deque<std::shared_ptr<Task>> m_waiting;
  // Last, so that it stops before what it uses is gone.
  std::jthread m_thread;
};

/// A piece of work as the main thread holds it.
struct UnderWay {
  std::shared_ptr<Task> task;
  std::function<void()> hand_over;
  int64_t started_in_frame;
};

struct Works {
  Worker worker;
  std::vector<UnderWay> under_way;
  bool paced_by_real_time = false;
};

Works& TheWorks() {
  static Works works;
  return works;
}

/// Waits for the work when frames run on a fixed step; says whether it can be handed over now.
bool IsDue(const UnderWay& each) {
  Works& works = TheWorks();
  if (each.started_in_frame == Time::FrameCount()) {
    return false;
  }
  if (!works.paced_by_real_time) {
    works.worker.WaitFor(*each.task);
    return true;
  }
  return works.worker.IsDone(*each.task);
}

void HandOver(const UnderWay& each) {
  if (each.task->failure) {
    Guarded("background work", [&] { std::rethrow_exception(each.task->failure); });
    return;
  }
  Guarded("background work's completion", each.hand_over);
}

}  // namespace

void BackgroundWork::Queue(Job job) {
  auto task = std::make_shared<Task>(Task{.work = std::move(job.work)});
  TheWorks().under_way.push_back(
      {.task = task, .hand_over = std::move(job.hand_over), .started_in_frame = Time::FrameCount()});
  TheWorks().worker.Add(std::move(task));
}

void BackgroundWork::SetPacedByRealTime(bool paced) {
  TheWorks().paced_by_real_time = paced;
}

bool BackgroundWork::IsUnderWay() {
  return !TheWorks().under_way.empty();
}

void BackgroundWork::Update() {
  // Completions may start more, which wait for a later frame.
  std::vector<UnderWay>& under_way = TheWorks().under_way;
  size_t due = 0;
  while (due < under_way.size() && IsDue(under_way[due])) {
    ++due;
  }
  std::vector<UnderWay> handed(std::make_move_iterator(under_way.begin()),
                               std::make_move_iterator(under_way.begin() + static_cast<std::ptrdiff_t>(due)));
  under_way.erase(under_way.begin(), under_way.begin() + static_cast<std::ptrdiff_t>(due));
  for (const UnderWay& each : handed) {
    HandOver(each);
  }
}

void BackgroundWork::Clear() {
  TheWorks().worker.Stop();
  TheWorks().under_way.clear();
}

}  // namespace lh
