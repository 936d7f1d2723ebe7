#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/localization/localization_manager.h"
#include "framework/ui/image_components.h"
#include "home/story/story_dialog_components.h"
#include "home/story/story_manager.h"
#include "home/story/text_mesh_writer_effect.h"
#include "home/story/ui_choose_route.h"
#include "home/story/ui_story_background.h"
#include "home/story/ui_story_dialog.h"
#include "home/story/ui_story_photo.h"
#include "home/story/ui_story_waiting.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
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
/// A line of the first story, and its English words.
constexpr const char* kLongLineKey = "story_start_3";
constexpr const char* kLongLine =
    "It only needs a little light. Win a few puzzles, and we will earn the coins to fix it up!";

/// The story windows from their real content, over a plain state. The story player's operations that reach back
/// into the windows are the story player's to test; here the key frames are handed on as it hands them on.
class StoryWindowsTest : public ShellWindowTest {
 protected:
  StoryWindowsTest() {
    Boot();
    for (const char* bundle : {"ui/ui_story", "npc/npc1", "npc/npc2", "npc/npc3", "npc/npc4"}) {
      LoadBundle(bundle);
    }
  }

  /// As the story player makes it, under a screen of that size.
  UIStoryDialog& MakeDialog(Vec2 screen = kDesign) {
    const Ref<Node> parent = Node::Create("Screen", UIWindowManager::Instance->layerPopUp->GetNode());
    parent->Add<Box>()->SetSize(screen);
    dialogNode = CurrentState().Pool.CreatePrefab("UIStoryDialog", parent, CacheLevel::NoCache);
    dialog = std::make_unique<UIStoryDialog>();
    dialog->Init(dialogNode);
    animator = dialogNode->Get<Animator>();
    animator->OnEvent().Add([this](const std::string& cue) {
      events.push_back(cue);
      if (cue == "RefreshName") {
        dialog->RefreshName();
      } else if (cue.starts_with("OnHeadChange:")) {
        dialog->OnHeadChange(ParseEnum<RolePos>(cue.substr(cue.find(':') + 1)).value());
      }
    });
    return *dialog;
  }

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
  std::unique_ptr<UIStoryDialog> dialog;
  Ref<Animator> animator;
  std::vector<std::string> events;
};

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
    MakeDialog(fit.screen);
    RunFrames(1);
    EXPECT_EQ(dialogNode->LocalScale().x, fit.scale);
    EXPECT_EQ(dialogNode->Get<Box>()->Size(), fit.size);
    EXPECT_EQ(At("HeadBG").y, fit.headBackground);
    EXPECT_EQ(At("TopRoot").y, fit.headBackground);
    EXPECT_EQ(At("NextBtn").y, fit.bottom);
    EXPECT_EQ(At("SkipBtn").y, fit.skip);
    dialogNode->Parent()->DestroyNow();
  }
}

TEST_F(StoryWindowsTest, ANewCharacterComesInAtTheKeyFrameAndAnotherHeadChangesAtOnce) {
  UIStoryDialog& panel = MakeDialog();
  panel.SetDialog(RolePos::Right1, kLongLineKey, Role::NPC3, "Normal");
  EXPECT_EQ(HeadIn("HeadR1"), "");
  RunSeconds(0.8f);
  EXPECT_THAT(events, Contains("OnHeadChange:Right1"));
  EXPECT_EQ(HeadIn("HeadR1"), "Story_NPC3_Normal");
  EXPECT_EQ(animator->GetInteger("show"), 3);
  EXPECT_TRUE(animator->IsInState(7, "Name Position Layer.Right1"));

  events.clear();
  panel.SetDialog(RolePos::Right1, kLongLineKey, Role::NPC3, "Happy");
  EXPECT_EQ(HeadIn("HeadR1"), "Story_NPC3_Happy");
  RunSeconds(0.8f);
  EXPECT_THAT(events, testing::Not(Contains("OnHeadChange:Right1")));
  EXPECT_EQ(dialogNode->Find("HeadR1")->Get<RawImageColor>()->image_list.size(), 1U);
}

TEST_F(StoryWindowsTest, FourCharactersTakeTheFourSlotsAndTheSpeakerComesToTheFront) {
  UIStoryDialog& panel = MakeDialog();
  panel.SetHeadL1(Role::NPC1, "Normal");
  panel.SetHeadL2(Role::NPC2, "Happy");
  panel.SetHeadR1(Role::NPC3, "Normal");
  panel.SetHeadR2(Role::NPC4, "Happy");
  panel.SetHeadR2(Role::None, "Normal");
  panel.SetHead(RolePos::Left1, Role::NPC5, "Normal");
  EXPECT_THAT(TakeErrors(), Contains(testing::HasSubstr("Story_NPC5_Normal")));
  EXPECT_EQ(HeadIn("HeadL1"), "");
  panel.SetHeadL1(Role::NPC1, "Normal");
  panel.SetDialog(RolePos::Left2, kLongLineKey, Role::NPC2, "Happy");
  RunSeconds(0.6f);
  EXPECT_EQ(HeadIn("HeadL1"), "Story_NPC1_Normal");
  EXPECT_EQ(HeadIn("HeadL2"), "Story_NPC2_Happy");
  EXPECT_EQ(HeadIn("HeadR1"), "Story_NPC3_Normal");
  EXPECT_EQ(HeadIn("HeadR2"), "Story_NPC4_Happy");
  EXPECT_EQ(dialogNode->Find("Heads")->Children().back()->Name(), "L2");
  EXPECT_EQ(DialogText("Name"), "Mira");
}

TEST_F(StoryWindowsTest, AFirstTapCompletesTheLineAndTheNextGoesOnOnce) {
  UIStoryDialog& panel = MakeDialog();
  panel.SetDialog(RolePos::Left1, kLongLineKey, Role::NPC2, "Normal");
  panel.SetOnContinue(Note("next "));
  RunSeconds(1);
  const std::string typed = DialogText("DialogTxt");
  EXPECT_FALSE(typed.empty());
  EXPECT_NE(typed, kLongLine);
  EXPECT_TRUE(Tap(dialogNode->Find("NextBtn")));
  EXPECT_EQ(DialogText("DialogTxt"), kLongLine);
  EXPECT_EQ(m_calls, "");
  EXPECT_TRUE(Tap(dialogNode->Find("NextBtn")));
  EXPECT_TRUE(Tap(dialogNode->Find("NextBtn")));
  EXPECT_EQ(m_calls, "next ");
}

TEST_F(StoryWindowsTest, ClosingOrSkippingPlaysTheDialogOutToItsClosedState) {
  MakeDialog();
  RunSeconds(0.6f);
  EXPECT_TRUE(Tap(dialogNode->Find("SkipBtn")));
  EXPECT_TRUE(m_story.onDialogClose);
  EXPECT_FALSE(DialogShows("SkipBtn"));
  EXPECT_EQ(animator->GetInteger("show"), -1);
  RunSeconds(1);
  EXPECT_TRUE(animator->IsInState(0, "Base Layer.Closed"));
  EXPECT_TRUE(animator->IsInState(7, "Name Position Layer.Out"));
}

TEST_F(StoryWindowsTest, ThePlayersNameShowsAsItWasTyped) {
  UIStoryDialog& panel = MakeDialog();
  for (const std::string name : {"<color=red>Jo", "a<b", "<"}) {
    LocalUser::Current().NickName = name;
    panel.SetName(Role::NPC1);
    EXPECT_EQ(DialogText("Name"), name);
    RunFrames(1);
  }
  LocalUser::Current().NickName = "";
  panel.SetName(Role::NPC1);
  EXPECT_EQ(DialogText("Name"), "Newcomer");
}

TEST_F(StoryWindowsTest, TheDialogsWordsFitInEveryLanguage) {
  UIStoryDialog& panel = MakeDialog();
  for (int language = 0; language < static_cast<int>(GameLanguage::MaxCount); ++language) {
    bool loaded = false;
    LocalizationManager::SetCurLanguage(static_cast<GameLanguage>(language));
    LocalizationManager::LoadLanguageBundle({}, [&loaded](const IBundleRequestState&) { loaded = true; });
    ASSERT_TRUE(RunUntil([&loaded] { return loaded; }));
    for (const Role role : {Role::NPC1, Role::NPC2, Role::NPC3, Role::NPC4}) {
      panel.SetName(role);
      // A missing glyph or a text too long for its box fails the test here.
      RunFrames(1);
    }
    EXPECT_FALSE(DialogText("SkipBtn").empty());
  }
}

TEST_F(StoryWindowsTest, TheBackgroundHoldsOnePictureAndCallsBackAtTheEndOfItsClips) {
  const Ref<Node> root = CurrentState().Pool.CreatePrefab(
      "UIStoryBackground", UIWindowManager::Instance->layerPopUp->GetNode(), CacheLevel::NoCache);
  UIStoryBackground background;
  background.Init(root);
  std::vector<std::string> cues;
  root->Get<ClipPlayer>()->OnCue().Add([&](const std::string& cue) {
    cues.push_back(cue);
    // As the story player passes the key frames on.
    cue == "OnBackgroundShow" ? background.OnShowOver() : background.OnHideOver();
  });

  background.SetBackground(DialogBGPos::Left, "StoryBG_Window");
  background.SetBackground(DialogBGPos::Center, "StoryBG_Hall");
  RunFrames(1);
  EXPECT_EQ(root->Find("Left")->ChildCount() + root->Find("Center")->ChildCount(), 1);
  EXPECT_FALSE(background.GetCenterBG());

  background.Show(Note("first "));
  background.Show(Note("shown "));
  RunSeconds(0.3f);
  EXPECT_EQ(m_calls, "");
  RunSeconds(0.3f);
  EXPECT_EQ(m_calls, "shown ");
  EXPECT_EQ(background.GetCenterBG()->Name(), "StoryBG_Hall");

  background.Hide(Note("hidden"));
  RunSeconds(0.6f);
  EXPECT_EQ(m_calls, "shown hidden");
  EXPECT_EQ(cues, (std::vector<std::string>{"OnBackgroundShow", "OnBackgroundHide"}));
  EXPECT_EQ(root->LocalScale(), Vec3(0));
  EXPECT_FALSE(background.GetCenterBG());
}

TEST_F(StoryWindowsTest, ThePhotoShowsOnePictureAndGoesOnWhenShown) {
  const Ref<UIStoryPhoto> photo = Window<UIStoryPhoto>();
  photo->ShowPhoto("StoryPhoto_Hall", Note("a "));
  photo->ShowPhoto("StoryPhoto_Hall", Note("b "));
  Settle();
  EXPECT_EQ(m_calls, "b ");
  EXPECT_EQ(photo->transform->Find("Content")->ChildCount(), 1);
}

TEST_F(StoryWindowsTest, APauseDarkensWithItsCaptionOrHoldsAndClosesItself) {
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
  const auto columns = [&] {
    std::set<float> xs;
    for (const Ref<Node>& button : route->transform->Find("Content")->Children()) {
      xs.insert(button->LocalPosition().x);
    }
    return xs.size();
  };
  route->SetRoute(routes(6), Note("never "));
  route->SetRoute(routes(5), Note("wrong "));
  route->Show(true);
  Settle();
  EXPECT_EQ(route->transform->Find("Content")->ChildCount(), 5);
  EXPECT_EQ(columns(), 1U);
  EXPECT_EQ(route->transform->Find("Content")->Child(0)->Get<Box>()->Size(), Vec2(850, 132));

  route->Hide(true);
  Settle();
  route->SetRoute(routes(6), Note("chosen"));
  route->Show(true);
  Settle();
  EXPECT_EQ(columns(), 2U);
  const Ref<Node> third = route->transform->Find("Content")->Child(2);
  EXPECT_EQ(third->Get<Box>()->Size(), Vec2(425, 66));
  EXPECT_EQ(TextOf(route, "Content"), "Newcomer");
  EXPECT_TRUE(Tap(third));
  (void)Tap(route->transform->Find("Content")->Child(4));
  Settle();
  EXPECT_EQ(m_story.GetChooseRoute(), 2);
  EXPECT_EQ(m_calls, "wrong chosen");
}

}  // namespace
}  // namespace lh
