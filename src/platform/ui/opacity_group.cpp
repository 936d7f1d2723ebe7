/*
 * Combines the opacity groups from the root down to a node: `EffectOn` recurses to the top first,
 * and `With` folds in each enabled group on the way back.
 */
#include "platform/ui/opacity_group.h"

#include "platform/scene/attributes.h"
#include "platform/scene/node.h"

namespace lh {

OpacityGroup::Effect OpacityGroup::Effect::With(const Node& node) const {
  const Ref<OpacityGroup> group = node.Get<OpacityGroup>();
  if (!group || !group->IsEnabled()) {
    return *this;
  }
  const Effect& own = group->m_own;
  // An opacity of 0.5 inside another of 0.5 gives 0.25; a flag turned off above cannot be turned
  // on again below.
  return {opacity * own.opacity, interactable && own.interactable, blocks_hits && own.blocks_hits};
}

OpacityGroup::Effect OpacityGroup::EffectOn(const Node& node) {
  const Effect above = node.Parent() ? EffectOn(*node.Parent()) : Effect{};
  return above.With(node);
}

void OpacityGroup::Configure(const Attributes& attributes) {
  SetOpacity(attributes.Get("opacity", m_own.opacity));
  attributes.Read("interactable", m_own.interactable);
  attributes.Read("blocksHits", m_own.blocks_hits);
}

}  // namespace lh
