#pragma once

#include <array>
#include <vector>

#include "events/rewards/common_reward.h"
#include "framework/ui/ui_window.h"
#include "platform/core/ref.h"

namespace lh {

class AnimationSpeed;
class ClipPlayer;
class Image;
class Text;

/// The prize wheel that out of moves offers for gems, an ad or a subscriber's free spin. The prize is settled before
/// the wheel turns; the spin then lasts just long enough to stop on the prize's segment. Moves carry the level on;
/// anything else is credited, shown, and leads back to the offer.
class UIAddStepDraw final : public UIWindow {
 public:
  static constexpr int kSegments = 6;
  /// Rotation of the wheel body about z, for each segment.
  static constexpr std::array<int, kSegments> kSegmentAngles{0, -120, -240, -180, -300, -60};
  /// Spins since the last guaranteed prize; at this many the next one is 5 moves again.
  static constexpr int kGuaranteedEvery = 6;

  struct Prize {
    std::vector<CommonReward> rewards;
    int segment = 0;
  };

  /// Settles the next prize and moves the stored counters on.
  static Prize GetRandomReward(bool adsMode);
  /// The table the wheel draws from: the remote one unless it is empty or has more entries than segments.
  static const std::vector<RandomCommonReward>& PrizeTable(bool adsMode);
  static bool HoldsMoves(const std::vector<CommonReward>& rewards);

  /// Set by the opener before each show: the spin was paid by an ad.
  bool adsMode = false;

  /// The spin is paid for before the wheel opens, so the back key never drops it.
  void OnBackKey() override {}

 private:
  static constexpr float kDegreesPerSecond = 18;

  void OnCreate() override;
  void OnPreShow() override;
  void OnShowOver() override;
  void OnHideOver() override;

  void Draw();
  void OnSpinEnd(float restAngle);
  void CreditGems(const std::vector<CommonReward>& prize) const;
  void ShowAndReturn();
  std::string TipText() const;

  Ref<Image> m_drawBtn;
  Ref<Text> m_remainTip;
  Ref<Node> m_wheelBody;
  Ref<AnimationSpeed> animSpeed;
  Ref<ClipPlayer> m_wheelAnim;
  std::vector<CommonReward> m_reward;
  bool m_addStep = false;
};

}  // namespace lh
