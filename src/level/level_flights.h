#pragma once

#include <optional>
#include <string>

#include "platform/core/callback.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "resources/game_object_pool.h"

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
  /// Multiplies every duration of the flight.
  float timeScale = 1;
  /// The sorting depth of the flying copy; 0 keeps the flight's own.
  int depth = 0;
  Action onStart;
  Action onComplete;

  /// Starts it, and answers how long it takes with its delay. While the database lacks the flight, its start and its
  /// end both come after the delay, at once.
  float Play() const;
};

/// An object of the current state's pool, made from its template; empty while the game has no state or no such
/// content, as on a board under test.
Ref<Node> TakeFromPool(const char* name, GameObjectPool::CacheLevel cache = GameObjectPool::CacheLevel::NoRelease);

/// The pooled icon that carries a collected piece, showing that sprite and hidden until its flight starts. A kind may
/// name a carrier of its own; without one, or while the content lacks it, the common one carries the piece.
Ref<Node> TakeCollectIcon(const std::string& sprite, bool shadow = true, const std::string& carrier = {});

}  // namespace lh
