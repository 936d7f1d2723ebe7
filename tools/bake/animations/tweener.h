#pragma once

#include "bake/animations/families.h"
#include "bake/line.h"
#include "bake/output.h"
#include "platform/core/json.h"

namespace lh::bake {

/// One tween of a step, as its table stores it.
struct Tweener {
  Channel channel = Channel::Position;
  JsonObject record;
  bool loops = false;
  /// Its end comes from the code that plays it.
  bool needsTarget = false;
};

/// Reads a line's family and parameters, and notes the sound and effect it uses. A tween that would do nothing is an
/// error: the game skips such a step, and whoever waits for the animation may wait for ever.
Tweener ReadTweener(const Line& line, const std::string& stepName, Output& output);

}  // namespace lh::bake
