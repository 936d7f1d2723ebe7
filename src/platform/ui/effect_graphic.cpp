/*
 * Draws the emitters through the canvas painter, each in its own node's space.
 */
#include "platform/ui/effect_graphic.h"

#include "platform/render/particles.h"
#include "platform/scene/node.h"

namespace lh {

void EffectGraphic::Draw(Painter& painter, Color tint) const {
  for (const Ref<Particles>& emitter : GetNode()->GetAllBelow<Particles>()) {
    painter.SetTransform(emitter->GetNode()->LocalToWorld());
    emitter->DrawTinted(painter, GetColor() * tint);
  }
}

void EffectGraphic::OnWake() {
  // Inactive emitters are included, so that one switched on later is hidden from the cameras too.
  for (const Ref<Particles>& emitter : GetNode()->GetAllBelow<Particles>(Inactive::Include)) {
    emitter->HideFromCameras();
  }
}

}  // namespace lh
