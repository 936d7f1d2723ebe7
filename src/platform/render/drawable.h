#pragma once

#include "platform/render/painter.h"
#include "platform/scene/component.h"

namespace lh {

class Camera;

/// Whether a drawable heeds the `SpriteMask`s that reach it.
enum class MaskInteraction { None, VisibleInside, VisibleOutside };

/// Something that cameras draw while it runs: a sprite, a canvas, a text in the world, a cloud of particles. A camera
/// draws its drawables by rising sorting order; among equals the one with the larger world z first, then in the order
/// of the scene tree. A `SortingGroup` above them sorts them among themselves and takes their place as one.
///
/// Attributes: `order`, `mask` (none, inside, outside). A subclass's `Configure` calls this one.
class Drawable : public Component {
 public:
  int SortingOrder() const { return m_sorting_order; }
  void SetSortingOrder(int order) { m_sorting_order = order; }

  MaskInteraction GetMaskInteraction() const { return m_mask_interaction; }
  void SetMaskInteraction(MaskInteraction interaction) { m_mask_interaction = interaction; }

  /// By default, whether the camera shows the node's layer.
  virtual bool IsSeenBy(const Camera& camera) const;

  /// Hands its shapes to the painter, which starts out in the node's space. This is called once for each camera that
  /// sees it, and not at all in a run without drawing: so it must change nothing that the game can notice.
  virtual void Draw(Painter& painter) = 0;

  void Configure(const Attributes& attributes) override;

 private:
  int m_sorting_order = 0;
  MaskInteraction m_mask_interaction = MaskInteraction::None;
};

}  // namespace lh
