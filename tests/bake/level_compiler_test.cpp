/*
 * Compiles level texts and checks the StageData they yield, or the fault they raise. One large
 * text covers the parts of the form together, and a table of small texts pairs each mistake with
 * its line and reason. Two further tests edit a stage's obstacle lists without a board and bake a
 * level file through BakeFixture into its bundle. Coordinates are column then row, both from 0.
 */
#include "bake/levels/level_compiler.h"

#include "bake_fixture.h"
#include "stage/file/level_file.h"

namespace lh::bake {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;
using Kind = GameElements;

/// Something of every part of the form: settings, the legend's items, two grids, and the lines that need cells.
constexpr std::string_view kEverything = R"(# A level that uses every part of the form.
Type          TimeReward
TotalStep     20
StageDuration 90
ColorCount    5
Seed          77
StartWithoutDrop
StarScore     100 200 300
ColorWeight   red red blue
target        Block red 12
target        Ice 1
layer         Ice 3
drop          Bomb maxDropCount=2 dropSpace=3 relation=Stone:0:2
births        Block
path          1,0 1,1 2,1
record        Curtains pointStart=0,0 pointEnd=1,1 collectItem.target=Ice collectItem.targetNum=2

legend
  R  Block red
  I  Ice hp=2 + Block red
  _  empty + flag Exit
  W  Wall + Walls elements=Block color=blue hp=1
  M  Machines hp=3
  E  PortalMap to=2,2 flag=1
  X  PortalMap from=0,2 flag=1 + flag Portal
  S  Snows + born Bomb Rainbow

grid
  oRoo
  IoMo
  E_Xo
  W.oS

grid
  ..R
)";

// Serves two purposes. In the table, source is the level text to compile and the rest is the
// expected outcome; in what FaultOf returns, source is the name of the file that was blamed.
struct Fault {
  std::string source;
  int line;
  // In the table, an empty reason means that the text must compile, and its line number is then
  // not looked at.
  std::string reason;
};

// Turns the outcome of a compile into a value, so that good and bad texts can share one table.
// Success is reported as the reason "none".
Fault FaultOf(const std::string& source) {
  try {
    CompileLevelText(source, "stages/broken.level");
  } catch (const SourceError& error) {
    return {error.Where().file, error.Where().line, error.Reason()};
  }
  return {"", 0, "none"};
}

// The layer is an index into the cell's Grids, and at() throws when the cell has no such layer.
const GridData& Layer(const StageData& stage, int x, int y, int layer) {
  return stage.Datas.target(x, y).Grids.at(layer);
}

TEST(LevelCompilerTest, TheGridAndItsLinesBecomeTheLevelFile) {
  const std::shared_ptr<StageData> stage = CompileLevelText(kEverything);

  EXPECT_EQ(stage->Type, StageType::TimeReward);
  EXPECT_EQ(stage->TotalStep, 20);
  EXPECT_EQ(stage->StageDuration, 90);
  EXPECT_EQ(stage->Seed, 77);
  EXPECT_TRUE(stage->StartWithoutDrop);
  EXPECT_THAT(stage->StarScore, ElementsAre(100, 200, 300));
  // One entry for each colour written, in order and with repeats kept: red red blue gives 5, 5, 6.
  EXPECT_THAT(stage->ColorWeight.target, ElementsAre(5, 5, 6));
  EXPECT_EQ(stage->CollectTargets[0].target, Kind::Block);
  EXPECT_EQ(stage->CollectTargets[0].color, TBlockColor::Red);
  EXPECT_EQ(stage->CollectTargets[1].targetNum, 1);
  EXPECT_EQ(stage->ElementLayerIndex[static_cast<int>(Kind::Ice)], 3);
  EXPECT_EQ(stage->dropConfigs[static_cast<int>(Kind::Bomb)]->maxDropCount, 2);
  // The last number of Stone:0:2 is the left count.
  EXPECT_EQ(stage->dropConfigs[static_cast<int>(Kind::Bomb)]->relation.target.At(Kind::Stone).leftCount, 2);

  // The hole in the last row, and the cells of the first grid alone.
  EXPECT_THAT(stage->Cells(), SizeIs(15));
  // The first grid is 4 by 4 with one dot, at column 1 of row 3, which leaves 16 - 1 = 15 cells.
  EXPECT_FALSE(stage->HasCell({1, 3}));
  // Pieces lie in their kind's layer, and the stage's own layer for a kind counts.
  EXPECT_EQ(Layer(*stage, 1, 0, 5), (GridData{Kind::Block, TBlockColor::Red, 1}));
  // The line "layer Ice 3" moves ice here. Without such a line it lies in layer 4, as a case in
  // the fault table shows.
  EXPECT_EQ(Layer(*stage, 0, 1, 3), (GridData{Kind::Ice, TBlockColor::None, 2}));
  EXPECT_EQ(Layer(*stage, 0, 1, 5).color, TBlockColor::Red);
  // The dots in the second grid leave the cells of the first as they are; its R at column 2 lands
  // on a plain o.
  EXPECT_EQ(Layer(*stage, 2, 0, 5).color, TBlockColor::Red) << "the second grid adds to the first";

  // Flags and births are lists by grid id, hence the conversion from column and row.
  const auto flags = [&](int x, int y) { return stage->GridSettings.target[Position::ToInt(x, y)].target; };
  // A plain o sets the first flag. The _ symbol is written as empty and lacks it, having just
  // Exit, the second; X has the first and also Portal, the third.
  EXPECT_THAT(flags(0, 0), ElementsAre(1, 0, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_THAT(flags(1, 2), ElementsAre(0, 1, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_THAT(flags(2, 2), ElementsAre(1, 0, 1, 0, 0, 0, 0, 0, 0));
  const auto births = [&](int x, int y) { return stage->Births.target[Position::ToInt(x, y)].target; };
  // Births are indexed by kind. The cell (3,0) gets Block from the births line, while (3,3) gets
  // Rainbow from "born" in the legend's S. A cell with no births keeps an empty list.
  EXPECT_EQ(births(3, 0).at(static_cast<int>(Kind::Block)), 1);
  EXPECT_EQ(births(3, 3).at(static_cast<int>(Kind::Rainbow)), 1);
  EXPECT_THAT(births(0, 1), SizeIs(0));

  EXPECT_EQ(stage->Datas.target(1, 0).Path->toGrid, Position::ToInt(1, 1));
  // The path 1,0 1,1 2,1 makes two links. A cell has four places for incoming links, and the
  // unused ones hold -1.
  EXPECT_THAT(stage->Datas.target(2, 1).Path->fromGrids, ElementsAre(Position::ToInt(1, 1), -1, -1, -1));
  // Portal records are found by the cell where their symbol stands: E at (0,2) names its exit, X
  // at (2,2) names its entrance.
  EXPECT_EQ(stage->PortalMap.target.At(Position::ToInt(2, 2)).from, Position(0, 2));
  EXPECT_EQ(stage->PortalMap.target.At(Position::ToInt(0, 2)).to, Position(2, 2));
  EXPECT_EQ(stage->Walls.target.At(Position::ToInt(0, 3))->color, TBlockColor::Blue);
  // The legend gives the machine no point; it takes the cell of the M in the grid.
  EXPECT_EQ(stage->Machines.machines.at(0)->point, Position(2, 1));
  EXPECT_EQ(stage->Machines.machines.at(0)->hp, 3);
  // The dotted name collectItem.target in the source reaches a field of a nested record.
  EXPECT_EQ(stage->Curtains.curtains.at(0)->collectItem.target, Kind::Ice);
  EXPECT_THAT(stage->Snows, ElementsAre(Position::ToInt(3, 3)));

  // What the baker writes, the game reads back as it was.
  const std::string file = ToJsonText(*stage);
  EXPECT_EQ(ToJsonText(*ReadLevelFile(file)), file);
}

TEST(LevelCompilerTest, FaultsNameTheLineThatCausesThem) {
  const std::string grid = "\ngrid\n  ooo\n  ooo\n";  // lines 3 to 5 after the first two
  const std::string legend = "ColorCount 4\nlegend\n  R  Block red\n  I  Ice hp=2\n  B  Machines hpp=2\n";
  const Fault cases[] = {
      {"Steps 20\nColorCount 4" + grid, 1, "\"Steps\" is no setting"},
      {"ColorCount 4\nTotalStep many" + grid, 2, "\"many\" is no number"},
      {"ColorCount 9" + grid, 1, "ColorCount: count 9 is outside 1 to 6"},
      {"ColorCount 4\nDatas 3" + grid, 2, "is no setting"},
      {"ColorCount 4\nMachines 3" + grid, 2, "holds records"},
      {"ColorCount 4\nlayer Ice 11" + grid, 2, "the layers are 1 to 10"},
      {"ColorCount 4\nteach 0,0 1,0" + grid, 2, "two pieces that the grid sets"},
      {"ColorCount 4\npath 0,0 0,5" + grid, 2, "(0,5), which is no cell"},
      {"ColorCount 4\npath 0,0 0,1 0,0" + grid, 2, "toGrid: the links from (0,0) run in a loop"},
      {"ColorCount 4\nrecord Ropes rightHP=1" + grid, 2, "needs its cell"},
      {"ColorCount 4\nrecord Obelisks point=0,7" + grid, 2, "Obelisks: (0,9) is off the board"},
      {"ColorCount 4\nlegend\n  R  Ropes rightHP=1\ngrid\n  Ro\n", 3, "the rope at (0,0) would not be drawn"},
      {"ColorCount 4\nlegend\n  R  Rope + Ropes rightHP=1\ngrid\n  Ro\n", 3, ""},
      {"ColorCount 4" + grid + "  oooo\n  oooo\n  ooo\n  o\n  o\n  o\n  o\n  o\n", 12, "the board has 9 rows"},
      {"ColorCount 4\ngrid\n  ooooooooooooooo\n", 3, "13 columns"},
      {"ColorCount 4\ngrid\n  oZo\n", 3, "\"Z\" is not in the legend"},
      {"ColorCount 4\ngrid\n  o.\ngrid\n  .o\n", 5, "(1,0) is no cell of the first grid"},
      {"ColorCount 4\nlegend\n  R  Block red hpp=2\ngrid\n  R\n", 3, "unknown parameter \"hpp\""},
      {"ColorCount 4\ntarget Ice 1\ntarget Ice 1\ntarget Ice 1\ntarget Ice 1\ntarget Ice 1" + grid, 6, "4 targets"},
      {legend + "grid\n  RIB\n", 5, "a record of Machines has no field \"hpp\""},
      {legend + "  R  Ice\ngrid\n  R\n", 6, "\"R\" has a meaning already"},
      {legend + "  J  Ice + Ice\ngrid\n  J\n", 6, "(0,0) has Ice in layer 4 already"},
      {"ColorCount 4\nteach 2,0 2,1\nlegend\n  R  Block red\n  B  Block blue\ngrid\n  RRB\n  ooR\n", 2, ""},
      {"ColorCount 4\nteach 2,0 2,2\nlegend\n  R  Block red\ngrid\n  RRo\n  ooR\n", 2, "two neighbouring cells"},
      {"ColorCount 4\nteach 1,0 1,1\nlegend\n  R  Block red\ngrid\n  RRo\n  oRR\n", 2, "lines up no three"},
      {"ColorCount 4\nlegend\n  A  flag Sideways\ngrid\n  A\n", 3, "\"Sideways\" is no flag"},
      {"ColorCount 4\n  indented\n", 2, "belongs below"},
      {"ColorCount 4\n", 1, "a level needs a grid"},
      {"ColorCount 4\ntarget Block 40\ntarget Cage 3\nlegend\n  C  Cage + Block red\ngrid\n  CCo\n", 2,
       "the goal of 3 Cage asks for more than the 2 on the board"},
      {"ColorCount 4\ntarget Block 10\ntarget Carpet 5" + grid, 3, "the goal of Carpet names a kind that nothing"},
      {"ColorCount 4\ntarget Carpet 5\ntarget Bomb 2\nlegend\n  C  Carpet\ngrid\n  Coo\n", 2, ""},
  };
  for (const Fault& expected : cases) {
    const Fault fault = FaultOf(expected.source);
    if (expected.reason.empty()) {
      EXPECT_EQ(fault.reason, "none") << expected.source;
      continue;
    }
    EXPECT_EQ(fault.source, "stages/broken.level");
    EXPECT_EQ(fault.line, expected.line) << expected.source;
    EXPECT_THAT(fault.reason, HasSubstr(expected.reason)) << expected.source;
  }
}

// The editing operations of the obstacle lists hold the records alone when no board plays the stage, as here.
TEST(LevelEditingTest, AStagesObstacleListsAreEditedWithoutABoard) {
  const std::shared_ptr<StageData> stage = CompileLevelText("ColorCount 4\ngrid\n  oooo\n  oooo\n");
  stage->Frames.AddBlock(Frame{{{2, 0}}});
  stage->Frames.AddBlock(Frame{{{0, 0}}});
  // Cell (3,1) is not the point of either frame. It belongs to the one placed at (2,0), since a
  // frame covers more than its own point, so the frame at (0,0) is the one that stays.
  stage->Frames.DestroyBlock(3, 1);
  ASSERT_THAT(stage->Frames.frames, SizeIs(1));
  EXPECT_EQ(stage->Frames.frames[0]->point, Position(0, 0));
  stage->Frames.ClearBlocks();
  EXPECT_THAT(stage->Frames.frames, SizeIs(0));
}

class LevelBakeTest : public BakeFixture {};

TEST_F(LevelBakeTest, ALevelSourceBakesIntoTheStageBundle) {
  // The star sends each source of the folder to the bundle datas/stage, from which the level is
  // loaded below by its file name.
  Write("stages/bundles.txt", "* datas/stage");
  Write("stages/Stage1_1.level", "ColorCount 3\nlegend\n  P  Block purple\ngrid\n  oPo\n");
  BakeCleanly();
  const auto stage = ReadLevelFile(Load<TextAsset>("datas/stage", "Stage1_1")->Text());
  EXPECT_EQ(stage->Datas.target(1, 0).Grids[5].color, TBlockColor::Purple);

  // Zero is below the allowed 1 to 6 colours. The good level is still among the sources, so
  // exactly one error shows that it is not blamed along with this one.
  Write("stages/Stage2_1.level", "ColorCount 0\ngrid\n  o\n");
  const std::vector<SourceError> errors = Bake({Sources(), Baked(), ""}).errors;
  ASSERT_THAT(errors, SizeIs(1));
  EXPECT_EQ(errors[0].Where().ToString(), "stages/Stage2_1.level:1");
}

}  // namespace
}  // namespace lh::bake
