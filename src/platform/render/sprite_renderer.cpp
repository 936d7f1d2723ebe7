/*
 * Places a sprite by its node and draws it, plain or sliced. `LocalBounds` gives the unmirrored
 * rectangle about the pivot and `PictureToWorld` adds the mirroring, and the world bounds, the hit
 * test and the drawing all build on these.
 */
#include "platform/render/sprite_renderer.h"

#include <glm/ext/matrix_transform.hpp>

#include "platform/assets/assets.h"
#include "platform/scene/attributes.h"
#include "platform/scene/node.h"

namespace lh {

Vec2 SpriteRenderer::Size() const {
  return m_size.value_or(m_sprite ? m_sprite->Bounds().Size() : Vec2(0));
}

Rect SpriteRenderer::WorldBounds() const {
  const Rect local = LocalBounds();
  const DMat4 to_world = PictureToWorld();
  // Each side's extent is added without its sign: a picture of 2 by 1, turned a quarter, takes up
  // 1 by 2.
  const DVec2 center(to_world * glm::dvec4(local.Center(), 0, 1));
  // The size is worked out apart from the place, so that it stays exact far from the origin.
  const Vec2 size = glm::abs(Vec2(to_world[0]) * local.width) + glm::abs(Vec2(to_world[1]) * local.height);
  const Vec2 corner = center - DVec2(size) / 2.0;
  return {corner.x, corner.y, size.x, size.y};
}

float SpriteRenderer::AlphaAt(DVec3 world_point) const {
  const Rect local = LocalBounds();
  const Vec3 scale = GetNode()->WorldScale();
  // A flat node has no way back to local space, and empty bounds would mean dividing by zero
  // below.
  if (!m_sprite || local.IsEmpty() || scale.x == 0 || scale.y == 0) {
    return 0;
  }
  // Mirroring undoes itself, so the same factors lead back to the unmirrored picture: with
  // `flipX`, 0.3 becomes -0.3.
  const Vec2 point = Vec2(GetNode()->ToLocal(world_point)) * FlipFactors();
  return m_sprite->AlphaAt((point - local.Min()) / local.Size());
}

void SpriteRenderer::Draw(Painter& painter) {
  if (!m_sprite) {
    return;
  }
  if (m_flip_x || m_flip_y) {
    painter.SetTransform(PictureToWorld());
  }
  if (m_size) {
    painter.DrawSliced(*m_sprite, LocalBounds(), 1 / Sprite::kLogicalPixelsPerUnit, m_color * m_glow, m_blend);
  } else {
    painter.DrawSprite(*m_sprite, LocalBounds(), m_color * m_glow, m_blend);
  }
}

void SpriteRenderer::Configure(const Attributes& attributes) {
  Drawable::Configure(attributes);
  if (const auto name = attributes.Text("sprite")) {
    m_sprite = Assets::Find<Sprite>(*name);
  }
  attributes.Read("color", m_color);
  attributes.Read("blend", m_blend, {{"normal", Blend::Normal}, {"additive", Blend::Additive}});
  attributes.Read("flipX", m_flip_x);
  attributes.Read("flipY", m_flip_y);
  // Left unset without the attribute, since any set size makes `Draw` slice the sprite.
  if (Vec2 size(0); attributes.Read("size", size)) {
    m_size = size;
  }
}

Rect SpriteRenderer::LocalBounds() const {
  if (!m_sprite) {
    return {};
  }
  const Vec2 size = Size();
  const Vec2 corner = -size * m_sprite->Pivot();
  return {corner.x, corner.y, size.x, size.y};
}

Vec2 SpriteRenderer::FlipFactors() const {
  return {m_flip_x ? -1 : 1, m_flip_y ? -1 : 1};
}

DMat4 SpriteRenderer::PictureToWorld() const {
  // The mirroring comes before the node's transform, so it turns about the pivot.
  return glm::scale(GetNode()->LocalToWorld(), DVec3(FlipFactors(), 1));
}

}  // namespace lh
