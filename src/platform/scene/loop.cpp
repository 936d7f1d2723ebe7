/*
 * Holds the state of the main loop for the whole run: posted actions, the pause, focus and quit
 * flags, and their events. Setters raise an event only on a real change, apart from the one
 * announcement at the start, and `Quit` just sets a flag for others to ask about.
 */
#include "platform/scene/loop.h"

namespace lh {
namespace {

constexpr int kDefaultFrameRate = 60;

struct LoopState {
  std::vector<Action> posted;
  Event<bool> on_pause;
  Event<bool> on_focus;
  Event<> on_quit;
  bool begun = false;
  bool paused = false;
  bool focused = true;
  bool quitting = false;
  int frame_rate = kDefaultFrameRate;
};

// Never freed: posted actions may hold things that must not be destroyed while the process ends.
LoopState& Get() {
  static LoopState& state = *new LoopState;
  return state;
}

/// The game counts on one "not paused" ahead of every real change.
void AnnounceStart() {
  if (!std::exchange(Get().begun, true)) {
    Get().on_pause.RaiseGuarded(false);
  }
}

}  // namespace

void Loop::Post(Action action) {
  Get().posted.push_back(std::move(action));
}

Event<bool>& Loop::OnPause() {
  return Get().on_pause;
}

Event<bool>& Loop::OnFocus() {
  return Get().on_focus;
}

Event<>& Loop::OnQuit() {
  return Get().on_quit;
}

void Loop::SetPaused(bool paused) {
  // If the window system pauses before the first frame, listeners hear false and then true.
  AnnounceStart();
  if (std::exchange(Get().paused, paused) != paused) {
    Get().on_pause.RaiseGuarded(paused);
  }
}

void Loop::SetFocused(bool focused) {
  if (std::exchange(Get().focused, focused) != focused) {
    Get().on_focus.RaiseGuarded(focused);
  }
}

bool Loop::IsPaused() {
  return Get().paused;
}

bool Loop::IsFocused() {
  return Get().focused;
}

void Loop::Quit() {
  Get().quitting = true;
}

bool Loop::IsQuitting() {
  return Get().quitting;
}

int Loop::TargetFrameRate() {
  return Get().frame_rate;
}

void Loop::SetTargetFrameRate(int frames_per_second) {
  // Zero or a negative rate brings back the default.
  Get().frame_rate = frames_per_second > 0 ? frames_per_second : kDefaultFrameRate;
}

void Loop::BeginFrame() {
  // The list is emptied before anything runs, so an action that posts another adds it to the next
  // frame and does not disturb this loop.
  const std::vector<Action> due = std::exchange(Get().posted, {});
  AnnounceStart();
  for (const Action& action : due) {
    Guarded("Posted action", action);
  }
}

}  // namespace lh
