/*
 * Moves the clocks by each frame's time and keeps one shared list of delayed calls. `AddDelayFunc`
 * appends to it; `Update` walks it, marks finished calls and erases them at the end, comparing due
 * times with the clock that `Advance` has moved. The tickers stand apart and read the steady
 * system clock.
 */
#include "shell/time/timer.h"

#include <array>
#include <chrono>

#include "platform/core/format.h"
#include "platform/core/log.h"

namespace lh {
namespace {

constexpr float kTimeBeforeFirstFrame = 0.2f;
constexpr float kMillisecondsPerSecond = 1000;

struct DelayAction {
  /// When a call without a condition is due.
  float startTime = 0;
  std::optional<Callback<bool()>> condition;
  Action action;
  bool done = false;
};

std::vector<std::shared_ptr<DelayAction>>& Pending() {
  // Never deleted, so the stored actions are not destroyed while the program shuts down.
  static auto& calls = *new std::vector<std::shared_ptr<DelayAction>>;
  return calls;
}

std::array<int64_t, 100> ticker{};

int64_t SystemMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

/// True when the call is over, also because its condition has gone with its owner.
bool RunIfDue(const DelayAction& call) {
  if (call.condition && !*call.condition) {
    return true;
  }
  // Strictly less, so a call due at 1.5 waits until the clock has gone past 1.5.
  const bool due = call.condition ? (*call.condition)() : call.startTime < Timer::s_currentTime;
  if (due) {
    call.action();
  }
  return due;
}

}  // namespace

void Timer::Advance(float seconds) {
  s_currentGameTime += seconds;
  s_deltaGameTime = seconds;
  s_currentTime += seconds;
  s_deltaTime = seconds;
}

// By index, since calls that are added on the way belong to this pass.
void Timer::Update() {
  for (size_t index = 0; index < Pending().size(); ++index) {
    // This copy keeps the call alive while it runs, since its action may add calls, which can move
    // the vector's storage, or clear the list.
    const std::shared_ptr<DelayAction> call = Pending()[index];
    if (!Guarded("Timer", [&call] { call->done = RunIfDue(*call); })) {
      call->done = true;
    }
  }
  std::erase_if(Pending(), [](const auto& call) { return call->done; });
}

void Timer::AddDelayFunc(float time, Action action) {
  // Only exactly 0 runs here; a negative time is queued and is due at the next `Update`.
  if (time == 0) {
    action();
  } else {
    Pending().push_back(std::make_shared<DelayAction>(s_currentTime + time, std::nullopt, std::move(action)));
  }
}

void Timer::AddDelayFunc(Callback<bool()> condition, Action action) {
  Pending().push_back(std::make_shared<DelayAction>(0, std::move(condition), std::move(action)));
}

void Timer::ClearDelayTask() {
  Pending().clear();
}

float Timer::GetSysTimeSinceStartUp() {
  return s_currentTime == 0 ? kTimeBeforeFirstFrame : s_currentTime;
}

int64_t Timer::millisecondNow() {
  return static_cast<int64_t>(s_currentGameTime * kMillisecondsPerSecond);
}

void Timer::StartTicker(int i) {
  // `at` throws for a mark outside 0 to 99.
  ticker.at(i) = SystemMilliseconds();
}

void Timer::LogTick(int i, std::string_view str) {
  Log::Info(Format("LogTick: {0} takes {1}", str, SystemMilliseconds() - ticker.at(i)));
  StartTicker(i);
}

}  // namespace lh
