#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace lh {

class Box;
class Painter;

/// Something that a canvas draws in its node's box, and that may take touches. It brings a `Box` along.
///
/// Attributes: `color`, `greyed`, `hit`. A subclass's `Configure` calls this one.
class Graphic : public Component {
 public:
  Ref<Box> GetBox() const;

  /// The colour that belongs to the game and its tweens.
  Color GetColor() const { return m_color; }
  void SetColor(Color color) { m_color = color; }
  void SetAlpha(float alpha) { m_color.a = alpha; }

  /// A second colour, multiplied in, that belongs to controls: a pressed button darkens without touching `GetColor`.
  Color Tint() const { return m_tint; }
  void SetTint(Color tint) { m_tint = tint; }

  /// A third, that belongs to animations. Channels above 1 make the graphic shine.
  Color Glow() const { return m_glow; }
  void SetGlow(Color glow) { m_glow = glow; }

  /// Drawn without its hues, as on a disabled button.
  bool IsGreyed() const { return m_greyed; }
  void SetGreyed(bool greyed) { m_greyed = greyed; }

  /// Whether it takes touches, however transparent it is. Images do by default, and texts do not.
  bool IsHitTarget() const { return m_hit_target; }
  void SetHitTarget(bool hit_target) { m_hit_target = hit_target; }

  /// Whether a point of its box, in the node's space, belongs to it. Override this for another shape.
  virtual bool HitTest(Vec2 /*local_point*/) const { return true; }

  /// Draws in the node's space. `tint` is `Tint` and `Glow` with the opacity of the groups above.
  virtual void Draw(Painter& painter, Color tint) const = 0;

  void Configure(const Attributes& attributes) override;

 protected:
  void OnAttach() override;

 private:
  Color m_color;
  Color m_tint;
  Color m_glow;
  bool m_greyed = false;
  bool m_hit_target = true;
};

}  // namespace lh
