/*
 * Compiles small tutorial sources and checks the outcome from both sides. For a good source, the
 * JSON that the compiler writes is read back into FtueData, so the fields are checked as a reader
 * of that JSON gets them. For a bad one, the SourceError must carry the right line and a telling
 * piece of the reason. Both tests go through Compile, which always adds the same level source,
 * because a tutorial that teaches a swap is compared with the one the level teaches.
 */
#include "bake/ftue/ftue_compiler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "home_ui/ftue/ftue_data.h"
#include "platform/core/json_record.h"

namespace lh::bake {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using FTUE = FtueData::FTUE;

// The taught swap is (6,4) with (6,5). A tutorial whose fingers run from 6,5 to 6,4 is refused
// against it.
constexpr const char* kLevel = "# teaches a swap\nteach 6,4 6,5\n";

/// Compiles a tutorial source beside level 1's source.
FtueData Compile(const std::string& text) {
  const SourceFiles files{{"stages/Steps.ftue", text}, {"stages/Stage1_1.level", kLevel}};
  Output output;
  CompileFtue(Source(files, "stages/Steps.ftue"), output);
  return FromJsonText<FtueData>(output.entries.front().bytes);
}

TEST(FtueCompilerTest, WritesTheRecordsThatTheEngineReadsWithTheirDefaults) {
  const FtueData data = Compile(
      "step 1 GameStart stage=1 dimensions=1,2\n"
      "  page Ftue_Swap anchor=Top pos=0,-240 continue=DragObj finger=PathMove light=Game duration=1.5\n"
      "    light cell=6,4 order=1\n"
      "    light cell=6,5 order=2 offset=10,-20\n"
      "  page Ftue_Look light=Area area=300,200 at=0,50 hideDialog\n"
      "    text Ftue_More\n"
      "step 20 ActiveRoom chapter=1 room=1 stage=2\n"
      "  page Ftue_Build continue=ClickObj finger=Obj light=Room\n"
      "    light layer=3 order=1\n");
  // The lines below index into the list, so a wrong count has to end the test here.
  ASSERT_EQ(data.ftues.size(), 2u);
  const FTUE& swap = *data.ftues[0];
  EXPECT_EQ(swap.condition.type, FTUE::TriggerType::GameStart);
  EXPECT_THAT(swap.condition.dimensions, ElementsAre(1, 2));
  const FTUE::Item& drag = swap.items[0];
  EXPECT_EQ(drag.view.anchor, FTUE::ViewAnchor::Top);
  EXPECT_EQ(drag.view.pos, Vec3(0, -240, 0));
  // The source writes no scale, so this is the default.
  EXPECT_EQ(drag.view.scale, Vec3(1));
  EXPECT_EQ(drag.contents[0].txtDuration, 1.5f);
  EXPECT_EQ(drag.action.continueType, FTUE::ContinueType::DragObj);
  // The second light, written order=2, becomes Finger2; its two-number offset gets a z of 0.
  EXPECT_EQ(drag.action.lightObjPaths[1].fingerOrder, FTUE::FingerOrder::Finger2);
  EXPECT_EQ(drag.action.lightObjPaths[1].fingerOffset, Vec3(10, -20, 0));
  const FTUE::Item& look = swap.items[1];
  // This page has no continue=, and a click anywhere is the default.
  EXPECT_EQ(look.action.continueType, FTUE::ContinueType::ClickAny);
  EXPECT_TRUE(look.action.hideDialog);
  EXPECT_EQ(look.action.lightArea, Vec2(300, 200));
  // The page's own key Ftue_Look is the first content and the indented text line adds the second.
  EXPECT_EQ(look.contents.size(), 2u);
  const FTUE::Action::LightObj& layer = data.ftues[1]->items[0].action.lightObjPaths[0];
  EXPECT_EQ(layer.roomLayer, FTUE::RoomLayer::Layer3);
  // A light chosen by layer carries no board cell.
  EXPECT_FALSE(layer.HasGameXY());
}

TEST(FtueCompilerTest, RefusesWhatTheGameWouldLeaveOutOrThatTeachesAnotherSwap) {
  struct Case {
    std::string source;
    int line;
    std::string reason;
  };
  const Case cases[] = {
      {"step 1 GameStar stage=1\n  page k\n", 1, "\"GameStar\" is none of"},
      {"step 1 GameStart stage=1 level=2\n  page k\n", 1, "level"},
      {"step 1 GameStart stage=1\n  page k continue=Drag\n", 2, "\"Drag\" is none of"},
      {"step 1 GameStart stage=1\n  light cell=1,1\n", 2, "belongs to a page"},
      {"step 1 GameStart stage=1\n", 1, "it has no page"},
      {"step 1 ShowUI showUI=UIStage\n  page k light=Game\n    light cell=12,0\n", 1, "outside columns 0 to 11"},
      {"step 1 ShowUI showUI=UIStage\n  page k light=Game\n    light cell=3,9\n", 1, "rows 0 to 8"},
      {"step 1 ShowUI showUI=UIStage\n  page k finger=Obj\n    light path=A/B\n", 1, "no target with a finger"},
      {"step 1 GameStart stage=1\n  page k continue=DragObj finger=PathMove light=Game\n"
       "    light cell=6,5 order=1\n    light cell=6,4 order=2\n",
       1, "Finger1 at (6,4), Finger2 at (6,5)"},
      {"step 1 GameStart stage=1\n  page k\nstep 2 GameStart stage=1\n  page k\n", 1, "one trigger"},
  };
  for (const Case& bad : cases) {
    try {
      Compile(bad.source);
      // Reached when nothing was thrown. An exception of another type is not caught here and fails
      // the test by itself.
      ADD_FAILURE() << bad.source << " baked";
    } catch (const SourceError& error) {
      EXPECT_EQ(error.Where().line, bad.line) << bad.source;
      EXPECT_THAT(error.Reason(), HasSubstr(bad.reason)) << bad.source;
    }
  }
}

}  // namespace
}  // namespace lh::bake
