/*
 * Checks what single hits earn and what they leave behind. A test lays a small text board out on
 * the tester, adds targets with Want where it needs them, hits a cell and compares the profit with
 * Earned. Hits can change the board, so Dump shows their effect, and a later hit in the same test
 * starts from what the earlier ones left. Tables of cases call Start anew for each row.
 */
#include <gtest/gtest.h>

#include "devtools/tester/score_fixture.h"

namespace lh {
namespace {

using E = GameElements;
using C = TBlockColor;

class ScoreFamilyTest : public ScoreTest {};

TEST_F(ScoreFamilyTest, APlainPieceEarnsItsTargetItsHitItsSideMatchesAndTheFruitAbove) {
  Start(R"(u .
           r .%
           . .)");
  Want(E::Block, 1, C::Red);
  EXPECT_EQ(Hit({0, 1}, HitType::Match),
            Earned({{T::CollectATarget, 1}, {T::HitABlock, 1}, {T::HitAPowerDown, 1}, {T::DropDownFruit, 1}}));
  EXPECT_EQ(Dump(), Board(R"(u .
                             . .
                             . .)"));
  // The target is finished now: the next red earns only its hit.
  Put({0, 2}, 'r');
  // Nothing falls between the hits, so the fruit still stands above in this column and counts
  // again.
  EXPECT_EQ(Hit({0, 2}, HitType::Match), Earned({{T::HitABlock, 1}, {T::DropDownFruit, 1}}));
}

TEST_F(ScoreFamilyTest, ObstaclesAreWorthTheirHitWhetherWantedOrNotButSurpriseBoxesOnlyWhenWanted) {
  struct Case {
    const char* board;
    MatchProfit earned;
  };
  // The digit after a layer is its hit points, and no digit means 1. Cream going from 2 to 1 earns
  // HitATarget as well, cream going from 1 to 0 does not.
  const Case cases[] = {
      // A surprise box always brings something wanted, but is worth no hit of its own.
      {".S", Earned({{T::CollectATarget, 1}, {T::HitAPowerDown, 1}})},
      {".S2", Earned({{T::HitAPowerDown, 1}})},
      {".c2", Earned({{T::HitATarget, 1}, {T::HitAPowerDown, 1}})},
      {".c", Earned({{T::HitAPowerDown, 1}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.board);
    Start(c.board);
    EXPECT_EQ(Hit({0, 0}), c.earned);
  }
}

TEST_F(ScoreFamilyTest, AColouredStoneGivesWayOnlyToItsColourOrAStrongHit) {
  struct Case {
    HitType hitType;
    C hitColor;
    bool counts;
  };
  const Case cases[] = {
      {HitType::SideMatch, C::Blue, false},
      {HitType::SideMatch, C::Red, true},
      {HitType::LineBomb, C::None, true},
      {HitType::Bomb, C::Blue, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.hitType));
    Start(".$2");
    tester->LayerOf(0, 0, E::Stone).color = C::Red;
    const MatchProfit counted = Earned({{T::HitATarget, 1}, {T::HitAPowerDown, 1}});
    // A refused hit must earn an empty profit and also leave both hit points. The blue bomb counts
    // on red stone because a strong hit ignores the colour.
    EXPECT_EQ(Hit({0, 0}, c.hitType, c.hitColor), c.counts ? counted : MatchProfit{});
    EXPECT_EQ(Dump(), Board(c.counts ? ".$" : ".$2"));
  }
}

TEST_F(ScoreFamilyTest, HardIceOfTwoHitPointsTakesOnlyStrongOrClearingHits) {
  Start(".h2");
  EXPECT_EQ(Hit({0, 0}, HitType::Match), MatchProfit{});
  EXPECT_EQ(Dump(), Board(".h2"));
  // The clearing hit takes the ice off its cell, one hit point after the other.
  EXPECT_EQ(ClearingHit({0, 0}), Earned({{T::HitATarget, 1}, {T::HitAPowerDown, 2}}));
  EXPECT_EQ(Dump(), Board("."));
}

TEST_F(ScoreFamilyTest, AClearingHitRepeatsOnlyWhileItChangesTheCell) {
  Start("H .e .");
  // Five hats are wanted, so a second pass over the hat's cell would show as a second
  // CollectATarget.
  Want(E::Hat, 5);
  tester->SnowMakers.AddBlock(SnowMaker{{{2, 0}}});
  // The hat keeps its hit points, the flower and the snow maker take no damage: each is hit once.
  EXPECT_EQ(ClearingHit({0, 0}), Earned({{T::CollectATarget, 1}, {T::HitAPowerDown, 1}}));
  EXPECT_EQ(ClearingHit({1, 0}), MatchProfit{});
  EXPECT_EQ(ClearingHit({2, 0}), Earned({{T::HitATarget, 1}}));
  EXPECT_EQ(Dump(), Board("H .e ."));
}

TEST_F(ScoreFamilyTest, CarpetIsEarnedWhereItWouldBeLaidAndIsNotLaidOnTheCopy) {
  struct Case {
    const char* board;
    MatchProfit earned;
  };
  const MatchProfit carpet = Earned({{T::CollectATarget, 1}});
  const Case cases[] = {
      {".", carpet},
      {".~", {}},
      {"H", {}},
      {"r", Earned({{T::CollectATarget, 1}, {T::HitABlock, 1}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.board);
    Start(c.board);
    Want(E::Carpet, 5);
    const auto lay = [&] { return tester->GetEatBlockScore(*tester->EatBlock(0, 0)->GenCarpet(true)); };
    EXPECT_EQ(lay(), c.earned);
    // The view compares the text, not the pointers. The second call earns again because the first
    // left no carpet in the cell, and five wanted carpets keep the target open for it.
    if (c.board == std::string_view(".")) {
      EXPECT_EQ(lay(), carpet);
    }
  }
}

TEST_F(ScoreFamilyTest, ATileTakenOffItsIceHitsTheIceUnlessItSparesIt) {
  Start("r_ . I_");
  EXPECT_EQ(Hit({0, 0}, HitType::Match), Earned({{T::HitABlock, 1}, {T::HitAPowerDown, 1}}));
  // The one HitAPowerDown is for the incense itself: its ice is still there in the dump.
  EXPECT_EQ(Hit({2, 0}, HitType::Match), Earned({{T::HitAPowerDown, 1}}));
  EXPECT_EQ(Dump(), Board(". . ._"));
}

TEST_F(ScoreFamilyTest, UnderTheConnectivityTemplateNothingIsWorthAnything) {
  Start(R"(r - g
           b .c2 y)");
  Want(E::Block, 5, C::Red);
  tester->m_scoreTemplete = ScoreTemplete::ConnectivityRate;
  // The hit on the middle tile empties its whole row, the wanted red included, and still earns
  // nothing.
  EXPECT_EQ(Hit({1, 0}, HitType::Match), MatchProfit{});
  // The hits still change the copy.
  EXPECT_EQ(Dump(), Board(R"(. . .
                             b .c2 y)"));
}

}  // namespace
}  // namespace lh
