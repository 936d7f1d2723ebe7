#include "home/story/story_manager.h"

#include <gmock/gmock.h>

#include "bake/stories/story_compiler.h"
#include "framework/framework_test.h"
#include "home/map_pop_manager.h"
#include "home/story/story_asset.h"
#include "home/story/ui_choose_route.h"
#include "home/story/ui_story_photo.h"
#include "home/story/ui_story_waiting.h"
#include "platform/assets/asset.h"
#include "platform/assets/assets.h"
#include "platform/flow/state_machine.h"
#include "platform/scene/node.h"
#include "platform/ui/text.h"
#include "shell/data/db.h"
#include "shell/data/local_user.h"
#include "shell/time/timer.h"
#include "support/taps.h"

namespace lh {
namespace {

using testing::HasSubstr;
using testing::Optional;

/// A story that holds every step there is, and a choice of six routes: it is never shipped, and keeps the reader and
/// the baker in step with the list.
constexpr const char* kEveryStep = R"(
begin   FsmStoryStart
  FsmPlayMusic music=sound_inmap
  FsmPlaySound music=sound_coin delay=2
  FsmStopMusic
heads   FsmDialogList roleL1=NPC1 headL1Name=Normal roleL2=NPC2 headL2Name=Happy roleR1=NPC3 headR1Name=Normal
  FsmCameraEffect type=Shake withUI=false immediatelyFinish=false
line    FsmDialog dialogTxt=story_start_1 speekPos=Left2 role=NPC2 headName=Happy
name    FsmChangeName
picture FsmShowBG pos=Left background=StoryBG_Window
  FsmCameraEffect type=LookAround
hide    FsmHideBG
photo   FsmShowPhoto photo=StoryPhoto_Hall
unphoto FsmHidePhoto
dark    FsmWaitingStart duration=0 content=story_f13s_1
  RandomVector2 storeResult=spot
  TransformLocalPosition gameObject=TextContent localPosition=spot
light   FsmWaitingEnd
pause   FsmWaitingTime duration=0.5
focus   FsmFocusFurnitureStart furnitureId=1
back    FsmFocusFurnitureEnd
choose  FsmChooseRouteStart type=DialogAndFurniture routes=k1:1,k2:2,k3:3,k4:4,k5:5,k6:6
branch  FsmChooseRouteEnd
  on Route1 close
  on Route2 close
  on Route3 close
  on Route4 close
  on Route5 close
  on Route6 level
close   FsmDialogClose
  then end
level   FsmGotoGame
end     FsmStoryFinish
)";

class StoryManagerTest : public FrameworkTest {
 protected:
  StoryManagerTest() { Boot(); }

  /// Makes the story findable under its name, as if its bundle were open.
  static void Offer(const std::string& name, const std::string& source) {
    Assets::Add(std::make_shared<TextAsset>("Story_" + name, bake::CompileStoryText(source)));
  }

  /// Plays until the story has ended; false if it never does.
  bool PlayToTheEnd() {
    return RunUntil([this] { return !m_story.IsPlaying(); }, 5);
  }

  StoryManager m_story;
  std::string m_calls;
};

constexpr const char* kQuick = "pick FsmChooseRouteEnd\nspot RandomVector2 storeResult=p\nend FsmStoryFinish\n";
/// Goes round until someone skips it.
constexpr const char* kEndless = "loop RandomVector2\n  then loop\nend FsmStoryFinish\n";

TEST_F(StoryManagerTest, AStoryStartsAfterThePlayCallAndEndsWithTheStarterFirstAndTheRecordLast) {
  Offer("Quick", kQuick);
  ASSERT_TRUE(m_story.PlayStory("Quick"));
  EXPECT_EQ(m_story.CurrentStoryName(), "Quick");
  // The starter sets its continuation after the call; a story that had begun inside it could already be over.
  m_story.SetOnFinish([this] {
    m_calls += m_story.HasPlayed("Quick") ? "recorded " : "first ";
    m_story.SetOnFinish([this] { m_calls += "again "; });
  });
  ASSERT_TRUE(PlayToTheEnd());
  EXPECT_EQ(m_calls, "first ");
  EXPECT_TRUE(m_story.HasPlayed("Quick"));
  EXPECT_FALSE(m_story.StartStory("Quick")) << "played already";
  EXPECT_FALSE(m_story.PlayStory("Missing"));

  // A continuation stored while the last one ran is for the next story: the build flow goes on through it.
  ASSERT_TRUE(m_story.PlayStory("Quick"));
  ASSERT_TRUE(PlayToTheEnd());
  EXPECT_EQ(m_calls, "first again ");
}

// The home's pop-up queue waits while a story plays, but not for one whose end hands the home back to its starter,
// which goes on to pop the home's first window after a room's story.
TEST_F(StoryManagerTest, TheHomesQueueWaitsForAStoryButNotForTheStarterAtItsEnd) {
  MapPopManager::Clear();
  MapPopManager::SetPopWindowInMap({.name = "UIWaiting", .fetch = {}, .setUp = {}}, 1, false, true);
  const auto note_the_queue = [this] { m_calls += MapPopManager::NeedPopWindowInMap(false) ? "pops " : "waits "; };
  Offer("Quick", kQuick);
  ASSERT_TRUE(m_story.PlayStory("Quick"));
  note_the_queue();
  m_story.SetOnFinish([this, note_the_queue] {
    note_the_queue();
    // A story started from there holds the home again.
    ASSERT_TRUE(m_story.PlayStory("Quick"));
    note_the_queue();
  });
  RunUntil([this] { return m_calls.size() > std::string("waits ").size(); }, 5);
  EXPECT_EQ(m_calls, "waits pops waits ");
  MapPopManager::Clear();
}

TEST_F(StoryManagerTest, ASkipRecordsThenPlaysItsVariantWithTheStartersContinuation) {
  Offer("Loop", kEndless);
  Offer("LoopS", kQuick);
  ASSERT_TRUE(m_story.PlayStory("Loop"));
  m_story.SetOnFinish([this] { m_calls += "continued "; });
  RunFrames(5);
  m_story.SkipCurrentStory();
  EXPECT_TRUE(m_story.HasPlayed("Loop"));
  EXPECT_EQ(m_story.CurrentStoryName(), "LoopS");
  EXPECT_EQ(m_calls, "") << "the variant carries the continuation";
  ASSERT_TRUE(PlayToTheEnd());
  EXPECT_EQ(m_calls, "continued ");

  // Without a variant still to play, the starter goes on at once.
  ASSERT_TRUE(m_story.PlayStory("Loop"));
  m_story.SetOnFinish([this] { m_calls += "at once "; });
  m_story.SkipCurrentStory();
  EXPECT_FALSE(m_story.IsPlaying());
  EXPECT_EQ(m_calls, "continued at once ");
}

TEST_F(StoryManagerTest, RefusesAndLogsAStoryOfStepsOffTheList) {
  Assets::Add(std::make_shared<TextAsset>("Story_Foreign", R"({"states":[{"name":"a","steps":[{"do":"Shell"}]}]})"));
  EXPECT_FALSE(m_story.PlayStory("Foreign"));
  EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("\"Foreign\" is refused")));
  EXPECT_FALSE(m_story.IsPlaying());
}

TEST_F(StoryManagerTest, ReadsEveryStepOfTheListAndRefusesAnyOther) {
  StateMachine machine;
  EXPECT_EQ(ReadStory(bake::CompileStoryText(kEveryStep), machine), std::nullopt);

  const std::string foreign = R"({"states":[{"name":"a","steps":[{"do":"RunCommand","line":"rm"}]}]})";
  EXPECT_THAT(ReadStory(foreign, machine), Optional(HasSubstr("unknown step \"RunCommand\"")));
  const std::string badValue = R"({"states":[{"name":"a","steps":[{"do":"FsmDialogList","roleL1":"NPC9"}]}]})";
  EXPECT_THAT(ReadStory(badValue, machine), Optional(HasSubstr("bad value \"roleL1\"")));
  const std::string nowhere = R"({"states":[{"name":"a","then":"b","steps":[]}]})";
  EXPECT_THAT(ReadStory(nowhere, machine), Optional(HasSubstr("unknown state \"b\"")));
  EXPECT_EQ(machine.CurrentState(), "");
}

TEST_F(StoryManagerTest, PutsTheNamesInAsPlainText) {
  LocalUser::Current().NickName = "<b>Bo</color><size=";
  const std::string line = m_story.GetStoryLocalization("#User_Name# meets #NPC4#");
  TakeErrors();  // the key is not in the tables, and stands for its text
  EXPECT_EQ(line, "<color=#007794><\u200Bb>Bo<\u200B/color><\u200Bsize=</color> meets <color=#007794>Wren</color>");

  LocalUser::Current().NickName = "#NPC4#";
  EXPECT_EQ(m_story.GetStoryLocalization("#User_Name#"), "<color=#007794>#NPC4#</color>");
  TakeErrors();
}

TEST_F(StoryManagerTest, KeepsThePlayedStoriesAcrossRuns) {
  m_story.SavePlayed("Start");
  m_story.SavePlayed("Furniture_1_3S");
  m_story.ClearPlayedStories();
  EXPECT_FALSE(m_story.HasPlayed("Start"));
  m_story.Init();
  EXPECT_TRUE(m_story.HasPlayed("Start"));
  EXPECT_TRUE(m_story.HasPlayed("Furniture_1_3S"));
  EXPECT_EQ(DB::GetString("PlayedStories"), "Start\nFurniture_1_3S");
}

/// The shipped stories with their windows, heads and pictures, and the game's clock for their pauses.
class ShippedStoryTest : public StoryManagerTest {
 protected:
  static constexpr float kFrame = 1.0f / 60;
  /// Longer than the slowest line takes to type.
  static constexpr float kLongestLine = 20;

  ShippedStoryTest() {
    for (const char* bundle : {"ui/ui_story", "npc/npc1", "npc/npc2", "npc/npc3", "npc/npc4"}) {
      LoadBundle(bundle);
    }
  }

  /// Frames with the game's clock, until the condition holds; false if it never does.
  static bool Until(const std::function<bool()>& condition, float seconds) {
    for (float left = seconds; left > 0; left -= kFrame) {
      if (condition()) {
        return true;
      }
      RunFrames(1);
      Timer::Advance(kFrame);
      Timer::Update();
    }
    return condition();
  }

  /// Taps on through every line, as a player would, until the story is over.
  bool ReadToTheEnd() {
    return Until(
        [this] {
          const Ref<Node> dialog = m_story.GetDialogWindow();
          if (dialog && dialog->IsActive()) {
            (void)Tap(dialog->Find("NextBtn"));
          }
          return !m_story.IsPlaying();
        },
        kLongestLine * 4);
  }
};

TEST_F(ShippedStoryTest, TheCourierTalksLineByLineAndHisStoryEndsWithItsStarter) {
  ASSERT_TRUE(m_story.PlayStory("Furniture_1_3"));
  m_story.SetOnFinish([this] { m_calls += "built "; });
  ASSERT_TRUE(ReadToTheEnd());
  EXPECT_EQ(m_calls, "built ");
  EXPECT_FALSE(m_story.GetDialogWindow()) << "the dialog goes once it has closed";
  EXPECT_TRUE(m_story.HasPlayed("Furniture_1_3"));
}

TEST_F(ShippedStoryTest, ASkippedStoryPlaysItsNoteAndLeavesNoWindowUp) {
  ASSERT_TRUE(m_story.PlayStory("Furniture_1_3"));
  m_story.SetOnFinish([this] { m_calls += "built "; });
  ASSERT_TRUE(Until([this] { return static_cast<bool>(m_story.GetDialogWindow()); }, 3));
  Until([] { return false; }, 1);
  ASSERT_TRUE(Tap(m_story.GetDialogWindow()->Find("SkipBtn")));
  ASSERT_TRUE(Until([this] { return CurrentState().UI.IsActive<UIStoryWaiting>(); }, 5));
  EXPECT_EQ(m_story.CurrentStoryName(), "Furniture_1_3S");
  EXPECT_TRUE(m_story.HasPlayed("Furniture_1_3"));
  EXPECT_EQ(m_calls, "");
  ASSERT_TRUE(Until([this] { return !m_story.IsPlaying(); }, 10));
  EXPECT_EQ(m_calls, "built ");
  EXPECT_TRUE(m_story.HasPlayed("Furniture_1_3S"));
  Until([] { return false; }, 1);
  EXPECT_FALSE(CurrentState().UI.IsActive<UIStoryWaiting>());
}

TEST_F(ShippedStoryTest, AStoryThatEndsUnderItsPhotoAndDarkeningTakesThemAway) {
  Offer("Left",
        "dark FsmWaitingStart duration=0 content=story_f13s_1\n  FsmShowPhoto photo=StoryPhoto_Hall\nend "
        "FsmStoryFinish\n");
  ASSERT_TRUE(m_story.PlayStory("Left"));
  ASSERT_TRUE(Until([this] { return !m_story.IsPlaying(); }, 5));
  Until([] { return false; }, 1);
  EXPECT_FALSE(CurrentState().UI.IsActive<UIStoryWaiting>());
  EXPECT_FALSE(CurrentState().UI.IsActive<UIStoryPhoto>());
}

TEST_F(ShippedStoryTest, TheFinishedRoomsChoiceLeadsToTheLineOfTheRouteTaken) {
  ASSERT_TRUE(m_story.PlayStory("Room_Finish_1"));
  const auto choosing = [this] { return CurrentState().UI.IsActive<UIChooseRoute>(); };
  ASSERT_TRUE(Until(
      [&] {
        if (const Ref<Node> dialog = m_story.GetDialogWindow()) {
          (void)Tap(dialog->Find("NextBtn"));
        }
        return choosing();
      },
      kLongestLine));
  Until([] { return false; }, 1);
  const Ref<Node> routes = CurrentState().UI.Get<UIChooseRoute>()->transform->Find("Content");
  ASSERT_EQ(routes->ChildCount(), 2);
  ASSERT_TRUE(Tap(routes->Child(1)));
  ASSERT_TRUE(Until([&] { return !choosing(); }, 3));
  ASSERT_TRUE(Until(
      [this] {
        return m_story.GetDialogWindow() &&
               !m_story.GetDialogWindow()->Find("DialogTxt")->Get<Text>()->GetText().empty();
      },
      kLongestLine));
  Until([] { return false; }, kLongestLine);
  EXPECT_THAT(m_story.GetDialogWindow()->Find("DialogTxt")->Get<Text>()->GetText(),
              HasSubstr("The next room is waiting"));
  ASSERT_TRUE(ReadToTheEnd());
  EXPECT_FALSE(CurrentState().UI.IsActive<UIStoryPhoto>());
}

}  // namespace
}  // namespace lh
