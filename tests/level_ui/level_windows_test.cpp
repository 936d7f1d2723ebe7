/*
 * Drives the in-level panel and the intro window from a board that the tests fill by hand. A test
 * sets goals, steps or stage data first, then opens the window and reads back its texts, icons,
 * sounds and animation. Later changes reach the panel through RefreshCollectTarget, a step message
 * or the running clock. Number rolls move on only when NumberEffect::OnUpdate is called, which
 * Roll does after each frame.
 */
#include <memory>
#include <string>
#include <vector>

#include "board/game_area.h"
#include "framework/audio/lumenhall_audio_controller.h"
#include "framework/message_center.h"
#include "framework/message_name.h"
#include "level/game_logic.h"
#include "level_ui/number_effect.h"
#include "level_ui/ui_game_left.h"
#include "level_ui/ui_stage_target.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio.h"
#include "platform/ui/image.h"
#include "resources/game_audio_manager.h"
#include "shell/data/global_vars.h"
#include "shell/windows/window_test.h"
#include "stage/stage_data.h"

namespace lh {
namespace {

/// The windows of a level over a bare board, with goals and steps set by the test.
class LevelWindowsTest : public ShellWindowTest {
 protected:
  LevelWindowsTest() {
    Boot();
    LoadBundle("ui/ui_element");
    LoadBundle("ui/ui_game");
    GameAudioManager::Init(std::make_shared<LumenhallAudioController>());
    GlobalVars::CurStageNum = 14;
    // Board() dereferences gameArea, so the area must exist before the steps or any goal are set.
    m_logic.gameArea = std::make_shared<GameArea>(0);
    Board().leftSteps = 23;
  }

  // The stage data is static, so without this reset a timed stage would still be current in the
  // next test.
  ~LevelWindowsTest() override { GlobalVars::CurStageData.reset(); }

  GameArea& Board() { return *m_logic.gameArea; }

  /// Runs the number rolls, as the game's frame does.
  static void Roll() {
    // Sixty frames are one second, and the text is read only after that, when a roll has had time
    // to finish.
    for (int frame = 0; frame < 60; ++frame) {
      RunFrames(1);
      NumberEffect::OnUpdate();
    }
  }

  /// The sounds played since the last call.
  std::vector<std::string> Sounds() {
    // Played() is read as one growing list, and m_heard is the index where the last call stopped.
    // With three sounds already heard, the next call returns those from index 3 on.
    const std::vector<std::string> all = Audio::Played();
    std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(m_heard), all.end());
    m_heard = all.size();
    return fresh;
  }

  /// A goal of pieces of one colour.
  CollectItem& Goal(int index, int targetNum, int currentNum = 0) {
    // The reference lets a test change the goal after the panel is open. The temp_ counts start
    // equal to the real ones, and the tests then move only currentNum and targetNum, as a board
    // does that runs ahead of the landing pieces.
    CollectItem& goal = Board().CollectTargets[static_cast<size_t>(index)];
    goal.target = GameElements::Block;
    goal.color = TBlockColor::Red;
    goal.targetNum = targetNum;
    goal.currentNum = currentNum;
    goal.temp_targetNum = targetNum;
    goal.temp_currentNum = currentNum;
    return goal;
  }

  Ref<UIGameLeft> ShowPanel() {
    const Ref<UIGameLeft> panel = Window<UIGameLeft>();
    CurrentState().UI.Show<UIGameLeft>();
    Settle();
    return panel;
  }

  /// "3" for a goal that shows its count, "tick" for one that is done, "" for a hidden one.
  std::string GoalShown(const Ref<UIGameLeft>& panel, int index) {
    const Ref<Node> icon = panel->GetCollectTrans(index);
    if (!icon->IsActive()) {
      return "";
    }
    const bool count = icon->Find("CollectNum")->IsActive();
    const bool tick = icon->Find("CollectFinish")->IsActive();
    // An open goal shows its count or its tick, but not both and not neither.
    EXPECT_NE(count, tick);
    return tick ? "tick" : icon->Find("CollectNum")->Get<Text>()->GetText();
  }

  GameLogic m_logic;
  size_t m_heard = 0;
};

TEST_F(LevelWindowsTest, ThePanelShowsTheLevelItsStepsAndTheGoalsLeft) {
  // The first goal has 20 - 5 = 15 left, the second has 12 - 12 = 0 and shows a tick, and the
  // third is not set up at all, so its icon stays hidden.
  Goal(0, 20, 5);
  Goal(1, 12, 12);
  const Ref<UIGameLeft> panel = ShowPanel();
  EXPECT_EQ(TextOf(panel, "LevelNum"), "14");
  EXPECT_EQ(TextOf(panel, "StepNum"), "23");
  EXPECT_EQ(GoalShown(panel, 0), "15");
  EXPECT_EQ(GoalShown(panel, 1), "tick");
  EXPECT_EQ(GoalShown(panel, 2), "");
  EXPECT_FALSE(Shows(panel, "RewardBoard"));
}

TEST_F(LevelWindowsTest, GoalsCountWhatLandsAndTickOnlyWhenBothCountsAreDone) {
  CollectItem& landing = Goal(0, 3);
  CollectItem& grown = Goal(1, 2, 1);
  const Ref<UIGameLeft> panel = ShowPanel();

  // The board has counted all three pieces, but only two have landed, so the panel shows 3 - 2 =
  // 1. The third landing brings both counts to zero, and the tick appears without waiting for a
  // roll.
  landing.currentNum = 3;
  panel->RefreshCollectTarget(0, true);
  panel->RefreshCollectTarget(0, true);
  Roll();
  EXPECT_EQ(GoalShown(panel, 0), "1");
  panel->RefreshCollectTarget(0, true);
  EXPECT_EQ(GoalShown(panel, 0), "tick");

  // The board raised this goal after one more landed: the shown count reaches 0 but the goal is not done.
  grown.currentNum = 2;
  grown.targetNum = 3;
  panel->RefreshCollectTarget(1, true);
  Roll();
  EXPECT_EQ(GoalShown(panel, 1), "0");
  // Passing false shows the real remainder, 3 - 2 = 1, where passing true counted one more landing
  // off the shown number.
  panel->RefreshCollectTarget(1, false);
  Roll();
  EXPECT_EQ(GoalShown(panel, 1), "1");
}

TEST_F(LevelWindowsTest, LandingsOfOneFrameSoundAsOneRunAndTheLastOneChimes) {
  CollectItem& goal = Goal(0, 4);
  const Ref<UIGameLeft> panel = ShowPanel();
  // Drops the sounds made while the panel opened, so that the checks below see those of the
  // landings alone.
  Sounds();
  goal.currentNum = 4;
  // Three landings in the same frame still give three separate sounds. The fourth takes the shown
  // count from 1 to 0 and plays the finishing sound instead of the usual one.
  for (int i = 0; i < 3; ++i) {
    panel->RefreshCollectTarget(0, true);
  }
  RunSeconds(0.2f);
  EXPECT_EQ(Sounds(), std::vector<std::string>(3, "sound_collectitem"));
  panel->RefreshCollectTarget(0, true);
  RunSeconds(0.2f);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"sound_collect_finished"});
}

TEST_F(LevelWindowsTest, FewStepsBeatWhilePlayingAndALockedCountWaitsForItsUnlock) {
  const Ref<UIGameLeft> panel = ShowPanel();
  const Ref<ClipPlayer> pulse = panel->transform->Find("StepNum")->Get<ClipPlayer>();
  auto steps = [&](int left) {
    Board().leftSteps = left;
    // Changing leftSteps alone tells the panel nothing; the message is what announces the new
    // count.
    MessageCenter::Instance().SendMessage(MessageName::ON_STEPS_CHANGE);
    Settle();
  };
  // The game flow is not yet playing here, so the pulse stays still. It starts at 5 steps once the
  // flow is playing.
  steps(6);
  EXPECT_FALSE(pulse->IsPlaying());
  m_logic.SetGameFlow(TGameFlow::EGameState_Playing);
  steps(5);
  EXPECT_EQ(TextOf(panel, "StepNum"), "5");
  EXPECT_TRUE(pulse->IsPlaying());

  // While locked, the text stays at 5 although the board already has 4. The same count is sent
  // again after the unlock, and this time the text takes it.
  panel->LockStepNum();
  steps(4);
  EXPECT_EQ(TextOf(panel, "StepNum"), "5");
  panel->UnlockStepNum();
  steps(4);
  EXPECT_EQ(TextOf(panel, "StepNum"), "4");
}

TEST_F(LevelWindowsTest, ATimedStageShowsItsClockInsteadOfGoalsAndSteps) {
  auto stage = std::make_shared<StageData>();
  // StageDuration is the full length, against which the slider and the line measure;
  // TimeStageDuration on the logic is the time left, which the test changes frame by frame.
  stage->StageDuration = 60;
  GlobalVars::CurStageData = stage;
  Board().StageType = StageType::TimeReward;
  m_logic.TimeStageDuration = 60;
  const Ref<UIGameLeft> panel = ShowPanel();
  EXPECT_TRUE(Shows(panel, "RewardBoard"));
  EXPECT_TRUE(Shows(panel, "ButtonStartReward"));
  EXPECT_FALSE(Shows(panel, "VerticalList"));

  // The clock shows seconds and hundredths, two digits each. Seconds are not carried into minutes,
  // so 83.5 reads 83:50.
  const std::pair<float, const char*> times[] = {{12.34f, "12:34"}, {7.25f, "07:25"}, {83.5f, "83:50"}, {0, "00:00"}};
  for (const auto& [left, text] : times) {
    m_logic.TimeStageDuration = left;
    RunFrames(1);
    EXPECT_EQ(TextOf(panel, "DurationNum"), text);
  }
  m_logic.TimeStageDuration = 12.34f;
  RunFrames(1);
  // The fill is the share of time left, 12.34 / 60 = 0.2057, and the line turns by the same share
  // of a full circle, 0.20567 * 360 = 74.04 degrees.
  EXPECT_NEAR(panel->transform->Find("ImageTimeSlider")->Get<Image>()->FillAmount(), 0.2057f, 1e-4f);
  EXPECT_NEAR(panel->transform->Find("ImageTimeLine")->LocalAngles().z, 74.04f, 1e-2f);
}

TEST_F(LevelWindowsTest, TheIntroShowsFullGoalsAndATapEndsTheWait) {
  // Five pieces are already collected, yet the intro shows the whole target of 20, not the 15 that
  // the panel would show.
  Goal(0, 20, 5);
  Goal(1, 12);
  m_logic.startEffectDuration = 3;
  const Ref<UIStageTarget> intro = Window<UIStageTarget>();
  CurrentState().UI.Show<UIStageTarget>();
  Settle();
  EXPECT_EQ(TextOf(intro, "CollectTarget1"), "20");
  EXPECT_EQ(TextOf(intro, "CollectTarget2"), "12");
  EXPECT_FALSE(Shows(intro, "CollectTarget3"));
  EXPECT_FALSE(Shows(intro, "TimeReward"));
  Press(intro, "ButtonQuickClose");
  EXPECT_EQ(m_logic.startEffectDuration, 0);
}

}  // namespace
}  // namespace lh
