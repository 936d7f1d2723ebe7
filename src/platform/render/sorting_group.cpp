/*
 * Takes the group's sorting order from the attribute `order`.
 */
#include "platform/render/sorting_group.h"

#include "platform/scene/attributes.h"

namespace lh {

void SortingGroup::Configure(const Attributes& attributes) {
  attributes.Read("order", m_sorting_order);
}

}  // namespace lh
