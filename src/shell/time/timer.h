#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/callback.h"

namespace lh {

enum class TimerEnum { ERunning, EStop };

/// The game's clocks and its delayed calls. The clocks count the frames that have run since the settings were loaded,
/// so they stand still while the game is paused. An instance is a stopwatch on the game clock.
class Timer {
 public:
  /// Moves the clocks on by this frame's time; the frame hook calls it just before `Update`.
  static void Advance(float seconds);
  /// Runs the calls that are due, in the order they were added. One that throws is logged and dropped.
  static void Update();

  /// With a time of 0 the action runs inside this call.
  static void AddDelayFunc(float time, Action action);
  /// Asks the condition in every frame, and runs the action once it holds.
  static void AddDelayFunc(Callback<bool()> condition, Action action);
  /// Calls it in every frame until it answers true.
  static void AddIntervalFunc(Callback<bool()> condition) { AddDelayFunc(std::move(condition), nullptr); }
  /// Drops everybody's pending calls.
  static void ClearDelayTask();

  static float GetGameTimeSinceStartUp() { return s_currentGameTime; }
  /// Never 0, not even before the first frame.
  static float GetSysTimeSinceStartUp();
  static int64_t millisecondNow();

  /// For timing by hand: `LogTick` logs the real milliseconds since the last call on that mark (0 to 99).
  static void StartTicker(int i);
  static void LogTick(int i, std::string_view str);

  static inline float s_currentTime = 0;
  static inline float s_currentGameTime = 0;
  static inline float s_deltaTime = 0;
  static inline float s_deltaGameTime = 0;

  // The stopwatch, in milliseconds.

  void Play() { m_startTime = millisecondNow(); }
  void Stop() { m_startTime = kStopped; }
  int64_t GetTime() const { return millisecondNow() - m_startTime; }
  TimerEnum GetState() const { return m_startTime == kStopped ? TimerEnum::EStop : TimerEnum::ERunning; }
  /// Makes it read that much more.
  void Adjust(int64_t val) { m_startTime -= val; }

 private:
  static constexpr int64_t kStopped = -1;

  int64_t m_startTime = kStopped;
};

}  // namespace lh
