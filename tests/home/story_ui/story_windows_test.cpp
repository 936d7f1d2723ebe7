/*
 * Drives the story windows through typing, taps, key frames and closing, and checks what each
 * shows and when it calls back. Most tests open the dialog or background through the story player,
 * run the frames for a measured time and read the node tree; the photo, waiting and route windows
 * are opened directly. Callbacks made with Note append to one string, so its content proves both
 * their order and that a replaced callback stayed silent. The waiting window also depends on the
 * game's clock, which its test moves by hand.
 */
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/localization/localization_manager.h"
#include "framework/ui/image_components.h"
#include "home/story/story_manager.h"
#include "home/story/ui_choose_route.h"
#include "home/story/ui_story_background.h"
#include "home/story/ui_story_dialog.h"
#include "home/story/ui_story_photo.h"
#include "home/story/ui_story_waiting.h"
#include "platform/anim/animator.h"
#include "platform/ui/box.h"
#include "shell/data/local_user.h"
#include "shell/time/timer.h"
#include "shell/windows/window_test.h"
#include "support/taps.h"

namespace lh {
namespace {

using CacheLevel = StateObjectPool::CacheLevel;
using testing::Contains;

constexpr Vec2 kDesign{1920, 1080};
// A localization key, whose line must be long enough to be still typing after one second.
constexpr const char* kLine = "story_start_3";

/// The story windows from their real content, over a plain state, driven through the story player as the story
/// actions drive them: its key frames reach the windows through it.
class StoryWindowsTest : public ShellWindowTest {
 protected:
  StoryWindowsTest() {
    Boot();
    for (const char* bundle : {"ui/ui_story", "npc/npc1", "npc/npc2", "npc/npc3", "npc/npc4"}) {
      LoadBundle(bundle);
    }
  }

  /// The story player's dialog.
  void OpenDialog() {
    // The animator belongs to the node just created, so both handles are fetched again for each
    // dialog. The tests that use DialogText, DialogShows or HeadIn need this call first.
    m_story.CreateDialog();
    dialogNode = m_story.GetDialogWindow();
    animator = dialogNode->Get<Animator>();
  }

  // Looks for the text at or below the named node, so that a button such as SkipBtn can be asked
  // for its label.
  std::string DialogText(std::string_view name) const { return dialogNode->Find(name)->GetBelow<Text>()->GetText(); }
  bool DialogShows(std::string_view name) const { return dialogNode->Find(name)->IsActive(); }
  Vec2 At(std::string_view name) const { return dialogNode->Find(name)->Get<Box>()->AnchoredPosition(); }

  /// The name of the head that the slot shows, or "" for none.
  std::string HeadIn(std::string_view slot) const {
    const Ref<Node> holder = dialogNode->Find(slot);
    return holder->ChildCount() == 0 ? "" : holder->Child(0)->Name();
  }

  StoryManager m_story;
  Ref<Node> dialogNode;
  Ref<Animator> animator;
};

// The expected height is 1920 divided by the screen's aspect: 1440x1080 gives 1440, and 2400x1080
// gives 864. The scale is the width over 1920 but at most 1, so 1440 gives 0.75. The taller panel
// moves the heads up by (1440 - 1080) / 2 = 180 and the lower button to -720 + 14 = -706. On the
// wide screen that button stays at -540 + 14 = -526, and the skip button drops by (1080 - 864) / 2
// = 108, from -36 to -144.
TEST_F(StoryWindowsTest, TheDialogFitsItsDesignToTheScreen) {
  struct Fit {
    Vec2 screen;
    float scale;
    Vec2 size;
    float headBackground;
    float bottom;
    float skip;
  };
  // The layout places the panel 14 above the design's bottom and the skip button 36 below its top.
  for (const Fit& fit :
       {Fit{{2400, 1080}, 1, {1920, 864}, 0, -526, -144}, Fit{{1440, 1080}, 0.75f, {1920, 1440}, 180, -706, -36},
        Fit{kDesign, 1, kDesign, 0, -526, -36}}) {
    // The size under test is that of this parent box; the screen itself is not resized, so the
    // dialog has to fit its parent.
    const Ref<Node> parent = Node::Create("Screen", UIWindowManager::Instance->layerPopUp->GetNode());
    parent->Add<Box>()->SetSize(fit.screen);
    dialogNode = CurrentState().Pool.CreatePrefab("UIStoryDialog", parent, CacheLevel::NoCache);
    UIStoryDialog dialog;
    dialog.Init(dialogNode);
    RunFrames(1);
    EXPECT_EQ(dialogNode->LocalScale().x, fit.scale);
    EXPECT_EQ(dialogNode->Get<Box>()->Size(), fit.size);
    EXPECT_EQ(At("HeadBG").y, fit.headBackground);
    EXPECT_EQ(At("TopRoot").y, fit.headBackground);
    EXPECT_EQ(At("NextBtn").y, fit.bottom);
    EXPECT_EQ(At("SkipBtn").y, fit.skip);
    // Takes the dialog away with its parent before the next size is tried.
    parent->DestroyNow();
  }
}

// A newcomer's head waits for the entrance animation's key frame: the slot is empty at 0.1 seconds
// and filled by 0.8. A new expression of a character already there has no entrance to wait for, so
// its head is swapped within the call.
TEST_F(StoryWindowsTest, ANewCharacterComesInAtTheKeyFrameAndAnotherHeadChangesAtOnce) {
  OpenDialog();
  m_story.SetDialog(RolePos::Right1, kLine, Role::NPC3, "Normal");
  EXPECT_EQ(HeadIn("HeadR1"), "");
  RunSeconds(0.1f);
  EXPECT_EQ(HeadIn("HeadR1"), "");
  RunSeconds(0.7f);
  EXPECT_EQ(HeadIn("HeadR1"), "Story_NPC3_Normal");
  EXPECT_EQ(animator->GetInteger("show"), 3);
  EXPECT_TRUE(animator->IsInState(7, "Name Position Layer.Right1"));
  EXPECT_EQ(DialogText("Name"), "Tobin");

  m_story.SetDialog(RolePos::Right1, kLine, Role::NPC3, "Happy");
  EXPECT_EQ(HeadIn("HeadR1"), "Story_NPC3_Happy");
  // A slot's animator layer is its RolePos value plus one, as layer 0 is the base layer. The
  // second check, 0.1 seconds on, catches an entrance that would start a few frames late.
  EXPECT_TRUE(animator->IsInState(1 + static_cast<size_t>(RolePos::Right1), "Idle"));
  RunSeconds(0.1f);
  EXPECT_TRUE(animator->IsInState(1 + static_cast<size_t>(RolePos::Right1), "Idle"));
  // The slot's list of tinted images must drop the old head when the new one joins, or it would
  // hold two.
  EXPECT_EQ(dialogNode->Find("HeadR1")->Get<RawImageColor>()->image_list.size(), 1U);
}

TEST_F(StoryWindowsTest, FourCharactersTakeTheFourSlotsAndTheSpeakerComesToTheFront) {
  OpenDialog();
  m_story.SetHeadL1(Role::NPC1, "Normal");
  m_story.SetHeadL2(Role::NPC2, "Happy");
  m_story.SetHeadR1(Role::NPC3, "Normal");
  m_story.SetHeadR2(Role::NPC4, "Happy");
  // Role::None leaves the slot as it was: NPC4 is still expected there below.
  m_story.SetHeadR2(Role::None, "Normal");
  // A head that cannot be loaded logs an error and leaves its slot empty, so NPC1 has to be set
  // again afterwards.
  m_story.SetHead(RolePos::Left1, Role::NPC5, "Normal");
  EXPECT_THAT(TakeErrors(), Contains(testing::HasSubstr("Story_NPC5_Normal")));
  EXPECT_EQ(HeadIn("HeadL1"), "");
  m_story.SetHeadL1(Role::NPC1, "Normal");
  m_story.SetDialog(RolePos::Left2, kLine, Role::NPC2, "Happy");
  RunSeconds(0.6f);
  EXPECT_EQ(HeadIn("HeadL1"), "Story_NPC1_Normal");
  EXPECT_EQ(HeadIn("HeadL2"), "Story_NPC2_Happy");
  EXPECT_EQ(HeadIn("HeadR1"), "Story_NPC3_Normal");
  EXPECT_EQ(HeadIn("HeadR2"), "Story_NPC4_Happy");
  // The last child is drawn over its siblings, so the speaker's slot has to be moved to the end.
  EXPECT_EQ(dialogNode->Find("Heads")->Children().back()->Name(), "L2");
  EXPECT_EQ(DialogText("Name"), "Mira");
}

TEST_F(StoryWindowsTest, AFirstTapCompletesTheLineAndTheNextGoesOnOnce) {
  OpenDialog();
  m_story.SetDialog(RolePos::Left1, kLine, Role::NPC2, "Normal");
  m_story.SetOnContinue(Note("next "));
  const std::string line = LocalizationManager::GetLocalizationStr(kLine);
  RunSeconds(1);
  const std::string typed = DialogText("DialogTxt");
  EXPECT_FALSE(typed.empty());
  EXPECT_NE(typed, line);
  EXPECT_TRUE(Tap(dialogNode->Find("NextBtn")));
  EXPECT_EQ(DialogText("DialogTxt"), line);
  EXPECT_EQ(m_calls, "");
  EXPECT_TRUE(Tap(dialogNode->Find("NextBtn")));
  // The line has already been passed on, so this third tap must not call the continuation again.
  EXPECT_TRUE(Tap(dialogNode->Find("NextBtn")));
  EXPECT_EQ(m_calls, "next ");
}

TEST_F(StoryWindowsTest, TheDialogEndsOnceItsCloseAnimationReachesTheClosedState) {
  OpenDialog();
  RunSeconds(0.6f);
  EXPECT_TRUE(Tap(dialogNode->Find("SkipBtn")));
  // The tap has stored the player's own close callback, which the test replaces below before the
  // animation ends.
  EXPECT_TRUE(m_story.onDialogClose);
  EXPECT_FALSE(DialogShows("SkipBtn"));
  EXPECT_EQ(animator->GetInteger("show"), -1);
  // Here no story plays to be skipped: only the end of the dialog is watched.
  m_story.SetOnDialogClose(Note("closed"));
  RunSeconds(0.2f);
  EXPECT_TRUE(animator->IsInState(0, "Base Layer.MoveOut"));
  EXPECT_EQ(m_calls, "");
  RunSeconds(0.8f);
  EXPECT_EQ(m_calls, "closed");
  // The handle turns false once its node is destroyed, so no stale dialog is left to hold.
  EXPECT_FALSE(dialogNode);
  EXPECT_FALSE(m_story.GetDialogWindow());
}

// NPC1 speaks under the player's nickname. Names that look like markup, even an unfinished "<",
// must come out letter for letter and not be read as tags.
TEST_F(StoryWindowsTest, ThePlayersNameShowsAsItWasTyped) {
  OpenDialog();
  m_story.SetDialog(RolePos::Left1, kLine, Role::NPC1, "Normal");
  RunSeconds(1);
  EXPECT_EQ(DialogText("Name"), "Newcomer");
  for (const std::string name : {"<color=red>Jo", "a<b", "<"}) {
    LocalUser::Current().NickName = name;
    m_story.RefreshName();
    EXPECT_EQ(DialogText("Name"), name);
    RunFrames(1);
  }
}

TEST_F(StoryWindowsTest, TheDialogsWordsFitInEveryLanguage) {
  OpenDialog();
  for (int language = 0; language < static_cast<int>(GameLanguage::MaxCount); ++language) {
    bool loaded = false;
    LocalizationManager::SetCurLanguage(static_cast<GameLanguage>(language));
    LocalizationManager::LoadLanguageBundle({}, [&loaded](const IBundleRequestState&) { loaded = true; });
    // The bundle loads over several frames, and the lines must not be set before its tables are
    // in.
    ASSERT_TRUE(RunUntil([&loaded] { return loaded; }));
    int slot = 0;
    for (const Role role : {Role::NPC1, Role::NPC2, Role::NPC3, Role::NPC4}) {
      // The slot starts at 0 again for each language, so the four roles take RolePos values 0 to 3
      // in turn.
      m_story.SetDialog(static_cast<RolePos>(slot++), kLine, role, "Normal");
      // A missing glyph or a text too long for its box fails the test here.
      RunSeconds(0.8f);
    }
    EXPECT_FALSE(DialogText("SkipBtn").empty());
  }
}

// Setting a picture replaces the earlier one even in another position, and a second ShowBackground
// replaces the first one's callback. The centre picture is reported only while the background is
// up: not before it is shown, nor after it is hidden.
TEST_F(StoryWindowsTest, TheBackgroundHoldsOnePictureAndCallsBackAtTheEndOfItsClips) {
  m_story.CreateBackground();
  const Ref<Node> root = m_story.GetBackgroundWindow();
  m_story.SetBackground(DialogBGPos::Left, "StoryBG_Window");
  m_story.SetBackground(DialogBGPos::Center, "StoryBG_Hall");
  RunFrames(1);
  EXPECT_EQ(root->Find("Left")->ChildCount() + root->Find("Center")->ChildCount(), 1);
  EXPECT_FALSE(m_story.GetCenterBG());

  m_story.ShowBackground(Note("first "));
  m_story.ShowBackground(Note("shown "));
  RunSeconds(0.3f);
  EXPECT_EQ(m_calls, "");
  RunSeconds(0.3f);
  EXPECT_EQ(m_calls, "shown ");
  EXPECT_EQ(m_story.GetCenterBG()->Name(), "StoryBG_Hall");

  m_story.HideBackground(Note("hidden"));
  RunSeconds(0.6f);
  EXPECT_EQ(m_calls, "shown hidden");
  EXPECT_EQ(root->LocalScale(), Vec3(0));
  EXPECT_FALSE(m_story.GetCenterBG());
}

// The second call comes before the window has settled, so it takes over both the picture and the
// callback: "a " is never noted.
TEST_F(StoryWindowsTest, ThePhotoShowsOnePictureAndGoesOnWhenShown) {
  const Ref<UIStoryPhoto> photo = Window<UIStoryPhoto>();
  photo->ShowPhoto("StoryPhoto_Hall", Note("a "));
  photo->ShowPhoto("StoryPhoto_Hall", Note("b "));
  Settle();
  EXPECT_EQ(m_calls, "b ");
  EXPECT_EQ(photo->transform->Find("Content")->ChildCount(), 1);
}

TEST_F(StoryWindowsTest, APauseDarkensWithItsCaptionOrHoldsAndClosesItself) {
  // The wait runs on the game's clock and the window on frames, so both are moved by the same
  // time.
  const auto tick = [](float seconds) {
    Timer::Advance(seconds);
    Timer::Update();
    RunSeconds(seconds);
  };
  Ref<UIStoryWaiting> waiting = Window<UIStoryWaiting>();
  waiting->StartWaitWithContent("NPC4_Name", 1, Note("waited "));
  tick(0.5f);
  EXPECT_TRUE(Shows(waiting, "Content"));
  EXPECT_EQ(TextOf(waiting, "TextContent"), "Wren");
  EXPECT_EQ(m_calls, "");
  // 0.5 + 0.6 = 1.1 seconds, just past the wait of 1. The captioned pause stays up after its
  // callback and has to be hidden, unlike the one with a duration alone, which closes itself.
  tick(0.6f);
  EXPECT_EQ(m_calls, "waited ");
  EXPECT_TRUE(waiting->Activite());

  waiting->Hide(true);
  Settle();
  EXPECT_FALSE(CurrentState().UI.IsActive<UIStoryWaiting>());
  waiting = Window<UIStoryWaiting>();
  waiting->StartWaitWithDuration(0, Note("held"));
  EXPECT_FALSE(Shows(waiting, "Content"));
  Settle();
  EXPECT_EQ(m_calls, "waited held");
  EXPECT_FALSE(CurrentState().UI.IsActive<UIStoryWaiting>());
}

TEST_F(StoryWindowsTest, FiveRoutesStandInOneColumnAndSixInTwoAndOneChoiceCounts) {
  const Ref<UIChooseRoute> route = Window<UIChooseRoute>();
  const auto routes = [](int count) {
    std::vector<FsmChooseRouteStart::Route> list;
    for (int i = 0; i < count; ++i) {
      list.push_back({"NPC" + std::to_string(i % 4 + 1) + "_Name", i});
    }
    return list;
  };
  // Counts the distinct x positions of the buttons, which is the number of columns.
  const auto columns = [&] {
    std::set<float> xs;
    for (const Ref<Node>& button : route->transform->Find("Content")->Children()) {
      xs.insert(button->LocalPosition().x);
    }
    return xs.size();
  };
  route->SetRoute(routes(6), Note("never "));
  // Replaces the six routes and their callback before the board is shown, so five buttons remain
  // and "never " is not noted.
  route->SetRoute(routes(5), Note("wrong "));
  route->Show(true);
  Settle();
  EXPECT_EQ(route->transform->Find("Content")->ChildCount(), 5);
  EXPECT_EQ(columns(), 1U);
  EXPECT_EQ(route->transform->Find("Content")->Child(0)->Get<Box>()->Size(), Vec2(850, 132));

  // Nobody taps one of the five, yet "wrong " is expected at the end: a board put away without a
  // choice still runs its continuation.
  route->Hide(true);
  Settle();
  route->SetRoute(routes(6), Note("chosen"));
  route->Show(true);
  Settle();
  EXPECT_EQ(columns(), 2U);
  const Ref<Node> third = route->transform->Find("Content")->Child(2);
  // Six buttons are half as wide and half as high as five: 850x132 becomes 425x66.
  EXPECT_EQ(third->Get<Box>()->Size(), Vec2(425, 66));
  EXPECT_EQ(TextOf(route, "Content"), "Newcomer");
  EXPECT_TRUE(Tap(third));
  (void)Tap(route->transform->Find("Content")->Child(4));
  Settle();
  // Child 2 carries the number 2, and the later tap on child 4 must not change it. The window
  // leaves the choice with the story player, though the test never hands it one.
  EXPECT_EQ(m_story.GetChooseRoute(), 2);
  EXPECT_EQ(m_calls, "wrong chosen");
}

}  // namespace
}  // namespace lh
