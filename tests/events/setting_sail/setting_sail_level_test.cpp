/*
 * Plays real levels with the sailing event switched on, to see what the end of a level does to a
 * stored streak of two. Beginning a level puts the stored progress aside as 0, and the level's end
 * settles it: 2 again after a league win, 3 after a normal win, 0 after a loss.
 */
#include <memory>

#include "events/setting_sail/setting_sail_manager.h"
#include "level/level_fixture.h"
#include "shell/data/local_user.h"
#include "shell/settings/lumenhall_setting_data.h"

namespace lh {
namespace {

using enum TGameFlow;

/// A level played with the sailing event on, at a stored streak of two.
class SettingSailLevelTest : public LevelTest {
 protected:
  SettingSailLevelTest() {
    m_settings->moduleSwitch["SettingSail"] = {.cloudKey = "SettingSail", .state = true};
    m_settings->OpenSettingSailLevel = 1;
    m_settings->OpenSettingSailLevelUserB = 1;
    LumenhalleApp::SettingData = m_settings;
    // The streak is stored before Init, which reads it into TmpProgress.
    m_sail.SetProgress(2);
    m_sail.Init();
    m_sail.DetectActive();
  }

  ~SettingSailLevelTest() override {
    // The game mode and the settings are shared by the whole process, so they are put back for the
    // next test.
    GameLogic::SetGameMode(GameLogic::GameMode::Normal);
    LumenhalleApp::SettingData.reset();
  }

  std::shared_ptr<LumenhallSettingData> m_settings = std::make_shared<LumenhallSettingData>();
  SettingSailManager m_sail;
};

TEST_F(SettingSailLevelTest, TheStreakIsPutAsideWhileALevelRunsAndALeagueWinGivesItBack) {
  ASSERT_TRUE(m_sail.IsActive());
  Begin("r r g r");
  // Set after the level has begun: the mode at its end is what keeps the streak at 2 instead of
  // raising it to 3.
  GameLogic::SetGameMode(GameLogic::GameMode::League);
  EXPECT_EQ(m_sail.Progress(), 0);
  Win();
  ASSERT_TRUE(RunUntilFlow(EGameState_UnStart));
  EXPECT_EQ(m_sail.Progress(), 2);
  EXPECT_EQ(m_sail.TmpProgress, 2);
}

TEST_F(SettingSailLevelTest, ANormalWinMovesTheBoatOnAndALossSendsItBack) {
  Begin("r r g r");
  Win();
  ASSERT_TRUE(RunUntilFlow(EGameState_UnStart));
  EXPECT_EQ(m_sail.Progress(), 3);

  // The won level is cleared away before the second begins, whose loss then takes a streak of 3.
  logic->ClearGame();
  Begin("r r g r");
  logic->m_failReason = TGameFailReason::QuitBySelf;
  logic->GameReallyFail();
  RunLevel(kFrame);
  EXPECT_EQ(m_sail.Progress(), 0);
  EXPECT_EQ(m_sail.TmpProgress, 0);
}

}  // namespace
}  // namespace lh
