#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace lh {

/// Redraws what its camera sees as a pencil sketch on paper: outlines where the picture changes, hatching where it is
/// dark, a grain in the paper, and corners that fade to a back colour. It sits on a camera's node and works on all
/// that is on screen once that camera has drawn, like `ShockWave`; later cameras are drawn over it unchanged.
/// Disabled, it costs nothing.
///
/// Attributes: `pencilSize`, `pencilCorrection`, `intensity`, `animationSpeed`, `cornerLoss`, `fadeToBack`, `blend`,
/// `paper`, `back`, `ink`.
class PaperFilter final : public Component {
 public:
  struct Settings {
    /// The width of a stroke, as a share of the picture's width. Never under a pixel.
    float pencilSize = 0.00066f;
    /// Widens strokes by this share where the picture is bright, so that light areas still show their shapes.
    float pencilCorrection = 0;
    /// How dark the strokes and the hatching are, from 0 to 1.
    float intensity = 0.7f;
    /// How fast the strokes tremble, in changes a second; 0 holds them still.
    float animationSpeed = 0;
    /// How much of the drawing the corners lose, from 0 to 1.
    float cornerLoss = 0.5f;
    /// How far the paper turns into the back colour towards the corners, from 0 to 1.
    float fadeToBack = 0.8f;
    /// 1 shows only the drawing, 0 only the picture beneath.
    float blend = 1;
    Color paper{0.98f, 0.94f, 0.85f, 1};
    Color back{0.83f, 0.74f, 0.6f, 1};
    Color ink{0.24f, 0.18f, 0.15f, 1};
    /// Which tremble is shown; it moves on by itself at the animation speed.
    float phase = 0;
  };

  void Configure(const Attributes& attributes) override;

  Settings settings;

 private:
  void Update() override;
};

}  // namespace lh
