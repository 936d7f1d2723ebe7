#pragma once

#include <memory>
#include <optional>

#include "platform/render/drawable.h"
#include "platform/render/sprite.h"

namespace lh {

/// Shows a sprite in the world, its pivot on the node: a hundred logical pixels to the unit, times the node's scale.
///
/// Attributes, besides those of `Drawable`: `sprite`, `color`, `blend` (normal, additive), `flipX`, `flipY`, `size`.
class SpriteRenderer final : public Drawable {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(std::shared_ptr<Sprite> sprite) : m_sprite(std::move(sprite)) {}

  /// With none, nothing is drawn.
  const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }

  /// Multiplies the sprite's colours.
  Color GetColor() const { return m_color; }
  void SetColor(Color color) { m_color = color; }

  /// A second colour, multiplied in. Channels above 1 make the picture shine.
  Color Glow() const { return m_glow; }
  void SetGlow(Color glow) { m_glow = glow; }

  Blend GetBlend() const { return m_blend; }
  void SetBlend(Blend blend) { m_blend = blend; }

  /// Mirrors the picture about its pivot. Child nodes are not affected.
  bool FlipX() const { return m_flip_x; }
  void SetFlipX(bool flip) { m_flip_x = flip; }
  bool FlipY() const { return m_flip_y; }
  void SetFlipY(bool flip) { m_flip_y = flip; }

  /// In local units: the sprite's own size, unless one was set. The sprite is then stretched, all but its border.
  Vec2 Size() const;
  void SetSize(std::optional<Vec2> size) { m_size = size; }

  /// The upright rectangle of the world that the picture takes up.
  Rect WorldBounds() const;
  /// The opacity of the sprite, before the tint, at a point of the world; 0 beside it. Borders are not allowed for.
  float AlphaAt(DVec3 world_point) const;

  void Draw(Painter& painter) override;
  void Configure(const Attributes& attributes) override;

 private:
  Rect LocalBounds() const;
  Vec2 FlipFactors() const;
  DMat4 PictureToWorld() const;

  std::shared_ptr<Sprite> m_sprite;
  Color m_color;
  Color m_glow;
  Blend m_blend = Blend::Normal;
  bool m_flip_x = false;
  bool m_flip_y = false;
  std::optional<Vec2> m_size;
};

}  // namespace lh
