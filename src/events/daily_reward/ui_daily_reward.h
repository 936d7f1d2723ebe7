#pragma once

#include <array>

#include "events/daily_reward/daily_reward_manager.h"
#include "framework/ui/ui_window.h"
#include "platform/core/ref.h"

namespace lh {

class Button;
class Image;
class Text;

/// The reward of each day of the week: six closed bags, one to open for free and a second for an ad, over a track of
/// seven days in a row whose last opens a final gift. The prize of a bag is the day's, whichever bag is tapped; it is
/// credited on the tap, and the reward window then takes this one's place.
class UIDailyReward final : public UIWindow {
 public:
  static constexpr int kBoxes = DailyRewardManager::kBoxes;
  static constexpr int kDays = DailyRewardManager::kDaysOfTheTrack;
  static constexpr float progressGrowTime = 1;
  static constexpr float kIdlePass = 1.2f;
  static constexpr float kTipsShown = 1.5f;
  static constexpr float kBoxShowStagger = 0.15f;
  static constexpr float kBadgeStagger = 0.05f;
  /// Into the gift's effect: its prize then flies out, and the gift may be tapped again.
  static constexpr float kGiftEffectDelay = 1.83f;
  static constexpr float kGiftShownAfter = 2;

  /// One bag: its picture, which is also its button and carries its animation player, and its ad badge.
  struct DailyRewardBox {
    Ref<Node> trans;
    Ref<Image> img;
    Ref<Node> adsSign;
    Ref<Button> btn;
    bool dontIdle = false;
    bool playingAgile = false;
    bool collected = false;
  };

 protected:
  void OnCreate() override;
  void OnPreShow() override;
  void OnShowOver() override;
  void OnUpdate() override;

 private:
  void BindBox(int index);
  void FillDayTexts();
  void ShowProgress();
  void Refresh();
  void ShowBox(DailyRewardBox& box, float delay);
  void ShowBadge(DailyRewardBox& box, float delay);
  void ShowTips();
  void HideTips();
  void RunIdlePass();
  void PlayIdle(int index);
  void GrowProgress();
  void UnlockBoxes();
  void LockBoxes();
  void OnClickBox(int index);
  void OpenBox(int index, UIDailyRewardFlow flow);
  void OnBoxOpened();
  void AfterReward();
  void OpenFinalGift();
  void ShowFinalGift();

  std::array<DailyRewardBox, kBoxes> m_boxes;
  Ref<Button> m_finalBox;
  Ref<Node> m_closeBtn;
  Ref<Node> m_closeSubBtn;
  std::array<Ref<Image>, kDays> m_progressImg;
  std::array<Ref<Text>, kDays> m_dayTextBehind;
  std::array<Ref<Text>, kDays> m_dayTextFront;
  Ref<Node> m_subWindow;
  Ref<Node> m_tip1;
  Ref<Node> m_tip2;
  Ref<Text> m_tips;
  bool m_showTips = false;
  bool m_boxIdle = false;
  bool m_progressGrow = false;
  float subDuration = 0;
  float idleAnimFixTime = 0;
  int playingIdleCount = 0;
  float progressPlayTime = 0;
};

}  // namespace lh
