/*
 * Records what the cameras see into a draw list, and plays such lists to the window or to a
 * texture. For each camera, a `CameraPass` walks the sorted drawables, sets the stencil for each
 * and lets it draw, then adds the camera's effects. All passes of a frame share one batcher, so
 * later cameras draw over earlier ones.
 */
#include "platform/render/renderer.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/render/batcher.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/draw_order.h"
#include "platform/render/gpu.h"
#include "platform/scene/node.h"
#include "platform/scene/screen.h"

namespace lh {
namespace {

using StencilUse = DrawList::Stencil::Use;

/// Records what one camera sees. Each set of masks is drawn once, into a stencil bit of its own, and serves all the
/// drawables that it reaches.
class CameraPass {
 public:
  CameraPass(const Camera& camera, Batcher& batcher)
      : m_camera(camera), m_batcher(batcher), m_painter(camera, batcher.PictureSize(), batcher) {}

  void Record(const std::vector<SortedDrawable>& scene) {
    for (const SortedDrawable& entry : scene) {
      if (entry.drawable && entry.drawable->IsSeenBy(m_camera)) {
        Draw(*entry.drawable, entry.masks);
      }
    }
    // The effects come after all drawables and in a fixed order: bend, sketch, levels. A wave
    // without strength or thickness would change nothing, so it is left out.
    const Ref<ShockWave> wave = m_camera.GetNode()->Get<ShockWave>();
    if (wave && wave->IsEnabled() && wave->ring.strength != 0 && wave->ring.thickness > 0) {
      m_batcher.Bend(wave->ring);
    }
    if (const Ref<PaperFilter> paper = m_camera.GetNode()->Get<PaperFilter>(); paper && paper->IsEnabled()) {
      m_batcher.Filter(paper->settings);
    }
    if (const Ref<LevelsFilter> levels = m_camera.GetNode()->Get<LevelsFilter>(); levels && levels->IsEnabled()) {
      m_batcher.Filter(levels->settings);
    }
  }

 private:
  void Draw(Drawable& drawable, MaskSet masks) {
    // `masks` is a copy, so dropping the masks that this camera does not show leaves the sorted
    // scene intact for the others.
    std::erase_if(
        masks, [this](const Ref<SpriteMask>& mask) { return !mask || !m_camera.ShowsLayer(mask->GetNode()->Layer()); });
    const bool inside = drawable.GetMaskInteraction() == MaskInteraction::VisibleInside;
    if (!masks.empty()) {
      // `BitOf` may draw masks and set the stencil for writing. As an argument it runs first, so
      // the drawable's own stencil use is set last.
      m_batcher.SetStencil({inside ? StencilUse::Inside : StencilUse::Outside, BitOf(masks)});
    } else if (!inside) {
      m_batcher.SetStencil({});
    } else {
      // Visible only inside masks, and none is left: there is nothing to show.
      return;
    }
    // Must follow `BitOf`, which points the same painter at the masks' nodes.
    m_painter.Restart(drawable.GetNode()->LocalToWorld());
    Guarded("Draw", [&] { drawable.Draw(m_painter); });
  }

  /// The stencil bit that holds the shape of these masks, which are drawn now if none does.
  uint8_t BitOf(const MaskSet& masks) {
    const auto known = std::ranges::find(m_drawn_masks, masks);
    if (known != m_drawn_masks.end()) {
      return 1 << (known - m_drawn_masks.begin());
    }
    // A pass starts with no sets, while the shared batcher may still hold an earlier camera's.
    // When all bits are taken, every set is forgotten too, and those needed again are redrawn.
    if (m_drawn_masks.empty() || m_drawn_masks.size() == Display::kStencilBits) {
      m_drawn_masks.clear();
      m_batcher.ForgetMasks();
    }
    const uint8_t bit = 1 << m_drawn_masks.size();
    m_drawn_masks.push_back(masks);
    for (const Ref<SpriteMask>& mask : masks) {
      m_batcher.SetStencil({StencilUse::Write, bit, mask->AlphaCutoff()});
      m_painter.Restart(mask->GetNode()->LocalToWorld());
      m_painter.DrawSprite(*mask->GetSprite(), mask->GetSprite()->Bounds(), kWhite);
    }
    return bit;
  }

  const Camera& m_camera;
  Batcher& m_batcher;
  Painter m_painter;
  /// The set at index n is in bit n.
  std::vector<MaskSet> m_drawn_masks;
};

}  // namespace

void Renderer::DrawFrame() {
  if (Display::IsVisible()) {
    Gpu::DrawToWindow(RecordScreen());
    Display::Present();
  }
}

Bitmap Renderer::CaptureScreen() {
  return Texture::FromDrawing(RecordScreen())->Pixels();
}

DrawList Renderer::RecordScreen() {
  // Sorted afresh, since the scene may have changed since the frame; the taps of the next frame reuse it.
  FrameDrawingOrder::Keep(SortScene());
  const std::vector<SortedDrawable>& scene = FrameDrawingOrder::Get();
  Batcher batcher(Screen::Size());
  batcher.Wipe(kBlack);
  for (const Ref<Camera>& camera : Camera::All()) {
    // A background wipes out what earlier cameras drew; a camera without one draws over it.
    if (camera->Background()) {
      batcher.Wipe(camera->Background()->WithAlpha(1));
    }
    CameraPass(*camera, batcher).Record(scene);
  }
  return std::move(batcher).Finish();
}

void Renderer::DrawUnseen(const DrawList& list) {
  static unsigned texture = 0;
  static IVec2 texture_size{0};
  // The texture outlives the call and is remade only for a new size, so repeated runs at one size
  // measure the drawing alone.
  if (texture_size != list.size) {
    Gpu::ReleaseTexture(texture);
    texture = Gpu::CreateTexture(list.size, Texture::Mipmaps::No);
    texture_size = list.size;
  }
  Gpu::DrawToTexture(list, texture);
  Gpu::Finish();
}

void Renderer::WaitForDrawing() {
  Gpu::Finish();
}

// Unlike `RecordScreen`, this leaves the kept drawing order alone and lets the background keep its
// own alpha.
DrawList Renderer::Record(const Camera& camera, IVec2 size) {
  Batcher batcher(size);
  batcher.Wipe(camera.Background().value_or(kClear));
  CameraPass(camera, batcher).Record(SortScene());
  return std::move(batcher).Finish();
}

}  // namespace lh
