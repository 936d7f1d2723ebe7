/*
 * Turns shapes given in a local space into textured polygons in picture pixels, cut to the active
 * clips, and hands them to the batcher. The rectangle calls all narrow down to `DrawRect`, which
 * builds four corners for `DrawPolygon`; there they are moved to pixels, tested against the
 * picture, cut by each half plane and passed on. Clips are held in pixels too, so a later
 * `SetTransform` leaves them in place. `m_shape` and `m_cut_shape` are working buffers shared by
 * these steps, so a painter handles one shape at a time.
 */
#include "platform/render/painter.h"

#include <algorithm>

#include "platform/render/batcher.h"
#include "platform/render/camera.h"

namespace lh {
namespace {

constexpr size_t kFewestCorners = 3;

/// The points of a rectangle, from its lowest corner round against the clock.
std::array<Vec2, 4> PointsOf(Vec2 min, Vec2 max) {
  return {min, Vec2(max.x, min.y), max, Vec2(min.x, max.y)};
}

float Cross(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}

Corner Between(const Corner& from, const Corner& to, float t) {
  return {Lerp(from.position, to.position, t), Lerp(from.uv, to.uv, t), Lerp(from.color, to.color, t)};
}

/// One axis of a nine-slice picture: where its three bands begin and end, when drawn and in the sprite (0 to 1).
struct Bands {
  std::array<float, 4> drawn;
  std::array<float, 4> source;
};

// With rims 10 and 20, scale 1, a sprite length of 50 and a length of 100 from 0, the bands are
// drawn at 0, 10, 80, 100 and read at 0, 0.2, 0.6, 1. At length 15 the rims want 30, so `fit` is
// 0.5 and the bands fall at 0, 5, 5, 15.
Bands SliceAxis(float start, float length, Vec2 rims, float sprite_length, float border_scale) {
  const float wanted = (rims.x + rims.y) * border_scale;
  const float fit = wanted > std::abs(length) ? std::abs(length) / wanted : 1;
  // A negative length turns the rims' sign, so that they still run from `start` towards `end`.
  const Vec2 drawn = rims * std::copysign(border_scale * fit, length);
  const Vec2 source = rims / sprite_length;
  const float end = start + length;
  const float middle_start = start + drawn.x;
  // A shrunken border repeats `middle_start` exactly rather than computing it from the far end,
  // where rounding could leave a sliver; `DrawRect` then skips the empty middle.
  return {{start, middle_start, fit < 1 ? middle_start : end - drawn.y, end}, {0, source.x, 1 - source.y, 1}};
}

}  // namespace

Painter::Painter(const Camera& camera, IVec2 picture_size, Batcher& batcher)
    : m_camera(camera),
      m_batcher(batcher),
      m_picture_size(picture_size),
      m_world_to_pixels(camera.WorldToPixels(picture_size)) {}

// Clips and greying left over from one drawable would otherwise carry into the next.
void Painter::Restart(const DMat4& local_to_world) {
  m_clips.clear();
  SetGreyed(false);
  SetTransform(local_to_world);
}

void Painter::SetTransform(const DMat4& local_to_world) {
  // The camera's place is taken off here, in double, so that floats only ever hold positions near the picture.
  m_x_axis = DVec2(m_world_to_pixels * local_to_world[0]);
  // Column 2, the local z axis, is left out because shapes are flat at local z = 0.
  m_y_axis = DVec2(m_world_to_pixels * local_to_world[1]);
  m_origin = DVec2(m_world_to_pixels * local_to_world[3]);
}

// Takes the longer axis, so a space stretched to 20 by 30 pixels per unit answers 30.
float Painter::PixelsPerUnit() const {
  return static_cast<float>(std::max(glm::length(m_x_axis), glm::length(m_y_axis)));
}

void Painter::PushClip(const Rect& rect) {
  std::array<Vec2, 4> points = PointsOf(rect.Min(), rect.Max());
  for (Vec2& point : points) {
    point = ToPixels(point);
  }
  const float area = Cross(points[1] - points[0], points[3] - points[0]);
  Clip& clip = m_clips.emplace_back();
  if (rect.IsEmpty() || area == 0) {
    // This plane gives -1 at every point, so everything is cut away. The clip is still pushed,
    // which keeps the matching `PopClip` from removing an outer one.
    const Vec3 nowhere(0, 0, -1);
    clip.fill(nowhere);
    return;
  }
  // A mirrored space goes round the other way, and has its inside on the other hand.
  const float hand = std::copysign(1.0f, area);
  for (size_t i = 0; i < points.size(); ++i) {
    const Vec2 edge = points[(i + 1) % points.size()] - points[i];
    // A quarter turn against the clock points an edge's normal into a shape that runs that way
    // round: (1, 0) becomes (0, 1). The third term then makes the depth zero on the edge itself.
    const Vec2 inwards = Normalized(Vec2(-edge.y, edge.x)) * hand;
    clip[i] = Vec3(inwards, -glm::dot(inwards, points[i]));
  }
}

void Painter::PopClip() {
  if (!m_clips.empty()) {
    m_clips.pop_back();
  }
}

void Painter::SetGreyed(bool greyed) {
  m_batcher.SetGreyed(greyed);
}

void Painter::DrawPolygon(const std::shared_ptr<Texture>& texture, std::span<const Corner> corners, Blend blend) {
  // Also true for an empty span, which the corner count would refuse anyway.
  const bool is_transparent = std::ranges::all_of(corners, [](const Corner& corner) { return corner.color.a <= 0; });
  if (!texture || corners.size() < kFewestCorners || is_transparent) {
    return;
  }
  m_shape.assign(corners.begin(), corners.end());
  for (Corner& corner : m_shape) {
    corner.position = ToPixels(corner.position);
  }
  // Comes before the cuts to spare their work, and after the count check because it reads the
  // first corner.
  if (IsOutOfSight()) {
    return;
  }
  for (const Clip& clip : m_clips) {
    for (const Vec3& half_plane : clip) {
      CutAlong(half_plane);
    }
  }
  if (m_shape.size() >= kFewestCorners) {
    m_batcher.AddPolygon(texture, m_shape, blend);
  }
}

void Painter::DrawTexture(const std::shared_ptr<Texture>& texture, const PixelRect& source, const Rect& rect,
                          Color color, Blend blend) {
  if (!texture) {
    return;
  }
  const Vec2 size(texture->Width(), texture->Height());
  // Rows count downwards, so the bottom edge has the larger v: the top 16 rows of a 64-pixel
  // texture run from v 0.25 at the bottom to 0 at the top.
  const Vec2 bottom_left(source.x, source.y + source.height);
  const Vec2 top_right(source.x + source.width, source.y);
  DrawRect(texture, rect.Min(), rect.Max(), bottom_left / size, top_right / size, color, blend);
}

void Painter::Fill(const Rect& rect, Color color) {
  DrawRect(Texture::White(), rect.Min(), rect.Max(), Vec2(0), Vec2(1), color, Blend::Normal);
}

void Painter::DrawSprite(const Sprite& sprite, const Rect& rect, Color color, Blend blend) {
  DrawTexture(sprite.GetTexture(), sprite.GetShape().rect, rect, color, blend);
}

void Painter::DrawSliced(const Sprite& sprite, const Rect& rect, float border_scale, Color color, Blend blend) {
  const Border border = sprite.LogicalBorder();
  const Bands x = SliceAxis(rect.x, rect.width, {border.left, border.right}, sprite.Size().x, border_scale);
  const Bands y = SliceAxis(rect.y, rect.height, {border.bottom, border.top}, sprite.Size().y, border_scale);
  for (size_t row = 0; row + 1 < y.drawn.size(); ++row) {
    for (size_t column = 0; column + 1 < x.drawn.size(); ++column) {
      const Vec2 min(x.drawn[column], y.drawn[row]);
      const Vec2 max(x.drawn[column + 1], y.drawn[row + 1]);
      const Vec2 uv_min = sprite.UvAt({x.source[column], y.source[row]});
      const Vec2 uv_max = sprite.UvAt({x.source[column + 1], y.source[row + 1]});
      DrawRect(sprite.GetTexture(), min, max, uv_min, uv_max, color, blend);
    }
  }
}

void Painter::DrawRect(const std::shared_ptr<Texture>& texture, Vec2 min, Vec2 max, Vec2 uv_min, Vec2 uv_max,
                       Color color, Blend blend) {
  // The test is exact, which suffices for the bands that `SliceAxis` collapses onto one value.
  if (min.x == max.x || min.y == max.y) {
    return;
  }
  const std::array<Vec2, 4> points = PointsOf(min, max);
  const std::array<Vec2, 4> uvs = PointsOf(uv_min, uv_max);
  std::array<Corner, 4> corners;
  for (size_t i = 0; i < corners.size(); ++i) {
    corners[i] = {points[i], uvs[i], color};
  }
  DrawPolygon(texture, corners, blend);
}

Vec2 Painter::ToPixels(Vec2 local_point) const {
  return m_origin + m_x_axis * static_cast<double>(local_point.x) + m_y_axis * static_cast<double>(local_point.y);
}

// Compares bounding boxes only, so a slanted shape that just misses a corner of the picture may
// still count as in sight.
bool Painter::IsOutOfSight() const {
  Vec2 min = m_shape.front().position;
  Vec2 max = min;
  for (const Corner& corner : m_shape) {
    min = glm::min(min, corner.position);
    max = glm::max(max, corner.position);
  }
  const Rect picture{0, 0, m_picture_size.x, m_picture_size.y};
  return picture.Intersection(Rect::FromCorners(min, max)).IsEmpty();
}

// Walks round the edges, keeping corners at depth zero or more and adding one wherever an edge
// crosses the line. If all corners lie outside, the shape ends up empty, and later cuts return at
// once.
void Painter::CutAlong(Vec3 half_plane) {
  const auto depth = [half_plane](const Corner& corner) { return glm::dot(half_plane, Vec3(corner.position, 1)); };
  if (std::ranges::all_of(m_shape, [&depth](const Corner& corner) { return depth(corner) >= 0; })) {
    return;
  }
  m_cut_shape.clear();
  for (size_t i = 0; i < m_shape.size(); ++i) {
    const Corner& from = m_shape[i];
    const Corner& to = m_shape[(i + 1) % m_shape.size()];
    const float from_depth = depth(from);
    const float to_depth = depth(to);
    if (from_depth >= 0) {
      m_cut_shape.push_back(from);
    }
    if ((from_depth >= 0) != (to_depth >= 0)) {
      // Depths 3 and -1 give t = 3 / 4, where the depth is zero. The signs differ here, so the
      // divisor cannot be zero. Texture coordinates and colour are blended by the same share,
      // which keeps the picture from shifting at the cut.
      m_cut_shape.push_back(Between(from, to, from_depth / (from_depth - to_depth)));
    }
  }
  m_shape.swap(m_cut_shape);
}

}  // namespace lh
