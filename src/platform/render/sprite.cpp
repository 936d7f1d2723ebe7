/*
 * Checks a sprite's shape once, on construction, so that the other methods can divide by its scale
 * and use its texture unchecked. Points given as fractions with y upwards pass through `TexelAt`,
 * which turns them into texels with y downwards for both `UvAt` and `AlphaAt`.
 */
#include "platform/render/sprite.h"

#include <stdexcept>

namespace lh {

Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture, const Shape& shape)
    : Asset(std::move(name)), m_texture(std::move(texture)), m_shape(shape) {
  // Written as a negation so that NaN is turned away too.
  if (!m_texture || shape.rect.width <= 0 || shape.rect.height <= 0 || !(shape.pixels_per_unit > 0)) {
    throw std::invalid_argument("The sprite \"" + Name() + "\" has no picture or no size");
  }
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, std::string name) {
  // Measured before the texture is moved from; without one, the empty rectangle makes the
  // constructor throw.
  const PixelRect whole = texture ? PixelRect{0, 0, texture->Width(), texture->Height()} : PixelRect{};
  return std::make_shared<Sprite>(std::move(name), std::move(texture), Shape{.rect = whole});
}

Vec2 Sprite::Size() const {
  return Vec2(m_shape.rect.width, m_shape.rect.height) * kLogicalPixelsPerUnit / m_shape.pixels_per_unit;
}

Border Sprite::LogicalBorder() const {
  return m_shape.border * (kLogicalPixelsPerUnit / m_shape.pixels_per_unit);
}

Rect Sprite::Bounds() const {
  const Vec2 size = Vec2(m_shape.rect.width, m_shape.rect.height) / m_shape.pixels_per_unit;
  const Vec2 corner = -size * m_shape.pivot;
  return {corner.x, corner.y, size.x, size.y};
}

Vec2 Sprite::UvAt(Vec2 point) const {
  return TexelAt(point) / Vec2(m_texture->Width(), m_texture->Height());
}

float Sprite::AlphaAt(Vec2 point) const {
  if (!Rect{0, 0, 1, 1}.Contains(point)) {
    return 0;
  }
  const PixelRect& rect = m_shape.rect;
  const IVec2 last(rect.x + rect.width - 1, rect.y + rect.height - 1);
  // At y 0 a sprite with rows 10 to 29 yields 30, so it is held to 29.
  const IVec2 texel = glm::min(IVec2(TexelAt(point)), last);
  return m_texture->AlphaAt(texel.x, texel.y);
}

Vec2 Sprite::TexelAt(Vec2 point) const {
  const PixelRect& rect = m_shape.rect;
  return Vec2(rect.x, rect.y) + Vec2(point.x, 1 - point.y) * Vec2(rect.width, rect.height);
}

}  // namespace lh
