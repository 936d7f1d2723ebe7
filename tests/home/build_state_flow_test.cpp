/*
 * Drives the home's build manager through arriving in a room, unlocking a piece and finishing a
 * room, by setting its state directly and then letting frames run. What the player would see
 * serves as the evidence: a queued toast shows that the flow has reached the home, and the name of
 * the current pop-up shows where a finished room led.
 */
#include "home/build_state_manager.h"

#include "home/windows/ui_my_chapter.h"
#include "home/windows/ui_my_home.h"
#include "shell/windows/ui_game_tips.h"
#include "shell/windows/ui_loading.h"
#include "windows_fixture.h"

namespace lh {
namespace {

/// The steps over the features that are still off: no story, no tutorial step and no milestone ever waits.
class BuildFlowTest : public HomeFixture {
 protected:
  BuildFlowTest() { Reach(1, 2); }

  /// A notice that the home shows once the player may look at it.
  static void QueueMapToast() { Window<UIGameTips>()->SetMapPopTips("Welcome back", 2, false); }
  static bool ToastShown() { return CurrentState().UI.IsActive<UIGameTips>(); }
};

TEST_F(BuildFlowTest, ArrivingGoesOnOnlyOnceTheCurtainIsDown) {
  QueueMapToast();
  const Ref<UILoading> curtain = Window<UILoading>();
  curtain->SetDuration(0.2f).ShowLoading();
  RunFrames(2);
  m_build.SetEnterRoomState(EnterRoomState::StartEnterRoom);
  RunFrames(2);
  // The curtain was given 0.2 seconds and is still up after these few frames, so the toast queued
  // at the start has to wait.
  EXPECT_FALSE(ToastShown());
  ASSERT_TRUE(RunUntil([&] { return curtain->IsHide(); }));
  RunFrames(2);
  EXPECT_TRUE(ToastShown());
}

TEST_F(BuildFlowTest, ArrivingUnderAWindowLeavesTheHomeToItsClosing) {
  QueueMapToast();
  CurrentState().UI.Pop<UIMyHome>();
  Settle();
  m_build.SetEnterRoomState(EnterRoomState::StartEnterRoom);
  RunFrames(2);
  EXPECT_FALSE(ToastShown());

  // The test plays the part of the closing itself: it clears the step, closes UIMyHome and then
  // sets EnterRoomFinish, after which the toast that was held back appears.
  m_build.SetEnterRoomState(EnterRoomState::None);
  CurrentState().UI.ClosePop();
  Settle();
  m_build.SetEnterRoomState(EnterRoomState::EnterRoomFinish);
  RunFrames(2);
  EXPECT_TRUE(ToastShown());
}

TEST_F(BuildFlowTest, ABuildWithNothingToWaitForEndsWithinTheCallFromAnyStep) {
  for (const UnlockFurnitureState step :
       {UnlockFurnitureState::StartUnlock, UnlockFurnitureState::UnlockEffect, UnlockFurnitureState::UnlockStory,
        UnlockFurnitureState::ProgressEffect, UnlockFurnitureState::SendReward, UnlockFurnitureState::UnlockFtue,
        UnlockFurnitureState::UnlockFinish}) {
    m_build.SetUnlockFurnitureState(step);
    // No frame runs between setting the step and this check, so the remaining steps must have run
    // through to None inside the call. Each pass therefore also begins from None.
    EXPECT_EQ(m_build.CurrnetBuildState, UnlockFurnitureState::None) << static_cast<int>(step);
    EXPECT_FALSE(m_build.hasFtue);
    EXPECT_EQ(CurrentPop(), "");
  }
}

TEST_F(BuildFlowTest, AFinishedRoomLeadsOnToTheWindowThatFitsWhereThePlayerStands) {
  struct Case {
    const char* what;
    int chapter;
    int roomOrder;
    bool allRooms;
    bool chapterDone;
    const char* window;
  };
  // An empty window name means that no pop-up may open. At most one flag is set in a row, so the
  // table says nothing about which of them would win. Each pass sets the place and both flags
  // anew, so nothing carries over from the row before.
  for (const Case& c : {Case{"a room of the festival", 4, 1, false, false, ""},
                        Case{"every room done", 3, 1, true, false, "UINextRoom"},
                        Case{"a chapter done", 2, 1, false, true, "UIMyChapter"},
                        Case{"a room done", 1, 3, false, false, "UIMyHome"}}) {
    Reach(c.chapter, c.roomOrder);
    LocalUser::Current().SetFinishAllArea(c.allRooms);
    Window<UIMyChapter>()->SetPlayUnlockAnimationTag(c.chapterDone);
    m_build.SetFinishRoomState(FinishRoomState::EnterNewRoom);
    Settle();
    EXPECT_EQ(CurrentPop(), c.window) << c.what;
    // The festival row opens nothing, so there is nothing to close; the other rows must close
    // theirs, or the next row would find it still on top.
    if (CurrentState().UI.CurrentPop()) {
      Settle();
      CurrentState().UI.ClosePop();
      Settle();
    }
  }
  // The last row stood in chapter 1, and that is the chapter the window still holds after it was
  // closed.
  EXPECT_EQ(Window<UIMyHome>()->Chapter(), 1);
}

}  // namespace
}  // namespace lh
