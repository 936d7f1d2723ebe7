#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/sprite.h"

namespace lh {

class Batcher;
class Camera;

/// How a colour meets what lies behind it. Both kinds share draw calls.
enum class Blend { Normal, Additive };

/// A corner of a shape. Texture coordinates run from (0, 0) at the texture's top left to (1, 1) at its bottom right.
struct Corner {
  Vec2 position{0};
  Vec2 uv{0};
  Color color{};
};

/// What a `Drawable` draws with. Shapes are given in a local space, set with `SetTransform`, and later ones cover
/// earlier ones. Neighbours with the same texture become one draw call, whatever their transform, colour, blend and
/// clip, and whichever drawable they came from; so do shapes further apart when nothing between them overlaps.
class Painter {
 public:
  Painter(const Camera& camera, IVec2 picture_size, Batcher& batcher);

  const Camera& GetCamera() const { return m_camera; }

  /// The space of the shapes that follow. When `Drawable::Draw` is called it is that of the drawable's node.
  void SetTransform(const DMat4& local_to_world);
  /// How many pixels of the picture one local unit spans: what text needs to choose the size of its glyphs.
  float PixelsPerUnit() const;

  /// Until the matching `PopClip`, only what lies inside `rect` and inside all earlier clips is drawn. The rectangle
  /// is taken in the current space, and stays where it is when the transform changes. It may be turned.
  void PushClip(const Rect& rect);
  void PopClip();

  /// Whether the shapes that follow lose their hues.
  void SetGreyed(bool greyed);

  /// A convex shape, its corners in order around it either way.
  void DrawPolygon(const std::shared_ptr<Texture>& texture, std::span<const Corner> corners,
                   Blend blend = Blend::Normal);
  /// The pixels `source` of a texture, stretched over `rect`.
  void DrawTexture(const std::shared_ptr<Texture>& texture, const PixelRect& source, const Rect& rect, Color color,
                   Blend blend = Blend::Normal);
  /// A plain rectangle.
  void Fill(const Rect& rect, Color color);

  /// The sprite, stretched over `rect`.
  void DrawSprite(const Sprite& sprite, const Rect& rect, Color color, Blend blend = Blend::Normal);
  /// The same with its border kept at size. A logical pixel of the border measures `border_scale` local units; a
  /// border that does not fit shrinks.
  void DrawSliced(const Sprite& sprite, const Rect& rect, float border_scale, Color color, Blend blend = Blend::Normal);

  /// For the renderer: forgets the clips and takes the space of the next drawable.
  void Restart(const DMat4& local_to_world);

 private:
  /// A rectangle as four half planes (a, b, c) of the picture: a point is inside where a x + b y + c >= 0.
  using Clip = std::array<Vec3, 4>;

  Vec2 ToPixels(Vec2 local_point) const;
  bool IsOutOfSight() const;
  void CutAlong(Vec3 half_plane);
  void DrawRect(const std::shared_ptr<Texture>& texture, Vec2 min, Vec2 max, Vec2 uv_min, Vec2 uv_max, Color color,
                Blend blend);

  const Camera& m_camera;
  Batcher& m_batcher;
  Vec2 m_picture_size;
  DMat4 m_world_to_pixels;
  /// The local origin and unit axes, in pixels.
  DVec2 m_origin{0};
  DVec2 m_x_axis{1, 0};
  DVec2 m_y_axis{0, 1};
  std::vector<Clip> m_clips;
  /// The shape in hand, in pixels, and room for what a cut leaves of it.
  std::vector<Corner> m_shape;
  std::vector<Corner> m_cut_shape;
};

}  // namespace lh
