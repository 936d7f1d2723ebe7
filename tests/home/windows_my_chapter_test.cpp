/*
 * Opens the carousel of chapters for a player placed by Reach and checks its cards, where it
 * stands and how it plays the unlock of a new chapter. Indexes count from 0, so chapter 2 is card
 * 1. Opening does not wait, so each test chooses between settling and stopping partway through the
 * animation. While the unlock plays, the close button does nothing; the tests press it both during
 * and after.
 */
#include "home/windows/ui_my_chapter.h"

#include "framework/localization/localization_manager.h"
#include "home/windows/ui_my_home.h"
#include "platform/ui/text.h"
#include "shell/windows/ui_game_tips.h"
#include "windows_fixture.h"

namespace lh {
namespace {

class MyChapterTest : public HomeFixture {
 protected:
  // The tag is set before the window is popped, so that it is already there when the window opens.
  Ref<UIMyChapter> Open(bool unlock = false) {
    const Ref<UIMyChapter> chapters = Window<UIMyChapter>();
    chapters->SetPlayUnlockAnimationTag(unlock);
    CurrentState().UI.Pop<UIMyChapter>();
    return chapters;
  }

  // Null when the carousel has no cell for that index. The tests select the third card before they
  // read it.
  static Ref<Node> Card(const Ref<UIMyChapter>& chapters, int index) {
    const Ref<CarouselCell> cell = chapters->ScrollView().Scroller()->CellOf(index);
    return cell ? cell->GetNode() : nullptr;
  }

  // Joins the state's text and its icon's sprite with a space, so one comparison covers both. The
  // card must exist.
  static std::string Badge(const Ref<UIMyChapter>& chapters, int index) {
    const Ref<Node> card = Card(chapters, index);
    return card->Find("ChapterState")->Get<Text>()->GetText() + " " + SpriteOf(card->Find("ChapterStateIcon"));
  }

  static float Middle(const Ref<UIMyChapter>& chapters) { return chapters->ScrollView().Scroller()->Position(); }
};

TEST_F(MyChapterTest, ShowsTheCareerChaptersOutOnTheCurrentOneWithTheirStates) {
  Reach(2, 1);
  // The chapter being decorated stays 2 while the player stands in chapter 1. The two differ, so
  // the test can tell that the window opens on the current chapter while the glow goes to the
  // other.
  LocalUser::Current().SetCurrentChapterRoomOrder(1, 3);
  const Ref<UIMyChapter> chapters = Open();
  Settle();
  // The festival chapter gets no card.
  EXPECT_EQ(chapters->ScrollView().ItemCount(), 3);
  EXPECT_EQ(Middle(chapters), 0);
  const std::string complete = LocalizationManager::GetLocalizationStr("UIWorldMap_Tip_Complete");
  const std::string designing = LocalizationManager::GetLocalizationStr("UIWorldMap_Tip_Designing");
  const std::string locked = LocalizationManager::GetLocalizationStr("UIMyHome_Tip_Locked");
  EXPECT_EQ(Badge(chapters, 0), complete + " m_chapter_complete");
  EXPECT_EQ(Badge(chapters, 1), designing + " m_chapter_designing");
  chapters->ScrollView().SelectCell(2);
  Settle();
  EXPECT_EQ(Badge(chapters, 2), locked + " m_chapter_locked");
  EXPECT_EQ(Card(chapters, 2)->Find("RoomCount")->Get<Text>()->GetText(), "1");
  // The glow marks the chapter being decorated once the window is up.
  EXPECT_TRUE(Card(chapters, 1)->Find("Effect_UIMyHomeBtn")->IsActive());
}

TEST_F(MyChapterTest, ALockedChapterOnlyTellsThePlayerToFinishTheirHomeAndAnOpenOneShowsItsRooms) {
  Reach(2, 1);
  const Ref<UIMyChapter> chapters = Open();
  Settle();
  chapters->ScrollView().SelectCell(2);
  Settle();
  // The tap has to land on the button, or the unchanged window below would prove nothing.
  ASSERT_TRUE(Tap(Card(chapters, 2)->Find("EnterBtn")));
  Settle();
  EXPECT_EQ(CurrentPop(), "UIMyChapter");
  EXPECT_TRUE(CurrentState().UI.IsActive<UIGameTips>());

  chapters->ScrollView().SelectCell(0);
  Settle();
  ASSERT_TRUE(Tap(Card(chapters, 0)->Find("EnterBtn")));
  Settle();
  EXPECT_EQ(CurrentPop(), "UIMyHome");
  EXPECT_EQ(Window<UIMyHome>()->Chapter(), 1);
  Press(Window<UIMyHome>(), "BtnBack");
  Settle();
  EXPECT_EQ(CurrentPop(), "UIMyChapter");
}

TEST_F(MyChapterTest, AfterAChapterIsDoneItTurnsFromThatOneToTheNewAndOpensIt) {
  Reach(2, 1);
  const Ref<UIMyChapter> chapters = Open(true);
  RunFrames(2);
  // The window starts on the chapter just finished, and chapter 2 is still drawn locked although
  // it is already available.
  EXPECT_EQ(Middle(chapters), 0);
  EXPECT_EQ(Badge(chapters, 1), LocalizationManager::GetLocalizationStr("UIMyHome_Tip_Locked") + " m_chapter_locked");
  RunSeconds(0.75f);
  EXPECT_EQ(Middle(chapters), 1);
  // The carousel has turned but the unlock is still playing, so this press must be ignored. The
  // same press closes the window once the tag is cleared.
  Press(chapters, "CloseBtn");
  RunFrames(2);
  EXPECT_EQ(CurrentPop(), "UIMyChapter");
  RunSeconds(1);
  EXPECT_FALSE(chapters->NeedPlayUnlockAnim());
  EXPECT_EQ(Badge(chapters, 1),
            LocalizationManager::GetLocalizationStr("UIWorldMap_Tip_Designing") + " m_chapter_designing");
  Press(chapters, "CloseBtn");
  Settle();
  EXPECT_EQ(CurrentPop(), "");
}

TEST_F(MyChapterTest, AnUnlockOfAChapterWithoutACardLeavesTheWindowUsable) {
  Reach(3, 1);
  // Chapter 4 is the festival one, so there is no card to unlock. The tag must be cleared all the
  // same, and the close button must work.
  LocalUser::Current().SetAvailableChapterRoomOrder(4, 1);
  const Ref<UIMyChapter> chapters = Open(true);
  Settle();
  EXPECT_FALSE(chapters->NeedPlayUnlockAnim());
  Press(chapters, "CloseBtn");
  Settle();
  EXPECT_EQ(CurrentPop(), "");
}

}  // namespace
}  // namespace lh
