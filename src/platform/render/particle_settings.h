#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/painter.h"

namespace lh {

class Attributes;

/// Where particles are born, about the node's origin: a circle fits inside the shape's size, and a rectangle fills it.
enum class ParticleShape { Circle, Rectangle };

/// What an emitter sends out. Each member is read from the attribute of its name. Lengths are in the node's units,
/// times in seconds, and angles in degrees anticlockwise from the right.
struct ParticleSettings {
  /// Each particle draws its own value from "least most". One number stands for both.
  using Range = Vec2;

  /// Throws `AttributeError` for a value that is malformed or makes no sense.
  void Read(const Attributes& attributes);

  // When
  bool autoplay = true;  ///< Plays whenever it starts running.
  float delay = 0;
  float duration = 1;
  bool loop = false;
  int count = 0;   ///< Born at once, at the start of each round.
  float rate = 0;  ///< Born each second.
  Range life{1};

  // Where
  ParticleShape shape = ParticleShape::Circle;
  Vec2 area{0};
  bool trailing = false;  ///< Particles stay where they were born when the node moves on.

  // How they move
  Range speed{0};
  Range direction{0, 360};
  bool outward = false;  ///< They leave the middle of the area, whatever the direction.
  float gravity = 0;
  float drag = 0;  ///< The speed falls to about a third in 1 / drag seconds.
  Range angle{0};
  Range spin{0};
  bool aligned = false;  ///< They point the way they fly.
  float flutter = 0;     ///< How often a second they turn over, like paper.

  // How they look
  std::string sprite;
  Blend blend = Blend::Normal;
  Range size{1};                     ///< The width; the height follows from the sprite.
  std::vector<Color> color{kWhite};  ///< Each particle takes one of these.
  /// Factors over a particle's life, evenly spaced from birth to death.
  std::vector<Color> tint{kWhite};
  std::vector<float> alpha{1};
  std::vector<float> grow{1};
};

}  // namespace lh
