#pragma once

#include "framework/ui/screen_adaption.h"

namespace lh {

class Box;
class Camera;
class Canvas;
class SpriteRenderer;

/// Sizes a camera so that it sees the whole design area, and more at the sides or at the top and bottom.
class AdaptationCamera final : public AdaptationBase {
  void DoAwake() override;
  void OnScreenChange() override;

  Ref<Camera> m_camera;
};

/// Scales a canvas so that the whole design area fits the screen.
class AdaptationCanvas final : public AdaptationBase {
  void DoAwake() override;
  void OnScreenChange() override;

  Ref<Canvas> m_canvas;
};

/// Moves both sides of a full-width box clear of the display's cut-out, once.
class AdaptationFringe final : public AdaptationBase {
 public:
  void Configure(const Attributes& attributes) override;

  /// The pixels that the box's content keeps from the edge anyway.
  float offset = 0;

 private:
  void DoAwake() override;
  void OnScreenChange() override;

  Ref<Box> m_box;
};

/// Enlarges its node on screens that are wider than `maxAspect` or narrower than `minAspect`, so that it still fills
/// them.
class AdaptationScale final : public AdaptationBase {
 public:
  void Configure(const Attributes& attributes) override;
  /// The scale between the two bounds. Fits the node at once.
  void SetDefaultScale(Vec3 scale);

  float maxAspect = 16.0f / 9;
  float minAspect = 16.0f / 9;

 private:
  void DoAwake() override;
  void OnScreenChange() override;

  Vec3 m_defaultScale{1};
};

/// Scales a background sprite to cover all that an `AdaptationCamera` sees.
class AdaptationSpriteBG final : public AdaptationBase {
 public:
  /// For after its picture has changed.
  void RefreshAdaptation() { OnScreenChange(); }

 private:
  void DoAwake() override;
  void OnScreenChange() override;

  Ref<SpriteRenderer> m_spriteRenderer;
};

}  // namespace lh
