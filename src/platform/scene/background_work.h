#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/callback.h"

namespace lh {

/// Work too long for a frame, such as reading a long answer, done on a thread beside the game's while frames go on.
/// The work touches nothing of the game: it is handed what it needs, and gives back a value. The value reaches the main
/// thread in a later frame, as every completion of the platform does, never inside the call that started the work, and
/// results are handed over in the order their work was started.
///
/// When a result is handed over depends on how frames are paced. On a fixed step, as the driver and the tests run, each
/// is handed over in the frame after its work started, which waits for it if need be: such frames stand for no real
/// time, and the same input gives the same game on any machine. On the real clock (`SetPacedByRealTime`), as the game
/// runs for a player, each is handed over in the first frame that finds it done, and no frame waits for it.
class BackgroundWork {
 public:
  /// `work` runs on the worker; `on_done` on the main thread, with its value. An exception of `work` is logged there
  /// in place of `on_done`.
  template <class T>
  static void Start(std::function<T()> work, Callback<void(T)> on_done);

  /// False, the default, for a fixed step.
  static void SetPacedByRealTime(bool paced);
  /// Some work has not been handed over yet.
  static bool IsUnderWay();

  // For the engine.
  static void Update();
  /// Drops what is under way, without handing it over, and ends the worker's thread.
  static void Clear();

 private:
  /// The work, and what hands its value over; both are called once.
  struct Job {
    std::function<void()> work;
    std::function<void()> hand_over;
  };

  static void Queue(Job job);
};

template <class T>
void BackgroundWork::Start(std::function<T()> work, Callback<void(T)> on_done) {
  auto value = std::make_shared<std::optional<T>>();
  Queue({.work = [work = std::move(work), value] { value->emplace(work()); },
         .hand_over = [on_done = std::move(on_done), value] { on_done(std::move(**value)); }});
}

}  // namespace lh
