#pragma once

#include <array>
#include <memory>

#include "framework/ui/ui_window.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lh {

class Box;
class Button;
class ClipPlayer;
class Image;
class Text;
class StageRaceData;
struct StageRaceUserData;

/// One racer's lane in the race window: its portrait and name, the levels it has won, and its car, which drives from
/// the start marker towards the finish by the racer's progress. The lane draws the car where the window last showed
/// it; the window then asks it to drive on. Its parts are the lane template's children of the same names as its
/// fields, in upper camel case ("PortraitBG", "CarStart", ...).
class UIStageRaceCell final : public Component {
 public:
  /// Shows `racer` of `race`: the car at the stage last shown, its destination at the current one.
  void SetUserData(std::shared_ptr<StageRaceData> race, std::shared_ptr<StageRaceUserData> racer);
  /// The car's place in the lane at `stage`: along the way by the progress, or over the finish.
  Vec2 GetTargetPos(int stage, bool finished) const;
  /// Drives on to the current stage; the racer then counts as shown there.
  void PlayRun();
  /// Drives over the finish; the racer then counts as shown at the end, and the car rests.
  void PlayReward();
  void OnHide();

  Ref<Image> portraitBG;
  Ref<Image> portrait;
  Ref<Text> userName;
  Ref<Box> carStart;
  Ref<Box> carEnd;
  Ref<Box> carFinish;
  Ref<Text> carStage;
  Ref<Box> car;
  Ref<Node> carRanking;
  Ref<Image> carImage;
  Ref<Box> carTemp;
  Ref<Image> ranking;
  Ref<Image> rankingBox;
  /// The racer's place beside the portrait, so that racers level at the finish are told apart.
  Ref<Image> placeMedal;
  Ref<Text> placeNumber;
  Ref<Node> carSmoke;
  Ref<ClipPlayer> carAnim;
  Ref<Node> debug;
  Ref<Text> strategyID;
  Ref<Button> addStage;
  /// The racer shown; it keeps its race alive while the lane lives.
  std::shared_ptr<StageRaceUserData> userData;

 protected:
  void OnWake() override;

 private:
  void BindParts();
  void ShowRacer();
  void ShowRank(int rank);
  void ShowDebug();
  void Rest(bool arrived);
  void Drive(bool driving);
  void AddOneStage();

  std::shared_ptr<StageRaceData> m_race;
  bool m_bound = false;
};

/// The standings of the week's race: five lanes, the levels of the race, the time left, each place's prize on a tap
/// of its medal, and the claim of the player's prize once the player's place in the first three is settled.
class UIStageRace final : public UIWindow {
 public:
  static constexpr int kLanes = 5;

  /// Shows the prize of `rank` in the bubble over the tapped medal, or hides it when it showed that one already.
  void InitTips(int rank, Ref<Node> medal);

 protected:
  void OnCreate() override;
  void OnPreShow() override;
  void OnShowOver() override;
  void OnPreHide() override;
  void OnUpdate() override;
  void OnBackKey() override;

 private:
  void OnHelpKey();
  void OnClaimReward();
  void BuildLanes(const std::shared_ptr<StageRaceData>& race);
  void RefreshClaim(const StageRaceData& race);
  void FillTips(int rank);
  void PlayTips(const char* animation);

  Ref<Text> m_timeText;
  Ref<Text> m_startLevel;
  Ref<Text> m_endLevel;
  Ref<Text> m_Tips;
  Ref<Button> m_buttonClaim;
  Ref<Node> m_userItemRoot;
  Ref<Node> m_userItemObj;
  Ref<Node> m_TipsRoot;
  Ref<Box> m_TipsRoot1;
  Ref<Box> m_TipsRoot2;
  Ref<Node> m_rewardObj;
  std::array<Ref<UIStageRaceCell>, kLanes> m_scriptCell;
  int m_showTipsRank = 0;
  bool m_isShowing = false;
};

/// How the race works, with a button that goes to the next level.
class UIStageRaceHelp final : public UIWindow {
 public:
  void OnPlay();

 protected:
  void OnCreate() override;
  void OnPreShow() override;
  void OnBackKey() override;

 private:
  Ref<Text> m_tips2;
};

/// The prize of a player who finished the race in the first three: the place's gift box opens with the player's
/// portrait. Leaving it by either button or the back key takes the prize, which the reward window then shows.
class UIStageRaceReward final : public UIWindow {
 protected:
  void OnCreate() override;
  void OnPreShow() override;
  void OnShowOver() override;
  void OnHideOver() override;
  void OnBackKey() override;

 private:
  Ref<Image> m_rankingBox;
  Ref<Image> m_rankingBox_Open1;
  Ref<Image> m_rankingBox_Open2;
  Ref<Image> m_portrait;
  Ref<Image> m_portraitBG;
  Ref<Image> m_ranking;
  Ref<Node> m_rankingBoxRoot;
  Ref<Node> m_particleRoot;
  /// A second leave while the reward window opens claims nothing more.
  bool m_claimed = false;
};

}  // namespace lh
