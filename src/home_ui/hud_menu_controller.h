#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace lh {

/// Keeps a column of the home panel's event icons from growing past its place: at most `maxCount` of its icons stay
/// visible, the first in child order, and a full column shrinks all of them.
///
/// Attributes: `maxCount`.
class HUDMenuController final : public Component {
 public:
  static constexpr int kDefaultMaxCount = 5;
  static constexpr float kFullScale = 0.8f;

  void Configure(const Attributes& attributes) override;
  /// After the panel has decided which icons its gates show.
  void OnPreshow();

  /// The node's children as they were at its first activation.
  std::vector<Ref<Node>> icons;
  int maxCount = kDefaultMaxCount;
  /// The icons that the last `OnPreshow` left visible.
  int totalCount = 0;

 private:
  void OnWake() override;
};

}  // namespace lh
