/*
 * Checks where one gravity pass puts the tiles of a board drawn as text, first for plain columns,
 * then for refills and for paths. StartEdited parses the text, limits births, applies the stage
 * edit and starts the board; Pass then runs gravity once, and Dump or Shape shows the result. A
 * pass moves tiles to their new cells at once, so the tests can compare boards without waiting.
 * The fall that is seen afterwards is described by droppingFrom, dropingStartTime and the path
 * data of the cell, which the tests read too.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "board/game_area.h"
#include "shell/boot/lumenhalle_app.h"
#include "stage/config/match_config.h"
#include "stage/game_block.h"

namespace lh {
namespace {

using StageEdit = std::function<void(StageData&)>;

const float kDropSpace = MatchConfig{}.DropSpace;

void AddRope(StageData& stage, Position cell, int rightHp, int downHp) {
  // The rope belongs to the cell on its left or upper side: rightHp guards the right edge, downHp
  // the bottom edge.
  stage.Ropes.Set(cell.ToInt(), Rope{cell, rightHp, downHp});
}

void AddPortal(StageData& stage, Position entrance, Position exit) {
  // Portals are stored under their exit and name their entrance, and the exit cell carries the
  // flag. The flag list is brought to full length first so that the index exists.
  stage.PortalMap.target[exit.ToInt()] = Portal{entrance, Position::UnAvailablePos, 1};
  std::vector<int>& flags = stage.GridSettings.target.at(exit.ToInt()).target;
  flags.resize(kGridFlagCount);
  flags[static_cast<int>(GridFlag::Portal)] = 1;
}

/// Links the cells into one drop path, in the order the tiles travel.
void AddPath(StageData& stage, const std::vector<Position>& cells) {
  for (size_t index = 0; index < cells.size(); ++index) {
    auto& path = stage.Datas.target(cells[index].x, cells[index].y).Path;
    // Path data that is already there is kept, so a cell where two paths meet collects both
    // feeders.
    if (!path) {
      path = std::make_shared<PathData>();
    }
    if (index + 1 < cells.size()) {
      path->toGrid = cells[index + 1].ToInt();
    }
    if (index > 0) {
      // The previous cell takes the first unused feeder slot, so the order of the AddPath calls is
      // the order of the feeders. The cell must still have a slot free.
      auto& feeders = path->fromGrids;
      *std::ranges::find(feeders, PathData::kNoLink) = cells[index - 1].ToInt();
    }
  }
}

/// A stage without any birth entry refills its top row. These boards have one, in a far hole, so that nothing is born
/// unless a cell says so.
void BirthOnlyWhereMarked(StageData& stage) {
  std::vector<int>& farAway = stage.Births.target.back().target;
  farAway.assign(kElementCount, 0);
  farAway[static_cast<int>(GameElements::Block)] = 1;
}

class GravityTest : public BoardTest {
 protected:
  // Landings start matches, and a hit's length comes from the match settings.
  GravityTest() { LumenhalleApp::MatchConfig = std::make_shared<MatchConfig>(); }
  // The settings are global, so they are taken away again before the next test.
  ~GravityTest() override { LumenhalleApp::MatchConfig.reset(); }

  GameArea& StartEdited(std::string_view text, const StageEdit& edit = {}) {
    m_stage = ParseStage(text);
    BirthOnlyWhereMarked(*m_stage);
    // The edit comes after the birth limits and can therefore overrule them. An empty
    // std::function must not be called, hence the check.
    if (edit) {
      edit(*m_stage);
    }
    return Start(*m_stage);
  }

  /// One gravity pass, with the slide locks open as each frame opens them.
  bool Pass() {
    // The pass is called without a frame around it, so nothing else would reopen the columns. 10
    // lies below the last row.
    for (int x = GameLogic::BlockXStart; x <= GameLogic::BlockXEnd; ++x) {
      board->SetSlantDropingLock(x, 10);
    }
    return board->DropDown(0);
  }

  /// Where tiles are: o for a tile, . for an empty cell, # for a hole.
  std::string Shape() const {
    // Ignores kind and colour, for boards with newly born tiles.
    std::string text;
    for (int y = GameLogic::BlockYStart; y <= GameLogic::BlockYEnd; ++y) {
      for (int x = GameLogic::BlockXStart; x <= GameLogic::BlockXEnd; ++x) {
        const char cell = !board->HasGridDatas(x, y) ? '#' : board->GetBlock(x, y) ? 'o' : '.';
        text += std::string(1, cell) + (x < GameLogic::BlockXEnd ? " " : "\n");
      }
    }
    return text;
  }

  GameBlock& TileAt(Position cell) const {
    GameBlock* tile = board->GetBlock(cell.x, cell.y);
    EXPECT_NE(tile, nullptr) << "no tile at " << cell.ToString();
    return *tile;
  }

  std::shared_ptr<StageData> m_stage;
};

// ---- One pass of normal gravity: falls, slides and portals

struct PassCase {
  std::string name;
  std::string before;
  std::string after;
  // What the pass returns: whether anything moved.
  bool moves = true;
  StageEdit edit = {};
};

class NormalPassTest : public GravityTest, public testing::WithParamInterface<PassCase> {};

TEST_P(NormalPassTest, MovesTilesAtOnce) {
  const PassCase& test = GetParam();
  StartEdited(test.before, test.edit);
  EXPECT_EQ(Pass(), test.moves);
  EXPECT_EQ(Dump(), Board(test.after));
}

const PassCase kPassCases[] = {
    {"FallsToTheLowestFreeCell", "r\n.\n.", ".\n.\nr"},
    {"PinnedTileStaysAndTheOneBelowFalls", "r$\ng\n.", "r$\n.\ng"},
    {"HoleStopsAFall", "r\n#\n.", "r\n#\n.", false},
    {"RopeHoldsTheTileAboveItAndTheOnesBelowFall", "g\nr\nb\n.", "g\nr\n.\nb", true,
     [](StageData& stage) {
       AddRope(stage, {0, 1}, 0, 1);
     }},
    {"HoleUnderAnObstacleFillsFromTheUpperLeft", "g r$\ny .", ". r$\ny g"},
    {"HoleUnderAnObstacleFillsFromTheUpperRight", "r$ g\n. b", "r$ .\ng b"},
    {"RopesAroundTheCornerStopASlide", "g r$\ny .", "g r$\ny .", false,
     [](StageData& stage) {
       // The ropes stand on the right edges of both left cells, so both ways round the corner are
       // shut: across and then down, or down and then across.
       AddRope(stage, {0, 0}, 1, 0);
       AddRope(stage, {0, 1}, 1, 0);
     }},
    {"PortalPassesTheEntranceTileToItsExit", "r y\n# p\n. b", ". y\n# p\nr b", true,
     [](StageData& stage) {
       AddPortal(stage, {0, 0}, {0, 2});
     }},
    {"PinnedEntranceLeavesTheExitToASlide", "r$ y\n# p\n. b", "r$ .\n# y\np b", true,
     [](StageData& stage) {
       // The pinned tile cannot enter the portal, so the exit is open to others: p slides from (1,
       // 1) to (0, 2), and y falls into the cell p has left.
       AddPortal(stage, {0, 0}, {0, 2});
     }},
    {"WaitingEntranceKeepsSlidesOutOfTheExit", "r y\n# p\n. b", "r y\n# p\n. b", false,
     [](StageData& stage) {
       AddPortal(stage, {0, 0}, {0, 2});
       // The rope holds the entrance tile back, but unlike a pinned one it still reserves the
       // exit, so p may not slide in.
       AddRope(stage, {0, 0}, 0, 1);
     }},
};

INSTANTIATE_TEST_SUITE_P(Gravity, NormalPassTest, testing::ValuesIn(kPassCases),
                         [](const testing::TestParamInfo<PassCase>& info) { return info.param.name; });

TEST_F(GravityTest, NothingMovesWhileDroppingIsHeld) {
  for (const bool startWithoutDrop : {true, false}) {
    SCOPED_TRACE(startWithoutDrop ? "StartWithoutDrop" : "StopDropping");
    StartEdited("r\n.");
    board->StartWithoutDrop = startWithoutDrop;
    // One flag is set and the other cleared, to show that each is enough by itself.
    board->StopDropping = !startWithoutDrop;
    EXPECT_FALSE(Pass());
    EXPECT_EQ(Dump(), Board("r\n."));
  }
}

TEST_F(GravityTest, SlidesComeFromTheLeftAndTheRightInTurn) {
  StartEdited("g r$ b\ny .  p");
  ASSERT_TRUE(Pass());
  EXPECT_EQ(Dump(), Board(". r$ b\ny g p"));

  // The same gap is opened again with tiles on both sides. The left one went last time, so now b
  // comes from the right.
  board->MakeBlockFree(1, 1);
  Put({0, 0}, 'k');
  ASSERT_TRUE(Pass());
  EXPECT_EQ(Dump(), Board("k r$ .\ny b p"));
}

TEST_F(GravityTest, FallStartsWhenAndWhereTheTileBeganToFall) {
  StartEdited("r\n.\n.");
  ASSERT_TRUE(Pass());
  const GameBlock& tile = TileAt({0, 2});
  EXPECT_EQ(tile.curState(), BlockState::Moving);
  EXPECT_EQ(tile.dropingStartTime, kStartTime);
  EXPECT_EQ(tile.droppingFrom, Position(0, 0));
}

TEST_F(GravityTest, TileFallingOnInItsColumnKeepsItsFall) {
  struct Case {
    const char* name;
    Position arrivedFrom;
    bool keepsItsFall;
  };
  for (const Case& test : {Case{"fell straight", {0, 0}, true}, Case{"slid in", {1, 0}, false}}) {
    SCOPED_TRACE(test.name);
    StartEdited("r\n.\ng");
    ASSERT_TRUE(Pass());
    GameBlock& tile = TileAt({0, 1});
    const float began = board->CurTime;
    // The tile is put in the state of a finished fall, and its origin decides what follows. From
    // (0, 0) in the same column the old start time and origin stay, and both falls count as one;
    // from (1, 0) a new fall begins now at (0, 1).
    tile.curState(BlockState::MovingEnd);
    tile.droppingFrom = test.arrivedFrom;
    board->MakeBlockFree(0, 2);
    Advance(0.5f);

    ASSERT_TRUE(Pass());
    EXPECT_EQ(&TileAt({0, 2}), &tile);
    EXPECT_EQ(tile.dropingStartTime, test.keepsItsFall ? began : board->CurTime);
    EXPECT_EQ(tile.droppingFrom, test.keepsItsFall ? test.arrivedFrom : Position(0, 1));
    board->MakeBlockFree(0, 2);
  }
}

// ---- Refill from birth cells

TEST_F(GravityTest, RefillFillsTheColumnAndTheLowestNewTileFallsFirst) {
  StartEdited(".*\n.\n.\nr");
  ASSERT_TRUE(Pass());
  EXPECT_EQ(Shape(), Board("o\no\no\no"));
  for (int row = 0; row <= 2; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    const GameBlock& tile = TileAt({0, row});
    EXPECT_EQ(tile.element, GameElements::Block);
    EXPECT_EQ(tile.curState(), BlockState::Moving);
    EXPECT_EQ(tile.droppingFrom, Position(0, -1));
    // All three start above the top row and are spaced in time: row 2 starts at once, row 1 after
    // one kDropSpace and row 0 after two, so the lower tile is always ahead.
    EXPECT_FLOAT_EQ(tile.dropingStartTime, kStartTime + kDropSpace * static_cast<float>(2 - row));
    // Keeps a tile out of sight until its start time, since offsets are left alone before a fall
    // begins.
    EXPECT_EQ(tile.y_move, GameArea::kHiddenDropOffset);
  }
}

TEST_F(GravityTest, RefillStopsAtARope) {
  StartEdited(".*\n.\n.", [](StageData& stage) { AddRope(stage, {0, 1}, 0, 1); });
  ASSERT_TRUE(Pass());
  EXPECT_EQ(Shape(), Board("o\no\n."));
}

TEST_F(GravityTest, BirthCellsThatAllowNoKindBringNothing) {
  StartEdited(".*\n.", [](StageData& stage) {
    // Replaces the entry that the star has set. Stone is not a kind that can be born as a tile, so
    // the cell counts as a birth cell and still gives nothing.
    std::vector<int>& allowed = stage.Births.target.at(0).target;
    allowed.assign(kElementCount, 0);
    allowed[static_cast<int>(GameElements::Stone)] = 1;
  });
  EXPECT_FALSE(Pass());
  EXPECT_EQ(Shape(), Board(".\n."));
}

TEST_F(GravityTest, StageWithoutBirthsRefillsItsTopRowWithPlainBlocks) {
  // Plain Start is used because StartEdited would add a birth entry and so switch off the default.
  // The cell (1, 1) lies under a hole and gets nothing in this pass.
  Start(". #\n. .");
  ASSERT_TRUE(Pass());
  EXPECT_EQ(Shape(), Board("o #\no ."));
  EXPECT_EQ(TileAt({0, 0}).element, GameElements::Block);
  EXPECT_EQ(TileAt({0, 1}).element, GameElements::Block);
}

TEST_F(GravityTest, BoardSettlesFullOnceTheFallsAndBirthsAreOver) {
  StartEdited(".* .* .* .*\n. . . .\n. r$ . .\ng . y p");
  // Something must move first: the frame runs gravity only while the board is busy.
  ASSERT_TRUE(Pass());
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Shape(), Board("o o o o\no o o o\no o o o\no o o o"));
}

// ---- Path gravity

TEST_F(GravityTest, TilesTravelAlongTheirPathUpwardsToo) {
  StartEdited(".\n.\nr", [](StageData& stage) {
    stage.UsePathDrop = true;
    AddPath(stage, {{0, 2}, {0, 1}, {0, 0}});
  });
  // One pass carries the tile over both links, and its origin is the cell where it began, not the
  // one in between.
  ASSERT_TRUE(Pass());
  EXPECT_EQ(Dump(), Board("r\n.\n."));
  EXPECT_EQ(TileAt({0, 0}).droppingFrom, Position(0, 2));
  EXPECT_EQ(board->GridDatas[0][0]->Path->DropType, PathDropType::Path);
}

TEST_F(GravityTest, MergeCellTakesFromItsFeedersInTurn) {
  // Two paths run up and meet in the middle of the top row.
  StartEdited("r . g\ny # b", [](StageData& stage) {
    stage.UsePathDrop = true;
    AddPath(stage, {{0, 1}, {0, 0}, {1, 0}});
    AddPath(stage, {{2, 1}, {2, 0}, {1, 0}});
  });
  // The left feeder was added first, so r goes in and y moves up behind it. When the cell is
  // emptied again it is the right one's turn: g goes in and b follows, while y waits.
  ASSERT_TRUE(Pass());
  EXPECT_EQ(Dump(), Board("y r g\n. # b"));

  board->MakeBlockFree(1, 0);
  for (const Position cell : {Position(0, 0), Position(2, 0), Position(2, 1)}) {
    TileAt(cell).curState(BlockState::Normal);
  }
  ASSERT_TRUE(Pass());
  EXPECT_EQ(Dump(), Board("y g b\n. # ."));
}

TEST_F(GravityTest, StarvedPathTakesATileDiagonallyFromItsNeighbour) {
  // Each column is a path down; the right one is fed by a pinned tile, the left one is stuck.
  StartEdited("g r$\ny$ .", [](StageData& stage) {
    stage.UsePathDrop = true;
    AddPath(stage, {{0, 0}, {0, 1}});
    AddPath(stage, {{1, 0}, {1, 1}});
  });
  ASSERT_TRUE(Pass());
  EXPECT_EQ(Dump(), Board(". r$\ny$ g"));
  EXPECT_EQ(TileAt({1, 1}).droppingFrom, Position(0, 0));
  // The kind of move is stored in the cell that receives the tile, where the drawing of the fall
  // looks it up.
  EXPECT_EQ(board->GridDatas[1][1]->Path->DropType, PathDropType::Slant);
}

TEST_F(GravityTest, PortalLeadsIntoAPathStart) {
  StartEdited("r .\n# .", [](StageData& stage) {
    stage.UsePathDrop = true;
    AddPath(stage, {{1, 0}, {1, 1}});
    AddPortal(stage, {0, 0}, {1, 0});
  });
  ASSERT_TRUE(Pass());
  // The tile stops at the exit in this pass, although the next link is open.
  EXPECT_EQ(Dump(), Board(". r\n# ."));
  // Drawn from where the path would come from: above its start.
  EXPECT_EQ(TileAt({1, 0}).droppingFrom, Position(1, -1));
  EXPECT_EQ(board->GridDatas[1][0]->Path->DropType, PathDropType::Portal);
}

TEST_F(GravityTest, PathBirthsStartWithTheTileFurthestAlong) {
  StartEdited(".* . .", [](StageData& stage) {
    stage.UsePathDrop = true;
    AddPath(stage, {{0, 0}, {1, 0}, {2, 0}});
  });
  ASSERT_TRUE(Pass());
  for (int column = 0; column <= 2; ++column) {
    SCOPED_TRACE("column " + std::to_string(column));
    const GameBlock& tile = TileAt({column, 0});
    // The first link runs to the right, so new tiles come from one cell to the left of the start.
    // The tile for column 2 leaves first and the one for column 0 last, two kDropSpace later.
    EXPECT_EQ(tile.droppingFrom, Position(-1, 0));
    EXPECT_FLOAT_EQ(tile.dropingStartTime, kStartTime + kDropSpace * static_cast<float>(2 - column));
    EXPECT_EQ(board->GridDatas[column][0]->Path->DropStartPos, Position(0, 0));
  }
}

}  // namespace
}  // namespace lh
