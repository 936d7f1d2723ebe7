#pragma once

#include <vector>

#include "platform/render/drawable.h"

namespace lh {

class Camera;
class Graphic;

/// Draws the graphics on and below its node, parents first and then siblings in order, and takes its place among
/// sprites by its sorting order. It brings a `Box` along.
///
/// - With a camera it covers that camera's view, and is scaled so that layouts can count in a reference size.
/// - Without one it stands in the world like a sprite, and any camera that shows its layer draws it.
/// - Below another canvas it is a part of that one, unless it overrides the sorting: then it has an order of its own
///   and is free of the clips above it. Disabling a canvas hides all that is below it.
///
/// Attributes: `camera` (a node's name), `reference` (1920 1080), `match` (0 to 1; if absent the canvas expands),
/// `order` (which also makes a nested canvas override the sorting).
class Canvas final : public Drawable {
 public:
  /// The topmost graphic of the whole scene that takes a touch at this point of the screen. It heeds the order of
  /// cameras and canvases, clips, opacity groups and each graphic's own shape. The canvases keep the order in which the
  /// last frame left them, which is what the player saw, until the next frame runs or a canvas starts or stops.
  static Ref<Graphic> GraphicAt(Vec2 screen_point);
  /// The canvas that draws a node's graphics: the nearest one above that sorts by itself.
  static Ref<Canvas> Of(const Node& node);
  /// Makes the running canvases follow their cameras; for the engine.
  static void FitAll();

  /// The camera through which it is seen: that of the outermost canvas, or in the world the last that shows its layer.
  Ref<Camera> GetCamera() const;
  void SetCamera(Ref<Camera> camera);

  void SetReferenceSize(Vec2 size);
  /// With 0 the canvas is as wide as the reference size, with 1 as high; a value between blends the two scales.
  void MatchWidthOrHeight(float match);
  /// The default: the whole reference size always shows, and the canvas grows along the other axis.
  void Expand();
  /// Screen pixels for each unit of a canvas that covers the screen.
  float ScaleFactor() const;

  bool OverridesSorting() const { return m_overrides_sorting; }
  void SetOverridesSorting(bool overrides) { m_overrides_sorting = overrides; }

  /// The running graphics that this canvas draws, from back to front.
  std::vector<Ref<Graphic>> Graphics() const;

  bool IsSeenBy(const Camera& camera) const override;
  void Draw(Painter& painter) override;
  void Configure(const Attributes& attributes) override;

 private:
  void OnAttach() override;
  void OnWake() override;
  void OnEnable() override { Fit(); }

  Ref<Canvas> Outer() const;
  const Canvas& Outermost() const;
  bool SortsByItself() const { return m_overrides_sorting || !Outer(); }
  bool IsShown() const;
  void Fit();

  Ref<Camera> m_camera;
  Vec2 m_reference_size{1920, 1080};
  std::optional<float> m_match;
  bool m_overrides_sorting = false;
};

}  // namespace lh
