/*
 * Checks that a board in play can be turned back into a level record, written as text and loaded
 * again without loss. `Level` builds a stage with many features, `Start` plays it, and `SavedText`
 * converts the board into the record held by `GlobalVars::CurStageData`. That global must
 * therefore be set before each conversion. The last test settles which parts of the record are
 * shared with the live board and which are copies.
 */
#include "board/board_fixture.h"
#include "platform/core/json_record.h"
#include "shell/data/global_vars.h"
#include "stage/file/level_file.h"
#include "stage/file/level_writer.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

using Kind = GameElements;

class BoardToStageTest : public BoardTest {
 protected:
  /// A board with layers, births, a path, ropes, a curtain and snow, as a level file would give it.
  static std::shared_ptr<StageData> Level() {
    std::shared_ptr<StageData> stage = ParseStage(R"(r* g* b*
                                                     g_ r@2 y$
                                                     b y% r)");
    stage->UsePathDrop = true;
    for (const Position cell : stage->Cells()) {
      stage->Datas.target(cell.x, cell.y).Path = std::make_shared<PathData>();
    }
    // A path link is stored at both ends, so the target of (0, 0) and the source of (0, 1) are set
    // together.
    stage->Datas.target(0, 0).Path->toGrid = Position(0, 1).ToInt();
    stage->Datas.target(0, 1).Path->fromGrids[0] = Position(0, 0).ToInt();
    stage->Ropes.Set(Position(1, 1).ToInt(), {.position = {1, 1}, .rightHP = 1, .downHP = 2});
    stage->Curtains.curtains.Add({.pointStart = {2, 2}, .pointEnd = {2, 2}});
    // The curtain is described twice, as an area in the list and as an element in the cell's own
    // layer; both are filled in for the one cell it covers.
    stage->Datas.target(2, 2).Grids.at(GameUitil::GetElementLayer(Kind::Curtain)) = {.element = Kind::Curtain, .hp = 1};
    stage->Snows = {Position(2, 0).ToInt()};
    stage->CollectTargets[0].target = Kind::Ice;
    stage->CollectTargets[0].targetNum = 1;
    stage->StarScore = {100, 200, 300};
    stage->ColorWeight.target = {1, 1, 2, 3};
    return stage;
  }

  /// What the editor would save of the board now.
  std::string SavedText() {
    // The conversion fills this record, so a fresh one keeps values of an earlier save out of the
    // text.
    GlobalVars::CurStageData = std::make_shared<StageData>(0);
    return WriteLevelText(*board->ConvertDataToStage());
  }
};

TEST_F(BoardToStageTest, AConvertedBoardIsWrittenAndLoadsAsTheSameBoard) {
  const std::shared_ptr<StageData> level = Level();
  Start(*level);
  const std::string saved = SavedText();
  const std::shared_ptr<StageData> loaded = ReadLevelFile(saved);

  for (const Position cell : level->Cells()) {
    SCOPED_TRACE(cell.ToString());
    EXPECT_EQ(loaded->Datas.target(cell.x, cell.y).Grids, level->Datas.target(cell.x, cell.y).Grids);
  }
  EXPECT_EQ(loaded->Cells(), level->Cells());
  EXPECT_EQ(loaded->Datas.target(0, 0).Path->toGrid, Position(0, 1).ToInt());
  EXPECT_EQ(loaded->Ropes.target.At(Position(1, 1).ToInt())->downHP, 2);
  EXPECT_EQ(loaded->Curtains.curtains.size(), 1u);
  EXPECT_EQ(loaded->Snows, level->Snows);
  EXPECT_EQ(loaded->CollectTargets[0].target, Kind::Ice);
  EXPECT_EQ(loaded->StarScore, level->StarScore);
  EXPECT_EQ(loaded->ColorWeight.target, level->ColorWeight.target);
  EXPECT_EQ(ToJsonText(loaded->Births), ToJsonText(level->Births));
  EXPECT_EQ(ToJsonText(loaded->GridSettings), ToJsonText(level->GridSettings));
  EXPECT_EQ(loaded->TotalStep, level->TotalStep);
  EXPECT_EQ(loaded->Seed, level->Seed);

  // Played again, the loaded level gives the same record once more.
  Start(*loaded);
  // Comparing the whole text also covers fields that have no check of their own above.
  EXPECT_EQ(SavedText(), saved);
}

TEST_F(BoardToStageTest, TheRecordSharesTheBoardsPathsButNotItsObstacles) {
  Start(*Level());
  GlobalVars::CurStageData = std::make_shared<StageData>(0);
  // Held separately to prove that the conversion returns the very object in the global and does
  // not replace it.
  const std::shared_ptr<StageData> kept = GlobalVars::CurStageData;
  const std::shared_ptr<StageData> stage = board->ConvertDataToStage();
  EXPECT_EQ(stage, kept);

  // The first index of `GridDatas` is the column, as in `target(x, y)`. The new offset shows up in
  // the record because both hold the same path object.
  board->GridDatas[0][1]->Path->DropOffset = 17;
  EXPECT_EQ(stage->Datas.target(0, 1).Path->DropOffset, 17);

  board->Ropes.target.At(Position(1, 1).ToInt())->rightHP = 0;
  board->Curtains.curtains.clear();
  board->GridDatas[1][1]->Grids[1].hp = 5;
  EXPECT_EQ(stage->Ropes.target.At(Position(1, 1).ToInt())->rightHP, 1);
  EXPECT_EQ(stage->Curtains.curtains.size(), 1u);
  EXPECT_NE(stage->Datas.target(1, 1).Grids[1].hp, 5);

  // Holes stay holes.
  EXPECT_TRUE(stage->Datas.target(5, 5).IsHole());
  // The drawn level is three by three, so (2, 2) is its last real cell and (5, 5) lies outside it.
  EXPECT_FALSE(stage->Datas.target(2, 2).IsHole());
}

}  // namespace
}  // namespace lh
