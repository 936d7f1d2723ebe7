#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

#include "platform/core/callback.h"

namespace lh {

/// Something to `co_await` in a routine. The routine goes on in the first later frame in which the wait is over.
class Wait {
 public:
  static Wait NextFrame();
  static Wait Seconds(float game_seconds);
  static Wait RealSeconds(float seconds);
  static Wait Until(Callback<bool()> condition);

  /// For a request, or anything else behind a pointer or handle that has `IsDone`.
  template <class Pointer>
  static Wait For(Pointer request) {
    return Until([request] { return !request || request->IsDone(); });
  }

  bool await_ready() const noexcept { return false; }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> routine) {
    routine.promise().is_over = m_is_over;
  }
  void await_resume() const noexcept {}

 private:
  explicit Wait(Callback<bool()> is_over) : m_is_over(std::move(is_over)) {}

  Callback<bool()> m_is_over;
};

/// A function that runs over several frames:
///
///     Routine Lamp::Blink() {
///       co_await Wait::Seconds(0.5f);
///       co_await Flash();  // another routine; its exceptions arrive here
///     }
///
/// It does nothing until it is awaited or given to `Routines::Start`. Take parameters by value, and make it a named
/// function: the captures of a lambda do not live as long as its routine.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    Callback<bool()> is_over;
    std::coroutine_handle<promise_type> inner;
    std::exception_ptr error;
  };

  Routine(Routine&& other) noexcept : m_frame(std::exchange(other.m_frame, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  bool await_ready() const noexcept { return !m_frame; }
  void await_suspend(std::coroutine_handle<promise_type> outer) { outer.promise().inner = m_frame; }
  void await_resume() const;

 private:
  friend class RunningRoutine;

  explicit Routine(std::coroutine_handle<promise_type> frame) : m_frame(frame) {}

  std::coroutine_handle<promise_type> m_frame;
};

/// A started routine. Handles to it empty when it ends; `co_await Wait::For(handle)` waits for that.
class RunningRoutine final : public Tracked {
 public:
  RunningRoutine(Bond owner, Routine routine) : m_owner(owner), m_routine(std::move(routine)) {}

  bool IsDone() const { return m_stopped || !m_owner.Holds(); }
  void Stop();

 private:
  friend class Routines;

  void Step();
  bool Advance(std::coroutine_handle<Routine::promise_type> frame);

  Bond m_owner;
  Routine m_routine;
  int64_t m_last_frame = 0;
  bool m_stopped = false;
};

/// Runs routines, once a frame after the components' updates. An exception ends its routine and is logged.
class Routines {
 public:
  /// Runs the routine up to its first wait. It never goes on once its owner is gone.
  static Ref<RunningRoutine> Start(Bond owner, Routine routine);
  static void StopAll(const Tracked* owner);

  // For the engine.
  static void Update();
  static void Clear();
};

}  // namespace lh
