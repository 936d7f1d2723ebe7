/*
 * Checks what the glass and robot views work out from the board: the outline pieces of a box from
 * the boxes around it, a robot's facing from its floor's next cell, and a view's journey along
 * with its robot. Boards are written as text and started anew for each case. The facing is shared
 * through the board's m_robotsDir, which a robot's view fills in as it is constructed, so the
 * floor records have to be written before that. The walk also needs the sprites of each road cell
 * in GameLogic, and both board and engine frames to move on.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "board/game_area.h"
#include "elements/views/glass_box_view.h"
#include "elements/views/grid_sprites.h"
#include "elements/views/moving_piece_views.h"
#include "level/game_logic.h"
#include "platform/scene/routine.h"

namespace lh {
namespace {

using Kind = GameElements;
using testing::ElementsAre;
using testing::ElementsAreArray;

// Adds three layer letters to the default legend. They follow a cell's piece and can be combined,
// as in ".wf" for a robot on a floor; a digit after the letter, as in ".G0", sets the hit points.
BoardLegend ViewLegend() {
  BoardLegend legend = BoardLegend::Default();
  legend.layers['G'] = Kind::GlassBox;
  legend.layers['w'] = Kind::Robot;
  legend.layers['f'] = Kind::Floor;
  return legend;
}

/// The board side of the views, on a board without content: what they read of it and what they tell it.
class BoardViewsTest : public BoardTest {
 protected:
  void StartViews(std::string_view text) {
    Start(text, ViewLegend());
    AddController();
  }

  /// Board frames with the engine's, which run the routines of a walk.
  bool SettleWalk(float seconds = 10) {
    // Each pass plays one board frame and then one engine frame, and asks for rest after both, so
    // a walk just started gets at least one pass. The time is counted in board frames; running out
    // of it gives false.
    for (float run = 0; run < seconds; run += kFrame) {
      Frame();
      RunFrames(1);
      if (IsResting()) {
        return true;
      }
    }
    return false;
  }
};

TEST_F(BoardViewsTest, GlassOutlinesFollowTheBoxesAroundThem) {
  struct Case {
    const char* board;
    Position box;
    std::vector<int> pieces;
  };
  // The piece lists are compared in order. Joined boxes share out their outline: in the block of
  // four the lists {2, 7, 8, 10}, {3, 9}, {4, 6} and {5} have no number in common, whereas boxes
  // touching at a corner both list 3 and 4.
  const Case cases[] = {
      {". . . . .\n. . . . .\n. . .G . .", {2, 2}, {2, 3, 4, 5}},
      // A pair: joined along the middle, open above and below.
      {". . . . .\n. .G .G . .\n. . . . .", {1, 1}, {2, 4, 6, 8}},
      {". . . . .\n. .G .G . .\n. . . . .", {2, 1}, {3, 5}},
      // A block of four.
      {". . . .\n. .G .G .\n. .G .G .\n. . . .", {1, 1}, {2, 7, 8, 10}},
      {". . . .\n. .G .G .\n. .G .G .\n. . . .", {2, 1}, {3, 9}},
      {". . . .\n. .G .G .\n. .G .G .\n. . . .", {1, 2}, {4, 6}},
      {". . . .\n. .G .G .\n. .G .G .\n. . . .", {2, 2}, {5}},
      // Boxes that only touch at a corner, and a broken box, which counts as no glass.
      {". . . .\n. .G . .\n. . .G .\n. . . .", {1, 1}, {2, 3, 4, 12}},
      {". . . .\n. .G . .\n. . .G .\n. . . .", {2, 2}, {3, 4, 5}},
      {". . . .\n. .G .G0 .\n. . . .", {1, 1}, {2, 3, 4, 5}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.board) + " at " + std::to_string(test.box.x) + "," + std::to_string(test.box.y));
    StartViews(test.board);
    EXPECT_THAT(LayerItemGlassBox::ShownAngles(test.box), ElementsAreArray(test.pieces));
  }
}

// Here glass fills the whole board, yet the corner boxes show the same pieces as in the block of
// four with empty cells around it. Neighbours past the edge therefore count as no glass.
TEST_F(BoardViewsTest, GlassOutsideTheBoardDoesNotCount) {
  StartViews(".G .G\n.G .G");
  EXPECT_THAT(LayerItemGlassBox::ShownAngles({0, 0}), ElementsAre(2, 7, 8, 10));
  EXPECT_THAT(LayerItemGlassBox::ShownAngles({1, 1}), ElementsAre(5));
}

// From the robot at (2, 2), a next cell of (4, 3) is two to the right and one down, so it faces
// right. For (1, 1) both distances are one, and the tie goes up.
TEST_F(BoardViewsTest, ARobotFacesAlongTheStartOfItsRoad) {
  struct Case {
    Position next;
    TDirection facing;
  };
  // The longer axis wins; a tie goes up or down.
  const Case cases[] = {
      {{0, 1}, TDirection::EDir_Left}, {{4, 3}, TDirection::EDir_Right}, {{2, 1}, TDirection::EDir_Up},
      {{3, 4}, TDirection::EDir_Down}, {{1, 1}, TDirection::EDir_Up},    {{3, 3}, TDirection::EDir_Down},
  };
  const Position robot{2, 2};
  for (const Case& test : cases) {
    SCOPED_TRACE(std::to_string(test.next.x) + "," + std::to_string(test.next.y));
    StartViews(". . . . .\n. . . . .\n. . .w . .\n. . . . .\n. . . . .");
    board->Floors.target[robot.ToInt()] = Floor{test.next, Position::UnAvailablePos};
    LayerItemRobot view(robot);
    const TDirection* facing = board->m_robotsDir.Find(robot.ToInt());
    ASSERT_NE(facing, nullptr);
    EXPECT_EQ(*facing, test.facing);
  }
}

// One robot stands on a floor without a next cell, the other position has no floor record at all.
// Neither view may write an entry for its facing.
TEST_F(BoardViewsTest, ARobotAtTheEndOfItsRoadLeavesItsFacingUnset) {
  StartViews(". .w");
  board->Floors.target[Position::ToInt(1, 0)] = Floor{};
  LayerItemRobot atTheEnd({1, 0});
  LayerItemRobot withoutAFloor({0, 0});
  EXPECT_TRUE(board->m_robotsDir.empty());
}

TEST_F(BoardViewsTest, ARobotWithItsViewWalksItsStepsAndTurnsOnTheRoad) {
  StartViews(".wf .f .f\n. .f .f");
  const Position road[] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}};
  for (size_t k = 0; k < std::size(road); ++k) {
    Floor& floor = board->Floors.target[road[k].ToInt()];
    // The floors are linked both ways, and the two ends of the road are marked with
    // UnAvailablePos.
    floor.last = k > 0 ? road[k - 1] : Position::UnAvailablePos;
    floor.next = k + 1 < std::size(road) ? road[k + 1] : Position::UnAvailablePos;
  }
  GameLogic& logic = *GameLogic::Instance;
  // The view is handed on from cell to cell, so each cell of the road needs its sprites before the
  // walk begins.
  for (const Position cell : road) {
    logic.m_gridImgs[cell.x][cell.y] = std::make_unique<GridSprites>();
  }
  const size_t robotLayer = static_cast<size_t>(board->GetElementLayerIndex(Kind::Robot));
  auto robot = std::make_unique<LayerItemRobot>(Position(0, 0));
  // Ownership moves into the cell's layers on the next line; the plain pointer is kept to show
  // later that the same view arrived, not a new one.
  const LayerItem* view = robot.get();
  logic.m_gridImgs[0][0]->layers.at(robotLayer) = std::move(robot);

  board->PushProcessingGrid(Position::ToInt(0, 0));
  Routines::Start(&board->m_lifetime, board->ProcessRobotMove(Position::ToInt(0, 0), 3));
  ASSERT_TRUE(SettleWalk());

  // Three steps: round the bend, and not yet at the end of the road.
  EXPECT_FALSE(board->HasGridElement(0, 0, Kind::Robot));
  EXPECT_TRUE(board->HasGridElement(2, 1, Kind::Robot));
  EXPECT_TRUE(board->HasGridElement(1, 1, Kind::Floor));
  EXPECT_EQ(logic.m_gridImgs[2][1]->layers.at(robotLayer).get(), view);
  // The three steps go to (1, 0), (2, 0) and (2, 1). The facing is that of the last step, down,
  // and not yet left towards (1, 1).
  EXPECT_EQ(*board->m_robotsDir.Find(Position::ToInt(2, 1)), TDirection::EDir_Down);
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace lh
