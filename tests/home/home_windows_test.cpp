/*
 * Presses through the menu home's windows as a player would: the level list, the level-start
 * window with its boosters, and the window that offers lives. Tests put the player's level, items
 * and lives into shared state, show a window, let it settle, and then read its sprites, texts and
 * the name of the pop-up on top. Two further tests need no window, as they call the choice of life
 * offers and the out-of-lives bookkeeping directly.
 */
#include <memory>
#include <string>

#include "home/ui_menu_mode.h"
#include "home/ui_stage.h"
#include "home_ui/out_of_heart_manager.h"
#include "home_ui/ui_get_more_heart.h"
#include "level/game_logic.h"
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

using enum GameItem;

/// The menu home's windows over a plain state: thirty levels, boosters that open at 7, 11 and 15, and full lives.
class HomeWindowsTest : public ShellWindowTest {
 protected:
  HomeWindowsTest() {
    Boot();
    LoadBundle("ui/ui_menumode");
    m_settings->PreGameBoosters = {ItemPreGame_Bomb, ItemPreGame_Rainbow, ItemPreGame_DoubleFly};
    m_settings->PreGameBoosterLevel = {7, 11, 15};
    m_settings->PreGameBoosterLevelUserB = {7, 11, 15};
    LumenhalleApp::SettingData = m_settings;
    GlobalVars::CurrentStageToRoomConfig.MaxStageCount = 30;
    // Fills the lives, so that a test which wants fewer takes them away with a negative amount.
    HeartManager::AddHeart(HeartManager::MaxHeartCount, "Test");
  }

  // The stage data is global and would otherwise outlast the test that opened a level.
  ~HomeWindowsTest() override { GlobalVars::CurStageData.reset(); }

  // Writes the field directly and so has to come before the list is shown. A change under an open
  // list goes through SetAvailabeStage instead.
  static void ReachLevel(int level) {
    LocalUser::Current().AvailabeStage = level;
    GlobalVars::CurStageNum = level;
  }

  Ref<UIMenuMode> ShowList() {
    CurrentState().UI.Show<UIMenuMode>();
    Settle();
    return Window<UIMenuMode>();
  }

  Ref<UIStage> ShowStage() {
    Window<UIStage>()->PopStageInfo(false);
    Settle();
    return Window<UIStage>();
  }

  /// The picture of a level's button, and whether it shows its number.
  static std::string Board(const Ref<UIMenuMode>& list, int level) {
    // The result joins the sprite's name and the number, as in "btn_board_clearance 1". A locked
    // level hides its number and gives the sprite's name alone.
    const Ref<Node> cell = list->transform->Find("Level" + std::to_string(level));
    const std::string number =
        cell->Find("Message")->IsActive() ? " " + TextOf(list, "Level" + std::to_string(level)) : "";
    return cell->Get<Image>()->GetSprite()->Name() + number;
  }

  /// A part of a booster slot of the level-start window.
  static Ref<Node> SlotPart(const Ref<UIStage>& stage, int slot, std::string_view part) {
    return stage->transform->Find("ButtonPregameItem" + std::to_string(slot))->Find(part);
  }

  // Gives an empty string when no pop-up is open, so that tests can compare names without checking
  // for null.
  static std::string Current() {
    const Ref<UIWindow> pop = CurrentState().UI.CurrentPop();
    return pop ? pop->Name : "";
  }

  std::shared_ptr<LumenhallSettingData> m_settings = std::make_shared<LumenhallSettingData>();
  CountDownManager m_countdowns;
  GameUserItemManager m_items;
};

TEST_F(HomeWindowsTest, TheListMarksPassedNextAndLockedLevelsAndOpensOnlyTheNext) {
  ReachLevel(2);
  const Ref<UIMenuMode> list = ShowList();
  EXPECT_EQ(Board(list, 1), "btn_board_clearance 1");
  EXPECT_EQ(Board(list, 2), "btn_board_unlock 2");
  EXPECT_EQ(Board(list, 3), "btn_board_not_unlock");

  // Neither a passed nor a locked level may open anything, so both are pressed before the one
  // check.
  Press(list, "Level1");
  Press(list, "Level3");
  Settle();
  EXPECT_EQ(Current(), "");
  Press(list, "Level2");
  Settle();
  EXPECT_EQ(Current(), "UIStage");
  EXPECT_FALSE(Window<UIStage>()->IsRetry());
}

TEST_F(HomeWindowsTest, TheListKeepsTheLevelAfterTheNextInViewAndFollowsAWin) {
  ReachLevel(1);
  const Ref<UIMenuMode> list = ShowList();
  // The index counts from 0, so index 1 is level 2, the one after the next to play. After the
  // change to level 25 it is index 25, which is level 26.
  EXPECT_EQ(list->gridView->SelectedIndex(), 1);
  EXPECT_EQ(list->gridView->Offset(), 0);

  LocalUser::Current().SetAvailabeStage(25);
  Settle();
  EXPECT_EQ(list->gridView->SelectedIndex(), 25);
  EXPECT_GT(list->gridView->Offset(), 0);
  EXPECT_EQ(Board(list, 25), "btn_board_unlock 25");
}

TEST_F(HomeWindowsTest, WithEveryLevelPassedNoButtonOpensAWindow) {
  // One past the thirty levels of the fixture, so that no level is left as the next one.
  ReachLevel(31);
  const Ref<UIMenuMode> list = ShowList();
  // Brings the list back to its start, where the button of level 1 is looked up and pressed.
  list->gridView->ScrollToItem(0, 0, Ease::Linear);
  Settle();
  EXPECT_EQ(Board(list, 1), "btn_board_clearance 1");
  Press(list, "Level1");
  Settle();
  EXPECT_EQ(Current(), "");
}

TEST_F(HomeWindowsTest, EachShowingOfTheLevelStartStartsWithNoBoosterChosen) {
  ReachLevel(11);
  // At level 11 the boosters of levels 7 and 11 are open and the one of level 15 is locked. Slot 1
  // shows the two owned items, slot 2 is open but empty and shows the add sign, and slot 3 shows
  // its lock picture.
  m_items.AddItem(ItemPreGame_Bomb, 2, 0, "Test");
  Ref<UIStage> stage = ShowStage();
  EXPECT_EQ(TextOf(stage, "ButtonPregameItem1"), "2");
  EXPECT_TRUE(SlotPart(stage, 2, "ImageAdd")->IsActive());
  EXPECT_EQ(SlotPart(stage, 3, "Background")->Get<Image>()->GetSprite()->Name(), "c_pre_level_props_missile_lock");

  Press(stage, "ButtonPregameItem1");
  Settle();
  EXPECT_TRUE(SlotPart(stage, 1, "Checkmark")->IsActive());
  // Slots are named from 1 while StartStageItem counts from 0, so slot 1 is entry 0 and the locked
  // slot 3 is entry 2.
  EXPECT_EQ(GameLogic::StartStageItem[0], ItemPreGame_Bomb);
  // A locked booster is only explained.
  Press(stage, "ButtonPregameItem3");
  Settle();
  EXPECT_EQ(GameLogic::StartStageItem[2], None);

  Press(stage, "CloseBtn");
  Settle();
  // Closing and showing again must clear both the mark on the slot and the item stored for the
  // level; if only the mark went, the booster would still be taken into play.
  stage = ShowStage();
  EXPECT_FALSE(SlotPart(stage, 1, "Checkmark")->IsActive());
  EXPECT_EQ(GameLogic::StartStageItem[0], None);
}

TEST_F(HomeWindowsTest, WithoutALifeStartOpensTheHeartsWindowOverTheLevelStart) {
  ReachLevel(1);
  // Takes away all the lives that the constructor gave.
  HeartManager::AddHeart(-HeartManager::MaxHeartCount, "Test");
  const Ref<UIStage> stage = ShowStage();
  Press(stage, "StartBtn");
  Settle();
  // The hearts window lies over the level start instead of replacing it, which is why closing it
  // below brings UIStage back.
  EXPECT_EQ(Current(), "UIGetMoreHeart");
  EXPECT_EQ(HeartManager::GetHeartCount(), 0);
  EXPECT_TRUE(OutOfHeartManager::m_outOfHeart);

  // Back to the level-start window, which a life that comes in the meantime lets through.
  Press(Window<UIGetMoreHeart>(), "ButtonClose");
  Settle();
  EXPECT_EQ(Current(), "UIStage");
}

TEST_F(HomeWindowsTest, TheRefillCostsFortyGemsForEachMissingLife) {
  HeartManager::AddHeart(-3, "Test");
  CurrentState().UI.Pop<UIGetMoreHeart>();
  Settle();
  const Ref<UIGetMoreHeart> hearts = Window<UIGetMoreHeart>();
  // Three missing lives at 40 gems each make 120. The two lives left show that a full set is five.
  EXPECT_EQ(TextOf(hearts, "TextPrice"), "120");
  EXPECT_EQ(TextOf(hearts, "CurHeart"), "2");
  EXPECT_FALSE(Shows(hearts, "ButtonPlay"));

  // The window stays open while the lives arrive, and no frame runs before the checks, so the
  // buttons must change within the call: play appears and the refill goes.
  HeartManager::AddHeart(3, "Test");
  EXPECT_TRUE(Shows(hearts, "ButtonPlay"));
  EXPECT_FALSE(Shows(hearts, "ButtonAddHeart"));
}

TEST(HeartOffersTest, FollowTheItemsTheTeamAndTheAd) {
  using Offers = UIGetMoreHeart::Offers;
  struct Case {
    int items;
    bool team, ad;
    Offers shown;
  };
  // Each row shows the first two offers available in the order item, ad, team, gems. With an item,
  // a team and an ad, the item and the ad win and the team drops out. Gems need no condition and
  // so fill a free place; with nothing else at hand they stand alone.
  const Case cases[] = {
      {1, false, true, {.item = true, .ad = true}},   {2, true, true, {.item = true, .ad = true}},
      {1, true, false, {.item = true, .team = true}}, {1, false, false, {.item = true, .gems = true}},
      {0, true, true, {.ad = true, .team = true}},    {0, true, false, {.gems = true, .team = true}},
      {0, false, true, {.ad = true, .gems = true}},   {0, false, false, {.gems = true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.items << " " << c.team << " " << c.ad);
    EXPECT_EQ(UIGetMoreHeart::ChooseOffers(c.items, c.team, c.ad), c.shown);
  }
}

TEST(OutOfHeartTest, ReportsOnceHowTheLivesCameBack) {
  EXPECT_EQ(OutOfHeartManager::SolvedType("Ads"), "AdsFill");
  EXPECT_EQ(OutOfHeartManager::SolvedType("Auto"), "WaitFill");
  EXPECT_EQ(OutOfHeartManager::SolvedType("Money"), "DiamondFill");
  EXPECT_EQ(OutOfHeartManager::SolvedType("PreGameItem"), "ItemFill");
  // A source without a name of its own in the report is passed on unchanged.
  EXPECT_EQ(OutOfHeartManager::SolvedType("Gift"), "Gift");

  OutOfHeartManager::ShowOutOfHeart();
  EXPECT_TRUE(OutOfHeartManager::m_outOfHeart);
  // Solving clears the flag that ShowOutOfHeart set. The flag is static, so this also leaves it
  // down for later tests.
  OutOfHeartManager::SolveOutOfHeart("Auto");
  EXPECT_FALSE(OutOfHeartManager::m_outOfHeart);
}

}  // namespace
}  // namespace lh
