/*
 * Ties what a camera shows to the layer of the drawable's node, and fills the sorting order and
 * mask choice from the scene's attributes under the names `order` and `mask`.
 */
#include "platform/render/drawable.h"

#include "platform/render/camera.h"
#include "platform/scene/attributes.h"
#include "platform/scene/node.h"

namespace lh {

bool Drawable::IsSeenBy(const Camera& camera) const {
  return camera.ShowsLayer(GetNode()->Layer());
}

void Drawable::Configure(const Attributes& attributes) {
  attributes.Read("order", m_sorting_order);
  attributes.Read("mask", m_mask_interaction,
                  {{"none", MaskInteraction::None},
                   {"inside", MaskInteraction::VisibleInside},
                   {"outside", MaskInteraction::VisibleOutside}});
}

}  // namespace lh
