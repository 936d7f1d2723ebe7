#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "board/game_area.h"
#include "elements/views/glass_box_view.h"
#include "elements/views/moving_piece_views.h"
#include "level/game_logic.h"

namespace lh {
namespace {

using Kind = GameElements;
using testing::ElementsAre;
using testing::ElementsAreArray;

BoardLegend ViewLegend() {
  BoardLegend legend = BoardLegend::Default();
  legend.layers['G'] = Kind::GlassBox;
  legend.layers['w'] = Kind::Robot;
  return legend;
}

/// The board side of the views, on a board without content: what they read of it and what they tell it.
class BoardViewsTest : public BoardTest {
 protected:
  void StartViews(std::string_view text) {
    Start(text, ViewLegend());
    AddController();
  }
};

TEST_F(BoardViewsTest, GlassOutlinesFollowTheBoxesAroundThem) {
  struct Case {
    const char* board;
    Position box;
    std::vector<int> pieces;
  };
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

TEST_F(BoardViewsTest, GlassOutsideTheBoardDoesNotCount) {
  StartViews(".G .G\n.G .G");
  EXPECT_THAT(LayerItemGlassBox::ShownAngles({0, 0}), ElementsAre(2, 7, 8, 10));
  EXPECT_THAT(LayerItemGlassBox::ShownAngles({1, 1}), ElementsAre(5));
}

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

TEST_F(BoardViewsTest, ARobotAtTheEndOfItsRoadLeavesItsFacingUnset) {
  StartViews(". .w");
  board->Floors.target[Position::ToInt(1, 0)] = Floor{};
  LayerItemRobot atTheEnd({1, 0});
  LayerItemRobot withoutAFloor({0, 0});
  EXPECT_TRUE(board->m_robotsDir.empty());
}

}  // namespace
}  // namespace lh
