#pragma once

#include <vector>

#include "events/rewards/common_reward.h"
#include "platform/core/ref.h"

namespace lh {

class Node;

/// The cells of a list of rewards, copied from a hidden template beside which they are placed: an icon "Icon" and a
/// text "Count" each. The mail and the return gift show their rewards with them.
class RewardCells {
 public:
  static constexpr float kIconSide = 110;
  static constexpr float kGemsSide = 150;

  explicit RewardCells(Ref<Node> cellTemplate = {});

  /// Takes the cells of an earlier list away, then makes one for each reward, in order. With `bigGems`, gems show
  /// larger than the rest.
  void Show(const std::vector<CommonReward>& rewards, bool bigGems);
  void Clear();
  size_t Count() const { return m_cells.size(); }

 private:
  void Fill(const Ref<Node>& cell, const CommonReward& reward, bool bigGems) const;

  Ref<Node> m_template;
  std::vector<Ref<Node>> m_cells;
};

}  // namespace lh
