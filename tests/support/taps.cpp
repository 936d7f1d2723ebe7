/*
 * Plays a finger through `Input`, running one engine frame after each press, move and release; a
 * tap is a flick of no moves.
 */
#include "support/taps.h"

#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/ui/pointers.h"

namespace lh {

void TapAt(Vec2 screen_point) {
  Flick(screen_point, screen_point, 0);
}

testing::AssertionResult Tap(const Ref<Node>& node) {
  if (!node) {
    return testing::AssertionFailure() << "there is no such node";
  }
  const TapPoint point = Pointers::FindTapPoint(node);
  if (!point.position) {
    return testing::AssertionFailure() << node->Path() << " is " << point.obstacle;
  }
  TapAt(*point.position);
  return testing::AssertionSuccess();
}

void DragAndHold(Vec2 from, Vec2 to, int frames) {
  Input::Press(from);
  Engine::RunFrame();
  // Counting from 1 ends the moves exactly on `to`: 4 frames give 1/4, 1/2, 3/4 and 1. A tap's 0
  // frames skip the loop and its division.
  for (int frame = 1; frame <= frames; ++frame) {
    Input::Move(Lerp(from, to, static_cast<float>(frame) / static_cast<float>(frames)));
    Engine::RunFrame();
  }
}

void Flick(Vec2 from, Vec2 to, int frames) {
  DragAndHold(from, to, frames);
  // Comes right after the last move's frame, with no frame at rest between.
  Input::Release(to);
  Engine::RunFrame();
}

}  // namespace lh
