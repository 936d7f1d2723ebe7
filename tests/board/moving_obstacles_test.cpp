/*
 * Checks the obstacles that move or leave the board by their own rules: ducks hopping between
 * foam, robots walking along floors, fruit and chess at exits, candles, and links that pass their
 * destruction on. The tests call the board's steps directly instead of playing moves, then look at
 * the lists of reserved cells, the layers and the queued hits. No views are attached, so steps
 * that would wait for an animation finish at once or report an error.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "board/game_area.h"
#include "board/grid_eating.h"
#include "platform/scene/routine.h"
#include "shell/boot/lumenhalle_app.h"
#include "stage/config/match_config.h"
#include "stage/game_block.h"

namespace lh {
namespace {

using Kind = GameElements;

// Adds the obstacles to the default characters. A cell is written as its tile, then its layers,
// each with an optional number of hit points: r%2d is a red piece on foam with 2 hit points, with
// a duck.
BoardLegend ObstacleLegend() {
  BoardLegend legend = BoardLegend::Default();
  legend.tiles['F'] = {Kind::Fruit};
  legend.tiles['C'] = {Kind::Chess};
  legend.layers['d'] = Kind::Duck;
  legend.layers['l'] = Kind::Link;
  legend.layers['c'] = Kind::Candle;
  legend.layers['w'] = Kind::Robot;
  return legend;
}

class MovingObstaclesTest : public BoardTest {
 protected:
  // A hit's length comes from the match settings.
  MovingObstaclesTest() { LumenhalleApp::MatchConfig = std::make_shared<MatchConfig>(); }
  ~MovingObstaclesTest() override { LumenhalleApp::MatchConfig.reset(); }

  GameArea& StartObstacles(std::string_view text) { return Start(text, ObstacleLegend()); }

  const GameArea::GridEating& EatsAt(Position cell) const { return board->GetGridEating(cell.x, cell.y); }
};

// ---- Ducks

TEST_F(MovingObstaclesTest, DuckHopsOnlyToFreeFoamAndStaysOnFoamThatHolds) {
  struct Case {
    const char* name;
    const char* board;
    bool moves;
    bool stays;
  };
  const Case cases[] = {
      {"one free foam beside it", "r%d r%d r%", true, false},
      {"every foam beside it has a duck; its own foam holds", "r%d r%2d r%d", true, true},
      {"every foam beside it has a duck; its own foam gives way", "r%d r%d r%d", false, false},
  };
  // Tiles, foam and ducks are laid anew for each case, and the two duck lists are emptied by hand
  // so that a cell reserved in one case cannot block a choice in the next.
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    StartObstacles(test.board);
    board->m_needGenDuckPos.clear();
    board->m_processGenDuckPos.clear();
    bool isSamePos = false;
    EXPECT_EQ(board->CheckAndSetDuckMovePos({1, 0}, isSamePos), test.moves);
    EXPECT_EQ(isSamePos, test.stays);
    // Keyed by the cell the duck leaves, with the chosen cell as the value; a duck that finds no
    // place has no entry. The other list holds the chosen cells as integers.
    const Position* chosen = board->m_needGenDuckPos.Find(Position(1, 0));
    ASSERT_EQ(chosen != nullptr, test.moves);
    if (test.moves) {
      EXPECT_EQ(*chosen, test.stays ? Position(1, 0) : Position(2, 0));
      EXPECT_TRUE(board->m_processGenDuckPos.Contains(chosen->ToInt()));
    }
  }
}

TEST_F(MovingObstaclesTest, TwoDucksNeverPickTheSameFoam) {
  StartObstacles("r%d r% r%d");
  // The ducks are asked in turn and the lists are not cleared between them, so the second sees the
  // first one's reservation of (1, 0).
  bool isSamePos = false;
  ASSERT_TRUE(board->CheckAndSetDuckMovePos({0, 0}, isSamePos));
  EXPECT_EQ(*board->m_needGenDuckPos.Find(Position(0, 0)), Position(1, 0));
  // The only foam left beside the second duck is taken; its own foam gives way.
  EXPECT_FALSE(board->CheckAndSetDuckMovePos({2, 0}, isSamePos));
}

TEST_F(MovingObstaclesTest, LeavingDuckReappearsOnItsNewFoam) {
  StartObstacles("r%d r%");
  bool isSamePos = false;
  ASSERT_TRUE(board->CheckAndSetDuckMovePos({0, 0}, isSamePos));
  board->ProcessDuckMove({0, 0});
  EXPECT_EQ(board->LayerOf(1, 0, Kind::Duck).element, Kind::Duck);
  // Without a view to wait for, the cell is free to be chosen again at once.
  EXPECT_FALSE(board->m_processGenDuckPos.Contains(Position::ToInt(1, 0)));
  // The cell left behind must have a hit waiting, either for its tile or for its layers; which of
  // the two is left open.
  EXPECT_FALSE(EatsAt({0, 0}).blockEatings.empty() && EatsAt({0, 0}).gridEatings.empty());
}

// ---- Robots

TEST_F(MovingObstaclesTest, RobotRoadRunsAlongTheFloorsToTheSupply) {
  Start(". . .\n. . .");
  // Each floor names the next one, and the road is found by following these links from the start.
  // The default Floor at (2, 1) names no further cell and so ends the road, which includes both
  // ends.
  auto link = [this](Position from, Position next) { board->Floors.target[from.ToInt()].next = next; };
  link({0, 0}, {1, 0});
  link({1, 0}, {1, 1});
  link({1, 1}, {2, 1});
  board->Floors.target[Position::ToInt(2, 1)] = Floor{};
  const std::vector<Position> road = {{0, 0}, {1, 0}, {1, 1}, {2, 1}};
  EXPECT_EQ(board->GetRobotRoads({0, 0}), road);

  board->m_needMoveRobots[Position::ToInt(0, 0)] = 3;
  EXPECT_EQ(board->GetRobotPower({0, 0}), 3);
  EXPECT_EQ(board->GetRobotPower({1, 0}), 0);
}

TEST_F(MovingObstaclesTest, RobotWithoutAViewStaysWhereItIsAndItsWalkEnds) {
  StartObstacles(".w .");
  board->Floors.target[Position::ToInt(0, 0)].next = Position(1, 0);
  board->Floors.target[Position::ToInt(1, 0)] = Floor{};
  // Marks the cell as being processed, as the walk expects. The routine must take the mark away
  // even when it stops early for want of a view, or the board would go on counting as busy.
  board->PushProcessingGrid(Position::ToInt(0, 0));
  Routines::Start(&board->m_lifetime, board->ProcessRobotMove(Position::ToInt(0, 0), 2));

  EXPECT_FALSE(board->IsProcessingGrid());
  EXPECT_EQ(Dump(), Board(".w ."));
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Stage1RobotItem is null:0:0")));
}

TEST_F(MovingObstaclesTest, NothingFallsIntoACellARobotWalksInto) {
  // The cell below the piece is empty, so the robot's road is the one thing that keeps it from
  // taking a falling piece; removing the entry opens it again.
  Start("r\n.");
  board->m_robotMovingRoads.Add(Position(0, 1));
  EXPECT_TRUE(board->InRobotMovingRoads({0, 1}));
  EXPECT_FALSE(board->CheckPosCanDropDown(0, 1));
  board->m_robotMovingRoads.Remove(Position(0, 1));
  EXPECT_TRUE(board->CheckPosCanDropDown(0, 1));
}

// ---- Fruit exits, candles and links

TEST_F(MovingObstaclesTest, FruitAndChessLeaveOnlyAtExits) {
  struct Case {
    const char* name;
    const char* board;
    bool onExit;
    bool leaves;
  };
  const Case cases[] = {
      {"fruit on an exit", "F", true, true},
      {"chess on an exit", "C", true, true},
      {"fruit elsewhere", "F", false, false},
      {"plain piece on an exit", "r", true, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    StartObstacles(test.board);
    // The third case sets no exits and still has to refuse, so it also relies on the new start
    // dropping the exit set by the case before.
    if (test.onExit) {
      board->FruitExitMap = {Position::ToInt(0, 0)};
    }
    EXPECT_EQ(board->TryEatFruit(0, 0, 0.2f), test.leaves);
    const GameArea::GridEatingItem* hit = EatsAt({0, 0}).blockEatings.Peek();
    ASSERT_EQ(hit != nullptr, test.leaves);
    if (hit) {
      EXPECT_EQ(hit->GetHitBy(), HitType::EatSelf);
      EXPECT_FLOAT_EQ(hit->EatDelay(), 0.2f);
    }
    board->MakeBlockFree(0, 0);
  }
}

TEST_F(MovingObstaclesTest, CandlesGoOutOnlyWhenNoneHasMoreThanOneHitPoint) {
  StartObstacles(".c1 .c2 .");
  EXPECT_FALSE(board->CanEatCandle());
  // Lowering the second candle from 2 to 1 is the sole change between the two answers, so one
  // stronger candle holds back the others.
  board->LayerOf(1, 0, Kind::Candle).hp = 1;
  EXPECT_TRUE(board->CanEatCandle());
}

TEST_F(MovingObstaclesTest, LinkPassesItsDestructionToTheLinksBesideIt) {
  StartObstacles(".l .l .l .");
  board->ProcessLinkEat({0, 0});
  const GameArea::GridEatingItem* next = EatsAt({1, 0}).gridEatings.Peek();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->GetElement(), Kind::Link);
  EXPECT_FLOAT_EQ(next->EatDelay(), 0.1f);
  // The hit is queued with its delay but not yet carried out, so the neighbour keeps its hit
  // point.
  EXPECT_EQ(board->LayerOf(1, 0, Kind::Link).hp, 1);
  // Only the neighbours: the chain goes on when the next link's own hit starts.
  EXPECT_TRUE(EatsAt({2, 0}).gridEatings.empty());
  EXPECT_TRUE(EatsAt({3, 0}).gridEatings.empty());
}

}  // namespace
}  // namespace lh
