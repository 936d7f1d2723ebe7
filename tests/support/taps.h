#pragma once

#include <gtest/gtest.h>

#include "platform/core/math.h"
#include "platform/scene/node.h"

namespace lh {

/// Presses and releases through real input and hit-testing, running a frame for each.
void TapAt(Vec2 screen_point);

/// Taps the node as a player would. Fails, saying why, if no tap can reach it: `ASSERT_TRUE(Tap(button))`.
[[nodiscard]] testing::AssertionResult Tap(const Ref<Node>& node);

/// Presses, and moves the finger evenly over some frames. It stays down until `Input::Release`.
void DragAndHold(Vec2 from, Vec2 to, int frames = 10);

/// The same, and lets go while still moving.
void Flick(Vec2 from, Vec2 to, int frames = 10);

}  // namespace lh
