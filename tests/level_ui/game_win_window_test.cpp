/*
 * Opens the level-won window with no level behind it and checks which parts it shows, once in the
 * normal mode and once in league mode. The fixture loads the bundles and settings and sets the
 * user's stage before a test asks for the window through ShowWin. The game mode and the settings
 * are static state, so the destructor puts them back for the next test.
 */
#include <memory>
#include <string>
#include <vector>

#include "level/game_logic.h"
#include "level_ui/ui_game_win.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/local_user.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/windows/window_test.h"

namespace lh {
namespace {

/// The level-won window over no level.
class GameWinWindowTest : public ShellWindowTest {
 protected:
  GameWinWindowTest() {
    Boot();
    LoadBundle("datas/gamedatas");
    LoadBundle("ui/ui_game");
    LoadBundle("effect/effects");
    LumenhalleApp::SettingData = LumenhallSettingData::Load();
    LocalUser::Current().AvailabeStage = 5;
  }

  ~GameWinWindowTest() override {
    GameLogic::m_gameMode = GameLogic::GameMode::Normal;
    LumenhalleApp::SettingData.reset();
  }

  Ref<UIGameWin> ShowWin() {
    const Ref<UIGameWin> window = Window<UIGameWin>();
    CurrentState().UI.Pop<UIGameWin>();
    Settle();
    return window;
  }
};

TEST_F(GameWinWindowTest, WithNoAdToOfferOnlyContinueShows) {
  const Ref<UIGameWin> window = ShowWin();
  EXPECT_TRUE(Shows(window, "ContinueBtn"));
  for (const char* offer : {"SkipBtn", "NextBtn", "CoinBtn", "MoneyBtn", "OrText", "FirstStageBtn"}) {
    EXPECT_FALSE(Shows(window, offer)) << offer;
  }
}

TEST_F(GameWinWindowTest, ALeagueWinShowsTheCupInPlaceOfTheCoinsAndLeavesAtOnce) {
  GameLogic::m_gameMode = GameLogic::GameMode::League;
  const Ref<UIGameWin> window = ShowWin();
  EXPECT_TRUE(TakeErrors().empty());
  EXPECT_TRUE(Shows(window, "ChampionGameWinPrefab"));
  EXPECT_FALSE(Shows(window, "CoinIcon"));
  EXPECT_TRUE(Shows(window, "ContinueBtn"));
  // The wait ends when the window reference turns null or the window is no longer active. The flag
  // keeps the last answer, so the check fails if the limit ran out first.
  bool left = false;
  window->OnClickContinue(false);
  RunUntil([&] { return left = !window || !window->Activite(); }, 2);
  EXPECT_TRUE(left);
}

}  // namespace
}  // namespace lh
