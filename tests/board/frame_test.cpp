/*
 * Checks what the board does to tiles from frame to frame: how far a falling tile is drawn from
 * its cell, when it lands, when it may slide and what delays the end of a step. A falling tile
 * already sits in its target cell, and x_move and y_move hold the way it still has to go. The
 * offset tests set up a fall by hand and put the clock at a chosen moment; the others run updates
 * and read states, sounds and slide locks. On paths, the DropType of the cell selects how the
 * offset is worked out.
 */
#include "board/board_fixture.h"
#include "platform/core/text.h"
#include "stage/game_block.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class FrameTest : public BoardTest {
 protected:
  /// Falls of one cell a tenth of a second; slides at ten cells a second.
  FrameTest() {
    // With no acceleration, distance is ten cells times the seconds, so expected offsets can be
    // worked out by hand.
    Timing().DropAcc = 0;
    Timing().DropSpeed = 10;
    Timing().SlideSpeed = 10;
  }

  /// Makes the tile at `at` fall from `from`, starting `delay` from now.
  GameBlock& Falling(Position at, Position from, float delay = 0) {
    GameBlock& tile = *board->GetBlock(at.x, at.y);
    tile.m_state = BlockState::Moving;
    tile.droppingFrom = from;
    tile.dropingStartTime = board->CurTime + delay;
    return tile;
  }

  /// The offsets of the tile after `seconds` of its fall, or none once it has arrived.
  std::optional<std::pair<int, int>> OffsetsAfter(Position at, float seconds) {
    GameBlock& tile = *board->GetBlock(at.x, at.y);
    const float started = tile.dropingStartTime;
    // The clock is set relative to the start of the fall, so repeated calls on one tile do not add
    // up.
    board->CurTime = started + seconds;
    board->ProcessBlockOffsetMove(at.x, at.y);
    if (tile.m_state != BlockState::Moving) {
      return std::nullopt;
    }
    return std::pair(tile.x_move, tile.y_move);
  }
};

TEST_F(FrameTest, AFallArrivesOnceItsOffsetTruncatesToZero) {
  struct Case {
    Position from;
    Position at;
    float seconds;
    std::optional<std::pair<int, int>> offsets;
  };
  // A cell measures 110 units. After 0.05 s half of it is left, giving -55; after 0.099 s 1.1
  // units are left and truncate to -1; after 0.0992 s the remaining 0.88 truncates to 0 and the
  // tile arrives. Three cells at 0.299 s leave the same 1.1.
  for (const auto& [from, at, seconds, offsets] : {
           Case{{0, 0}, {0, 1}, 0.05f, std::pair(7, -55)},
           Case{{0, 0}, {0, 1}, 0.099f, std::pair(7, -1)},
           Case{{0, 0}, {0, 1}, 0.0992f, std::nullopt},
           Case{{0, 0}, {0, 3}, 0.299f, std::pair(7, -1)},
           Case{{0, 0}, {0, 3}, 0.2992f, std::nullopt},
           Case{{1, 0}, {0, 1}, 0.05f, std::pair(55, -55)},
           Case{{0, 0}, {1, 1}, 0.05f, std::pair(-55, -55)},
           Case{{1, 0}, {0, 1}, 0.0992f, std::nullopt},
       }) {
    Start(R"(r r
             r r
             . .
             r .)");
    // The 7 shows who writes x_move: a straight fall leaves it alone until arrival clears it,
    // while a diagonal one replaces it.
    Falling(at, from).x_move = 7;
    EXPECT_EQ(OffsetsAfter(at, seconds), offsets) << from.ToString() << at.ToString() << seconds;
    const GameBlock& tile = *board->GetBlock(at.x, at.y);
    if (!offsets) {
      EXPECT_EQ(tile.m_state, BlockState::MovingEnd);
      EXPECT_EQ(tile.x_move, 0);
      EXPECT_EQ(tile.y_move, 0);
    }
  }
}

TEST_F(FrameTest, AFallThatHasNotBegunKeepsItsOffsets) {
  Start(R"(r
           r)");
  GameBlock& tile = Falling({0, 1}, {0, 0}, 0.5f);
  tile.y_move = -500;
  board->ProcessBlockOffsetMove(0, 1);
  EXPECT_EQ(tile.y_move, -500);
  EXPECT_EQ(tile.m_state, BlockState::Moving);
}

TEST_F(FrameTest, ATileFallsOnWithoutLandingWhileTheCellBelowIsOpen) {
  // The starred cell gives the stage a birth entry, which keeps the top row from refilling by
  // default; it is occupied, so nothing is born there.
  Start(R"(r #
           . #
           . #
           g y*)");
  // This is the state of a tile whose fall has run out. Rows 1 and 2 are open below it, so the
  // frame sends it on to row 2, and the sound waits for the real landing.
  board->GetBlock(0, 0)->m_state = BlockState::MovingEnd;
  Frame();
  EXPECT_EQ(board->GetBlock(0, 0), nullptr);
  ASSERT_NE(board->GetBlock(0, 2), nullptr);
  EXPECT_EQ(board->GetBlock(0, 2)->m_state, BlockState::Moving);
  EXPECT_THAT(TakeSounds(), IsEmpty());

  ASSERT_TRUE(Settle());
  EXPECT_EQ(Dump(), Board(R"(. #
                             . #
                             r #
                             g y*)"));
  EXPECT_THAT(TakeSounds(), ElementsAre("sound_drop"));
}

TEST_F(FrameTest, LandingsInOneColumnPlayTheirSoundOnce) {
  Start(R"(r # g* #
           y # b  #
           . # .  #
           . # .  #
           k r k  y)");
  ASSERT_TRUE(board->DropDown(0));
  ASSERT_TRUE(Settle());
  // Column 0 lands twice, then column 2 twice and its refill there too.
  EXPECT_THAT(TakeSounds(), ElementsAre("sound_drop", "sound_drop"));
}

TEST_F(FrameTest, ALandingThatLinesUpThreeStartsAMatch) {
  Start(R"(r #
           . #
           r #
           r y)");
  ASSERT_TRUE(board->DropDown(0));
  bool locked = false;
  // The loop stops at the first locked frame, because the states must be read while the matched
  // tiles are still there.
  for (int frame = 0; frame < 60 && !locked; ++frame) {
    Frame();
    locked = board->LockFrame;
  }
  EXPECT_TRUE(locked);
  for (int y = 1; y <= 3; ++y) {
    EXPECT_NE(board->GetBlock(0, y)->m_state, BlockState::Normal) << y;
  }
}

TEST_F(FrameTest, ANewSpecialPieceWaitsOutItsCreation) {
  Start(R"(B
           r)");
  GameBlock& bomb = *board->GetBlock(0, 0);
  bomb.m_state = BlockState::Generate;
  // Creation outlasts eatDuration: with 0.2 s the piece is still Generate at 0.24 s and Normal at
  // 0.26 s. Until then the column's slide lock stays at the piece's row, 0; afterwards it returns
  // to 10, which is open.
  bomb.dropingStartTime = board->CurTime;
  bomb.eatDuration = 0.2f;
  Advance(0.24f);
  board->Update();
  EXPECT_TRUE(board->Eating);
  EXPECT_EQ(bomb.m_state, BlockState::Generate);
  EXPECT_EQ(board->m_slantDropingLock[0], 0);
  Advance(0.02f);
  board->Update();
  EXPECT_EQ(bomb.m_state, BlockState::Normal);
  EXPECT_FALSE(board->Eating);
  EXPECT_EQ(board->m_slantDropingLock[0], 10);
}

TEST_F(FrameTest, TheEndOfStepWaitsForRunningRoutinesAndThePlayingFlow) {
  GameLogic& controller = AddController();
  Start(R"(r g
           b y)");
  // A routine opened by PushProcessingGrid and the EffectTime flow both hold the flag. They are
  // lifted one after the other, and the flag falls only when neither is left.
  board->m_needProcessDropDownEnd = true;
  board->PushProcessingGrid(0);
  controller.m_gameFlow = TGameFlow::EGameState_EffectTime;
  Frame();
  EXPECT_TRUE(board->m_needProcessDropDownEnd);
  board->PopProcessingGrid();
  Frame();
  EXPECT_TRUE(board->m_needProcessDropDownEnd);
  controller.m_gameFlow = TGameFlow::EGameState_Playing;
  Frame();
  EXPECT_FALSE(board->m_needProcessDropDownEnd);
}

TEST_F(FrameTest, GravityRunsWhileARoutineRuns) {
  Start(R"(r #
           . #
           g y)");
  board->PushProcessingGrid(0);
  Frame();
  EXPECT_TRUE(board->Droping);
  ASSERT_NE(board->GetBlock(0, 1), nullptr);
  EXPECT_EQ(board->GetBlock(0, 1)->m_state, BlockState::Moving);
}

class SlideTest : public FrameTest {};

TEST_F(SlideTest, ATileThatCannotFallSlidesWhereTheColumnBesideIsFree) {
  struct Case {
    const char* text;
    // First row of column 0 that is closed to slides: 1 shuts row 1, where this slide would end,
    // while 10 lies below the board.
    int lockOfColumn0;
    bool expected;
  };
  // The tile at (1, 0) cannot fall: a slide down to the left decides when it is open, else one to the right.
  for (const auto& [text, lockOfColumn0, expected] : {
           Case{"r r . / . g #", 10, true},
           Case{"r@ r . / . g .", 10, false},
           Case{"r r . / . g .", 1, true},
           Case{"r r # / . g #", 1, false},
           Case{"# r . / # g .", 10, true},
           Case{"# r # / # g #", 10, false},
       }) {
    Start(ReplaceAll(text, "/", "\n"));
    Frame();
    board->m_slantDropingLock[0] = lockOfColumn0;
    // In the second case the caged tile above the open cell (0, 1) makes the answer no although
    // (2, 1) is open too. In the third the lock closes the left side, so the right decides.
    // Without ropes both values of the last argument agree.
    EXPECT_EQ(board->KeepDropDown(1, 0, true), expected) << text;
    EXPECT_EQ(board->KeepDropDown(1, 0, false), expected) << text;
  }
}

TEST_F(SlideTest, ARopeUnderATileHoldsItUnlessRopesAreIgnored) {
  Start(R"(r
           .)");
  board->Ropes.Set(0, {.position = {0, 0}, .rightHP = 0, .downHP = 1});
  EXPECT_FALSE(board->KeepDropDown(0, 0, true));
  EXPECT_TRUE(board->KeepDropDown(0, 0, false));
  board->Ropes.target.At(0)->downHP = 0;
  EXPECT_TRUE(board->KeepDropDown(0, 0, true));
}

TEST_F(SlideTest, ABusyTileLocksTheRowsBelowItForSlides) {
  Start(R"(# r g
           # g b
           # b y)");
  board->GetBlock(1, 1)->m_state = BlockState::Eating;
  board->Update();
  EXPECT_EQ(board->m_slantDropingLock[1], 1);
  EXPECT_EQ(board->m_slantDropingLock[2], 10);
  // A higher row does not raise a lock, so the 1 stays; 10 is the value that opens the column
  // again.
  board->SetSlantDropingLock(1, 4);
  EXPECT_EQ(board->m_slantDropingLock[1], 1);
  board->SetSlantDropingLock(1, 10);
  EXPECT_EQ(board->m_slantDropingLock[1], 10);
}

class PathFallTest : public FrameTest {
 protected:
  /// A path down column 0 from the top row, its cells in `order`.
  void StartOnPath(const std::vector<Position>& order) {
    const auto stage = ParseStage(R"(r .
                                     . .
                                     r .)");
    stage->UsePathDrop = true;
    for (size_t i = 0; i < order.size(); ++i) {
      auto path = std::make_shared<PathData>();
      path->fromGrids[0] = i == 0 ? PathData::kNoLink : order[i - 1].ToInt();
      path->toGrid = i + 1 == order.size() ? PathData::kNoLink : order[i + 1].ToInt();
      stage->Datas.target(order[i].x, order[i].y).Path = path;
    }
    Start(*stage);
  }

  PathData& PathAt(Position cell) { return *board->GridDatas[cell.x][cell.y]->Path; }
};

TEST_F(PathFallTest, ATileFollowsThePathLinkByLink) {
  StartOnPath({{0, 0}, {0, 1}, {0, 2}});
  // Two links make 220 units: 165 remain at 0.05 s and 55 at 0.15 s, when the tile is on the link
  // that leaves (0, 1). Arrival also resets the path data of the cell.
  Falling({0, 2}, {0, 0});
  PathAt({0, 2}).DropType = PathDropType::Path;
  EXPECT_EQ(OffsetsAfter({0, 2}, 0.05f), std::pair(0, -165));
  EXPECT_EQ(OffsetsAfter({0, 2}, 0.15f), std::pair(0, -55));
  EXPECT_EQ(PathAt({0, 2}).DropCurPos, Position(0, 1));
  EXPECT_EQ(OffsetsAfter({0, 2}, 0.21f), std::nullopt);
  EXPECT_EQ(board->GetBlock(0, 2)->droppingFrom, Position::UnAvailablePos);
  EXPECT_EQ(PathAt({0, 2}).DropType, PathDropType::None);
  EXPECT_EQ(PathAt({0, 2}).DropCurPos, Position::UnAvailablePos);
}

TEST_F(PathFallTest, SidewaysLinksMoveTheTileAcross) {
  StartOnPath({{1, 0}, {0, 0}, {0, 1}});
  board->MakeBlockFree(0, 0);
  Put({0, 0}, 'g');
  Falling({0, 0}, {1, 0});
  PathAt({0, 0}).DropType = PathDropType::Path;
  EXPECT_EQ(OffsetsAfter({0, 0}, 0.05f), std::pair(55, 0));
}

TEST_F(PathFallTest, SlidesAndPortalsMoveOneCell) {
  StartOnPath({{0, 0}, {0, 1}, {0, 2}});
  Falling({0, 2}, {1, 1});
  PathAt({0, 2}).DropType = PathDropType::Slant;
  EXPECT_EQ(OffsetsAfter({0, 2}, 0.05f), std::pair(55, -55));
  // The origin is three cells below, but a portal fall takes only its direction from it and covers
  // one cell, done at 0.1 s.
  Falling({0, 2}, {0, 5});
  PathAt({0, 2}).DropType = PathDropType::Portal;
  EXPECT_EQ(OffsetsAfter({0, 2}, 0.05f), std::pair(0, 55));
  EXPECT_EQ(OffsetsAfter({0, 2}, 0.1f), std::nullopt);
  Falling({0, 2}, {0, 0});
  EXPECT_EQ(OffsetsAfter({0, 2}, 0.05f), std::pair(0, 0));  // DropType None: it stays put
}

TEST_F(PathFallTest, APathThatNeverLeadsToTheTileEndsItsFall) {
  StartOnPath({{0, 0}, {0, 1}});
  PathAt({0, 1}).toGrid = Position::ToInt(0, 0);
  Falling({0, 2}, {0, 0});
  // The links circle between (0, 0) and (0, 1) and never reach this tile, so its fall ends at once
  // instead of following them forever. The cell needs path data before its DropType can be set.
  board->GridDatas[0][2]->Path = std::make_shared<PathData>();
  PathAt({0, 2}).DropType = PathDropType::Path;
  EXPECT_EQ(OffsetsAfter({0, 2}, 0.01f), std::nullopt);
}

}  // namespace
}  // namespace lh
