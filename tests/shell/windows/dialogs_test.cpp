/*
 * Drives the shell's message boxes, start-up box, waiting window, toast and tracking guide with
 * taps and simulated time, then checks what is still on screen and which callbacks ran. Callbacks
 * made with `Note` add their word to the fixture's `m_calls`, so one string proves both which of
 * them ran and in what order. A tap on a message box only begins its hiding, so the tests let
 * `Settle` pass before they read the outcome.
 */
#include "framework/localization/localization_manager.h"
#include "platform/scene/scene.h"
#include "shell/windows/ui_game_tips.h"
#include "shell/windows/ui_message_box.h"
#include "shell/windows/ui_open_idfa.h"
#include "shell/windows/ui_pre_game_tips.h"
#include "shell/windows/ui_preload_info.h"
#include "shell/windows/ui_waiting.h"
#include "shell/windows/window_test.h"

namespace lh {
namespace {

using DialogsTest = ShellWindowTest;

TEST_F(DialogsTest, TheCentreButtonRunsItsActionsOnceTheBoxHasHiddenAndOnlyOnce) {
  Boot();
  const Ref<UIMessageBox> box = Window<UIMessageBox>();
  // The second callback under the key "b" is dropped, which is why "twin" is missing below. The
  // kept ones run in the order they were added, b before a, not sorted by key.
  box->SetTitle("").SetCenterButton(Note("centre ")).AddCallback("b", Note("first ")).AddCallback("b", Note("twin "));
  box->AddCallback("a", Note("second")).ShowMessage();
  Settle();
  EXPECT_EQ(TextOf(box, "TextTitle"), "Message");
  Press(box, "ButtonCenter");
  EXPECT_EQ(m_calls, "");
  Settle();
  EXPECT_EQ(m_calls, "centre first second");

  // Shown again with nothing set anew: the string must not grow, because the first run used up the
  // centre action and the added callbacks.
  box->ShowMessage();
  Settle();
  Press(box, "ButtonCenter");
  Settle();
  EXPECT_EQ(m_calls, "centre first second");
}

TEST_F(DialogsTest, SideButtonsAndTheBackKeyLeaveTheAddedCallbacksWaiting) {
  Boot();
  const Ref<UIMessageBox> box = Window<UIMessageBox>();
  box->SetLeftButton(Note("left ")).SetRightButton(Note("right ")).AddCallback("key", Note("added")).ShowMessage();
  Settle();
  EXPECT_EQ(TextOf(box, "ButtonLeft"), "Cancel");
  EXPECT_FALSE(Shows(box, "ButtonCenter"));
  // The back key hides the box without running anything: the later check finds only "right ", so
  // neither "left " nor "added" was written here.
  box->TriggerBackKey();
  Settle();
  EXPECT_FALSE(box->Activite());

  box->ShowMessage();
  Settle();
  Press(box, "ButtonRight");
  Settle();
  EXPECT_EQ(m_calls, "right ");

  // A centre button with no action of its own still releases the callback added before the first
  // show, which has waited through two closings.
  box->SetCenterButton().ShowMessage();
  Settle();
  EXPECT_FALSE(Shows(box, "ButtonLeft"));
  Press(box, "ButtonCenter");
  Settle();
  EXPECT_EQ(m_calls, "right added");
}

TEST_F(DialogsTest, APoppedMessageBoxGivesWayToTheWindowItCovered) {
  Boot();
  const Ref<UIPreloadInfo> covered = CurrentState().UI.Pop<UIPreloadInfo>();
  Settle();
  const Ref<UIMessageBox> box = CurrentState().UI.PopSub<UIMessageBox>();
  box->SetCenterButton(Note("done"));
  Settle();
  Press(box, "ButtonCenter");
  Settle();
  EXPECT_EQ(m_calls, "done");
  Press(covered, "ButtonOk");
  EXPECT_FALSE(CurrentState().UI.CurrentPop());
}

TEST_F(DialogsTest, TheStartUpBoxWorksOverTheBootScreenWithoutAnyBundle) {
  StartApp();
  LocalizationManager::LoadLocal();
  const Ref<UIPreGameTips> box = UIPreGameTips::Instance();
  // Blank labels differ by side: the left one falls back to "Cancel", the right one keeps its two
  // spaces.
  box->SetLeftButton({}, "  ").SetRightButton({}, "  ").ShowMessage();
  EXPECT_EQ(TextOf(box, "ButtonLeft"), "Cancel");
  EXPECT_EQ(TextOf(box, "ButtonRight"), "  ");

  box->SetCenterButton([box] { box->Unload(); }).AddCallback("key", Note("added"));
  RunFrames();
  Press(box, "ButtonCenter");
  RunFrames();
  EXPECT_EQ(m_calls, "added");
  EXPECT_TRUE(UIPreGameTips::Unloaded);
  EXPECT_FALSE(Scene::Find("UIPreGameTips"));
  // Asking for the instance again brings back a box that is not showing and clears `Unloaded`, so
  // the flag and the scene have to be checked before this call.
  EXPECT_FALSE(UIPreGameTips::Instance()->IsShowing());
  EXPECT_FALSE(UIPreGameTips::Unloaded);
}

TEST_F(DialogsTest, TheWaitingWindowOffersAWayOutOnlyAfterItsTime) {
  Boot();
  const Ref<UIWaiting> waiting = Window<UIWaiting>();
  waiting->ShowWaiting(3, "Buying");
  // 2.8 s is short of the 3 s asked for; the next 0.4 s make it 3.2 s, and the button is there.
  RunSeconds(2.8f);
  EXPECT_FALSE(Shows(waiting, "ButtonClose"));
  RunSeconds(0.4f);
  Press(waiting, "ButtonClose");
  Settle();
  EXPECT_FALSE(waiting->Activite());

  // A time of 0 means that no way out is ever offered, not that it comes at once.
  waiting->ShowWaiting(0, "Buying");
  RunSeconds(5);
  EXPECT_FALSE(Shows(waiting, "ButtonClose"));
}

TEST_F(DialogsTest, ANewToastRestartsTheTimeAndAKeptOneShowsOnce) {
  Boot();
  const Ref<UIGameTips> toast = Window<UIGameTips>();
  toast->SetMapPopTips("Kept", 5, false);
  toast->ShowTextTips("First", 1, false);
  Settle();
  // "First" has used 0.8 s of its 1 s here. The new toast is still up 0.8 s later, 1.6 s after the
  // first began, and is gone after 0.8 s more.
  toast->ShowLocalizationTips("UI_Message", 1, true);
  Settle();
  EXPECT_TRUE(Shows(toast, "Icon"));
  EXPECT_EQ(TextOf(toast, "TextTips"), "Message");
  Settle();
  EXPECT_FALSE(toast->Activite());

  toast->PopOnMap();
  EXPECT_EQ(TextOf(toast, "TextTips"), "Kept");
  Settle();
  EXPECT_EQ(toast->State, UIWindowState::Hide);
  // The kept text was used up by the first call, so the second has nothing to show and leaves the
  // window inactive.
  toast->PopOnMap();
  EXPECT_FALSE(toast->Activite());
}

TEST_F(DialogsTest, ATapAnywhereHidesTheTrackingGuideEvenThroughAToast) {
  Boot();
  const Ref<UIOpenIDFA> guide = Window<UIOpenIDFA>();
  guide->ShowTips();
  Window<UIGameTips>()->ShowTextTips("Hello", 5, true);
  Settle();
  Press(guide, "ImageMask");
  EXPECT_FALSE(guide->Activite());
}

}  // namespace
}  // namespace lh
