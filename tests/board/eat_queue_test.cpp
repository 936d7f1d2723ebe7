/*
 * Checks what the EatBlock chain does at the moment Start is called: whether the hit is accepted,
 * which of the cell's two stacks it lands on, and when it is due and over. Hits on layers wait in
 * gridEatings and hits on the tile in blockEatings. No cell is visited here, so queued hits stay
 * where they landed and can be counted. The number of free pool items serves as a second witness,
 * since an accepted hit holds one item and a refused hit none.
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
using eat_test::TopOfLayers;
using eat_test::TopOfTile;

class EatQueueTest : public eat_test::EatBoardTest {
 protected:
  int LayerHits(Position cell) const { return board->GetGridEating(cell.x, cell.y).gridEatings.Count(); }

  // Empties the layers' stack without running its hits, and hands each item back to the pool,
  // which the stack itself does not do here.
  void DropLayerHits(Position cell) {
    for (GameArea::GridEatingItem* item : board->GetGridEating(cell.x, cell.y).gridEatings.TakeAll()) {
      board->MakeEatingItemFree(item);
    }
  }
};

// One hit on one cell: `color` and `clearing` belong to the hit, and `accepted` tells whether it
// must end up on the layers' stack.
struct AcceptanceCase {
  const char* name;
  const char* cell;
  HitType hit;
  TBlockColor color;
  bool clearing;
  bool accepted;
};

// The cell's stone is red, where a case has one.
const AcceptanceCase kAcceptance[] = {
    {"ColouredStoneRefusesAnotherColour", "r$", HitType::Match, TBlockColor::Blue, false, false},
    {"ColouredStoneTakesItsColour", "r$", HitType::Match, TBlockColor::Red, false, true},
    {"ColouredStoneTakesAPowerfulHit", "r$", HitType::Bomb, TBlockColor::Blue, false, true},
    {"ColouredStoneTakesAClearingHit", "r$", HitType::Match, TBlockColor::Blue, true, true},
    {"HardIceRefusesAWeakHitAtTwo", ".h2", HitType::Match, TBlockColor::None, false, false},
    {"HardIceTakesAWeakHitAtOne", ".h", HitType::Match, TBlockColor::None, false, true},
    {"HardIceTakesALineAtTwo", ".h2", HitType::LineBomb, TBlockColor::None, false, true},
    {"HardTilesRefuseAMatch", "rT", HitType::Match, TBlockColor::None, false, false},
    {"HardTilesRefuseEvenAClearingHit", "rT", HitType::Rainbow, TBlockColor::None, true, false},
    {"HardTilesTakeABooster", "rT", HitType::Item, TBlockColor::None, false, true},
    {"IceTakesAnything", "._", HitType::SideMatch, TBlockColor::None, false, true},
};

class AcceptanceTest : public EatQueueTest, public testing::WithParamInterface<AcceptanceCase> {};

TEST_P(AcceptanceTest, QueuesOnlyWhatTheLayerTakes) {
  const AcceptanceCase& c = GetParam();
  Start(c.cell);
  // Only the rows with `$` have a stone to colour. The text gives it no red of its own, so the
  // colour is set here, before the hit compares against it.
  if (board->HasGridElement(0, 0, E::Stone)) {
    board->LayerOf(0, 0, E::Stone).color = TBlockColor::Red;
  }
  const int free = FreeItems();
  board->EatBlock({0, 0})->HitBy(c.hit)->HitByColor(c.color)->ClearGrid(c.clearing)->Start();
  EXPECT_EQ(LayerHits({0, 0}), c.accepted ? 1 : 0);
  // Checked beside the stack, so that a refused hit that kept its item would be noticed.
  EXPECT_EQ(FreeItems(), c.accepted ? free - 1 : free);
}

INSTANTIATE_TEST_SUITE_P(Layers, AcceptanceTest, testing::ValuesIn(kAcceptance),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EatQueueTest, AFrameSideThatIsBrokenTakesOnlyAPowerfulHit) {
  Start(R"(r g
           g r)");
  board->Frames.frames.Add(lh::Frame{{{0, 0}}, false, false, true, false});
  for (int x = 0; x < 2; ++x) {
    for (int y = 0; y < 2; ++y) {
      // Each of the four cells needs the frame layer, or a hit on (1, 1) would not find the frame.
      board->LayerOf(x, y, E::Frame) = {E::Frame, TBlockColor::None, 1};
    }
  }
  // A hit travelling right lands on the left side, which is broken.
  board->EatBlock({1, 1})->HitBy(HitType::Match)->HitDir(TDirection::EDir_Right)->Start();
  // The hits are aimed at (1, 1) but counted at (0, 0), because a frame collects its hits at its
  // own point.
  EXPECT_EQ(LayerHits({0, 0}), 0);
  board->EatBlock({1, 1})->HitBy(HitType::Match)->HitDir(TDirection::EDir_Left)->Start();
  EXPECT_EQ(LayerHits({0, 0}), 1);
  // Without this the match hit would still lie there, and the count after the line bomb would be
  // 2.
  DropLayerHits({0, 0});
  board->EatBlock({1, 1})->HitBy(HitType::LineBomb)->HitDir(TDirection::EDir_Right)->Start();
  EXPECT_EQ(LayerHits({0, 0}), 1);
}

TEST_F(EatQueueTest, AnExplodeBoxTakesEachColourOfSideMatchesOnce) {
  Start("r g");
  board->ExplodeBoxs.explodeBoxs.Add(ExplodeBox{{{0, 0}}});
  board->LayerOf(0, 0, E::ExplodeBox) = {E::ExplodeBox, TBlockColor::None, 1};
  const auto sideMatch = [&](TBlockColor color) {
    board->EatBlock({0, 0})->HitBy(HitType::SideMatch)->HitByColor(color)->Start();
  };
  sideMatch(TBlockColor::Red);
  sideMatch(TBlockColor::Red);
  sideMatch(TBlockColor::Blue);
  // Three side matches leave two hits: the second red one is refused because red has been used.
  EXPECT_EQ(LayerHits({0, 0}), 2);
  // The colours are noted when the hit is queued, in the order they came, not when it is carried
  // out.
  EXPECT_EQ(board->ExplodeBoxs.explodeBoxs[0]->usingColor, (std::vector{TBlockColor::Red, TBlockColor::Blue}));
}

TEST_F(EatQueueTest, AHitIsDueAfterItsDelayAndEndsAfterItsAnimation) {
  Start("r ._2");
  board->CurTime = 5;
  board->EatBlock({0, 0})->HitBy(HitType::Match)->Dely(0.25f)->Start();
  const GameArea::GridEatingItem* onTile = TopOfTile(*board, {0, 0});
  // The reads below need an item, so the test stops here if the tile took no hit.
  ASSERT_NE(onTile, nullptr);
  EXPECT_FLOAT_EQ(onTile->m_animStartTime, 5.25f);
  // Despite its name, EatDuration gives a point on the board's clock: the start at 5.25 plus
  // EatTime.
  EXPECT_FLOAT_EQ(onTile->EatDuration(), 5.25f + Timing().EatTime);
  // The tile is marked as being eaten as soon as the hit is queued, before the delay has passed.
  EXPECT_EQ(board->GetBlock(0, 0)->m_state, BlockState::Eating);
  board->EatBlock({1, 0})->HitBy(HitType::Match)->Start();
  const GameArea::GridEatingItem* onIce = TopOfLayers(*board, {1, 0});
  ASSERT_NE(onIce, nullptr);
  EXPECT_FLOAT_EQ(onIce->EatStartTime(), 5);
  // A hit on a layer lasts as long as its own animation, where a hit on a tile lasts EatTime.
  EXPECT_FLOAT_EQ(onIce->EatDuration(), 5 + onIce->AnimDruation());
}

TEST_F(EatQueueTest, TheHitQueuedLastIsOnTop) {
  Start("rn4");
  board->EatBlock({0, 0})->HitBy(HitType::Match)->Dely(0.1f)->Start();
  board->EatBlock({0, 0})->HitBy(HitType::Bomb)->Dely(0.2f)->Start();
  // Both hits must have been accepted before the top of the stack says anything about their order.
  ASSERT_EQ(LayerHits({0, 0}), 2);
  EXPECT_EQ(TopOfLayers(*board, {0, 0})->GetHitBy(), HitType::Bomb);
}

TEST_F(EatQueueTest, ATileInAColourFlightIsNotHit) {
  Start("r g");
  // The cell is listed by hand, as if a colour flight were using it. The hit must then leave no
  // trace: nothing queued, the state still Normal, no item taken.
  board->changeAgileUsingPosList.Add({0, 0});
  const int free = FreeItems();
  board->EatBlock({0, 0})->HitBy(HitType::Bomb)->Start();
  EXPECT_EQ(TopOfTile(*board, {0, 0}), nullptr);
  EXPECT_EQ(board->GetBlock(0, 0)->m_state, BlockState::Normal);
  EXPECT_EQ(FreeItems(), free);
}

// A tile with `hp` points on top of ice, and whether the hit goes past it to the ice.
struct PassCase {
  const char* name;
  char tile;
  int hp;
  HitType hit;
  bool passesUnder;
};

// Some tiles let a hit through to the ice under them.
const PassCase kPasses[] = {
    {"FruitPassesABlast", 'u', 1, HitType::Bomb, true},
    {"FruitIsEatenByItsOwnHit", 'u', 1, HitType::EatSelf, false},
    {"FullCandyBoxPassesAMatch", 'C', 2, HitType::Match, true},
    {"OpenCandyBoxIsHit", 'C', 1, HitType::Match, false},
    {"NutIsHit", 'N', 3, HitType::Bomb, false},
};

class PassUnderTest : public EatQueueTest, public testing::WithParamInterface<PassCase> {};

TEST_P(PassUnderTest, HitsTheTileOrWhatLiesUnderIt) {
  const PassCase& c = GetParam();
  Start("r_");
  // The points decide the candy box rows: with 2 a match goes through to the ice, with 1 it hits
  // the box.
  Put({0, 0}, c.tile).hp = c.hp;
  const int free = FreeItems();
  board->EatBlock({0, 0})->HitBy(c.hit)->Dely(0.3f)->GenCarpet(true)->Start();
  // Looks at the stack that should hold the hit; further down the other one must be empty, so a
  // hit never lands on both.
  const GameArea::GridEatingItem* hit = c.passesUnder ? TopOfLayers(*board, {0, 0}) : TopOfTile(*board, {0, 0});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->GetElement(), c.passesUnder ? E::Ice : board->GetBlock(0, 0)->element);
  EXPECT_EQ(hit->GetHitBy(), c.hit);
  // The type and the delay go along unchanged when the hit is passed under the tile.
  EXPECT_FLOAT_EQ(hit->EatDelay(), 0.3f);
  EXPECT_EQ(c.passesUnder ? TopOfTile(*board, {0, 0}) : TopOfLayers(*board, {0, 0}), nullptr);
  // Passing a hit on costs no second item.
  EXPECT_EQ(FreeItems(), free - 1);
}

INSTANTIATE_TEST_SUITE_P(Tiles, PassUnderTest, testing::ValuesIn(kPasses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EatQueueTest, AHitOnNothingMayStillLayCarpet) {
  Start(". . r");
  board->EatBlock({0, 0})->HitBy(HitType::Bomb)->GenCarpet(true)->Start();
  board->EatBlock({1, 0})->HitBy(HitType::Bomb)->Start();
  // A cell off the board; the call only has to return without doing harm, so no expectation
  // follows for it.
  board->EatBlock({-1, 0})->HitBy(HitType::Bomb)->GenCarpet(true)->Start();
  EXPECT_TRUE(board->HasGridElement(0, 0, E::Carpet));
  EXPECT_FALSE(board->HasGridElement(1, 0, E::Carpet));
  // A tile gets its carpet when its last hit point goes.
  board->EatBlock({2, 0})->HitBy(HitType::Bomb)->GenCarpet(true)->Start();
  EXPECT_TRUE(board->HasGridElement(2, 0, E::Carpet));
}

TEST_F(EatQueueTest, ASnowMakerHitForTheLastTimeAnimatesLonger) {
  Start(".");
  SnowMaker& maker = board->SnowMakers.snowMakers.Add();
  // Only a hit count of 2 gives the long animation; 0 and 1 both give 0.3 seconds.
  for (const auto& [hitCount, seconds] : {std::pair{2, 1.0f}, {0, 0.3f}, {1, 0.3f}}) {
    maker.hitCount = hitCount;
    // The item comes straight from the pool and is never queued, so the test has to give it back
    // itself at the end of each round.
    GameArea::GridEatingItem* item = board->GetFreeEatingItem()->SetEatingItem({0, 0}, E::SnowMaker);
    EXPECT_FLOAT_EQ(item->AnimDruation(), seconds) << hitCount;
    board->MakeEatingItemFree(item);
  }
}

}  // namespace
}  // namespace lh
