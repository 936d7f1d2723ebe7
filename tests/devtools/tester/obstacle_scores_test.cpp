/*
 * Checks how obstacles answer a simulated hit: what they earn, whether they stay, and what they do
 * to the cells around them. They are placed straight on the tester once the board text is laid,
 * either as a record alone or as a record with a layer added by hand. Some kinds draw random
 * numbers when hit, and their tests watch the seeds of both the live and the tester's generator.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "devtools/tester/score_fixture.h"

namespace lh {
namespace {

using E = GameElements;
using C = TBlockColor;
using D = TDirection;

class ObstacleScoresTest : public ScoreTest {
 protected:
  /// A layer of the kind at the cell, for kinds whose records write none.
  void Lay(Position cell, E kind, int hp) {
    // The safe, basket and crucible cases need this besides their record, since HasGridElement is
    // asked for the layer afterwards.
    tester->SetGridElement(cell.x, cell.y, kind, hp, C::None, GameLayer::None);
  }

  /// A robot's road of floors along the first row, from the first cell to the last given.
  void Road(int from, int to) {
    for (int x = from; x <= to; ++x) {
      // Indexing creates the floor record if there is none. UnAvailablePos as last or next marks
      // an end of the road, so Road(0, 3) links 0, 1, 2 and 3 and leaves both ends open.
      Floor& floor = tester->Floors.target[Position::ToInt(x, 0)];
      floor.last = x > from ? Position(x - 1, 0) : Position::UnAvailablePos;
      floor.next = x < to ? Position(x + 1, 0) : Position::UnAvailablePos;
    }
  }

  // Names the side that the hit comes from, which a frame needs to tell a whole side from a broken
  // one.
  MatchProfit HitFrom(Position cell, HitType hitType, D from) {
    return tester->GetEatBlockScore(*tester->EatBlock(cell)->HitBy(hitType)->HitDir(from));
  }
};

TEST_F(ObstacleScoresTest, EachKindTakesItsHitAndLeavesWithItsLast) {
  struct Case {
    std::string name;
    // Deferred, so that the obstacle is placed only after Start has laid the board for its case.
    std::function<void()> place;
    HitType hitType;
    MatchProfit earned;
    E kind;
    bool stays;
  };
  // The profit of a hit that weakens an obstacle without finishing it: 10 + 100 = 110 at the
  // TargetCollect weights.
  const MatchProfit hitOnTarget = Earned({{T::HitAPowerDown, 1}, {T::HitATarget, 1}});
  const auto machine = [](int hp) {
    Machine made;
    made.hp = hp;
    return made;
  };
  const Case cases[] = {
      {"a foam machine counts itself and its foam while they are wanted",
       [&] {
         // One machine and two foams make the three collected, so the wanted numbers have to leave
         // room for them.
         tester->Machines.AddBlock(machine(1));
         Want(E::Machine, 1);
         Want(E::Foam, 2);
       },
       HitType::Match, Earned({{T::HitAPowerDown, 1}, {T::CollectATarget, 3}}), E::Machine, false},
      {"an ice box that no target wants is still worth its hits",
       [this] {
         tester->IceBoxes.AddBlock(IceBox{{{0, 0}}, 3});
       },
       HitType::Match, hitOnTarget, E::IceBox, true},
      {"a juice box without bottles leaves for nothing",
       [this] {
         tester->JuiceBoxs.AddBlock(JuiceBox{{{0, 0}}, 0});
       },
       HitType::Match,
       {},
       E::JuiceBox,
       false},
      {"a juice box gives a bottle a hit",
       [this] {
         // Two bottles are there and six are wanted, yet one hit collects a single bottle and the
         // box stays.
         tester->JuiceBoxs.AddBlock(JuiceBox{{{0, 0}}, 2});
         Want(E::JuiceBox, 6);
       },
       HitType::Match, Earned({{T::CollectATarget, 1}}), E::JuiceBox, true},
      {"a closed safe takes no plain hit",
       [this] {
         // The hit points decide: at 3 the safe refuses a plain match, at 1 even a side match
         // removes it. Record and layer are given the same number.
         tester->Safeboxes.Set(0, SafeBox{{{0, 0}}, true, 3});
         Lay({0, 0}, E::SafeBox, 3);
       },
       HitType::Match,
       {},
       E::SafeBox,
       true},
      {"an open safe gives way to any hit",
       [this] {
         tester->Safeboxes.Set(0, SafeBox{{{0, 0}}, true, 1});
         Lay({0, 0}, E::SafeBox, 1);
         Want(E::SafeBox, 1);
       },
       HitType::SideMatch, Earned({{T::HitAPowerDown, 1}, {T::CollectATarget, 1}}), E::SafeBox, false},
      {"a charged basket is worth its hit",
       [this] {
         // Hit points decide the worth and not the removal: at 3 the hit earns 110, at 1 it earns
         // nothing, and the basket stays either way.
         tester->BlueBaskets.Set(0).hp = 3;
         Lay({0, 0}, E::BlueBasket, 3);
       },
       HitType::Match, hitOnTarget, E::BlueBasket, true},
      {"a basket with one hit point loses it for nothing",
       [this] {
         tester->BlueBaskets.Set(0).hp = 1;
         Lay({0, 0}, E::BlueBasket, 1);
       },
       HitType::Match,
       {},
       E::BlueBasket,
       true},
      {"a crucible with one hit point loses it for nothing",
       [this] {
         tester->Crucibles.Set(0).hp = 1;
         Lay({0, 0}, E::Crucible, 1);
       },
       HitType::Match,
       {},
       E::Crucible,
       true},
      {"a colour machine with its slots on is worth its hit",
       [this] {
         tester->ColorMachines.AddBlock(ColorMachine{{{0, 0}}});
       },
       HitType::Match, hitOnTarget, E::ColorMachine, true},
      {"a vine is worth a hit and stays",
       [this] {
         tester->GrowGrasses.AddBlock(GrowGrass{{{0, 0}, D::EDir_Right, 1}});
       },
       HitType::Match, Earned({{T::HitAPowerDown, 1}}), E::GrowGrass, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(R"(. .
             . .)");
    c.place();
    EXPECT_EQ(Hit({0, 0}, c.hitType), c.earned);
    // Checked besides the profit, because an obstacle can leave for nothing or stay after a hit
    // that earned something.
    EXPECT_EQ(tester->HasGridElement(0, 0, c.kind), c.stays);
  }
}

TEST_F(ObstacleScoresTest, AFrameBreaksOncePerSideAndStrongHitsBreakTheSidesLeftOnTheLiveStream) {
  Start(R"(. .
           . .)");
  tester->Frames.AddBlock(lh::Frame{{{0, 0}}});
  // The frame has four sides: the side match breaks one, two line hits break one each, and the
  // last line hit finishes the frame and collects the target.
  Want(E::Frame, 1);
  const MatchProfit side = Earned({{T::HitAPowerDown, 1}, {T::HitATarget, 1}});
  EXPECT_EQ(HitFrom({0, 0}, HitType::SideMatch, D::EDir_Right), side);
  // The right side is already broken, so the same hit again earns nothing.
  EXPECT_EQ(HitFrom({0, 0}, HitType::SideMatch, D::EDir_Right), MatchProfit{});
  // Read after the side hits, so that the comparison below covers only the strong ones.
  const int liveSeed = Live().m_gameRandom.GetSeed();
  const int ownSeed = tester->m_gameRandom.GetSeed();
  // The direction still names the broken side; a strong hit breaks one of the sides that are left.
  EXPECT_EQ(HitFrom({0, 0}, HitType::LineBomb, D::EDir_Right), side);
  EXPECT_EQ(HitFrom({0, 0}, HitType::LineBomb, D::EDir_Right), side);
  EXPECT_EQ(HitFrom({0, 0}, HitType::LineBomb, D::EDir_Right), Earned({{T::HitAPowerDown, 1}, {T::CollectATarget, 1}}));
  EXPECT_FALSE(tester->HasGridElement(0, 0, E::Frame));
  // The live seed has moved and the tester's has not, so the side to break is drawn from the live
  // generator.
  EXPECT_NE(Live().m_gameRandom.GetSeed(), liveSeed);
  EXPECT_EQ(tester->m_gameRandom.GetSeed(), ownSeed);
}

TEST_F(ObstacleScoresTest, APaletteFillsTheWellOfTheHitsColourAndBlueAndSuperFillNone) {
  struct Case {
    C color;
    bool fills;
  };
  for (const Case c : {Case{C::Red, true}, Case{C::Purple, true}, Case{C::Blue, false}, Case{C::Super, false}}) {
    SCOPED_TRACE(static_cast<int>(c.color));
    Start(".");
    tester->Palettes.AddBlock(Palette{{{0, 0}}});
    const MatchProfit filled = Earned({{T::HitAPowerDown, 1}, {T::HitATarget, 1}});
    EXPECT_EQ(Hit({0, 0}, HitType::SideMatch, c.color), c.fills ? filled : MatchProfit{});
    // A new palette stands at 5, and filling a well takes one off. The front palette has to be
    // this case's own, so Start must have cleared the earlier ones.
    EXPECT_EQ(tester->Palettes.palettes.front()->GetCurrentHP(), c.fills ? 4 : 5);
  }
}

TEST_F(ObstacleScoresTest, AFourFlowerGivesAPetalToEachStrongHitDrawnOnTheLiveStream) {
  Start(".");
  tester->FourFlowers.AddBlock(FourFlower{{{0, 0}}});
  // The wanted number has to cover kPetals, or the last petals would not count as collected.
  Want(E::FourFlower, 4);
  const int liveSeed = Live().m_gameRandom.GetSeed();
  const int ownSeed = tester->m_gameRandom.GetSeed();
  for (int petal = 0; petal < FourFlower::kPetals; ++petal) {
    EXPECT_EQ(Hit({0, 0}, HitType::Bomb), Earned({{T::HitAPowerDown, 1}, {T::CollectATarget, 1}}));
  }
  EXPECT_FALSE(tester->HasGridElement(0, 0, E::FourFlower));
  // With the flower gone the cell is empty, and a further hit earns nothing.
  EXPECT_EQ(Hit({0, 0}, HitType::Bomb), MatchProfit{});
  EXPECT_NE(Live().m_gameRandom.GetSeed(), liveSeed);
  EXPECT_EQ(tester->m_gameRandom.GetSeed(), ownSeed);
}

TEST_F(ObstacleScoresTest, AStrongHitWalksARobotTwoFloorsAndTheEndOfItsRoadCollectsIt) {
  Start(".of rf gf .fw");
  Road(0, 3);
  // The robot goes from (0,0) over (1,0) to (2,0). The red and the green on those floors are the
  // two blocks, and the floors it leaves behind are gone.
  EXPECT_EQ(Hit({0, 0}, HitType::Bomb), Earned({{T::HitAPowerDown, 1}, {T::HitABlock, 2}}));
  EXPECT_EQ(Dump(), Board(". . .fo .fw"));

  Want(E::Robot, 1);
  // A plain match moves it one floor, onto the last, where it counts for the target and leaves
  // together with the rest of the road.
  EXPECT_EQ(Hit({2, 0}, HitType::Match), Earned({{T::HitAPowerDown, 1}, {T::CollectATarget, 1}}));
  EXPECT_EQ(Dump(), Board(". . . ."));
}

TEST_F(ObstacleScoresTest, ARobotWhoseNextFloorIsMissingStops) {
  Start(".of rf");
  Road(0, 1);
  // Only the record goes; the floor's layer stays on the board, as the dump below shows.
  tester->Floors.target.Remove(Position::ToInt(1, 0));
  // The hit still earns its power-down, but the red tile on the next floor is not touched.
  EXPECT_EQ(Hit({0, 0}, HitType::Match), Earned({{T::HitAPowerDown, 1}}));
  EXPECT_EQ(Dump(), Board(".f rf"));
}

TEST_F(ObstacleScoresTest, ALinkPassesItsLossOnAlongTheChain) {
  Start(".l .l .l .");
  // One hit on the first link earns a power-down for each of the three.
  EXPECT_EQ(Hit({0, 0}, HitType::Match), Earned({{T::HitAPowerDown, 3}}));
  EXPECT_EQ(Dump(), Board(". . . ."));
}

TEST_F(ObstacleScoresTest, AnObelisksLastHitFiresARainbowAtTheCommonestColour) {
  Start(R"(. r g
           . r r
           . g b)");
  // Placed at (0,0), the obelisk also answers hits at (0,1) and (0,2), and these draw on the same
  // two hit points.
  tester->Obelisks.AddBlock(Obelisk{{0, 0}, 2});
  Want(E::Obelisk, 1);
  EXPECT_EQ(Hit({0, 1}, HitType::Match), Earned({{T::HitAPowerDown, 1}, {T::HitATarget, 1}}));
  // Red is commonest, with three tiles against two greens and one blue, so three blocks are hit.
  // This last hit earns the target and no power-down.
  EXPECT_EQ(Hit({0, 2}, HitType::Match), Earned({{T::HitABlock, 3}, {T::CollectATarget, 1}}));
  EXPECT_FALSE(tester->HasGridElement(0, 0, E::Obelisk));
  EXPECT_EQ(Dump(), Board(R"(. . g
                             . . .
                             . g b)"));
}

}  // namespace
}  // namespace lh
