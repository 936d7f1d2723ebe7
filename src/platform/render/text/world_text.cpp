/*
 * Draws lettering in the world: its layout is in logical pixels, so the node's transform is scaled
 * down to units before anything is drawn.
 */
#include "platform/render/text/world_text.h"

#include <glm/ext/matrix_transform.hpp>

#include "platform/scene/attributes.h"
#include "platform/scene/node.h"

namespace lh {

void WorldText::Draw(Painter& painter) {
  painter.SetTransform(glm::scale(GetNode()->LocalToWorld(), DVec3(1.0 / Sprite::kLogicalPixelsPerUnit)));
  DrawLettering(painter, m_color, kWhite);
}

void WorldText::Configure(const Attributes& attributes) {
  Drawable::Configure(attributes);
  ConfigureLettering(attributes);
  attributes.Read("color", m_color);
  attributes.Read("size", m_size);
}

}  // namespace lh
