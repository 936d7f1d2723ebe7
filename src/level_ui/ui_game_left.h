#pragma once

#include <array>
#include <string>

#include "framework/ui/ui_window.h"
#include "platform/core/callback.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace lh {

class ClipPlayer;
class Image;
class SpriteMask;
class Text;

/// The left panel of a level: the level number, the steps left and up to four goals, where every collected piece
/// lands. At a win the goals make room for the coins won; a timed stage shows its clock and coins instead.
///
/// The goals count what has landed, not what the board has counted: a piece in flight is still wanted.
class UIGameLeft final : public UIWindow {
 public:
  static constexpr int kGoalSlots = 4;
  /// From this many steps left, each step is marked.
  static constexpr int kLowSteps = 5;

  static inline Ref<UIGameLeft> Instance;

  void RefreshGameInfo();
  /// One unit for goal `index` has landed (`isAddCollect`), or the goal grew by one.
  void RefreshCollectTarget(int index, bool isAddCollect);
  void LockStepNum() { m_lockStepNum = true; }
  void UnlockStepNum() { m_lockStepNum = false; }
  void OnStepChange();

  Vec3 GetCollectPosition(int collectIndex) const;
  Ref<Node> GetCollectTrans(int index) const;
  Vec3 GetCoinPosition() const;
  void OnGetCoin();
  void SwitchCoinAndTarget(bool showCoin);
  void PlayLowMovesAgile();
  /// A glow on the level number as extra steps arrive.
  void PlayStepEffect();

  Vec3 GetRewardPosition() const;
  void RefreshRewardCount();
  /// Calls back once the overlay has played.
  void PlayTimeEndEffect(Action action);
  /// Whole seconds and hundredths: "07:25".
  std::string GetStageDurationStr() const;

  /// The world position of the step number, from when the panel finished showing.
  Vec3 StepTransformPos{};

 private:
  struct Goal {
    Ref<Image> icon;
    Ref<Text> count;
    Ref<SpriteMask> mask;
    Ref<Node> finished;
    Ref<ClipPlayer> bump;
  };

  void OnCreate() override;
  void OnPreShow() override;
  void OnShowOver() override;
  void OnUpdate() override;
  void OnDestroy() override;

  void BindGoals();
  void BindTimeReward();
  void ShowGoal(int index);
  void ShowRemaining(const Goal& goal, int remaining);
  void ShowFinished(const Goal& goal, bool finished);
  void ShowStageLayout();
  void ShowTimeRewardLayout();
  void UpdateTimeReward();
  void PlaySounds();
  void StartReward();
  void AnimateStepChange();

  Ref<Node> m_board;
  Ref<Text> m_goldCount;
  Ref<Text> m_stepNum;
  Ref<Text> m_levelNum;
  std::array<Goal, kGoalSlots> m_goals;
  Ref<Node> iconCoin;
  Ref<Node> verList;
  Ref<Node> lowMoveObj;
  Ref<Image> lowMoveImg;
  Ref<ClipPlayer> coinAnim;
  Ref<ClipPlayer> lowStepAnim;
  Ref<Node> rewardBoard;
  Ref<Node> buttonStartReward;
  Ref<Text> textStageDuration;
  Ref<Image> imageRewardIcon;
  Ref<Text> textRewardNum;
  Ref<Image> imageTimeSlider;
  Ref<Node> imageTimeLine;
  Ref<Node> timeStageBoard;
  Ref<ClipPlayer> rewardStageAnima;
  int needPlaySoundCount = 0;
  bool m_lockStepNum = false;
};

}  // namespace lh
