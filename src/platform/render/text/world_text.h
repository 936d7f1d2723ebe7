#pragma once

#include "platform/render/drawable.h"
#include "platform/render/text/lettering.h"

namespace lh {

/// A text among the sprites, with no canvas. Like a sprite it is measured in logical pixels, a hundred to the unit.
///
/// Attributes: those of `Drawable` and `Lettering`; `color`; `size`.
class WorldText final : public Drawable, public Lettering {
 public:
  explicit WorldText(std::string text = {}) { SetText(std::move(text)); }

  Color GetColor() const { return m_color; }
  void SetColor(Color color) { m_color = color; }
  void SetAlpha(float alpha) { m_color.a = alpha; }

  /// The area around the node that the text is fitted to. With none, the default, it is aligned on the node itself.
  void SetSize(Vec2 size) { m_size = size; }

  void Draw(Painter& painter) override;
  void Configure(const Attributes& attributes) override;

 private:
  Rect Area() const override { return Rect::FromCorners(m_size * -0.5f, m_size * 0.5f); }

  Color m_color;
  Vec2 m_size{0};
};

}  // namespace lh
