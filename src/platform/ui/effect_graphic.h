#pragma once

#include "platform/ui/graphic.h"

namespace lh {

/// Makes the particle emitters on and below its node a part of the canvas. They are then drawn in the order of the
/// tree, are clipped and fade with their window, and need no sorting order. It takes no touches.
class EffectGraphic final : public Graphic {
 public:
  EffectGraphic() { SetHitTarget(false); }

  void Draw(Painter& painter, Color tint) const override;

 private:
  void OnWake() override;
};

}  // namespace lh
