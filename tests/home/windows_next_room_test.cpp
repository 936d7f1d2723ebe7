/*
 * Opens the window for three states of progress, compares its picture, title and tip with the
 * expected ones, then presses its button to see which window follows. The fixture fills the
 * settings and managers that the level-start window needs. The rounds share one fixture and one
 * user, so a round sets both progress flags before it opens the window and closes whatever is left
 * open at its end.
 */
#include "home/windows/ui_next_room.h"

#include "framework/localization/localization_manager.h"
#include "platform/ui/text.h"
#include "shell/data/game_user_item_manager.h"
#include "shell/time/count_down_manager.h"
#include "windows_fixture.h"

namespace lh {
namespace {

/// The level-start window that the go button leads to wants the inventory, the countdowns and three boosters.
class NextRoomTest : public HomeFixture {
 protected:
  NextRoomTest() {
    LumenhalleApp::SettingData->PreGameBoosters = {GameItem::ItemPreGame_Bomb, GameItem::ItemPreGame_Rainbow,
                                                   GameItem::ItemPreGame_DoubleFly};
    LumenhalleApp::SettingData->PreGameBoosterLevel = {7, 11, 15};
    LumenhalleApp::SettingData->PreGameBoosterLevelUserB = {7, 11, 15};
    GlobalVars::CurrentStageToRoomConfig.MaxStageCount = 30;
  }

  CountDownManager m_countdowns;
  GameUserItemManager m_items;
};

TEST_F(NextRoomTest, GreetsByWhatIsLeftAndLeadsToTheNextLevelWhileOneIsLeft) {
  struct Case {
    bool allRooms;
    bool allLevels;
    const char* title;
    const char* tip;
    const char* after;
  };
  const auto text = [](const char* key) { return LocalizationManager::GetLocalizationStr(key); };
  for (const Case& c : {Case{false, false, "UINextRoom_Title", "UINextRoom_Tip", "UIStage"},
                        Case{true, false, "UINextRoom_Title_Congratulations", "UINextRoom_Tip_LastRoom", "UIStage"},
                        Case{true, true, "UINextRoom_Title_Congratulations", "UINextRoom_Tip_FinishAllStage", ""}}) {
    Reach(3, 1);
    LocalUser::Current().SetFinishAllArea(c.allRooms);
    LocalUser::Current().FinishAllStage = c.allLevels;
    const Ref<UINextRoom> window = CurrentState().UI.Pop<UINextRoom>();
    Settle();
    EXPECT_EQ(SpriteOf(Part(window, "RoomImage")), "m_r6");
    EXPECT_EQ(TextOf(window, "Title"), text(c.title));
    EXPECT_EQ(TextOf(window, "Text"), text(c.tip));
    Press(window, "StartBtn");
    Settle();
    // An empty name means that no window is open: with all levels finished, the button leads
    // nowhere. The tip differs from case to case, so it tells which round failed.
    EXPECT_EQ(CurrentPop(), c.after) << c.tip;
    CurrentState().UI.ClosePop();
    Settle();
  }
}

}  // namespace
}  // namespace lh
