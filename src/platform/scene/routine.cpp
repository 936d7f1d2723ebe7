#include "platform/scene/routine.h"

#include <vector>

#include "platform/core/log.h"
#include "platform/scene/time.h"

namespace lh {
namespace {

/// Keeps a wait of a whole number of frames from taking one more through rounding.
constexpr double kClockSlack = 1e-6;

std::vector<std::shared_ptr<RunningRoutine>>& Started() {
  static auto& routines = *new std::vector<std::shared_ptr<RunningRoutine>>;
  return routines;
}

Wait UntilClockPasses(double (*clock)(), float seconds) {
  return Wait::Until([clock, end = clock() + seconds - kClockSlack] { return clock() >= end; });
}

}  // namespace

Wait Wait::NextFrame() {
  return Wait(nullptr);
}

Wait Wait::Seconds(float game_seconds) {
  return UntilClockPasses(&Time::PreciseNow, game_seconds);
}

Wait Wait::RealSeconds(float seconds) {
  return UntilClockPasses(&Time::PreciseReal, seconds);
}

Wait Wait::Until(Callback<bool()> condition) {
  return Wait(std::move(condition));
}

Routine& Routine::operator=(Routine&& other) noexcept {
  std::swap(m_frame, other.m_frame);
  return *this;
}

Routine::~Routine() {
  if (m_frame) {
    m_frame.destroy();
  }
}

void Routine::await_resume() const {
  if (m_frame && m_frame.promise().error) {
    std::rethrow_exception(m_frame.promise().error);
  }
}

void RunningRoutine::Stop() {
  m_stopped = true;
  Retire();
}

void RunningRoutine::Step() {
  m_last_frame = Time::FrameCount();
  bool goes_on = false;
  Guarded("Routine", [&] {
    goes_on = !IsDone() && m_routine.m_frame && !Advance(m_routine.m_frame);
    m_routine.await_resume();
  });
  if (!goes_on) {
    Stop();
  }
}

// Runs a routine, and the ones it awaits, up to the next wait. True when it has reached its end.
bool RunningRoutine::Advance(std::coroutine_handle<Routine::promise_type> frame) {
  Routine::promise_type& promise = frame.promise();
  while (!frame.done()) {
    const bool may_go_on = promise.inner ? Advance(promise.inner) : !promise.is_over || promise.is_over();
    if (!may_go_on || IsDone()) {
      return false;
    }
    promise.inner = {};
    promise.is_over = nullptr;
    frame.resume();
    if (!promise.inner) {
      return frame.done();
    }
  }
  return true;
}

Ref<RunningRoutine> Routines::Start(Bond owner, Routine routine) {
  const auto running = std::make_shared<RunningRoutine>(owner, std::move(routine));
  Started().push_back(running);
  running->Step();
  return running;
}

void Routines::StopAll(const Tracked* owner) {
  for (const auto& routine : Started()) {
    if (routine->m_owner.IsTo(owner)) {
      routine->Stop();
    }
  }
}

// The snapshot also keeps ended routines alive until the list is whole again: their locals may start new ones.
void Routines::Update() {
  const auto snapshot = Started();
  for (const auto& routine : snapshot) {
    if (routine->m_last_frame != Time::FrameCount()) {
      routine->Step();
    }
  }
  std::erase_if(Started(), [](const auto& routine) { return routine->IsDone(); });
}

void Routines::Clear() {
  std::exchange(Started(), {}).clear();
}

}  // namespace lh
