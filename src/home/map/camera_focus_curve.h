#pragma once

#include "platform/anim/curve.h"
#include "platform/scene/component.h"

namespace lh {

/// How the map camera moves onto a piece of furniture and back to the whole room: the time of each way and the curve
/// it eases by. The overlay's layout carries it.
///
/// Attributes: `focusDuration`, `focusCurve`, `backDuration`, `backCurve` (an easing name or keys, as in clips).
class CameraFocusCurve final : public Component {
 public:
  void Configure(const Attributes& attributes) override;

  float focusDuration = 0.4f;
  Curve focusCurve = Curve::FromEase(Ease::OutQuad);
  float backDuration = 0.3f;
  Curve backCurve = Curve::FromEase(Ease::OutQuad);
};

}  // namespace lh
