#pragma once

#include <memory>
#include <string>

#include "platform/assets/asset.h"
#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace lh {

/// The widths of the four rims of a nine-slice picture, which keep their size when it is stretched.
struct Border {
  bool IsNone() const { return *this == Border{}; }
  Border operator*(float factor) const { return {left * factor, bottom * factor, right * factor, top * factor}; }
  bool operator==(const Border&) const = default;

  float left = 0;
  float bottom = 0;
  float right = 0;
  float top = 0;
};

/// A named part of a texture, with the point it turns about. Sprites never change once made.
///
/// Game code and layouts measure a sprite in *logical* pixels, a hundred to the world unit. Art baked at twice that
/// density says 200 pixels per unit, and then has the same `Size` everywhere, only sharper.
class Sprite final : public Asset {
 public:
  static constexpr float kLogicalPixelsPerUnit = 100;

  struct Shape {
    /// In the texture, from its top left corner.
    PixelRect rect;
    /// (0, 0) is the bottom left corner of the sprite and (1, 1) the top right.
    Vec2 pivot{0.5f};
    /// In pixels of the texture.
    Border border{};
    float pixels_per_unit = kLogicalPixelsPerUnit;
  };

  Sprite(std::string name, std::shared_ptr<Texture> texture, const Shape& shape);
  /// The whole texture, with the pivot in the middle.
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, std::string name = {});

  const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }
  const Shape& GetShape() const { return m_shape; }
  Vec2 Pivot() const { return m_shape.pivot; }

  /// In logical pixels.
  Vec2 Size() const;
  Border LogicalBorder() const;
  /// In world units, with the pivot at the origin.
  Rect Bounds() const;

  /// The texture coordinates of a point of the sprite, (0, 0) being its bottom left corner and (1, 1) its top right.
  Vec2 UvAt(Vec2 point) const;
  /// The opacity at such a point, for hit tests; 0 outside the sprite.
  float AlphaAt(Vec2 point) const;

 private:
  Vec2 TexelAt(Vec2 point) const;

  std::shared_ptr<Texture> m_texture;
  Shape m_shape;
};

}  // namespace lh
