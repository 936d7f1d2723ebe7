/*
 * Checks the questions other code asks of a board: which cells exist, what they hold, how many
 * tiles of a kind remain and how far the collection targets are. Boards come from text or from a
 * parsed stage with targets added before Start, and the answers are compared with counts that can
 * be made by hand.
 */
#include "board/board_fixture.h"
#include "stage/game_block.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class BoardQueriesTest : public BoardTest {};

CollectItem Target(GameElements kind, TBlockColor color, int count) {
  CollectItem target;
  target.target = kind;
  target.color = color;
  target.targetNum = count;
  return target;
}

TEST_F(BoardQueriesTest, PositionsOfGridIdsAndCellsStayOnTheFullBoard) {
  Start("r g");
  const Position none = Position::UnAvailablePos;
  // Grid ids run row by row over 13 columns and 9 rows, however small the stage: 116 is 8 * 13 +
  // 12, the last cell, 117 is one past it, and 13 starts row 1.
  for (const auto& [gridId, position] :
       {std::pair(116, Position(12, 8)), {117, none}, {-1, none}, {13, Position(0, 1)}, {0, Position(0, 0)}}) {
    EXPECT_EQ(board->GetGamePos(gridId), position) << gridId;
  }
  EXPECT_EQ(board->GetGamePos(12, 8), Position(12, 8));
  EXPECT_EQ(board->GetGamePos(13, 0), none);
  EXPECT_EQ(board->GetGamePos(0, -1), none);
  EXPECT_TRUE(board->CheckPosAvailable(12, 8));
  EXPECT_FALSE(board->CheckPosAvailable(-1, 0));
}

TEST_F(BoardQueriesTest, ACellExistsWithItsLayersAndHoldsSomethingWithAnElement) {
  Start("r . #");
  // An empty cell exists but holds no element, which is what the third argument asks for. The cell
  // written as # does not exist at all, like those off the board.
  EXPECT_TRUE(board->HasGridDatas(1, 0));
  EXPECT_FALSE(board->HasGridDatas(1, 0, true));
  EXPECT_TRUE(board->HasGridDatas(0, 0, true));
  EXPECT_FALSE(board->HasGridDatas(2, 0));
  EXPECT_FALSE(board->HasGridDatas(13, 0));
  EXPECT_FALSE(board->HasGridDatas(-1, 0));
}

TEST_F(BoardQueriesTest, CountsTheTilesOfAKindThatAreStillOnTheBoard) {
  Start(R"(r r b -
           r g r b)");
  // A tile being eaten no longer counts, but a moving one does. Of seven plain pieces six remain,
  // and of four reds three; narrowing the board to two columns leaves the reds at (0, 0) and (1,
  // 0).
  board->GetBlock(0, 1)->m_state = BlockState::Eating;
  board->GetBlock(1, 0)->m_state = BlockState::Moving;
  EXPECT_EQ(board->GetElementCountInArea(GameElements::Block, TBlockColor::None), 6);
  EXPECT_EQ(board->GetElementCountInArea(GameElements::Block, TBlockColor::Red), 3);
  EXPECT_EQ(board->GetElementCountInArea(GameElements::LineHorizontal, TBlockColor::None), 1);
  GameLogic::BlockXEnd = 1;
  EXPECT_EQ(board->GetElementCountInArea(GameElements::Block, TBlockColor::Red), 2);
}

TEST_F(BoardQueriesTest, TellsHowManyMoreOfATargetTheBoardMustProduce) {
  const auto stage = ParseStage(R"(r r r r
                                   r r r g)");
  stage->CollectTargets[0] = Target(GameElements::Block, TBlockColor::Red, 20);
  stage->CollectTargets[1] = Target(GameElements::Ice, TBlockColor::None, 3);
  Start(*stage);
  AddController();
  board->CollectTargets[0].currentNum = 15;
  // What is still to be collected, less what lies on the board: 20 - 15 - 7 reds gives -2, more
  // than enough, while 20 - 10 - 7 gives 3 still to be produced.
  EXPECT_EQ(board->GetCollMinusCountInArea(GameElements::Block, TBlockColor::Red), -2);
  board->CollectTargets[0].currentNum = 10;
  EXPECT_EQ(board->GetCollMinusCountInArea(GameElements::Block, TBlockColor::Red), 3);
  board->CollectTargets[1].currentNum = 3;
  EXPECT_EQ(board->GetCollMinusCountInArea(GameElements::Ice, TBlockColor::None), 0);

  EXPECT_EQ(board->GetCollMinusCountInArea(GameElements::Block, TBlockColor::Green), 0);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("本关没有该收集物: 1, Block, Green")));
}

TEST_F(BoardQueriesTest, ClearsOneLayerOfACellWhenItHoldsThatKind) {
  Start("r_2 g");
  // The cell has ice and no cage, so the first call changes nothing. The second removes the ice
  // whole, though it has 2 hit points, and leaves the layer at its defaults.
  board->DestroyBlock({0, 0}, GameElements::Cage);
  EXPECT_EQ(Dump(), Board("r_2 g"));
  board->DestroyBlock({0, 0}, GameElements::Ice);
  EXPECT_EQ(Dump(), Board("r g"));
  const GridData& ice = board->LayerOf(0, 0, GameElements::Ice);
  EXPECT_EQ(ice.hp, 1);
  EXPECT_EQ(ice.color, TBlockColor::None);
}

TEST_F(BoardQueriesTest, SomeCellsCanNeverBeCleared) {
  BoardLegend legend = BoardLegend::Default();
  legend.tiles['h'] = {GameElements::Hat};
  legend.layers['^'] = GameElements::SnowMaker;
  legend.layers['~'] = GameElements::GrowGrass;
  Start("r .^ h r~ .", legend);
  for (const auto& [x, expected] : {std::pair(0, false), {1, true}, {2, true}, {3, true}, {4, false}}) {
    EXPECT_EQ(board->HasUnEliminateElement(x, 0), expected) << x;
  }
}

TEST_F(BoardQueriesTest, RecountsTheTargetsThatTheBoardItselfDefines) {
  const auto stage = ParseStage(". .% .% r");
  stage->Machines.machines.Add({{.point = {0, 0}}});
  const GameElements kinds[] = {GameElements::Foam, GameElements::Stone, GameElements::Ice, GameElements::Block};
  for (size_t i = 0; i < std::size(kinds); ++i) {
    stage->CollectTargets[i] = Target(kinds[i], TBlockColor::Red, 1);
  }
  Start(*stage);
  board->RefreshSpecialCollect();
  // Two cells of the text have foam and the machine at (0, 0) accounts for four more, replacing
  // the count of 1 that was set. Of the colours, only that of ice is dropped.
  EXPECT_EQ(board->CollectTargets[0].targetNum, 4 + 2);
  EXPECT_EQ(board->CollectTargets[1].color, TBlockColor::Red);
  EXPECT_EQ(board->CollectTargets[2].color, TBlockColor::None);
  EXPECT_EQ(board->CollectTargets[2].targetNum, 1);
  EXPECT_EQ(board->CollectTargets[3].color, TBlockColor::Red);
}

}  // namespace
}  // namespace lh
