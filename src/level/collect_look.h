#pragma once

#include <optional>
#include <string>

#include "platform/core/math.h"

namespace lh {

/// How a kind that shows its own collection draws the flight of a piece, where that is not its goal icon flying
/// from its cell on the common collect flight: the flight, the picture and the start of the one to the stage's goal,
/// and of the one to a curtain. What is left empty keeps the common look; a curtain's empty members follow the goal's.
struct CollectLook {
  std::string icon;
  std::optional<Vec3> start;
  std::string curtainIcon;
  std::optional<Vec3> curtainStart;
  /// The named flights of the animation database.
  std::string agileName;
  std::string curtainAgileName;
  std::optional<std::string> sound;
  /// The picture's size on the collect flight's object, for one that is not square.
  std::optional<Vec2> iconSize;
  /// The picture flies by itself, without the collect flight's object.
  bool bare = false;
  /// The template of the object that carries the picture in place of the common one; it has the same "Ani/GameElem".
  std::string carrier;
};

}  // namespace lh
