/*
 * Opens the window of one chapter's rooms and checks how its cards are laid out, which state each
 * shows, how a new room unlocks and what the go button does. Reach decides the states: rooms
 * before the given one are complete, and that one is being decorated. Cards count from 0 while
 * room orders count from 1, so card 1 is the second room. The chapter and the unlock tag are set
 * before the window is popped, and the caller decides how long to let it run.
 */
#include "home/windows/ui_my_home.h"

#include "framework/localization/localization_manager.h"
#include "home/windows/ui_my_chapter.h"
#include "platform/anim/clip_player.h"
#include "platform/ui/box.h"
#include "windows_fixture.h"

namespace lh {
namespace {

class MyHomeTest : public HomeFixture {
 protected:
  Ref<UIMyHome> Open(int chapterId, bool unlock = false) {
    const Ref<UIMyHome> home = Window<UIMyHome>();
    home->SetChapter(chapterId);
    home->SetPlayUnlockAnimationTag(unlock);
    CurrentState().UI.Pop<UIMyHome>();
    return home;
  }

  // Hidden cards are found too, so a test can check that a card is not shown.
  static Ref<Node> Card(const Ref<UIMyHome>& home, int card) { return Part(home, "RoomObj" + std::to_string(card)); }

  static Ref<Node> CardPart(const Ref<UIMyHome>& home, int card, std::string_view name) {
    return Card(home, card)->Find(name);
  }

  // The glow is looked up from the window, and its parent tells which card it marks. A card
  // beckons only if its button's clip plays and the active glow hangs on that same button.
  static bool Beckons(const Ref<UIMyHome>& home, int card) {
    return CardPart(home, card, "BtnGo")->Get<ClipPlayer>()->IsPlaying() &&
           Part(home, "Effect_UIMyHomeBtn")->Parent() == CardPart(home, card, "BtnGo") &&
           Part(home, "Effect_UIMyHomeBtn")->IsActive();
  }
};

TEST_F(MyHomeTest, LaysOutAsManyCardsAsTheChapterHasRoomsOut) {
  struct Case {
    int chapter;
    std::vector<float> xs;
  };
  Reach(3, 1);
  // Cards stand 640 apart and centred on 0: three at -640, 0 and 640, two at -320 and 320, one at
  // 0.
  for (const Case& c : {Case{1, {-640, 0, 640}}, Case{2, {-320, 320}}, Case{3, {0}}}) {
    const Ref<UIMyHome> home = Open(c.chapter);
    Settle();
    for (int card = 0; card < UIMyHome::kCards; ++card) {
      const bool shown = card < static_cast<int>(c.xs.size());
      // An assertion and not an expectation, since the positions below are indexed by card and
      // exist only for shown ones.
      ASSERT_EQ(Card(home, card)->IsActive(), shown) << "chapter " << c.chapter << " card " << card;
      if (shown) {
        EXPECT_EQ(Card(home, card)->Get<Box>()->AnchoredPosition(), Vec2(c.xs[card], 12.5f));
        // Card 1 of chapter 2 asks for room order 2, which is room 5, and so expects "m_r5".
        EXPECT_EQ(SpriteOf(CardPart(home, card, "Image")),
                  "m_r" + std::to_string(ChapterManager::GetRoomId(c.chapter, card + 1)));
      }
    }
    const std::string name = "Chapter" + std::to_string(c.chapter) + "_Name";
    EXPECT_EQ(TextOf(home, "ChatperName"), LocalizationManager::GetLocalizationStr(name));
    EXPECT_EQ(SpriteOf(Part(home, "ImageBG")), "m_chapter" + std::to_string(c.chapter) + "_bg");
    CurrentState().UI.ClosePop();
    Settle();
  }
}

TEST_F(MyHomeTest, AFinishedChapterIsAllOpenAndTheOpenOneInvitesToTheRoomBeingDecorated) {
  // Rooms 1 to 4 are finished and room 5 is being decorated: chapter 1 is complete, and chapter 2
  // has one room of each kind.
  Reach(2, 2);
  Ref<UIMyHome> home = Open(1);
  Settle();
  for (int card = 0; card < 3; ++card) {
    EXPECT_TRUE(CardPart(home, card, "BtnGo")->IsActive());
    EXPECT_FALSE(CardPart(home, card, "lockdown")->IsActive());
    EXPECT_EQ(SpriteOf(CardPart(home, card, "Sign")), "m_chapter_complete");
    // A finished room can be entered but does not call for attention.
    EXPECT_FALSE(CardPart(home, card, "BtnGo")->Get<ClipPlayer>()->IsPlaying());
  }
  CurrentState().UI.ClosePop();
  Settle();

  home = Open(2);
  Settle();
  EXPECT_EQ(SpriteOf(CardPart(home, 0, "Sign")), "m_chapter_complete");
  EXPECT_EQ(SpriteOf(CardPart(home, 1, "Sign")), "m_chapter_designing");
  EXPECT_TRUE(Beckons(home, 1));
  EXPECT_EQ(CardPart(home, 1, "Image")->Get<Image>()->GetColor(), kWhite);
}

TEST_F(MyHomeTest, ARoomJustOpenedIsDrawnLockedAndUnlocksWhileTheWindowIgnoresTaps) {
  Reach(2, 2);
  const Ref<UIMyHome> home = Open(2, true);
  // Early enough to see the room before its unlock: lock on, button and sign hidden, picture
  // dimmed to 0.6.
  RunFrames(2);
  EXPECT_TRUE(CardPart(home, 1, "lockdown")->IsActive());
  EXPECT_TRUE(CardPart(home, 1, "locktop")->IsActive());
  EXPECT_FALSE(CardPart(home, 1, "BtnGo")->IsActive());
  EXPECT_FALSE(CardPart(home, 1, "Sign")->IsActive());
  EXPECT_EQ(CardPart(home, 1, "Image")->Get<Image>()->GetColor(), Color(0.6f, 0.6f, 0.6f, 1));

  RunSeconds(0.45f);
  // Pressed in the middle of the unlock. The window must still be up 0.2 s later; the same press
  // after the unlock closes it.
  Press(home, "BtnBack");
  RunSeconds(0.2f);
  EXPECT_EQ(CurrentPop(), "UIMyHome");
  RunSeconds(1);
  EXPECT_FALSE(CardPart(home, 1, "lockdown")->IsActive());
  EXPECT_TRUE(CardPart(home, 1, "BtnGo")->IsActive());
  EXPECT_EQ(SpriteOf(CardPart(home, 1, "Sign")), "m_chapter_designing");
  EXPECT_TRUE(Beckons(home, 1));
  Press(home, "BtnBack");
  Settle();
  EXPECT_EQ(CurrentPop(), "");

  // Shown again, the room is simply open.
  Open(2);
  Settle();
  EXPECT_TRUE(CardPart(home, 1, "BtnGo")->IsActive());
}

TEST_F(MyHomeTest, AnotherChapterThanTheOpenOneNeverPlaysTheUnlock) {
  Reach(2, 1);
  // Chapter 2 is the open one, so the tag has nothing to play in chapter 1. Its last card is open
  // at once, and the back button is not held up.
  const Ref<UIMyHome> home = Open(1, true);
  Settle();
  EXPECT_TRUE(CardPart(home, 2, "BtnGo")->IsActive());
  Press(home, "BtnBack");
  Settle();
  EXPECT_EQ(CurrentPop(), "");
}

TEST_F(MyHomeTest, AChapterOfMoreThanThreeRoomsIsRefusedAndTheCardsStayAsTheyWere) {
  ChapterSetting chapters;
  RoomSetting rooms;
  AddChapter(chapters, rooms, 1, {1, 2, 3, 4});
  AddChapter(chapters, rooms, 2, {5});
  // Loaded before Reach, which walks the room ids of the catalogue in force.
  ChapterManager::LoadRoomSettingData(chapters, rooms);
  GlobalVars::CurrentStageToRoomConfig.MaxChapterID = 2;
  Reach(2, 1);
  // Chapter 2, with its single room, is shown first to give the cards a known layout: card 0
  // alone, in the middle. The refused chapter 1 must leave exactly that.
  const Ref<UIMyHome> home = Open(2);
  Settle();
  CurrentState().UI.ClosePop();
  Settle();
  Open(1);
  Settle();
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Chapter1房间数量超限!请检查配置!")));
  EXPECT_TRUE(Card(home, 0)->IsActive());
  EXPECT_FALSE(Card(home, 1)->IsActive());
  EXPECT_EQ(Card(home, 0)->Get<Box>()->AnchoredPosition(), Vec2(0, 12.5f));
}

TEST_F(MyHomeTest, GoingToTheAvailableRoomUnpinsTheRoomAndAWindowOpenedFromTheChaptersClosesBoth) {
  Reach(2, 2);
  // The player is pinned to room 2 and stands in it, while the room to decorate is the second of
  // chapter 2.
  LocalUser::Current().SetFixedChapterRoomOrder(1, 2);
  LocalUser::Current().SetCurrentChapterRoomOrder(1, 2);
  CurrentState().UI.Pop<UIMyChapter>();
  Settle();
  Window<UIMyHome>()->SetChapter(2);
  // Opened as a sub-window over the chapters, so going to a room has two windows to close.
  CurrentState().UI.PopSub<UIMyHome>();
  Settle();
  ASSERT_TRUE(Tap(CardPart(Window<UIMyHome>(), 1, "BtnGo")));
  Settle();
  // Both halves of the pin go back to 0.
  EXPECT_EQ(DB::GetInt("FixedChapter"), 0);
  EXPECT_EQ(DB::GetInt("FixedRoomOrder"), 0);
  EXPECT_EQ(CurrentPop(), "");
  EXPECT_FALSE(CurrentState().UI.IsActive<UIMyChapter>());
}

TEST_F(MyHomeTest, GoingToTheRoomThePlayerIsInOnlyCloses) {
  Reach(1, 2);
  LocalUser::Current().SetFixedChapterRoomOrder(1, 1);
  LocalUser::Current().SetCurrentChapterRoomOrder(1, 1);
  Open(1);
  Settle();
  // Card 0 is the room the player is pinned to and stands in, not the one being decorated. The
  // window closes, and the pin is still on chapter 1 afterwards.
  ASSERT_TRUE(Tap(CardPart(Window<UIMyHome>(), 0, "BtnGo")));
  Settle();
  EXPECT_EQ(CurrentPop(), "");
  EXPECT_EQ(DB::GetInt("FixedChapter"), 1);
}

}  // namespace
}  // namespace lh
