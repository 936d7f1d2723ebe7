/*
 * Remembers the opacity of the pictures below a node, so that an animation can fade or tint them
 * and put the opacity back. `Collect` comes first and decides what the other methods act on:
 * sprites one by one, and interface graphics either one by one or through an `OpacityGroup`.
 * Pictures that vanish in the meantime are passed over.
 */
#include "resources/agile/agile_paint.h"

#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "platform/ui/graphic.h"
#include "platform/ui/opacity_group.h"

namespace lh {
namespace {

// Changes alpha only and keeps the rest of the colour. Its shape also lets `ForEach` call it
// directly with a saved alpha.
template <class T>
void SetAlpha(T& component, float alpha) {
  component.SetColor(component.GetColor().WithAlpha(alpha));
}

/// Calls `visit` with the component and the saved opacity of each picture that still exists.
template <class Pictures, class Visit>
void ForEach(const Pictures& pictures, Visit visit) {
  for (const auto& picture : pictures) {
    if (picture.component) {
      visit(*picture.component, picture.originalAlpha);
    }
  }
}

}  // namespace

template <class T>
std::vector<AgilePaint::Picture<T>> AgilePaint::PicturesBelow(const Node& node) {
  std::vector<Picture<T>> pictures;
  for (const Ref<T>& component : node.GetAllBelow<T>()) {
    pictures.push_back({component, component->GetColor().a});
  }
  return pictures;
}

void AgilePaint::Collect(const Node& node, Purpose purpose) {
  if (purpose == Purpose::Opacity) {
    // Looked up for `Opacity` only; with another purpose, a group found earlier stays in use.
    m_canvasGroup = node.Get<OpacityGroup>();
  }
  // Taken anew on every call, so collecting in the middle of a fade would save the half-faded
  // value as the original.
  m_canvansOriginalAlpha = m_canvasGroup ? m_canvasGroup->Opacity() : 0;
  m_renders.clear();
  m_graphics.clear();
  if (purpose == Purpose::None) {
    return;
  }
  m_renders = PicturesBelow<SpriteRenderer>(node);
  // A group fades its graphics as a whole, so they are listed singly only when there is none, or
  // for a tint, which the group does not carry.
  if (purpose == Purpose::Color || !m_canvasGroup) {
    m_graphics = PicturesBelow<Graphic>(node);
  }
}

bool AgilePaint::HasGroup() const {
  return static_cast<bool>(m_canvasGroup);
}

// Puts back alpha alone; a tint set by `SetColor` keeps its other channels.
void AgilePaint::RestoreOpacities() const {
  ForEach(m_renders, &SetAlpha<SpriteRenderer>);
  ForEach(m_graphics, &SetAlpha<Graphic>);
  if (m_canvasGroup) {
    m_canvasGroup->SetOpacity(m_canvansOriginalAlpha);
  }
}

void AgilePaint::SetOpacity(float opacity) const {
  // Sprites are set singly even when there is a group, which is used here in place of the graphics
  // only.
  ForEach(m_renders, [opacity](SpriteRenderer& sprite, float) { SetAlpha(sprite, opacity); });
  if (m_canvasGroup) {
    m_canvasGroup->SetOpacity(opacity);
  } else {
    SetGraphicsOpacity(opacity);
  }
}

void AgilePaint::SetGraphicsOpacity(float opacity) const {
  ForEach(m_graphics, [opacity](Graphic& graphic, float) { graphic.SetAlpha(opacity); });
}

void AgilePaint::SetColor(Color color, bool asGlow) const {
  // Generic, as one body serves both sprites and graphics. The saved alpha goes unused: without
  // `asGlow` the colour's own alpha replaces the current one.
  const auto paint = [color, asGlow](auto& component, float) {
    if (asGlow) {
      component.SetGlow(color);
    } else {
      component.SetColor(color);
    }
  };
  ForEach(m_renders, paint);
  ForEach(m_graphics, paint);
}

}  // namespace lh
