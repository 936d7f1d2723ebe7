#pragma once

#include <optional>
#include <string>

#include "platform/core/callback.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace lh {

class Node;

/// A picture that flies across the screen for the level: a named flight of the animation database, from one world
/// position to another.
struct LevelFlight {
  std::string agileName;
  /// The sprite that flies, or the object; with neither, the flight's own object.
  std::string image;
  Ref<Node> object;
  Vec3 from{};
  /// Without an end the flight follows its own path from `from`.
  std::optional<Vec3> to;
  float delay = 0;
  std::string sound;
  Action onStart;
  Action onComplete;

  /// Starts it, and answers how long it takes with its delay. While the database lacks the flight, its start and its
  /// end both come after the delay, at once.
  float Play() const;
};

}  // namespace lh
