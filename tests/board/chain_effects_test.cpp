/*
 * Checks what an eaten thing sets off elsewhere on the board. For a special piece, a hit is
 * started on its cell and the cell is visited; the effect then shows as hits queued on other
 * cells, which `HitMap` draws as text. The surprise box and the cream can are mostly run by
 * calling their process method on an item borrowed from the pool, so no hit or frame is needed.
 * One box test goes the whole way, from the hit to the bomb.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_fixture.h"
#include "board/eat_test_support.h"
#include "board/grid_eating.h"
#include "stage/game_block.h"

namespace lh {
namespace {

using E = GameElements;
using eat_test::HitMap;
using eat_test::TopOfLayers;
using eat_test::TopOfTile;

class ChainEffectsTest : public eat_test::EatBoardTest {
 protected:
  // The item is lent by the pool but not queued on the cell, so a process method can be tried on
  // its own.
  GameArea::GridEatingItem& ItemFor(Position cell, E element) {
    return *board->GetFreeEatingItem()->SetEatingItem(cell, element);
  }
};

struct SpecialCase {
  const char* name;
  char special;
  const char* hit;
};

// The piece in the middle is eaten; its own hit is still queued.
const SpecialCase kSpecials[] = {
    {"LineHorizontal", '-', ". . . . .\n. . . . .\nx x x x x\n. . . . .\n. . . . ."},
    {"LineVertical", '|', ". . x . .\n. . x . .\n. . x . .\n. . x . .\n. . x . ."},
    {"Bomb", 'B', ". . x . .\n. x x x .\nx x x x x\n. x x x .\n. . x . ."},
    {"Rainbow", 'R', "x x . x x\n. . x . .\nx . x . x\n. . x . .\nx x . x x"},
    {"XBombFiresNothing", 'X', ". . . . .\n. . . . .\n. . x . .\n. . . . .\n. . . . ."},
};

class EatenSpecialTest : public ChainEffectsTest, public testing::WithParamInterface<SpecialCase> {};

TEST_P(EatenSpecialTest, FiresItsOwnEffectFromItsCell) {
  // Green is the most frequent colour.
  Start(R"(g g r g g
           b y g b y
           g r r r g
           y b g y b
           g g r g g)");
  // The centre was red. Without it there are 4 red, 4 blue and 4 yellow pieces against 12 green,
  // so the rainbow's choice cannot hang on a tie.
  Put({2, 2}, GetParam().special);
  board->CurTime = 1;
  board->EatBlock({2, 2})->HitBy(HitType::Match)->Start();
  Visit({2, 2}, 1);
  EXPECT_EQ(HitMap(*board), Board(GetParam().hit));
}

INSTANTIATE_TEST_SUITE_P(Specials, EatenSpecialTest, testing::ValuesIn(kSpecials),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChainEffectsTest, ALineFiredByAnEatenPieceKeepsTheEatingHitsType) {
  Start("r - g");
  board->CurTime = 1;
  board->EatBlock({1, 0})->HitBy(HitType::Item)->Start();
  Visit({1, 0}, 1);
  ASSERT_NE(TopOfTile(*board, {2, 0}), nullptr);
  // The piece was hit by `Item`, but the hit that its line passes on is of type `LineBomb`. The
  // neighbour is one cell away, so it waits one interval.
  EXPECT_EQ(TopOfTile(*board, {2, 0})->GetHitBy(), HitType::LineBomb);
  EXPECT_FLOAT_EQ(TopOfTile(*board, {2, 0})->EatDelay(), Timing().EatLineEffectInterval);
}

/// A box that makes bombs, and three targets: two of score 5 and one of score 3, one piece each.
class SurpriseBoxTest : public ChainEffectsTest {
 protected:
  static constexpr Position kBox{0, 0};
  static constexpr Position kFirstFive{2, 1};
  static constexpr Position kSecondFive{1, 0};
  static constexpr Position kThree{2, 0};

  void StartWithBox(int count) {
    Start(R"(rS g b
             y  r g)");
    board->SpBoxes.Set(kBox.ToInt(), SpBoxData{E::Bomb, count, 1});
    // The order matters. The target of score 3 is listed between the two fives, so going by the
    // list alone would fill it second. The first five lies further along the grid than the second,
    // so going by cell would swap them.
    for (const auto& [cell, score] : {std::pair{kFirstFive, 5}, {kThree, 3}, {kSecondFive, 5}}) {
      board->SpBoxTargets.target[cell.ToInt()] = SpBoxTarget{1, score};
    }
  }

  std::vector<Position> Bombs() const {
    std::vector<Position> cells;
    for (const Position cell : {kFirstFive, kSecondFive, kThree}) {
      if (board->GetBlock(cell.x, cell.y)->element == E::Bomb) {
        cells.push_back(cell);
      }
    }
    return cells;
  }
};

TEST_F(SurpriseBoxTest, FillsTheTargetsOfHighestScoreFirstInTheOrderListed) {
  const std::vector<std::vector<Position>> filled = {
      {kFirstFive}, {kFirstFive, kSecondFive}, {kFirstFive, kSecondFive, kThree}};
  for (int count = 1; count <= 3; ++count) {
    StartWithBox(count);
    ItemFor(kBox, E::SpBox).ProcessSpBox();
    EXPECT_EQ(Bombs(), filled[count - 1]) << count;
    // Each target wants one piece, so a filled target leaves the list: a box of 2 bombs leaves 1
    // of the 3.
    EXPECT_EQ(static_cast<int>(board->SpBoxTargets.target.size()), 3 - count);
    EXPECT_EQ(board->m_magicAgileCount, 0);
    EXPECT_TRUE(board->changeAgileUsingPosList.empty());
  }
}

TEST_F(SurpriseBoxTest, PassesOverATargetThatHoldsNoPlainPiece) {
  StartWithBox(1);
  Put(kFirstFive, '-');
  ItemFor(kBox, E::SpBox).ProcessSpBox();
  // The bomb is not lost on the line piece; it goes to the next target of score 5. The target
  // passed over stays listed.
  EXPECT_EQ(Bombs(), std::vector{kSecondFive});
  EXPECT_TRUE(board->SpBoxTargets.target.Contains(kFirstFive.ToInt()));
}

TEST_F(SurpriseBoxTest, OpensWhenItsLastHitPointGoes) {
  StartWithBox(1);
  board->CurTime = 1;
  board->EatBlock(kBox)->HitBy(HitType::Match)->Start();
  // The limit of 120 frames, 2 seconds, lets a box that never finishes fail the checks below
  // instead of hanging the test.
  for (int frame = 0; frame < 120 && TopOfLayers(*board, kBox); ++frame) {
    Visit(kBox, 1 + static_cast<float>(frame) * kFrame);
  }
  EXPECT_FALSE(board->HasGridElement(kBox.x, kBox.y, E::SpBox));
  EXPECT_EQ(Bombs(), std::vector{kFirstFive});
}

TEST_F(ChainEffectsTest, ACreamCanAtTheCornerSpreadsToTheCellsThatExistAndCountsTheRest) {
  for (const bool targeted : {false, true}) {
    Start(R"(r g
             b .U)");
    if (targeted) {
      board->CollectTargets[0].target = E::UnderCream;
      board->CollectTargets[0].targetNum = 20;
    }
    GameArea::GridEatingItem& can = ItemFor({0, 0}, E::UnderCreamCan);
    can.ProcessUnderCreamCan();
    // The can was processed outside any queue, so its item is handed back here.
    board->MakeEatingItemFree(&can);
    for (const Position cell : {Position(0, 0), Position(1, 0), Position(0, 1), Position(1, 1)}) {
      EXPECT_TRUE(board->HasGridElement(cell.x, cell.y, E::UnderCream));
    }
    // The five cells off the board, and the one that had under-cream already.
    EXPECT_EQ(board->CollectTargets[0].currentNum, targeted ? 6 : 0);
  }
}

}  // namespace
}  // namespace lh
