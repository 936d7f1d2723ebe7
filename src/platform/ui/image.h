#pragma once

#include <memory>

#include "platform/render/painter.h"
#include "platform/ui/graphic.h"

namespace lh {

/// A sprite in a box or, without a sprite, a rectangle of plain colour. A sprite that has a border is drawn in nine
/// slices when it is stretched.
///
/// Attributes: those of `Graphic`; `sprite` (the box takes its size unless a size or a `fit` is stated); `fit`
/// (stretch, contain, cover); `borderScale`; `fill` (none, from-left, from-right, from-bottom, from-top, clockwise,
/// anticlockwise) with `amount`; `blend` (normal, additive).
class Image : public Graphic {
 public:
  /// `Contain` and `Cover` keep the sprite's aspect: the one shows all of it, the other crops it to fill the box.
  enum class Fit { Stretch, Contain, Cover };
  /// How the picture is uncovered as the fill amount rises. The two round ones begin at the top.
  enum class Fill { None, FromLeft, FromRight, FromBottom, FromTop, Clockwise, Anticlockwise };

  Image() = default;
  explicit Image(std::shared_ptr<Sprite> sprite) : m_sprite(std::move(sprite)) {}

  const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }
  /// Gives the box the sprite's size, and stops it stretching. Does nothing without a sprite.
  void SetNativeSize();

  void SetFit(Fit fit) { m_fit = fit; }
  /// The size of a nine-slice border, as a multiple of its own.
  void SetBorderScale(float scale) { m_border_scale = scale; }

  void SetFill(Fill fill) { m_fill = fill; }
  float FillAmount() const { return m_fill_amount; }
  /// Clamped to between 0 and 1; what is not a number counts as 0.
  void SetFillAmount(float amount) { m_fill_amount = amount > 0 ? Clamp01(amount) : 0; }

  void Draw(Painter& painter, Color tint) const override;
  void Configure(const Attributes& attributes) override;

 private:
  Rect PictureRect(const Rect& box) const;
  Rect FilledPart(const Rect& whole) const;
  void DrawWhole(Painter& painter, const Rect& picture, Color color) const;
  void DrawSector(Painter& painter, const Rect& picture, Color color) const;

  std::shared_ptr<Sprite> m_sprite;
  Fit m_fit = Fit::Stretch;
  Fill m_fill = Fill::None;
  Blend m_blend = Blend::Normal;
  float m_fill_amount = 1;
  float m_border_scale = 1;
};

}  // namespace lh
