// The ice box, the foam machine, the hard machine, the juice box and the notebook under ice, played on small boards.

#include <gtest/gtest.h>

#include "board/grid_eating.h"
#include "elements/kinds_fixture.h"
#include "shell/time/timer.h"
#include "stage/game_uitil.h"
#include "stage/stage_data.h"

namespace lh {
namespace {

using E = GameElements;

constexpr const char* kBoard = kSixRowBoard;

// Obstacles are added to the stage first, then Start plays it, and hits run until the board rests.
// The stage is kept, so a test can start it again for a second play.
class SquareKindsTest : public BoardTest {
 protected:
  SquareKindsTest() { Timing(); }

  // Settles after the hit, so consecutive calls are separate waves. A failed ASSERT leaves only
  // this helper, not the test that called it.
  void Hit(Position cell, HitType type = HitType::SideMatch) {
    board->EatBlock(cell)->HitBy(type)->Start();
    ASSERT_TRUE(Settle());
  }
  /// One wave over several cells: all hits are pending before any starts.
  void Blast(std::initializer_list<Position> cells) {
    for (const Position cell : cells) {
      board->EatBlock(cell)->HitBy(HitType::Bomb)->Start();
    }
    ASSERT_TRUE(Settle());
  }
  const GridData& Layer(Position cell, E kind) const { return board->LayerOf(cell.x, cell.y, kind); }
  // A negative hp counts the kind whatever its hit points. The bounds are those of the six by six
  // board.
  int CellsHolding(E kind, int hp = -1) const {
    int found = 0;
    for (int x = 0; x < 6; ++x) {
      for (int y = 0; y < 6; ++y) {
        const GridData& layer = Layer({x, y}, kind);
        found += layer.element == kind && (hp < 0 || layer.hp == hp);
      }
    }
    return found;
  }
  // Each call takes the next goal slot, so one test can follow several kinds. Both target numbers
  // are set to the same amount.
  CollectItem& Target(E kind, int wanted = 10) {
    CollectItem& target = board->CollectTargets[m_targets++];
    target.target = kind;
    target.targetNum = target.temp_targetNum = wanted;
    return target;
  }

  std::shared_ptr<StageData> stage = ParseStage(kBoard);
  size_t m_targets = 0;
};

// ---- Hard machine

TEST_F(SquareKindsTest, AHardMachineTakesOnlyStrongHitsAndOneAWave) {
  stage->HardMachines.hardMachines.Add(HardMachine{{{2, 2}}});
  Start(*stage);
  for (const HitType weak : {HitType::Match, HitType::SideMatch, HitType::Rainbow}) {
    Hit({2, 2}, weak);
  }
  const auto machine = board->HardMachines.GetBlock(2, 2);
  // Still at the full 5, so the three weak hits took nothing.
  EXPECT_EQ(machine->hp, 5);
  // A blast over all four cells is one hit.
  Blast({{2, 2}, {3, 2}, {2, 3}, {3, 3}});
  EXPECT_EQ(machine->hp, 4);
  for (const HitType strong : {HitType::Bomb, HitType::Item, HitType::FlyBomb, HitType::DoubleRainbow}) {
    // Each of these hits is its own wave, so the four take the machine from 4 to 0, and it leaves
    // the board.
    Hit({3, 3}, strong);
  }
  EXPECT_FALSE(board->HardMachines.InRange(2, 2));
}

// ---- Ice box

TEST_F(SquareKindsTest, AnIceBoxBreaksOnItsFourthHitAndIcesTheSquareRoundIt) {
  // The box covers (2, 2) to (3, 3) and starts with four hit points; a hit on any of its cells
  // counts. The ice reaches one cell further on each side, (1, 1) to (4, 4), which makes 16 cells.
  stage->IceBoxes.IceBoxs.Add(IceBox{{{2, 2}}});
  Start(*stage);
  for (int hit = 0; hit < 3; ++hit) {
    Hit({3, 3});
  }
  EXPECT_EQ(CellsHolding(E::Ice), 0);
  EXPECT_EQ(board->IceBoxes.GetBlock(3, 3)->hp, 1);
  Hit({2, 3});
  EXPECT_FALSE(board->IceBoxes.InRange(2, 2));
  EXPECT_EQ(CellsHolding(E::Ice, 2), 16);
  EXPECT_TRUE(board->HasGridElement(1, 1, E::Ice));
  EXPECT_TRUE(board->HasGridElement(4, 4, E::Ice));
  EXPECT_FALSE(board->HasGridElement(5, 5, E::Ice));
}

TEST_F(SquareKindsTest, AnIceBoxInACornerIcesOnlyBoardCellsAndSparesASnowMaker) {
  // One hit breaks this box. Its last value makes it lay ice with one hit point, where the box in
  // the test before lays ice with two.
  IceBox box{{{0, 0}}, 1, true};
  stage->IceBoxes.IceBoxs.Add(box);
  PlaceLayer(*stage, {2, 1}, {E::Ice, TBlockColor::None, 2});
  stage->SnowMakers.snowMakers.Add(SnowMaker{{{2, 2}}});
  Start(*stage);
  Hit({1, 1}, HitType::Bomb);
  // Nine cells of the square are on the board; the snow maker's takes none, and thin ice replaces thick.
  EXPECT_EQ(CellsHolding(E::Ice, 1), 8);
  EXPECT_EQ(Layer({2, 1}, E::Ice).hp, 1);
  EXPECT_FALSE(board->HasGridElement(2, 2, E::Ice));
}

// ---- Foam machine

TEST_F(SquareKindsTest, ABrokenFoamMachineFloodsItsSquareAndRaisesTheFoamGoal) {
  // The machine on (1, 1) to (2, 2) has one hit point left and floods (0, 0) to (3, 3). One corner
  // of that square already has foam, and the opposite one belongs to the hard machine.
  stage->Machines.machines.Add(Machine{{{1, 1}}, 1});
  PlaceLayer(*stage, {0, 0}, {E::Foam, TBlockColor::None, 1});
  stage->HardMachines.hardMachines.Add(HardMachine{{{3, 3}}});
  Start(*stage);
  AddController();
  CollectItem& foam = Target(E::Foam);
  Hit({2, 2});
  // Moves the clock on and runs the delayed calls that have come due, so that the flood is
  // complete before it is counted.
  Timer::Advance(3);
  Timer::Update();
  // Four foam counted with the break; then 16 cells less the foam there already and the hard machine's corner.
  EXPECT_EQ(foam.currentNum, 4);
  EXPECT_EQ(CellsHolding(E::Foam), 15);
  EXPECT_EQ(foam.targetNum, 10 + 14);
  EXPECT_FALSE(board->HasGridElement(3, 3, E::Foam));
}

// ---- Juice box

TEST_F(SquareKindsTest, AJuiceBoxGivesABottleToEachCellOfABlastAndBurstsWithItsLast) {
  // Unlike the hard machine, the box loses a point for each cell of one blast: 5 less 4 leaves 1.
  // The second blast hits two cells with one bottle left, so the goal ends at 5, not 6.
  stage->JuiceBoxs.juiceBoxs.Add(JuiceBox{{{2, 2}}, 5});
  Start(*stage);
  AddController();
  CollectItem& juice = Target(E::JuiceBox);
  Blast({{2, 2}, {3, 2}, {2, 3}, {3, 3}});
  const auto box = board->JuiceBoxs.GetBlock(2, 2);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->hp, 1);
  EXPECT_TRUE(box->hitPos.empty());
  Blast({{2, 2}, {3, 3}});
  EXPECT_FALSE(board->JuiceBoxs.InRange(2, 2));
  EXPECT_EQ(juice.currentNum, 5);
}

// ---- Notebook

TEST_F(SquareKindsTest, ANotebookIsPlacedFromTheSeedAndCollectedWithItsLastIce) {
  // The values are the corner, the area to hide in and the size. A book two wide in an area four
  // wide can start in columns 0 to 2, always in row 0.
  stage->NoteBooks.books.Add(NoteBook{{0, 0}, {4, 1}, {2, 1}});
  for (int x = 0; x < 4; ++x) {
    PlaceLayer(*stage, {x, 0}, {E::Ice, TBlockColor::None, 1});
  }
  Start(*stage);
  const auto book = board->NoteBooks.books.front();
  const Position placed = book->blockPosition;
  EXPECT_EQ(placed.y, 0);
  // The ice over the book's two cells is what still covers it. Each HitBlock below uncovers one
  // cell, and the second collects the book.
  EXPECT_EQ(book->coverCount, 2);
  EXPECT_EQ(Layer(placed, E::NoteBook).element, E::NoteBook);
  // The same seed hides it in the same place.
  Start(*stage);
  const auto again = board->NoteBooks.books.front();
  EXPECT_EQ(again->blockPosition, placed);
  AddController();
  CollectItem& books = Target(E::NoteBook, 1);
  board->NoteBooks.HitBlock(placed.x, placed.y);
  EXPECT_EQ(books.currentNum, 0);
  board->NoteBooks.HitBlock(placed.x + 1, placed.y);
  EXPECT_EQ(books.currentNum, 1);
  EXPECT_TRUE(board->NoteBooks.books.empty());
}

// ---- Growing vine

TEST_F(SquareKindsTest, AVineIsCutBackByAHitSkipsOneTurnAndGrowsIntoFreePiecesOnly) {
  // The vine reaches from its root at (0, 2) to (3, 2). A hit on its tip cuts off the whole
  // length, not just the last cell. The first turn afterwards is skipped, and the next two add one
  // cell each.
  GrowGrass vine;
  vine.point = {0, 2};
  vine.growDir = TDirection::EDir_Right;
  vine.coverLength = 3;
  stage->GrowGrasses.growGrasses.Add(vine);
  Start(*stage);
  const auto grown = board->GrowGrasses.GetBlock(0, 2);
  EXPECT_TRUE(board->GrowGrasses.InRange(3, 2));
  Hit({3, 2});
  EXPECT_EQ(grown->coverLength, 0);
  EXPECT_FALSE(board->GrowGrasses.InRange(1, 2));
  const auto turn = [this] {
    // The usable cells are gathered anew before each growth, so that the vine is judged against
    // the board as it is now.
    board->RefreshPublicCanUsePosList();
    board->GrowGrasses.Grow();
  };
  turn();
  EXPECT_EQ(grown->coverLength, 0);
  turn();
  turn();
  EXPECT_EQ(grown->coverLength, 2);
  // Off the board it stops.
  grown->coverLength = 5;
  turn();
  EXPECT_EQ(grown->coverLength, 5);
}

// The vine growing down from (2, 0) and the one growing left from (3, 1) both aim at (2, 1). Once
// the first has it, the second stays at length 0.
TEST_F(SquareKindsTest, OfTwoVinesAimingAtOneCellTheFirstInTheListGrows) {
  GrowGrass down;
  down.point = {2, 0};
  down.growDir = TDirection::EDir_Down;
  GrowGrass left;
  left.point = {3, 1};
  left.growDir = TDirection::EDir_Left;
  stage->GrowGrasses.growGrasses.Add(down);
  stage->GrowGrasses.growGrasses.Add(left);
  Start(*stage);
  board->RefreshPublicCanUsePosList();
  board->GrowGrasses.Grow();
  EXPECT_EQ(board->GrowGrasses.growGrasses[0]->coverLength, 1);
  EXPECT_EQ(board->GrowGrasses.growGrasses[1]->coverLength, 0);
}

// ---- Obelisk

TEST_F(SquareKindsTest, AnObeliskRegainsAHitPointOnlyAfterAMoveWithoutHits) {
  stage->Obelisks.obelisks.Add(Obelisk{{1, 1}});
  Start(*stage);
  const auto obelisk = board->Obelisks.GetBlock(1, 3);
  Hit({1, 2});
  Hit({1, 3});
  EXPECT_EQ(obelisk->hp, 1);
  // This move had hits, so it gives nothing back. The three quiet moves after it raise hp from 1
  // to 3, where it stops, though three points would have made 4.
  board->Obelisks.OnStepChange();
  EXPECT_EQ(obelisk->hp, 1);
  board->Obelisks.OnStepChange();
  board->Obelisks.OnStepChange();
  board->Obelisks.OnStepChange();
  EXPECT_EQ(obelisk->hp, 3);
}

TEST_F(SquareKindsTest, AnObelisksLastHitEatsEveryPieceOfTheCommonestColour) {
  stage->Obelisks.obelisks.Add(Obelisk{{0, 0}, 1});
  Start(*stage);
  // Read before the hit, since eating the pieces changes which colour is the commonest.
  const TBlockColor commonest = board->GetMaxColor();
  board->EatBlock({0, 1})->HitBy(HitType::SideMatch)->Start();
  // After a single frame the pieces are marked with their hit but still on the board, so they can
  // be counted. Once settled they would be gone.
  Frame();
  int hit = 0;
  for (int x = 1; x < 6; ++x) {
    for (int y = 0; y < 6; ++y) {
      const GameBlock* tile = board->m_blocks[x][y].Get();
      hit += tile && tile->color == commonest && tile->hitBy == HitType::Rainbow;
    }
  }
  EXPECT_GT(hit, 4);
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(board->Obelisks.InRange(0, 0));
}

// ---- Lamp socket

TEST_F(SquareKindsTest, ALampSocketLightsInTheHitsColourAndBreaksOnlyOnThatColourOrAStrongHit) {
  // The rules are driven by direct calls on the record. Red lights the dark lamp, green then
  // changes nothing, and a second red breaks it: hp goes from 3 to 2 and the light goes out.
  LampSocket socket;
  socket.point = {1, 1};
  socket.dir = TDirection::EDir_Right;
  stage->LampSockets.lampSockets.Add(socket);
  Start(*stage);
  const auto lamp = board->LampSockets.GetBlock(2, 1);
  lamp->EatBlockStart(*board, HitType::SideMatch, TBlockColor::Red);
  EXPECT_EQ(lamp->GetLightUpColor(), TBlockColor::Red);
  lamp->EatBlockStart(*board, HitType::SideMatch, TBlockColor::Green);
  EXPECT_EQ(lamp->hp, 3);
  lamp->EatBlockStart(*board, HitType::SideMatch, TBlockColor::Red);
  EXPECT_EQ(lamp->hp, 2);
  EXPECT_EQ(lamp->GetLightUpColor(), TBlockColor::None);
  // A strong hit lights it in a colour of the stage, and breaks it.
  lamp->EatBlockStart(*board, HitType::LineBomb, TBlockColor::None);
  EXPECT_NE(lamp->GetLightUpColor(), TBlockColor::None);
  lamp->EatBlockStart(*board, HitType::Bomb, TBlockColor::None);
  EXPECT_EQ(lamp->hp, 1);
  // The lamp is dark again with hp 1, so it takes two strong hits: the first lights it, the second
  // breaks the last lamp and clears the socket from the board.
  Hit({2, 1}, HitType::Bomb);
  Hit({1, 1}, HitType::Bomb);
  EXPECT_FALSE(board->LampSockets.InRange(1, 1));
  EXPECT_EQ(Layer({1, 1}, E::LampSocket).element, E::None);
}

TEST_F(SquareKindsTest, ALampSocketStaysLitAfterItsHitEndsAndAHitWithoutColourLeavesItDark) {
  LampSocket socket;
  socket.point = {1, 1};
  socket.dir = TDirection::EDir_Right;
  stage->LampSockets.lampSockets.Add(socket);
  Start(*stage);
  const auto lamp = board->LampSockets.GetBlock(1, 1);
  // A match beside it brings no colour on a path that gives none: nothing to light the lamp with.
  lamp->EatBlockStart(*board, HitType::SideMatch, TBlockColor::None);
  EXPECT_EQ(lamp->GetLightUpColor(), TBlockColor::None);
  // Sent through the board this time, so the hit also ends; the light has to outlast that, with no
  // hit point lost.
  board->EatBlock({2, 1})->HitBy(HitType::SideMatch)->HitByColor(TBlockColor::Blue)->Start();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(lamp->GetLightUpColor(), TBlockColor::Blue);
  EXPECT_EQ(lamp->hp, 3);
}

// ---- Snow maker

TEST_F(SquareKindsTest, ASnowMakerSnowsOnFourPiecesWithEveryThirdHitTheSameForTheSameSeed) {
  // Two hits only raise the count. The third snows on four pieces and sets the count back to 0,
  // and the maker stays on the board.
  stage->SnowMakers.snowMakers.Add(SnowMaker{{{0, 0}}});
  const auto snowy = [this] {
    std::vector<Position> found;
    for (int x = 0; x < 6; ++x) {
      for (int y = 0; y < 6; ++y) {
        const GameBlock* tile = board->m_blocks[x][y].Get();
        if (tile && tile->hasSnow) {
          found.emplace_back(x, y);
        }
      }
    }
    return found;
  };
  std::vector<Position> first;
  // Each play starts again from the same stage and seed, so the pieces chosen in the second play
  // must match those remembered from the first.
  for (int play = 0; play < 2; ++play) {
    Start(*stage);
    Hit({0, 0});
    Hit({0, 0});
    EXPECT_TRUE(snowy().empty());
    Hit({0, 0});
    EXPECT_EQ(snowy().size(), 4U);
    EXPECT_EQ(board->SnowMakers.GetBlock(0, 0)->hitCount, 0);
    EXPECT_TRUE(board->HasGridElement(0, 0, E::SnowMaker));
    if (play == 0) {
      first = snowy();
    }
  }
  EXPECT_EQ(snowy(), first);
}

TEST_F(SquareKindsTest, AnIceBoxSquareCoversANotebookUntilTheBoxHasLaidItsIce) {
  // The box on (1, 1) to (2, 2) will ice (0, 0) to (3, 3), which includes the book's cell. The
  // book therefore counts as covered while no ice lies on it yet, and stays at 1 once the broken
  // box has laid the ice.
  stage->IceBoxes.IceBoxs.Add(IceBox{{{1, 1}}, 1});
  stage->NoteBooks.books.Add(NoteBook{{0, 0}, {1, 1}, {1, 1}});
  stage->NoteBooks.books.Add(NoteBook{{4, 4}, {2, 1}, {3, 1}});  // larger than its area: placed at its corner
  Start(*stage);
  const auto under = board->NoteBooks.books[0];
  EXPECT_EQ(under->coverCount, 1);
  EXPECT_EQ(board->NoteBooks.books[1]->blockPosition, Position(4, 4));
  Hit({1, 1}, HitType::Bomb);
  EXPECT_EQ(under->coverCount, 1);
  EXPECT_EQ(Layer({0, 0}, E::Ice).hp, 2);
}

}  // namespace
}  // namespace lh
