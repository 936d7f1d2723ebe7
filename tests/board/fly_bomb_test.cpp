/*
 * Checks how cells are scored for a flying bomb, which one it picks, and which hits a launch
 * queues. Some tests ask GetFlyBombTarget directly; others run StartFlyBomb and read the targets
 * back with CellsHitBy, as a flight shows up as a queued FlyBomb hit. A chosen cell goes on the
 * board's m_flyBombTargetExceptList, which is why repeated calls within a test give different
 * cells. The last tests turn to ropes, whose edges are hit through HitRope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_fixture.h"
#include "board/queued_hits.h"
#include "shell/boot/lumenhalle_app.h"
#include "stage/config/match_config.h"
#include "stage/game_block.h"

namespace lh {
namespace {

using E = GameElements;
using queued_hits::CellsHitBy;

class FlyBombTest : public BoardTest {
 protected:
  // MatchConfig is shared by the whole program, so it is set for each test and dropped again in
  // the destructor, and no test sees what another left in it.
  FlyBombTest() { LumenhalleApp::MatchConfig = std::make_shared<MatchConfig>(); }
  ~FlyBombTest() override { LumenhalleApp::MatchConfig.reset(); }

  /// The element scores ask the level's board, so every test here has a level controller.
  GameLogic& StartLevel(const char* text, const BoardLegend& legend = BoardLegend::Default()) {
    Start(text, legend);
    return AddController();
  }

  /// Red pieces count towards the level's first target.
  void WantRed() { board->CollectTargets[0] = MakeTarget(E::Block, TBlockColor::Red, 10); }

  static CollectItem MakeTarget(E element, TBlockColor color, int count) {
    CollectItem item;
    item.target = element;
    item.color = color;
    item.targetNum = count;
    return item;
  }

  // Rates the cell for a flight from (0, 0). The call is not free of effects: scoring a machine
  // adds cells to the except list, so the order of calls can matter.
  int Score(Position cell) { return board->GetFlyBombScore(cell.x, cell.y, {0, 0}, false, true); }
};

TEST_F(FlyBombTest, TheBestFarCellBeatsLesserCellsNearby) {
  StartLevel("F g b g b g b r b");
  WantRed();
  EXPECT_EQ(board->GetFlyBombTarget({0, 0}), Position(7, 0));
  // The choice itself puts the cell on the list, which keeps a later flight from picking it again.
  EXPECT_TRUE(board->m_flyBombTargetExceptList.Contains({7, 0}));
}

TEST_F(FlyBombTest, OnEqualScoresTheFarGroupWins) {
  // Red at (1, 0) is in the same columns, at (4, 0) close, at (8, 0) far.
  StartLevel("F r b g r g b g r");
  WantRed();
  // Three calls walk through the groups: each chosen red piece drops out, so the far one at 8 is
  // followed by the close one at 4 and then by the one at 1.
  EXPECT_EQ(board->GetFlyBombTarget({0, 0}), Position(8, 0));
  EXPECT_EQ(board->GetFlyBombTarget({0, 0}), Position(4, 0));
  EXPECT_EQ(board->GetFlyBombTarget({0, 0}), Position(1, 0));
}

TEST_F(FlyBombTest, EqualCellsOfOneGroupAreDrawnFromTheBoardsStream) {
  StartLevel("F g b g b g b r r");
  WantRed();
  // A copy, so working out the expected draw does not move the board's own stream forward.
  GameRandom expected = board->m_gameRandom;
  // The draw is an index into the candidates in column order: 0 gives (7, 0) and 1 gives (8, 0).
  const Position drawn = std::vector<Position>{{7, 0}, {8, 0}}[expected.Next(0, 2)];
  EXPECT_EQ(board->GetFlyBombTarget({0, 0}), drawn);
  // Equal seeds show that the choice drew exactly as often as the copy did; an extra draw would
  // shift every later random result of the board.
  EXPECT_EQ(board->m_gameRandom.GetSeed(), expected.GetSeed());
}

TEST_F(FlyBombTest, WithoutPrizesAnEmptyCellIsDrawnAndWithoutCandidatesItLandsWhereItStarts) {
  StartLevel("F . .");
  // With the start cell excluded, the two empty cells are the only candidates left.
  board->m_flyBombTargetExceptList.Add({0, 0});
  const Position first = board->GetFlyBombTarget({0, 0});
  EXPECT_TRUE(first == Position(1, 0) || first == Position(2, 0)) << first.ToString();
  // Uses up the second empty cell, so the third call finds no candidate and returns the start.
  board->GetFlyBombTarget({0, 0});
  EXPECT_EQ(board->GetFlyBombTarget({0, 0}), Position(0, 0));
}

TEST_F(FlyBombTest, BusyCellsAreNoCandidates) {
  StartLevel("F r r r g");
  WantRed();
  // Each red piece is busy in its own way: one is moving, one is already marked by a flying bomb,
  // and one has a hit queued. The green piece wins although it is worth less.
  board->GetBlock(2, 0)->m_state = BlockState::Moving;
  board->GetBlock(3, 0)->hitBy = HitType::FlyBomb;
  board->EatBlock(1, 0, false)->HitBy(HitType::Match)->Start();
  EXPECT_EQ(board->GetFlyBombTarget({0, 0}), Position(4, 0));
}

TEST_F(FlyBombTest, AFruitIsWorthNothingButTheCellsBelowItAreWorthALot) {
  BoardLegend legend = BoardLegend::Default();
  legend.tiles['f'] = {E::Fruit};
  StartLevel("f\ng\nb", legend);
  const int plainPiece = 10;
  EXPECT_EQ(Score({0, 0}), 0);
  // The prize shrinks by one for each further cell below the fruit: 1000 and then 999, each on top
  // of the 10 for the piece itself.
  EXPECT_EQ(Score({0, 1}), 1000 + plainPiece);
  EXPECT_EQ(Score({0, 2}), 999 + plainPiece);
}

TEST_F(FlyBombTest, APumpkinIsWorthAPrizeWhateverLiesUnderIt) {
  BoardLegend legend = BoardLegend::Default();
  legend.tiles['P'] = {E::Pumpkin};
  StartLevel("P_ g_", legend);
  // Both cells have ice, but the pumpkin's score stays at 1000 without the 70 that ice adds to a
  // plain piece.
  EXPECT_EQ(Score({0, 0}), 1000);
  EXPECT_EQ(Score({1, 0}), 10 + 70) << "a plain piece on ice";
}

TEST_F(FlyBombTest, AVineIsWorthItsLengthAndTheBestCellItCovers) {
  StartLevel("g g r g g");
  WantRed();
  GrowGrass vine;
  vine.point = {0, 0};
  vine.growDir = TDirection::EDir_Right;
  vine.coverLength = 3;
  board->GrowGrasses.growGrasses.Add(vine);
  // A vine lives in two places: its entry holds the root, direction and length, and this layer
  // marks the root cell.
  board->LayerOf(0, 0, E::GrowGrass) = {E::GrowGrass, TBlockColor::None, 1};
  // The red piece at (2, 0) is the best cell under the vine. Its worth is counted at the root,
  // while a covered cell scores 0 when asked by itself.
  EXPECT_EQ(Score({0, 0}), 100 + 30 + 20);
  EXPECT_EQ(Score({1, 0}), 0) << "a covered cell without the vine's root";
}

TEST_F(FlyBombTest, AMachineScoredThroughOneCellKeepsLaterFlightsOffItsOtherCells) {
  StartLevel("g b g b\nb g b g");
  Machine machine;
  machine.point = {2, 0};
  board->Machines.machines.Add(machine);
  // This call is what fills the except list, so it has to run before the checks below.
  EXPECT_GT(Score({3, 1}), 0);
  for (const Position cell : {Position(3, 0), Position(2, 1), Position(3, 1)}) {
    EXPECT_TRUE(board->m_flyBombTargetExceptList.Contains(cell)) << cell.ToString();
  }
  // The machine's own point stays open, so a flight can still be sent to the machine through that
  // one cell.
  EXPECT_FALSE(board->m_flyBombTargetExceptList.Contains({2, 0}));
}

TEST_F(FlyBombTest, ABoardWithoutALevelChoosesByItsOwnTargets) {
  // Start without a controller: the targets held by the board alone must be enough to prefer the
  // red piece at (7, 0).
  Start("F g b g b g b r b");
  WantRed();
  board->StartFlyBomb({0, 0}, 0, E::Block, false, true, HitType::FlyBomb);
  EXPECT_EQ(CellsHitBy(*board, HitType::FlyBomb), (std::vector<Position>{{7, 0}}));
}

TEST_F(FlyBombTest, AMarkedCellDrawsFlightsUntilItsHitsAreSpent) {
  StartLevel("F g b g b g");
  // The mark has one hit left, so the single flight below spends it and the entry disappears.
  board->FlyBombTargets.target[Position::ToInt(3, 0)] = {1, 500};
  board->StartFlyBomb({0, 0}, 0, E::Block, false, true, HitType::FlyBomb);
  EXPECT_EQ(CellsHitBy(*board, HitType::FlyBomb), (std::vector<Position>{{3, 0}}));
  EXPECT_FALSE(board->FlyBombTargets.target.Contains(Position::ToInt(3, 0)));
}

TEST_F(FlyBombTest, ADoubledFlyingBombFliesTwiceAFewTenthsApart) {
  StartLevel("F g b g b g b g").IsUsingDoubleFly = true;
  board->StartFlyBomb({0, 0}, 0, E::Block, false, true, HitType::FlyBomb);
  const std::vector<Position> targets = CellsHitBy(*board, HitType::FlyBomb);
  ASSERT_EQ(targets.size(), 2u);
  const float first = queued_hits::Top(*board, targets[0])->EatDelay();
  const float second = queued_hits::Top(*board, targets[1])->EatDelay();
  // Only the size of the gap is compared, so it does not matter which of the two targets was
  // launched at first.
  EXPECT_NEAR(std::abs(first - second), 0.3f, 1e-5f);
}

TEST_F(FlyBombTest, ItsLaunchBlastKeepsTheFlightOffTheCellsAroundIt) {
  StartLevel("F r g g b");
  WantRed();
  board->StartFlyBomb({0, 0}, 0, E::Block, true, true, HitType::FlyBomb);
  // The cells of the launch blast are put on the except list, so the flight does not waste itself
  // on a piece the blast already hits.
  EXPECT_TRUE(board->m_flyBombTargetExceptList.Contains({1, 0}));
  // The red piece beside it would be worth most; the blast takes it instead.
  const std::vector<Position> flown = CellsHitBy(*board, HitType::FlyBomb);
  ASSERT_EQ(flown.size(), 1u);
  EXPECT_NE(flown[0], Position(1, 0));
  EXPECT_EQ(queued_hits::TypeAt(*board, {1, 0}), HitType::Bomb);
}

TEST_F(FlyBombTest, TwoCombinedFlyingBombsLaunchThreeAndFourWhenDoubled) {
  const char* text = R"(g b g b g b g
                        b g b g b g b
                        g b F b g b g
                        b g b g b g b)";
  StartLevel(text);
  board->StartFlyBomb({2, 2}, 0, E::FlyBomb, true, true, HitType::FlyBomb);
  // Counts targets more than one column or row away from the launch at (2, 2): (4, 2) counts, (3,
  // 3) does not.
  const auto launchedOutsideTheBlast = [this] {
    int count = 0;
    for (const Position cell : CellsHitBy(*board, HitType::FlyBomb)) {
      count += std::abs(cell.x - 2) > 1 || std::abs(cell.y - 2) > 1;
    }
    return count;
  };
  EXPECT_EQ(launchedOutsideTheBlast(), 3);
}

TEST_F(FlyBombTest, TwoCombinedDoubledFlyingBombsLaunchFour) {
  const char* text = R"(g b g b g b g
                        b g b g b g b
                        g b F b g b g
                        b g b g b g b)";
  StartLevel(text).IsUsingDoubleFly = true;
  board->StartFlyBomb({2, 2}, 0, E::FlyBomb, true, true, HitType::FlyBomb);
  int launched = 0;
  for (const Position cell : CellsHitBy(*board, HitType::FlyBomb)) {
    launched += std::abs(cell.x - 2) > 1 || std::abs(cell.y - 2) > 1;
  }
  // Doubling adds one flight to the three of a combined launch; it does not make six.
  EXPECT_EQ(launched, 4);
}

TEST_F(FlyBombTest, ABombItCarriesGoesOffWhenTheTargetIsHit) {
  StartLevel(R"(g b g b g b g
                b g b g b g b
                g b g b g b g
                b g b g b g b)");
  WantRed();
  // The only red piece on the board, which makes (5, 2) the certain target.
  Put({5, 2}, 'r');
  board->StartFlyBomb({0, 0}, 0, E::Bomb, false, true, HitType::FlyBomb);
  ASSERT_EQ(CellsHitBy(*board, HitType::FlyBomb), (std::vector<Position>{{5, 2}}));
  // The carried bomb is not queued at launch; its blast appears only once the frame below has
  // carried out the flight's hit.
  EXPECT_TRUE(CellsHitBy(*board, HitType::Bomb).empty());
  Frame();
  const std::vector<Position> blast = CellsHitBy(*board, HitType::Bomb);
  // Four cells lie at distance one and eight at distance two; (7, 2) and (5, 4) fall outside the
  // board of seven by four, which leaves 10. The target cell itself is not among them.
  EXPECT_EQ(blast.size(), 4u + 8u - 2u) << "a diamond of two around (5, 2), less what lies off the board";
  for (const Position cell : blast) {
    EXPECT_LE(std::abs(cell.x - 5) + std::abs(cell.y - 2), 2) << cell.ToString();
  }
}

// Hit points of a rope's right and lower edge before and after one call, which edges are hit, and
// whether the rope is then gone.
struct RopeCase {
  const char* name;
  int rightHP;
  int downHP;
  bool hitRight;
  bool hitDown;
  int rightAfter;
  int downAfter;
  bool gone;
};

// An edge at 3 is never worn down, and one at 0 holds no rope. The rope goes only when both edges
// are at 0: with 2 and 1, a hit on the right leaves 1 and 1, so it stays.
const RopeCase kRopes[] = {
    {"UnbreakableRightEdgeIsKept", 3, 0, true, false, 3, 0, false},
    {"LastRightRopeGoes", 1, 0, true, false, 0, 0, true},
    {"BothEdgesAtOnce", 1, 1, true, true, 0, 0, true},
    {"OneOfTwoEdges", 2, 1, true, false, 1, 1, false},
    // Each edge takes its own hit: an unbreakable edge shields neither the other nor its own removal check.
    {"UnbreakableRightEdgeLeavesTheLowerOneToBeCut", 3, 1, true, true, 3, 0, false},
    {"UnbreakableLowerEdgeLeavesTheRightOneToBeCut", 1, 3, true, true, 0, 3, false},
};

class RopeTest : public FlyBombTest, public testing::WithParamInterface<RopeCase> {};

TEST_P(RopeTest, TakesTheHitsOfItsEdges) {
  const RopeCase& rope = GetParam();
  StartLevel("g b\nb g");
  board->Ropes.Set(0, {{0, 0}, rope.rightHP, rope.downHP});
  // The rope is entered in Ropes and as a layer of its cell. Removing it must clear both, so the
  // two are checked separately below.
  board->LayerOf(0, 0, E::Rope) = {E::Rope, TBlockColor::None, 1};
  board->HitRope({0, 0}, 0, rope.hitRight, rope.hitDown);
  const std::shared_ptr<Rope> left = board->GetRope(0, 0);
  EXPECT_EQ(left == nullptr, rope.gone);
  EXPECT_EQ(board->LayerOf(0, 0, E::Rope).element, rope.gone ? E::None : E::Rope);
  // In the rows where the rope is gone there are no edges left to read.
  if (left) {
    EXPECT_EQ(left->rightHP, rope.rightAfter);
    EXPECT_EQ(left->downHP, rope.downAfter);
  }
}

INSTANTIATE_TEST_SUITE_P(Edges, RopeTest, testing::ValuesIn(kRopes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlyBombTest, ACurtainedRopeTakesNoHit) {
  StartLevel("g b\nb g");
  Curtain curtain;
  // The curtain spans the whole board of two by two and so covers the rope's cell. The same hit
  // without a curtain would take both edges from 1 to 0, as in the BothEdgesAtOnce row.
  curtain.pointStart = {0, 0};
  curtain.pointEnd = {1, 1};
  board->Curtains.curtains.Add(curtain);
  board->Ropes.Set(0, {{0, 0}, 1, 1});
  board->HitRope({0, 0}, 0, true, true);
  EXPECT_EQ(board->GetRope(0, 0)->rightHP, 1);
}

}  // namespace
}  // namespace lh
