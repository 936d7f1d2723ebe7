#pragma once

#include <string_view>
#include <vector>

#include "events/rewards/common_reward.h"
#include "platform/core/ref.h"

namespace lh {

/// The prize wheel of the home: eight slots, spun for an ad or for gems. What can come up depends on how the spin was
/// paid for and on the player's activity group; a few early spins stop on fixed slots, however they were paid for.
/// A draw credits its prizes at once: the wheel only shows where they came from.
class LuckyDrawManager : public Tracked {
 public:
  static inline Ref<LuckyDrawManager> instance;
  static constexpr int kSlots = 8;
  /// The stored number of spins made so far; it never goes back.
  static constexpr std::string_view KEY_DRAW_COUNT = "Draw_Count";
  /// The ad logic point of a spin.
  static constexpr std::string_view kAdsPoint = "Spin";
  static constexpr std::string_view kSource = "LuckyDraw";
  /// Gems for a spin, for most players and for those of the activity B group.
  static constexpr int kPrice = 50;
  static constexpr int kPriceUserB = 90;

  /// The prize tables are taken from the settings here.
  LuckyDrawManager();

  /// The switch and the open level; run at every home entry.
  void DetectActive();
  bool IsActive() const { return m_isActive; }
  /// An ad spin could be shown now; `track` reports the check.
  bool HaveAdsDrawChance(bool track) const;
  /// The gems that a spin costs this player.
  static int Price();

  /// One draw: counts the spin, credits the drawn slot's prizes and returns the slot that the wheel stops on.
  int OnDraw();

  /// The spin under way was paid with gems.
  bool moneyDraw = false;

 private:
  /// The fixed slot of the spin that `count` spins came before, or -1 for a random one.
  static int FixedSlot(int count);
  const std::vector<RandomCommonReward>& TableOfThisSpin() const;

  std::vector<RandomCommonReward> m_normalRewards;
  std::vector<RandomCommonReward> m_adsRewards;
  std::vector<RandomCommonReward> m_bUserRewards;
  bool m_isActive = false;
};

}  // namespace lh
