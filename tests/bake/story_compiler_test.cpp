/*
 * Compiles story texts into JSON and checks how the states are linked, then checks that stories
 * which could not play are refused at the right line. The first two tests call CompileStoryText
 * directly. The last bakes a story file through BakeFixture, because whether a head's picture
 * exists can be told only from the whole set of sources.
 */
#include "bake/stories/story_compiler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bake/bake_fixture.h"
#include "platform/core/json.h"

namespace lh::bake {
namespace {

using testing::HasSubstr;

// Gives a case its final state, named end, which its lines can lead to. It starts with a line
// break and is appended last, so the line numbers of the case itself do not shift.
constexpr const char* kEnd = "\nend FsmStoryFinish\n";

TEST(StoryCompilerTest, StatesLeadToTheOneBelowThemUnlessTheySayOtherwise) {
  const Json story =
      ParseJson(CompileStoryText("a FsmStoryStart\n"
                                 "b FsmChooseRouteStart type=Dialog routes=k1,k2:3\n"
                                 "c FsmChooseRouteEnd\n  on Route1 a\n  on Route2 end\n"
                                 "d FsmPlaySound music=s delay=2\n  FsmStopMusic\n  then end" +
                                 std::string(kEnd)));
  const JsonArray& states = story.at("states").as_array();
  // The states are a, b, c, d and the end from kEnd, in the order of the text.
  ASSERT_EQ(states.size(), 5u);
  // The text gives a no "then", so it leads to b, the state below it.
  EXPECT_EQ(states[0].at("then"), "b");
  EXPECT_EQ(states[2].at("on").at("Route2"), "end");
  EXPECT_EQ(states[3].at("then"), "end");
  // An indented line that starts with a step's name adds a step to the state above it instead of
  // opening a new state.
  EXPECT_EQ(states[3].at("steps").as_array().size(), 2u);
  // In k2:3 the number after the colon is the route's furniture.
  EXPECT_EQ(states[1].at("steps").at(0).at("routes").at(1).at("furniture"), 3);
  // Asking for a double with to_number accepts the 2 whether JSON holds it as an integer or as a
  // fraction.
  EXPECT_EQ(states[3].at("steps").at(0).at("delay").to_number<double>(), 2.0);
  // The last state has none below it, so the key is left out altogether.
  EXPECT_FALSE(states[4].as_object().contains("then"));
}

TEST(StoryCompilerTest, RefusesWhatWouldNotPlayAtItsLine) {
  struct Case {
    std::string source;
    int line;
    std::string reason;
  };
  const Case cases[] = {
      {"a FsmRunScript code=x" + std::string(kEnd), 1, "is no step of a story"},
      {"a FsmDialog dialogTxt=k speekPos=Middle role=NPC1 headName=Normal" + std::string(kEnd), 1, "\"Middle\" is no"},
      {"a FsmDialog dialogTxt=k speekPos=Left1 role=NPC9 headName=Normal" + std::string(kEnd), 1, "\"NPC9\" is no"},
      {"a FsmDialog dialogTxt=k speekPos=Left1 role=NPC1" + std::string(kEnd), 1, "needs headName"},
      {"a FsmWaitingTime duration=-1" + std::string(kEnd), 1, "no value for duration"},
      {"a FsmWaitingTime duration=1 colour=red" + std::string(kEnd), 1, "takes no \"colour\""},
      {"a FsmStoryStart\n  then nowhere" + std::string(kEnd), 2, "no state \"nowhere\""},
      {"a FsmStoryStart\na FsmStopMusic" + std::string(kEnd), 2, "twice"},
      {"a FsmChooseRouteStart type=Dialog routes=k1,k2,k3,k4,k5,k6,k7" + std::string(kEnd), 1, "no value for routes"},
      {"a FsmChooseRouteStart type=Dialog routes=k1,k2\nb FsmChooseRouteEnd\n  on Route1 end" + std::string(kEnd), 1,
       "no \"on Route2\""},
      {"a FsmStoryStart\n", 1, "never ends"},
  };
  for (const Case& bad : cases) {
    try {
      CompileStoryText(bad.source);
      ADD_FAILURE() << bad.source << " baked";
    } catch (const SourceError& error) {
      EXPECT_EQ(error.Where().line, bad.line) << bad.source;
      EXPECT_THAT(error.Reason(), HasSubstr(bad.reason)) << bad.source;
    }
  }
}

using StoryBake = BakeFixture;

TEST_F(StoryBake, BakesAStoryUnderItsNameAndChecksTheHeadsPicturesAndTextsItNames) {
  Write("shop/Visit.story", "look FsmShowPhoto photo=Spark\nend FsmStoryFinish\n");
  BakeCleanly();
  // The asset is named Story_ plus the file's name, and the first state leads to the one below it.
  EXPECT_EQ(LoadJson("ui/ui_shop", "Story_Visit").at("states").at(0).at("then"), "end");

  // This replaces the same file, so the earlier story is gone from the second bake.
  Write("shop/Visit.story",
        "talk FsmDialog dialogTxt=hello speekPos=Left1 role=NPC2 headName=Sad\nend FsmStoryFinish\n");
  const BakeReport report = Bake({Sources(), Baked()});
  ASSERT_EQ(report.errors.size(), 1u);
  EXPECT_EQ(report.errors[0].Where().ToString(), "shop/Visit.story:1");
  // The picture's name is put together from the role and the head: NPC2 and Sad give
  // Story_NPC2_Sad.
  EXPECT_THAT(report.errors[0].Reason(), HasSubstr("\"Story_NPC2_Sad\""));
}

}  // namespace
}  // namespace lh::bake
