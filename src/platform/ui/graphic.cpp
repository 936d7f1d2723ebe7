/*
 * Reads the attributes that graphics share, and adds the box on attach so that `GetBox` has one to
 * find.
 */
#include "platform/ui/graphic.h"

#include "platform/scene/attributes.h"
#include "platform/scene/node.h"
#include "platform/ui/box.h"

namespace lh {

Ref<Box> Graphic::GetBox() const {
  return GetNode()->Get<Box>();
}

void Graphic::Configure(const Attributes& attributes) {
  attributes.Read("color", m_color);
  attributes.Read("greyed", m_greyed);
  attributes.Read("hit", m_hit_target);
}

void Graphic::OnAttach() {
  GetNode()->GetOrAdd<Box>();
}

}  // namespace lh
