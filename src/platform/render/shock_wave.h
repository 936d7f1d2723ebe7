#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace lh {

/// A ring that bends the picture like a ripple on water. It sits on a camera's node and works on all that is on screen
/// once that camera has drawn; later cameras are not bent. A clip sends the ring outwards by raising its radius.
/// Without strength, which is how it starts, it costs nothing.
///
/// Lengths are fractions of the screen's width, in both directions, so that the ring is round; the middle of the
/// screen is (0.5, 0.5).
///
/// Attributes: `center`, `radius`, `thickness`, `strength`.
class ShockWave final : public Component {
 public:
  struct Ring {
    Vec2 center{0.5f};
    float radius = 0;
    /// How far the bending reaches to either side of the radius.
    float thickness = 0.08f;
    /// The furthest that it moves any part of the picture. 0.01 is a strong wave.
    float strength = 0;
  };

  void Configure(const Attributes& attributes) override;

  Ring ring;
};

}  // namespace lh
