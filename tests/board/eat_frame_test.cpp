/*
 * Queues hits on cells of small text boards, then moves the board time by hand and checks what one
 * visit does to the tile and to the layers. A hit is queued by the EatBlock chain ending in Start,
 * and Visit sets CurTime before it processes the tile's stack and then the layers' stack. A hit
 * that a tile passes down is therefore already queued when the same visit comes to the layers. The
 * tests set CurTime before they queue a hit, because its due time counts from there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_fixture.h"
#include "board/eat_test_support.h"
#include "board/element_counter.h"
#include "board/grid_eating.h"
#include "stage/game_block.h"

namespace lh {
namespace {

using E = GameElements;
using eat_test::TopOfLayers;
using eat_test::TopOfTile;

class EatFrameTest : public eat_test::EatBoardTest {
 protected:
  // Only queues the hit, due at CurTime plus the delay; hit points change in a later Visit.
  void Hit(Position cell, HitType type, float delay = 0) { board->EatBlock(cell)->HitBy(type)->Dely(delay)->Start(); }

  /// Visits the cell every frame until both its stacks are empty.
  void EatAway(Position cell) {
    // The cap of 600 frames turns a hit that never leaves its stack into a failed expectation in
    // the caller instead of a hang. CurTime stays advanced afterwards, so a hit queued next is due
    // from the new time.
    for (int frame = 0; frame < 600 && (TopOfTile(*board, cell) || TopOfLayers(*board, cell)); ++frame) {
      Visit(cell, board->CurTime + kFrame);
    }
  }
};

// What the tile must look like after a visit at `now`; `queued` tells whether the hit still waits
// on the tile's stack.
struct Visited {
  float now;
  int hp;
  BlockState state;
  bool queued;
};

TEST_F(EatFrameTest, ATileLosesItsHitPointAtTheStartAndGoesAtTheEnd) {
  Start("r");
  const int free = FreeItems();
  board->CurTime = 1;
  Hit({0, 0}, HitType::Match, 0.1f);
  // Queued at 1 with a delay of 0.1, the hit starts at 1.1 and ends EatTime later.
  const float end = 1.1f + Timing().EatTime;
  // The row at 1.1 stands twice to show that a second visit at the same time neither takes another
  // hit point nor ends the hit early.
  const Visited visits[] = {
      {1.05f, 1, BlockState::Eating, true},    {1.1f, 0, BlockState::Destorying, true},
      {1.1f, 0, BlockState::Destorying, true}, {end - 0.01f, 0, BlockState::Destorying, true},
      {end, 0, BlockState::Destory, false},
  };
  for (const Visited& visit : visits) {
    Visit({0, 0}, visit.now);
    const GameBlock* tile = board->GetBlock(0, 0);
    EXPECT_EQ(tile->hp, visit.hp) << visit.now;
    EXPECT_EQ(tile->m_state, visit.state) << visit.now;
    EXPECT_EQ(TopOfTile(*board, {0, 0}) != nullptr, visit.queued) << visit.now;
  }
  // The ended hit must have given its item back to the pool.
  EXPECT_EQ(FreeItems(), free);
}

// Time 9 is past both the start and the end of the hit, yet a visit runs only one phase of a
// stack, so two visits are needed.
TEST_F(EatFrameTest, AHitDueTwiceOverStartsInOneVisitAndEndsInTheNext) {
  Start("r");
  board->CurTime = 1;
  Hit({0, 0}, HitType::Match);
  Visit({0, 0}, 9);
  EXPECT_EQ(board->GetBlock(0, 0)->m_state, BlockState::Destorying);
  Visit({0, 0}, 9);
  EXPECT_EQ(board->GetBlock(0, 0)->m_state, BlockState::Destory);
}

// A start time of 0 is a case of its own: the start phase is skipped, so the tile keeps its hit
// point and returns to Normal while the hit leaves the stack.
TEST_F(EatFrameTest, AHitStartedAtTimeZeroOnlyEnds) {
  Start("r");
  board->CurTime = 0;
  Hit({0, 0}, HitType::Match);
  Visit({0, 0}, 1);
  const GameBlock* tile = board->GetBlock(0, 0);
  EXPECT_EQ(tile->hp, 1);
  EXPECT_EQ(tile->m_state, BlockState::Normal);
  EXPECT_EQ(TopOfTile(*board, {0, 0}), nullptr);
}

TEST_F(EatFrameTest, TheLaterHitOnALayerEndsBeforeTheEarlierStarts) {
  // Every hit on a candle counts, so two wait on its layer.
  Start("rn4");
  board->CurTime = 1;
  Hit({0, 0}, HitType::Match, 0);
  Hit({0, 0}, HitType::Bomb, 0.5f);
  // Read while the bomb hit is on top, since its own animation time decides when it ends: 1 + 0.5
  // plus that time.
  const float laterEnd = 1.5f + TopOfLayers(*board, {0, 0})->AnimDruation();
  // The match hit has been due since 1, but it lies under the bomb hit and only the top of the
  // stack is looked at, so the candle still has 4.
  Visit({0, 0}, 1.2f);
  EXPECT_EQ(board->GetGridElementHp(0, 0, E::Candle), 4);
  Visit({0, 0}, 1.5f);
  EXPECT_EQ(board->GetGridElementHp(0, 0, E::Candle), 3);
  EXPECT_EQ(TopOfLayers(*board, {0, 0})->GetHitBy(), HitType::Bomb);
  // This visit only ends the bomb hit. It uncovers the match hit but does not start it, so the
  // candle stays at 3 until the next visit.
  Visit({0, 0}, laterEnd);
  EXPECT_EQ(TopOfLayers(*board, {0, 0})->GetHitBy(), HitType::Match);
  EXPECT_EQ(board->GetGridElementHp(0, 0, E::Candle), 3);
  Visit({0, 0}, laterEnd + kFrame);
  EXPECT_EQ(board->GetGridElementHp(0, 0, E::Candle), 2);
  EatAway({0, 0});
  EXPECT_EQ(TopOfLayers(*board, {0, 0}), nullptr);
}

TEST_F(EatFrameTest, AClearingHitEndsAtTheNextVisitAndHitsTheCellAgain) {
  Start("r_");
  board->CurTime = 1;
  board->EatBlock({0, 0})->HitBy(HitType::Rainbow)->ClearGrid(true)->Start();
  Visit({0, 0}, 1);
  // The tile is gone at its start, and its hit went on to the ice.
  ASSERT_NE(TopOfLayers(*board, {0, 0}), nullptr);
  // The passed hit keeps its clearing flag, so the layers are cleared in the same way as the tile.
  EXPECT_TRUE(TopOfLayers(*board, {0, 0})->clearGrid);
  // One frame is enough here; a clearing hit does not wait for EatTime.
  Visit({0, 0}, 1 + kFrame);
  EXPECT_EQ(board->GetBlock(0, 0)->m_state, BlockState::Destory);
  EatAway({0, 0});
  EXPECT_FALSE(board->HasGridElement(0, 0, E::Ice));
}

// A tile to destroy on top of ice; `hitsIce` tells whether its hit moves on to the layers.
struct PassDownCase {
  const char* name;
  char tile;
  bool hitsIce;
};

const PassDownCase kPassDowns[] = {
    {"PlainPiece", 'r', true},
    {"Nut", 'N', false},
    {"Wall", 'W', false},
};

class PassDownTest : public EatFrameTest, public testing::WithParamInterface<PassDownCase> {};

TEST_P(PassDownTest, ADestroyedTilePassesItsHitToTheIceUnlessItKeepsIt) {
  Start("r_");
  // With one hit point left, a single hit destroys any of these tiles, however many points it
  // would start with.
  Put({0, 0}, GetParam().tile).hp = 1;
  board->CurTime = 1;
  Hit({0, 0}, HitType::LineBomb);
  Visit({0, 0}, 1);
  const GameArea::GridEatingItem* onIce = TopOfLayers(*board, {0, 0});
  EXPECT_EQ(onIce != nullptr, GetParam().hitsIce);
  if (onIce) {
    EXPECT_EQ(onIce->GetHitBy(), HitType::LineBomb);
  }
}

INSTANTIATE_TEST_SUITE_P(Tiles, PassDownTest, testing::ValuesIn(kPassDowns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EatFrameTest, ATileDestroyedByASideMatchOrAClearingHitMakesNoSideMatch) {
  const struct {
    HitType hit;
    bool clearing;
    bool sideMatch;
  } cases[] = {{HitType::Match, false, true}, {HitType::SideMatch, false, false}, {HitType::Match, true, false}};
  for (const auto& c : cases) {
    // The neighbour has the same colour and a stone on it, so a side match from the left cell
    // shows up as a hit queued on that stone.
    Start("r r$");
    board->CurTime = 1;
    board->EatBlock({0, 0})->HitBy(c.hit)->ClearGrid(c.clearing)->Start();
    Visit({0, 0}, 1);
    EXPECT_EQ(TopOfLayers(*board, {1, 0}) != nullptr, c.sideMatch) << static_cast<int>(c.hit) << c.clearing;
    board->ClearArea();
  }
}

TEST_F(EatFrameTest, GlovesOfMoreThanOneHitPointGoAtTheStartOfTheirHit) {
  for (const int hp : {2, 3}) {
    Start("O");
    board->GetBlock(0, 0)->hp = hp;
    board->CurTime = 1;
    Hit({0, 0}, HitType::Match);
    // The visit at the start already leaves Destory, with no wait for EatTime, and takes all 2 or
    // 3 points at once.
    Visit({0, 0}, 1);
    EXPECT_EQ(board->GetBlock(0, 0)->hp, 0) << hp;
    EXPECT_EQ(board->GetBlock(0, 0)->m_state, BlockState::Destory) << hp;
    board->ClearArea();
  }
}

TEST_F(EatFrameTest, EveryEatenTileNoLongerCountsAsDropped) {
  Start("r g b");
  GameArea::ElementCounter& blocks = board->GetElementCounter(E::Block);
  // Read after the board is built, so only the change made by the two eaten tiles is compared.
  const int dropped = blocks.dropDownCount;
  board->CurTime = 1;
  Hit({0, 0}, HitType::Match);
  Hit({1, 0}, HitType::Match);
  EatAway({0, 0});
  EatAway({1, 0});
  EXPECT_EQ(blocks.dropDownCount, dropped - 2);
}

TEST_F(EatFrameTest, ACandleLosesItsLastHitPointOnlyOnceACandleWasEaten) {
  Start("rn");
  board->CurTime = 1;
  Hit({0, 0}, HitType::Bomb);
  EatAway({0, 0});
  EXPECT_EQ(board->GetGridElementHp(0, 0, E::Candle), 1);
  // With the flag still false the first bomb hit left the candle at 1; the same hit now removes
  // it.
  board->hasAteCandle = true;
  Hit({0, 0}, HitType::Bomb);
  EatAway({0, 0});
  EXPECT_FALSE(board->HasGridElement(0, 0, E::Candle));
}

TEST_F(EatFrameTest, PowerfulHitsChargeARobotUpToFour) {
  Start("ro");
  board->CurTime = 1;
  // Each bomb hit adds 2, and the third finds the charge at its limit of 4.
  for (const int charge : {2, 4, 4}) {
    Hit({0, 0}, HitType::Bomb);
    EatAway({0, 0});
    EXPECT_EQ(board->m_needMoveRobots.GetOr(0), charge);
  }
  // A match is no powerful hit and leaves the charge as it is.
  Hit({0, 0}, HitType::Match);
  EatAway({0, 0});
  EXPECT_EQ(board->m_needMoveRobots.GetOr(0), 4);
}

TEST_F(EatFrameTest, AChestIsCollectedOnlyWhenNothingPinsTheTileAnyMore) {
  AddController().m_hasSupriseChest = true;
  // One match removes the stone in both rows. In the second the tile still cannot move afterwards,
  // so the chest has to stay.
  for (const auto& [cell, collected] : {std::pair{"r$Q", true}, {"r@$Q", false}}) {
    Start(cell);
    board->CurTime = 1;
    Hit({0, 0}, HitType::Match);
    EatAway({0, 0});
    EXPECT_EQ(board->HasGridElement(0, 0, E::SupriseChest), !collected) << cell;
    EXPECT_EQ(board->GetBlock(0, 0)->MoveAble(), collected) << cell;
    board->ClearArea();
  }
}

}  // namespace
}  // namespace lh
