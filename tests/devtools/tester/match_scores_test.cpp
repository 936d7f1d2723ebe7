/*
 * Checks what a match, a special piece or a swap earns when the tester plays it out. A test lays a
 * board from text, may say what is still wanted, calls a scoring method and compares the profit as
 * counts by event type. Scoring really changes the tester's board, so many tests also compare the
 * board that is left.
 */
#include <gtest/gtest.h>

#include "devtools/tester/score_fixture.h"
#include "level/game_logic.h"

namespace lh {
namespace {

using E = GameElements;
using C = TBlockColor;
using D = TDirection;

class MatchScoresTest : public ScoreTest {};

TEST_F(MatchScoresTest, AMatchHitsItsCellsAndIsWorthTheSpecialPieceItMakes) {
  struct Case {
    const char* board;
    MatchProfit earned;
  };
  // At the TargetCollect weights a line of three is worth 3, one of four 4 + 10 = 14 and one of
  // five 5 + 20 = 25. Two reds with a green between them earn nothing.
  const Case cases[] = {
      {"r r r g", Earned({{T::HitABlock, 3}})},
      {"r r r r", Earned({{T::HitABlock, 4}, {T::GenAVerticalBomb, 1}})},
      {"r r r r r", Earned({{T::HitABlock, 5}, {T::GenARainbow, 1}})},
      {"r g r", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.board);
    Start(c.board);
    EXPECT_EQ(tester->GetMatch3Score({0, 0}), c.earned);
  }
}

TEST_F(MatchScoresTest, ASuperMatchTurnsEveryMatchedTileIntoItsSpecialPieceAndSetsThemOff) {
  // Four matched tiles and the two below each of them make 4 + 8 = 12. The pieces made on the way
  // add no entry of their own.
  Start(R"(s s s s
           g b g b
           y p y p)");
  // Each line piece clears its column below it.
  EXPECT_EQ(tester->GetMatch3Score({0, 0}), Earned({{T::HitABlock, 12}}));
  EXPECT_EQ(Dump(), Board(R"(. . . .
                             . . . .
                             . . . .)"));
}

TEST_F(MatchScoresTest, ALinePieceGoesOffAsItsTileIsDestroyed) {
  Start(R"(r - g
           b y b)");
  // The line piece, the red and the green make 3. The row below stays, as this piece clears only
  // its own row.
  EXPECT_EQ(Hit({1, 0}, HitType::Match), Earned({{T::HitABlock, 3}}));
  EXPECT_EQ(Dump(), Board(R"(. . .
                             b y b)"));
}

TEST_F(MatchScoresTest, ALineStopsAtMovableIncenseAndCutsItsRopeOnlyGoingLeftOrUp) {
  Start("r I - I r");
  // Each rope has one hit point on its right side. The first therefore lies between the left
  // incense and the line piece, the second beyond the right incense.
  for (const int x : {1, 3}) {
    tester->Ropes.Set(Position::ToInt(x, 0), Rope{{x, 0}, 1, 0});
  }
  // Two incense pieces and one cut rope make 3. The reds at the ends stay because the line stops
  // before them.
  EXPECT_EQ(tester->GetEatLineHorizontalScore({2, 0}, HitType::LineBomb), Earned({{T::HitAPowerDown, 3}}));
  EXPECT_EQ(Dump(), Board("r . - . r"));
  EXPECT_EQ(tester->GetRope(1, 0), nullptr);
  EXPECT_NE(tester->GetRope(3, 0), nullptr);
}

TEST_F(MatchScoresTest, ARopeSideOfThreeStopsTheHitBeforeTheOtherSide) {
  struct Case {
    int right;
    int down;
    MatchProfit earned;
    int rightAfter;
    int downAfter;
  };
  // The right side is taken first. At 3 it ends the hit with nothing changed. With 1 and 3 the
  // right side is lost, then the down side ends the hit, and nothing is earned. With 1 and 1 both
  // are lost and the rope earns once. With 0 and 2 the sides go to -1 and 1: a side already at
  // zero is still lowered.
  const Case cases[] = {
      {3, 1, {}, 3, 1},
      {1, 3, {}, 0, 3},
      {1, 1, Earned({{T::HitAPowerDown, 1}}), 0, 0},
      {0, 2, {}, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.right) + " " + std::to_string(c.down));
    Start("r");
    tester->Ropes.Set(0, Rope{{0, 0}, c.right, c.down});
    // Held, since a cut rope leaves the copy.
    const std::shared_ptr<lh::Rope> rope = tester->GetRope(0, 0);
    EXPECT_EQ(tester->GetHitRopeScore({0, 0}, true, true), c.earned);
    EXPECT_EQ(rope->rightHP, c.rightAfter);
    EXPECT_EQ(rope->downHP, c.downAfter);
    // The rope stays on the board while either side has at least one hit point.
    EXPECT_EQ(tester->GetRope(0, 0) != nullptr, c.rightAfter >= 1 || c.downAfter >= 1);
  }
}

TEST_F(MatchScoresTest, TheBombClearsASquareOrADiamond) {
  struct Case {
    int range;
    bool eatSelf;
    bool square;
    const char* left;
  };
  // The centre is (2,3). Range 1 takes three by three cells as a square, or the four direct
  // neighbours as a diamond. Range 2 as a diamond takes cells up to two steps away, 11 here
  // because its lowest point falls below the last row. Without eatSelf the centre stays.
  const Case cases[] = {
      {1, true, true, R"(r g r g r
                         g r g r g
                         r . . . r
                         g . . . g
                         r . . . r)"},
      {1, false, false, R"(r g r g r
                           g r g r g
                           r g . g r
                           g . g . g
                           r g . g r)"},
      {2, false, false, R"(r g r g r
                           g r . r g
                           r . . . r
                           . . g . .
                           r . . . r)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    Start(R"(r g r g r
             g r g r g
             r g r g r
             g r g r g
             r g r g r)");
    tester->GetBombSquareScore({2, 3}, c.range, 0, c.eatSelf, HitType::Bomb, c.square);
    EXPECT_EQ(Dump(), Board(c.left));
  }
}

TEST_F(MatchScoresTest, TwoSwappedFlyBombsBlastTheirSquareAndSendThreeMore) {
  Start(R"(r g r g r
           g r g r g
           r g r g r
           g r g r g)");
  // Nine tiles fall in the blast around (2,2), and each flight takes one more. The total is
  // checked and not the board, so the test does not depend on which tiles the flights pick.
  EXPECT_EQ(tester->GetStartFlyBombScore({2, 2}, E::FlyBomb, true, true, HitType::FlyBomb),
            Earned({{T::HitABlock, 9 + 3}}));
  // The three flights land away from the blast, which no later flight may choose.
  for (int x = 1; x <= 3; ++x) {
    for (int y = 1; y <= 3; ++y) {
      EXPECT_TRUE(tester->m_flyBombTargetExceptList.Contains(Position(x, y)));
    }
  }
}

TEST_F(MatchScoresTest, TwoRainbowsHitEveryCellAndTheSpecialPiecesTheyTakeSetNothingOff) {
  Start(R"(r - B
           g F .)");
  // Colour None takes tiles whatever their colour: five tiles and one empty cell give 5.
  EXPECT_EQ(tester->GetEatAColorScore(C::None, {0, 0}, {1, 0}, E::None, HitType::Rainbow), Earned({{T::HitABlock, 5}}));
  EXPECT_EQ(Dump(), Board(R"(. . .
                             . . .)"));
}

TEST_F(MatchScoresTest, ARainbowOfAColourHitsTheTilesOfThatColourAndCountsThemWhenItTurnsThem) {
  Start(R"(r g r
           b r b)");
  // Three reds are hit but only two are still wanted, so only two count as collected.
  Want(E::Block, 2, C::Red);
  EXPECT_EQ(tester->GetEatAColorScore(C::Red, {0, 0}, Position::UnAvailablePos, E::None, HitType::Rainbow),
            Earned({{T::HitABlock, 3}, {T::CollectATarget, 2}}));
  EXPECT_EQ(Dump(), Board(R"(. g .
                             b . b)"));
  Start("r g r");
  // Five are wanted though the board has two reds, so a red counted again when its bomb goes off
  // would push the result above 2.
  Want(E::Block, 5, C::Red);
  // The reds count as they turn into bombs, which then take the green between them.
  EXPECT_EQ(tester->GetEatAColorScore(C::Red, {1, 0}, {0, 0}, E::Bomb, HitType::Rainbow),
            Earned({{T::HitABlock, 3}, {T::CollectATarget, 2}}));
}

TEST_F(MatchScoresTest, CrossesOfLinesReachTheirRowsAndColumns) {
  struct Case {
    int direction;
    bool extraEat;
    const char* left;
  };
  // Direction 2 clears the row through (1,2) and direction 3 the column. With extraEat the lines
  // on either side go too, here rows 1 to 3. Direction 7 clears nothing. The centre cell is left
  // standing in each case.
  const Case cases[] = {
      {2, false, R"(r g r g
                    g r g r
                    . r . .
                    g r g r)"},
      {3, false, R"(r . r g
                    g . g r
                    r r g r
                    g . g r)"},
      {2, true, R"(r g r g
                   . . . .
                   . r . .
                   . . . .)"},
      {7, true, R"(r g r g
                   g r g r
                   r r g r
                   g r g r)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    Start(R"(r g r g
             g r g r
             r r g r
             g r g r)");
    tester->GetEatALLDirLineScore({1, 2}, c.extraEat, c.direction);
    EXPECT_EQ(Dump(), Board(c.left));
  }
}

TEST_F(MatchScoresTest, AMatchHitsItsNeighboursByWhatTheyAre) {
  // Foam is hit, a cage is passed over, a nut takes only bombs, a hat takes the side hit.
  Start(R"(.  .%  .
           H  r   N
           .  r@  .)");
  Want(E::Hat, 1);
  // The one block is the red itself. The foam and the hat give the two power-downs, and the hat,
  // which stays on the board, also counts for its target.
  EXPECT_EQ(Hit({1, 1}, HitType::Match), Earned({{T::HitABlock, 1}, {T::HitAPowerDown, 2}, {T::CollectATarget, 1}}));
  EXPECT_EQ(Dump(), Board(R"(. . .
                             H . N
                             . r@ .)"));
}

TEST_F(MatchScoresTest, TheLiveBoardsPendingHitsDecideCarpetAndSideHits) {
  Start(R"(. . .
           H r .
           . . .)");
  Want(E::Carpet, 20);
  Want(E::Hat, 1);
  GameArea::GridEatingItem waiting;
  waiting.HitBy(HitType::LineBomb)->GenCarpet(true);
  Live().GetGridEating(1, 1).blockEatings.Push(&waiting);
  // The live hit on the piece is a line's: the piece beside the hat makes no side hit, and the line lays carpet.
  EXPECT_EQ(tester->GetSideMatchScore(1, 1, C::Red), MatchProfit{});
  EXPECT_EQ(tester->GetEatDirLineScore({1, 1}, D::EDir_Right, HitType::LineBomb, false),
            Earned({{T::CollectATarget, 1}}));
  // Scoring only reads the pending hit and must leave it in place.
  EXPECT_EQ(Live().GetGridEating(1, 1).blockEatings.Peek(), &waiting);
  // The live board holds the address of a local here, so it has to be taken out before the test
  // returns.
  Live().GetGridEating(1, 1).blockEatings.Pop();
}

}  // namespace
}  // namespace lh
