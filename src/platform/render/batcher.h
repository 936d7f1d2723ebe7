#pragma once

#include <span>

#include "platform/render/draw_list.h"
#include "platform/render/painter.h"

namespace lh {

/// Writes a `DrawList`, and joins shapes into one draw call for as long as their texture and their use of the masks
/// stay the same.
class Batcher {
 public:
  explicit Batcher(IVec2 picture_size) { m_list.size = picture_size; }

  IVec2 PictureSize() const { return m_list.size; }

  /// For the shapes that follow.
  void SetStencil(const DrawList::Stencil& stencil) { m_stencil = stencil; }
  void SetGreyed(bool greyed) { m_greyed = greyed; }
  /// A convex shape whose corners are in pixels.
  void AddPolygon(const std::shared_ptr<Texture>& texture, std::span<const Corner> corners, Blend blend);

  void Wipe(Color color);
  void ForgetMasks() { m_list.steps.emplace_back(DrawList::ForgetMasks{}); }
  void Bend(const ShockWave::Ring& ring) { m_list.steps.emplace_back(ring); }

  DrawList Finish() && { return std::move(m_list); }

 private:
  /// `spent` is the brightness that earlier passes have drawn.
  void AddFan(const std::shared_ptr<Texture>& texture, std::span<const Corner> corners, Blend blend, float spent);
  DrawList::Triangles& BatchFor(const std::shared_ptr<Texture>& texture);

  DrawList m_list;
  DrawList::Stencil m_stencil;
  bool m_greyed = false;
};

}  // namespace lh
