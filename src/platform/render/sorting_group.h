#pragma once

#include "platform/scene/component.h"

namespace lh {

/// Makes everything drawn on and below its node sort as one thing, with this order and the node's z. The orders of the
/// members only count among themselves. Groups may be nested, and a disabled one has no effect.
///
/// Attributes: `order`.
class SortingGroup final : public Component {
 public:
  int SortingOrder() const { return m_sorting_order; }
  void SetSortingOrder(int order) { m_sorting_order = order; }

  void Configure(const Attributes& attributes) override;

 private:
  int m_sorting_order = 0;
};

}  // namespace lh
