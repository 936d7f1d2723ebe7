#pragma once

#include "framework/ui/ui_window.h"
#include "platform/core/ref.h"

namespace lh {

class Button;
class ClipPlayer;
class Image;

/// The subscriber's reward of the day: a box flies out of the club's crown, and a tap opens it. The button wakes only
/// once the box has landed, and sleeps again at the first tap, so that the reward is paid once.
class UISubscriptionDailyReward final : public UIWindow {
 public:
  static constexpr float kFlyDelay = 0.5f;
  /// Into the opening: the lid comes off, then the rewards leave the box.
  static constexpr float kLidOffAt = 0.67f;
  static constexpr float kRewardAt = 0.79f;

 protected:
  void OnCreate() override;
  void OnPreShow() override;

 private:
  void FlyIn();
  void OnLanded();
  void Open();
  void TakeLid();
  void PayReward();

  Ref<Button> m_buttonGetReward;
  Ref<Image> m_rewardBox;
  Ref<Node> m_boxTarget;
  Ref<Node> m_subscribeIcon;
  Ref<ClipPlayer> m_animation;
};

}  // namespace lh
