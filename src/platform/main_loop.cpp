#include "platform/main_loop.h"

#include <chrono>
#include <thread>

#include "platform/engine.h"
#include "platform/input/window_events.h"
#include "platform/render/renderer.h"
#include "platform/scene/background_work.h"
#include "platform/scene/loop.h"

namespace lh {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

Clock::duration FramePeriod() {
  return std::chrono::duration_cast<Clock::duration>(Seconds(1.0 / Loop::TargetFrameRate()));
}

}  // namespace

void RunMainLoop() {
  // A player's frames keep to the clock: none waits for work beside it.
  BackgroundWork::SetPacedByRealTime(true);
  Clock::time_point next_due = Clock::now();
  Clock::time_point last_start = next_due - FramePeriod();
  while (!Loop::IsQuitting()) {
    const Clock::time_point start = Clock::now();
    PumpWindowEvents();
    Engine::RunFrame(Seconds(start - last_start).count());
    Renderer::DrawFrame();
    last_start = start;

    // A late frame is not made up for with a burst of early ones.
    next_due = std::max(next_due + FramePeriod(), Clock::now());
    std::this_thread::sleep_until(next_due);
  }
}

}  // namespace lh
