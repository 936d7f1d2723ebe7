#pragma once

#include <span>

#include "platform/render/draw_list.h"
#include "platform/render/painter.h"

namespace lh {

/// Writes a `DrawList`, and joins shapes into one draw call for as long as their texture and their use of the masks
/// stay the same. A shape also joins an earlier call of its kind when nothing drawn since then overlaps it: moving it
/// back changes no pixel, and scattered pairs of pictures, such as pieces in flight with their glow, stay two calls.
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
  void ForgetMasks();
  void Bend(const ShockWave::Ring& ring);
  /// Redraws all that is drawn so far through a filter.
  void Filter(const PaperFilter::Settings& settings);
  void Filter(const LevelsFilter::Settings& settings);

  DrawList Finish() &&;

 private:
  /// What a draw call holds until the list is finished: its vertices, and where its shapes lie, to tell whether a
  /// later shape may be moved back past it.
  struct Batch {
    bool Overlaps(const Rect& area) const;

    std::vector<DrawList::Vertex> vertices;
    std::vector<Rect> areas;
    Rect bounds;
  };

  /// `spent` is the brightness that earlier passes have drawn.
  void AddFan(Batch& batch, std::span<const Corner> corners, Blend blend, float spent);
  /// The call that a shape over `area` joins, which may be a new one.
  Batch& BatchFor(const std::shared_ptr<Texture>& texture, const Rect& area);
  Batch& StartBatch(const std::shared_ptr<Texture>& texture);

  DrawList m_list;
  /// One for each step of the list, empty for those that draw no triangles.
  std::vector<Batch> m_batches;
  DrawList::Stencil m_stencil;
  bool m_greyed = false;
};

}  // namespace lh
