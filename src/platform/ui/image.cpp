/*
 * Draws a sprite or a plain rectangle into the node's box. `PictureRect` first places the picture
 * according to the fit, then `FilledPart` narrows the clip for straight fills, while round fills
 * are built from triangles by `DrawSector`. The clip is pushed only when a fill or a covering
 * picture needs it.
 */
#include "platform/ui/image.h"

#include <cmath>
#include <numbers>

#include "platform/assets/assets.h"
#include "platform/scene/attributes.h"
#include "platform/ui/box.h"

namespace lh {
namespace {

/// Where a hand that has gone that part of a turn clockwise from the top meets the edge of the unit square.
Vec2 RimPoint(float turns) {
  const float angle = turns * 2 * std::numbers::pi_v<float>;
  const Vec2 direction(std::sin(angle), std::cos(angle));
  // Dividing by the longer component stretches the direction to the square's edge: an eighth of a
  // turn gives the corner (1, 1), a quarter gives (1, 0.5).
  return 0.5f + 0.5f * direction / std::max(std::abs(direction.x), std::abs(direction.y));
}

}  // namespace

void Image::SetNativeSize() {
  if (!m_sprite) {
    return;
  }
  const Ref<Box> box = GetBox();
  // Both anchors collapse to the point that the pivot marks between them, so the box no longer
  // stretches with its parent: anchors 0 and 1 with pivot 0.5 become 0.5.
  const Vec2 anchor = glm::mix(box->AnchorMin(), box->AnchorMax(), box->Pivot());
  box->SetAnchors(anchor, anchor);
  box->SetSize(m_sprite->Size());
}

void Image::Draw(Painter& painter, Color tint) const {
  const Rect box = GetBox()->LocalRect();
  if (box.IsEmpty()) {
    return;
  }
  const Color color = GetColor() * tint;
  const Rect picture = PictureRect(box);
  if (m_fill == Fill::None && m_fit != Fit::Cover) {
    DrawWhole(painter, picture, color);
    return;
  }
  // The fill counts on the visible part, not on what a covering picture has beyond the box. A 100
  // by 100 sprite covering a 200 by 100 box makes a 200 by 200 picture; half from the left then
  // shows 100 by 100.
  painter.PushClip(FilledPart(picture.Intersection(box)));
  if (m_fill == Fill::Clockwise || m_fill == Fill::Anticlockwise) {
    DrawSector(painter, picture, color);
  } else {
    DrawWhole(painter, picture, color);
  }
  painter.PopClip();
}

void Image::Configure(const Attributes& attributes) {
  Graphic::Configure(attributes);
  if (const std::optional<std::string> name = attributes.Text("sprite")) {
    m_sprite = Assets::Find<Sprite>(*name);
  }
  // Comes after the sprite is found, since its size is what the box takes.
  if (GetBox()->IsSizeLeftOpen() && !attributes.Has("fit")) {
    SetNativeSize();
  }
  attributes.Read("fit", m_fit, {{"stretch", Fit::Stretch}, {"contain", Fit::Contain}, {"cover", Fit::Cover}});
  attributes.Read("borderScale", m_border_scale);
  attributes.Read("fill", m_fill,
                  {{"none", Fill::None},
                   {"from-left", Fill::FromLeft},
                   {"from-right", Fill::FromRight},
                   {"from-bottom", Fill::FromBottom},
                   {"from-top", Fill::FromTop},
                   {"clockwise", Fill::Clockwise},
                   {"anticlockwise", Fill::Anticlockwise}});
  SetFillAmount(attributes.Get("amount", m_fill_amount));
  attributes.Read("blend", m_blend, {{"normal", Blend::Normal}, {"additive", Blend::Additive}});
}

Rect Image::PictureRect(const Rect& box) const {
  if (!m_sprite || m_fit == Fit::Stretch) {
    return box;
  }
  const Vec2 ratio = box.Size() / m_sprite->Size();
  // The smaller ratio keeps both sides within the box, the larger leaves no gap. For that same
  // sprite and box the ratios are 2 and 1: `Contain` scales by 1, `Cover` by 2.
  const float scale = m_fit == Fit::Contain ? std::min(ratio.x, ratio.y) : std::max(ratio.x, ratio.y);
  const Vec2 half = m_sprite->Size() * scale * 0.5f;
  return Rect::FromCorners(box.Center() - half, box.Center() + half);
}

Rect Image::FilledPart(const Rect& whole) const {
  const Vec2 part = whole.Size() * m_fill_amount;
  switch (m_fill) {
    case Fill::FromLeft:
      return {whole.x, whole.y, part.x, whole.height};
    case Fill::FromRight:
      return {whole.Max().x - part.x, whole.y, part.x, whole.height};
    case Fill::FromBottom:
      return {whole.x, whole.y, whole.width, part.y};
    case Fill::FromTop:
      return {whole.x, whole.Max().y - part.y, whole.width, part.y};
    default:
      // Round fills keep the whole area as their clip, since their triangles do the uncovering.
      return whole;
  }
}

void Image::DrawWhole(Painter& painter, const Rect& picture, Color color) const {
  if (!m_sprite) {
    // White times the colour gives the plain rectangle.
    painter.DrawTexture(Texture::White(), {0, 0, 1, 1}, picture, color, m_blend);
  } else if (m_fit == Fit::Stretch && !m_sprite->LogicalBorder().IsNone()) {
    painter.DrawSliced(*m_sprite, picture, m_border_scale, color, m_blend);
  } else {
    painter.DrawSprite(*m_sprite, picture, color, m_blend);
  }
}

void Image::DrawSector(Painter& painter, const Rect& picture, Color color) const {
  // An eighth of a turn never passes a corner, so each is one triangle.
  constexpr float kSlice = 0.125f;
  // Negative turns mirror the rim points to the left of the top.
  const float direction = m_fill == Fill::Clockwise ? 1 : -1;
  const auto corner_at = [&](Vec2 point) {
    return Corner{picture.Min() + picture.Size() * point, m_sprite ? m_sprite->UvAt(point) : point, color};
  };
  // An amount of 0.3 gives slices that end at 0.125, 0.25 and 0.3; an amount of 0 draws nothing.
  for (float from = 0; from < m_fill_amount; from += kSlice) {
    const float to = std::min(from + kSlice, m_fill_amount);
    const Corner slice[] = {corner_at(Vec2(0.5f)), corner_at(RimPoint(from * direction)),
                            corner_at(RimPoint(to * direction))};
    painter.DrawPolygon(m_sprite ? m_sprite->GetTexture() : Texture::White(), slice, m_blend);
  }
}

}  // namespace lh
