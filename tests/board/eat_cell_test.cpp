/*
 * Checks what a hit at a cell meets, and how the layers of a cell change. `EatBlock` lends an item
 * that names the element met and its position, with `None` when the hit finds nothing to take.
 * `Meets` reads that item and returns it without starting the hit, so a test can probe the same
 * cell again and again. Tests that need a hit to be pending call `HitBy` and `Start` themselves.
 * The last tests call the carpet and hit point methods directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/board_fixture.h"
#include "board/eat_test_support.h"
#include "board/grid_eating.h"
#include "stage/game_block.h"

namespace lh {
namespace {

using E = GameElements;

class EatCellTest : public eat_test::EatBoardTest {
 protected:
  /// What a hit at the cell would meet, given back to the pool at once.
  std::pair<E, Position> Meets(Position cell, bool isFruit = false) {
    GameArea::GridEatingItem* item = board->EatBlock(cell, isFruit);
    // The element and position are copied first, because the item may be lent again once the pool
    // has it back.
    const std::pair<E, Position> met{item->GetElement(), item->position};
    board->MakeEatingItemFree(item);
    return met;
  }
};

struct PriorityCase {
  const char* name;
  const char* cell;
  E meets;
};

// One cell, with its layers: the hit meets the topmost thing that can take it.
const PriorityCase kPriorities[] = {
    {"PlainPiece", "r", E::Block},
    {"EmptyCell", ".", E::None},
    {"TileOverIce", "r_", E::Block},
    {"IceOfAnEmptyCell", "._", E::Ice},
    {"UnderCreamBeforeIce", ".U", E::UnderCream},
    {"StoneOverTile", "r$", E::Stone},
    {"CageOverStone", "r@$", E::Cage},
    {"FoamOverCage", "r%@", E::Foam},
    {"HardTilesOverCage", "rT@", E::HardTiles},
    {"DuckOverFoam", ".D%", E::Duck},
    {"GlassBoxOverTile", "rG", E::GlassBox},
    {"CreamOverTile", "rc", E::Cream},
    {"CandleOverTile", "rn3", E::Candle},
    {"CarpetIsNeverHit", ".~", E::None},
    {"HatTile", "H", E::Hat},
};

class HitPriorityTest : public EatCellTest, public testing::WithParamInterface<PriorityCase> {};

TEST_P(HitPriorityTest, MeetsTheTopmost) {
  Start(GetParam().cell);
  EXPECT_EQ(Meets({0, 0}), std::make_pair(GetParam().meets, Position(0, 0)));
}

INSTANTIATE_TEST_SUITE_P(Cells, HitPriorityTest, testing::ValuesIn(kPriorities),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EatCellTest, PassesTheTileByWhenItIsNotStillOrWhenAskedTo) {
  Start("r_ g");
  // The red piece is still and could be hit; the flag alone sends the hit on to the ice. The
  // moving piece below has the same effect, and where there is no ice the hit meets nothing.
  EXPECT_EQ(Meets({0, 0}, true).first, E::Ice);
  board->GetBlock(0, 0)->m_state = BlockState::Moving;
  EXPECT_EQ(Meets({0, 0}).first, E::Ice);
  board->GetBlock(1, 0)->m_state = BlockState::Moving;
  EXPECT_EQ(Meets({1, 0}).first, E::None);
  // A piece at the end of its move already counts as still.
  board->GetBlock(1, 0)->m_state = BlockState::MovingEnd;
  EXPECT_EQ(Meets({1, 0}).first, E::Block);
}

TEST_F(EatCellTest, ACurtainedCellOrACellOffTheBoardTakesNoHit) {
  Start("r$ g");
  board->Curtains.curtains.Add(Curtain{{0, 0}, {0, 0}, {}});
  EXPECT_EQ(Meets({0, 0}).first, E::None);
  EXPECT_EQ(Meets({1, 0}).first, E::Block);
  // A cell off the board still yields an item, with the position asked for, so a caller need not
  // test for null.
  EXPECT_EQ(Meets({-1, 0}), std::make_pair(E::None, Position(-1, 0)));
  EXPECT_EQ(Meets({kBoardColumns, 0}).first, E::None);
}

TEST_F(EatCellTest, AnObstacleOfSeveralCellsIsHitAtItsAnchor) {
  Start(R"(r g b
           g b r
           b r g)");
  board->Machines.machines.Add(Machine{{{1, 1}}});
  // The hit lands on (2,2) but is reported at the anchor (1,1). The anchor is the machine's top
  // left cell, so (0,0) stays an ordinary piece.
  EXPECT_EQ(Meets({2, 2}), std::make_pair(E::Machine, Position(1, 1)));
  EXPECT_EQ(Meets({1, 1}), std::make_pair(E::Machine, Position(1, 1)));
  EXPECT_EQ(Meets({0, 0}).first, E::Block);
}

TEST_F(EatCellTest, AJuiceBoxTakesOneHitPerCellUntilItsTurn) {
  Start(R"(r g
           g b)");
  JuiceBox& box = board->JuiceBoxs.juiceBoxs.Add();
  box.hitPos.push_back({1, 0});
  // Cell (1,0) is already in the box's list of hit cells, so it takes no second hit. The fresh
  // cell (1,1) does, and unlike a machine's hit it is reported where it landed, not at an anchor.
  EXPECT_EQ(Meets({1, 0}), std::make_pair(E::None, Position(1, 0)));
  EXPECT_EQ(Meets({1, 1}), std::make_pair(E::JuiceBox, Position(1, 1)));
}

TEST_F(EatCellTest, ADuckOrFoamMakingADuckAndAWalkingRobotTakeNoHit) {
  Start(".D r% ro");
  board->m_processGenDuckPos.Add(Position(0, 0).ToInt());
  board->m_processGenDuckPos.Add(Position(1, 0).ToInt());
  board->m_robotMovingRoads.Add({2, 0});
  EXPECT_EQ(Meets({0, 0}).first, E::None);
  // The hit stops here: it does not pass through the foam to the red tile below it.
  EXPECT_EQ(Meets({1, 0}).first, E::None);
  EXPECT_EQ(Meets({2, 0}).first, E::None);
}

TEST_F(EatCellTest, ASecondHitOnAnElementThatIsEatenOnceAtATimeIsSwallowed) {
  Start("r$2 rn3");
  board->EatBlock({0, 0})->HitBy(HitType::Bomb)->Start();
  // The stone has 2 hit points, so it is the pending hit that blocks this one, not a lack of
  // points. The swallowed hit does not reach the red tile either.
  EXPECT_EQ(Meets({0, 0}), std::make_pair(E::None, Position(0, 0)));
  // Each hit on a candle counts, however many are queued.
  board->hasAteCandle = true;
  board->EatBlock({1, 0})->HitBy(HitType::Bomb)->Start();
  EXPECT_EQ(Meets({1, 0}).first, E::Candle);
}

TEST_F(EatCellTest, FlowersAndSusliksHitDuringAStepAreRecorded) {
  Start("r");
  board->LayerOf(0, 0, E::Flower) = {E::Flower, TBlockColor::None, 2};
  EXPECT_EQ(Meets({0, 0}).first, E::Flower);
  EXPECT_TRUE(board->flowerHitedList.empty());
  // The record is made by `EatBlock` itself, and only while a step is under way: `Meets` never
  // starts the hit, yet the flower is listed.
  board->m_stepChange = true;
  Meets({0, 0});
  EXPECT_TRUE(board->flowerHitedList.Contains({0, 0}));
}

TEST_F(EatCellTest, CarpetIsLaidOnlyWhereItCanLie) {
  Start("r H .~ # .");
  board->LayerOf(4, 0, E::SnowMaker) = {E::SnowMaker, TBlockColor::None, 1};
  EXPECT_TRUE(board->GenCarpet(0, 0, 0));
  EXPECT_EQ(board->LayerOf(0, 0, E::Carpet), (GridData{E::Carpet, TBlockColor::None, 1}));
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"sound_carpet"});
  // A hat, carpet already laid and a snow maker refuse without an error, which is why the errors
  // are checked before the hole is tried; the hole does log one. The sounds were taken after the
  // first success, so the empty list at the end covers all four refusals.
  EXPECT_FALSE(board->GenCarpet(1, 0, 0));
  EXPECT_FALSE(board->GenCarpet(2, 0, 0));
  EXPECT_FALSE(board->GenCarpet(4, 0, 0));
  EXPECT_TRUE(TakeErrors().empty());
  EXPECT_FALSE(board->GenCarpet(3, 0, 0));
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{"Stage1GenCarpet:3:0"});
  EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(EatCellTest, TakingHitPointsEmptiesTheLayerAtTheLast) {
  Start("._2 .");
  EXPECT_TRUE(board->ReduceGridElementHp(0, 0, E::Ice));
  EXPECT_EQ(board->GetGridElementHp(0, 0, E::Ice), 1);
  // The call that takes the last point still returns true and clears the layer's element. From
  // then on the cell answers like one that never had ice: false, with nothing to take.
  EXPECT_TRUE(board->ReduceGridElementHp(0, 0, E::Ice));
  EXPECT_EQ(board->LayerOf(0, 0, E::Ice).element, E::None);
  EXPECT_FALSE(board->ReduceGridElementHp(0, 0, E::Ice));
  EXPECT_FALSE(board->ReduceGridElementHp(1, 0, E::Ice));
  EXPECT_EQ(board->GetGridElementHp(5, 5, E::Ice), 0);
}

}  // namespace
}  // namespace lh
