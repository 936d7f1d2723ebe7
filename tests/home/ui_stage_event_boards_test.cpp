/*
 * Shows the level-start window against a rocket event whose state is written straight into
 * RocketAssistedManager, then reads the dial back from the scene. The input is the streak held,
 * the streak lost and the flag that asks for a turn; the output is the highlighted number and the
 * angles of the arrow and the rocket. State has to be set before the window is shown, and the
 * window is closed before the next case. Settling runs the turn to its end, while a single frame
 * catches its start.
 */
#include <memory>
#include <string>

#include "events/rocket_assisted/rocket_assisted_manager.h"
#include "home/ui_stage.h"
#include "level_ui/fail_boards.h"
#include "platform/core/wall_clock.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/game_user_item_manager.h"
#include "shell/data/global_vars.h"
#include "shell/data/heart_manager.h"
#include "shell/data/local_user.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/time/count_down_manager.h"
#include "shell/windows/window_test.h"

namespace lh {
namespace {

/// The level-start window of a player at level 30 on a Saturday of the rocket's week, with the rocket event on.
class StageEventBoardsTest : public ShellWindowTest {
 protected:
  // The clock, the event's switch, its opening level of 25 and the player's level of 30 are all in
  // place before DetectActive, which comes last. The first test asserts that the event is then on.
  StageEventBoardsTest() {
    WallClock::Set(DateTime(2026, 1, 31, 9));
    Boot();
    LoadBundle("ui/ui_rocketassisted");
    m_settings->moduleSwitch["RocketAssisted"] = {.cloudKey = "RocketAssisted", .state = true};
    m_settings->OpenSettingSailLevel = 25;
    m_settings->OpenSettingSailLevelUserB = 25;
    LumenhalleApp::SettingData = m_settings;
    LocalUser::Current().AvailabeStage = 30;
    GlobalVars::CurStageNum = 30;
    HeartManager::AddHeart(HeartManager::MaxHeartCount, "Test");
    m_rocket.DetectActive();
  }

  Ref<UIStage> ShowStage(bool retry = false) {
    Window<UIStage>()->PopStageInfo(retry);
    Settle();
    return Window<UIStage>();
  }

  static Ref<Node> Board(const Ref<UIStage>& stage) { return stage->transform->Find("RocketAssistedPrefab"); }

  /// The dial's highlighted stop ("a_turntable_3_1" for stop 2), or -1.
  static int Highlighted(const Ref<UIStage>& stage) {
    int highlighted = -1;
    // The loop does not stop at the first match, so a second highlighted stop fails the
    // expectation instead of passing unnoticed.
    for (int stop = 0; stop < StreakBoards::kRocketStops; ++stop) {
      const Ref<Node> number = Board(stage)->Find("num" + std::to_string(stop));
      const std::string sprite = number->Get<Image>()->GetSprite()->Name();
      if (sprite == "a_turntable_" + std::to_string(stop + 1) + "_1") {
        EXPECT_EQ(highlighted, -1) << "one stop is highlighted";
        highlighted = stop;
      }
    }
    return highlighted;
  }

  static float ArrowAngle(const Ref<UIStage>& stage) { return Board(stage)->Find("Arrow")->LocalAngles().z; }
  static float RocketAngle(const Ref<UIStage>& stage) { return Board(stage)->Find("Bomb")->LocalAngles().z; }

  std::shared_ptr<LumenhallSettingData> m_settings = std::make_shared<LumenhallSettingData>();
  CountDownManager m_countdowns;
  GameUserItemManager m_items;
  RocketAssistedManager m_rocket;
};

TEST_F(StageEventBoardsTest, TheRocketDialPointsAtTheStreakHeldWithinItsFiveStops) {
  ASSERT_TRUE(m_rocket.IsActive());
  struct Case {
    int streak;
    int shown;
  };
  // The streak is held within stops 0 to 4: 5 and 9 both show stop 4, and -2 shows stop 0.
  for (const Case& c : {Case{0, 0}, Case{3, 3}, Case{4, 4}, Case{5, 4}, Case{9, 4}, Case{-2, 0}}) {
    m_rocket.TmpProgress = c.streak;
    const Ref<UIStage> stage = ShowStage();
    ASSERT_TRUE(Board(stage)) << c.streak;
    EXPECT_TRUE(Board(stage)->IsActive());
    EXPECT_EQ(Highlighted(stage), c.shown) << c.streak;
    EXPECT_FLOAT_EQ(ArrowAngle(stage), StreakBoards::RocketArrowAngle(c.shown)) << c.streak;
    // The rocket is expected 45 ahead of the arrow, whatever the stop.
    EXPECT_FLOAT_EQ(RocketAngle(stage), StreakBoards::RocketArrowAngle(c.shown) + 45) << c.streak;
    EXPECT_FALSE(Board(stage)->Find("Cross")->IsActive());
    Press(stage, "CloseBtn");
    Settle();
  }
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(StageEventBoardsTest, AWinTurnsTheDialOnOnceAndALossTurnsItBackFromTheStreakLost) {
  struct Case {
    int streak, lost;
    int from, to;
  };
  // A win starts one stop below the new streak, so 3 turns from 2 to 3. At 5 both ends are held at
  // stop 4 and the highlight stays put. A loss starts from the streak lost, 7 being held at 4, and
  // ends at 0.
  for (const Case& c : {Case{3, 0, 2, 3}, Case{1, 0, 0, 1}, Case{5, 0, 4, 4}, Case{0, 4, 4, 0}, Case{0, 7, 4, 0}}) {
    m_rocket.TmpProgress = c.streak;
    m_rocket.LosedProgress = c.lost;
    m_rocket.needPlayEffectOnUIStage = true;
    Window<UIStage>()->PopStageInfo(false);
    // One frame only: Settle would run the turn to its end and the starting stop could no longer
    // be seen.
    RunFrames(1);
    const Ref<UIStage> stage = Window<UIStage>();
    EXPECT_EQ(Highlighted(stage), c.from) << c.streak << " " << c.lost;
    EXPECT_FALSE(m_rocket.needPlayEffectOnUIStage) << "the turn plays once";
    Settle();
    EXPECT_EQ(Highlighted(stage), c.to) << c.streak << " " << c.lost;
    EXPECT_NEAR(ArrowAngle(stage), StreakBoards::RocketArrowAngle(c.to), 0.01f);
    EXPECT_NEAR(RocketAngle(stage), StreakBoards::RocketArrowAngle(c.to) + 45, 0.01f);
    Press(stage, "CloseBtn");
    Settle();
  }
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(StageEventBoardsTest, TheBoardIsMadeOnceOpensTheRocketOverTheWindowAndHidesOnARetry) {
  m_rocket.TmpProgress = 2;
  const Ref<UIStage> stage = ShowStage();
  // Kept across the closings below, to compare with the node found after the last showing.
  const Ref<Node> board = Board(stage);
  Press(stage, "RocketAssistedPrefab");
  Settle();
  EXPECT_EQ(CurrentState().UI.CurrentPop()->Name, "UIRocketAssisted");
  CurrentState().UI.ClosePop();
  Settle();
  EXPECT_EQ(CurrentState().UI.CurrentPop()->Name, "UIStage") << "the level start comes back";
  Press(stage, "CloseBtn");
  Settle();

  ShowStage(true);
  EXPECT_FALSE(board->IsActive());
  CurrentState().UI.ClosePop();
  Settle();
  ShowStage();
  EXPECT_TRUE(board->IsActive());
  EXPECT_EQ(Board(stage), board) << "the board is kept";
  // After three showings the group still holds a single child, so showing the window again adds no
  // second board.
  EXPECT_EQ(stage->transform->Find("HorUpRight")->ChildCount(), 1);
}

}  // namespace
}  // namespace lh
