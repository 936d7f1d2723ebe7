#pragma once

#include "platform/core/event.h"

namespace lh {

/// The main loop as the game sees it: work for the next frame, focus, pause and quit, and the frame rate.
class Loop {
 public:
  /// Runs the action early in the next frame, after those posted before it.
  static void Post(Action action);

  /// The first frame reports "not paused" once, after the scene's components have woken; later only changes come.
  static Event<bool>& OnPause();
  static Event<bool>& OnFocus();
  /// Raised once, in the last frame, while the scene still stands and saved data can still be written.
  static Event<>& OnQuit();

  /// What the window system reports.
  static void SetPaused(bool paused);
  static void SetFocused(bool focused);
  static bool IsPaused();
  static bool IsFocused();

  /// Asks for the program to end after this frame.
  static void Quit();
  static bool IsQuitting();

  /// Frames per second that the game is paced to; 60 unless set.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int frames_per_second);

  /// Runs what was posted before this call; for the engine.
  static void BeginFrame();
};

}  // namespace lh
