// The rules of the frame, fridge, fruit box, flowers, palette, safe box and scroll painting, played on small boards.

#include <gtest/gtest.h>

#include <algorithm>

#include "bake/levels/level_compiler.h"
#include "board/board_fixture.h"
#include "board/grid_eating.h"
#include "platform/core/json_record.h"
#include "shell/time/timer.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"
#include "stage/stage_data.h"

namespace lh {
namespace {

using E = GameElements;
using C = TBlockColor;
using D = TDirection;

// Four rows of plain pieces in four colours, with no three in a row.
constexpr const char* kBoard = R"(r g b y
                                  g b y r
                                  b y r g
                                  y r g b)";

// A test first adds its obstacles to stage, then calls Start with it, and from there acts on board
// and reads the outcome from it. The stage is parsed anew for each test, so the additions do not
// carry over.
class CollectedObstaclesTest : public BoardTest {
 protected:
  /// One hit on the cell, played to its end.
  void Hit(Position cell, HitType type, D dir = D::EDir_Up, C color = C::None, bool clearGrid = false) {
    // Start sets the hit going, and Settle runs the board until it is at rest, so a caller can
    // check the outcome at once. A test that must look at the board while pieces are in flight
    // calls EatBlock itself. A failed ASSERT leaves this helper but not the test that called it.
    board->EatBlock(cell)->HitBy(type)->HitDir(dir)->HitByColor(color)->ClearGrid(clearGrid)->Start();
    ASSERT_TRUE(Settle());
  }

  /// A dictionary kind is in the level file's cells already.
  void PutLayer(Position cell, GridData layer) {
    // Overwrites the slot of the layer to which the element belongs. The parsed board holds plain
    // pieces alone, so for a flower or a safe a test has to set both the record kept by cell and
    // this layer.
    stage->Datas.target(cell.x, cell.y).Grids.at(GameUitil::GetElementLayer(layer.element)) = layer;
  }

  const GridData& Layer(Position cell, E kind) const { return board->LayerOf(cell.x, cell.y, kind); }

  int Count(E element) const {
    int found = 0;
    for (int x = 0; x < GameLogic::BlockCountX; ++x) {
      for (int y = 0; y < GameLogic::BlockCountY; ++y) {
        // A cell without a piece gives a null pointer and adds nothing; otherwise the comparison
        // adds 0 or 1.
        const GameBlock* tile = board->m_blocks[x][y].Get();
        found += tile && tile->element == element;
      }
    }
    return found;
  }

  std::shared_ptr<StageData> stage = ParseStage(kBoard);
};

// The pointer to member lets one test body read a different flag of the frame in each case.
struct FrameSideCase {
  const char* name;
  D travelling;
  bool lh::Frame::*side;
};

// A hit carries the direction in which it travels towards the frame.
const FrameSideCase kFrameSides[] = {
    {"FromBelow", D::EDir_Up, &lh::Frame::hitDown},
    {"FromTheLeft", D::EDir_Right, &lh::Frame::hitLeft},
    {"FromAbove", D::EDir_Down, &lh::Frame::hitUp},
    {"FromTheRight", D::EDir_Left, &lh::Frame::hitRight},
    {"WithoutDirection", D::EDir_InSitu, &lh::Frame::hitDown},
};

class FrameSideTest : public CollectedObstaclesTest, public testing::WithParamInterface<FrameSideCase> {};

// The side that breaks is the one opposite to the travel: a hit moving up meets the lower side. A
// hit without direction falls to the lower side as well.
TEST_P(FrameSideTest, ABesideHitBreaksTheSideItMeets) {
  stage->Frames.frames.Add(lh::Frame{{{1, 1}}});
  Start(*stage);
  // The frame covers two by two cells from its anchor at (1, 1), so a hit on (2, 2), its far
  // corner, counts as a hit on the frame.
  Hit({2, 2}, HitType::SideMatch, GetParam().travelling);
  const auto frame = board->Frames.GetBlock(1, 1);
  ASSERT_TRUE(frame);
  EXPECT_TRUE((*frame).*GetParam().side);
  // The hit points are the whole sides: four less the one just broken.
  EXPECT_EQ(frame->GetCurrentHP(), 3);
}

INSTANTIATE_TEST_SUITE_P(Sides, FrameSideTest, testing::ValuesIn(kFrameSides),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CollectedObstaclesTest, AFrameIsWrittenAtItsAnchorAndLeavesWithItsLastSide) {
  // Three of the four sides start out broken, so one more effective hit removes the frame.
  stage->Frames.frames.Add(lh::Frame{{{0, 0}}, true, false, true, true});
  Start(*stage);
  EXPECT_EQ(Layer({0, 0}, E::Frame).element, E::Frame);
  // The frame covers (1, 1), as the InRange check below shows, yet its layer is written at the
  // anchor alone. Code that looks for the frame from another covered cell has to ask Frames, not
  // the layer.
  EXPECT_NE(Layer({1, 1}, E::Frame).element, E::Frame);
  // A broken side takes no plain hit.
  Hit({1, 0}, HitType::SideMatch, D::EDir_Down);
  ASSERT_TRUE(board->Frames.InRange(1, 1));
  // A strong hit finds the only whole side.
  Hit({1, 1}, HitType::Bomb);
  EXPECT_FALSE(board->Frames.InRange(0, 0));
  EXPECT_EQ(Layer({0, 0}, E::Frame).element, E::None);
}

TEST_F(CollectedObstaclesTest, TheEditorPlacesASquareKindOnlyOnFreeBoardCells) {
  stage->Frames.frames.Add(lh::Frame{{{0, 0}}});
  stage->Fridges.fridges.Add(Fridge{{{0, 0}}});
  Start(*stage);
  lh::Frame frame;
  // A frame at (1, 1) would share that cell with the one anchored at (0, 0), and one at (3, 0)
  // would need column 4 on a board whose last column is 3.
  EXPECT_FALSE(frame.SetData(*board, 1, 1, false, false, false, false)) << "over another frame";
  EXPECT_FALSE(frame.SetData(*board, 3, 0, false, false, false, false)) << "off the board";
  EXPECT_TRUE(frame.SetData(*board, 2, 2, true, false, false, false));
  EXPECT_EQ(frame.point, Position(2, 2));
  lh::Frame broken{{{0, 0}}, true, true, true, true};
  EXPECT_FALSE(broken.SetData(*board, 2, 2, false, false, false, false)) << "broken all round";
  Fridge fridge;
  // The fridge at (0, 0) covers columns 0 and 1, so column 1 is refused and column 2 is the first
  // that is free.
  EXPECT_FALSE(fridge.SetData(*board, 1, 0, 3, 1, true));
  EXPECT_TRUE(fridge.SetData(*board, 2, 0, 3, 1, true));
  EXPECT_TRUE(fridge.cover);
}

TEST_F(CollectedObstaclesTest, APaletteFillsAWellPerColourAndNoneForColoursWithout) {
  Palette palette{{{1, 1}}};
  // True marks a filled well, so two of the five are still to fill and the palette starts with 2
  // hit points.
  palette.hitColors = {true, true, false, true, false};  // pink and red are missing
  stage->Palettes.palettes.Add(palette);
  Start(*stage);
  // Held on to here so that the wells can still be read after the board has let the palette go.
  const auto standing = board->Palettes.GetBlock(1, 1);
  // None of these three hits fills a well: Blue and the rainbow's Super find none of their own,
  // and Green's is full already. The count stays at 2 until Pink arrives.
  Hit({1, 1}, HitType::SideMatch, D::EDir_Up, C::Blue);
  Hit({1, 1}, HitType::Rainbow, D::EDir_Up, C::Super);
  Hit({1, 1}, HitType::SideMatch, D::EDir_Up, C::Green);
  EXPECT_EQ(standing->GetCurrentHP(), 2);
  Hit({1, 1}, HitType::SideMatch, D::EDir_Up, C::Pink);
  EXPECT_EQ(standing->GetCurrentHP(), 1);
  // A bomb fills the one well still empty, and the full palette leaves.
  Hit({1, 1}, HitType::Bomb);
  EXPECT_TRUE(standing->CollectAllColor());
  EXPECT_FALSE(board->Palettes.InRange(1, 1));
  EXPECT_EQ(Layer({1, 1}, E::Palette).element, E::None);
}

TEST_F(CollectedObstaclesTest, APaletteFromAFileHasFiveWells) {
  // One list is too short and the other too long; reading must bring both to the fixed number of
  // wells.
  for (const char* wells : {"[true]", "[true,true,true,true,true,true,true]"}) {
    const auto palette = FromJsonText<Palette>(std::string(R"({"point":{"x":0,"y":0},"hitColors":)") + wells + "}");
    EXPECT_EQ(palette.hitColors.size(), Palette::kColors) << wells;
  }
}

TEST_F(CollectedObstaclesTest, AFourColourFlowerDrawsItsPetalsFromTheStream) {
  // The 2 is the number of petals still to collect. The flower has four petals, so the first 4 - 2
  // = 2 drawn are marked as collected: drawn[0] refuses a hit and drawn[3] takes one.
  stage->FourFlowers.fourFlowers.Add(FourFlower{{{0, 0}}, 2});
  Start(*stage);
  const auto flower = board->FourFlowers.GetBlock(0, 0);
  ASSERT_EQ(flower->hitColors.size(), 4U);
  EXPECT_EQ(flower->GetCurrentHP(), 2);
  // The first two drawn count as collected.
  const std::vector<C> drawn = flower->hitColors.Keys();
  EXPECT_FALSE(flower->CanHit(drawn[0]));
  EXPECT_TRUE(flower->CanHit(drawn[3]));
  // A replay with the same seed draws the same.
  Start(*stage);
  // The lists of keys are compared whole, so both the colours and their order must come out the
  // same.
  EXPECT_EQ(board->FourFlowers.GetBlock(0, 0)->hitColors.Keys(), drawn);
}

TEST_F(CollectedObstaclesTest, AFourColourFlowerTakesItsColoursAndLeavesWithTheLast) {
  stage->FourFlowers.fourFlowers.Add(FourFlower{{{0, 0}}, 2});
  Start(*stage);
  const auto flower = board->FourFlowers.GetBlock(0, 0);
  const std::vector<C> drawn = flower->hitColors.Keys();
  // With two petals collected from the start, drawn[2] is the first one open. The line bomb that
  // follows carries no colour and takes the petal that is left.
  Hit({0, 0}, HitType::SideMatch, D::EDir_Up, drawn[2]);
  EXPECT_EQ(flower->GetCurrentHP(), 1);
  Hit({0, 0}, HitType::LineBomb);
  EXPECT_FALSE(board->FourFlowers.InRange(0, 0));
  EXPECT_EQ(Layer({0, 0}, E::FourFlower).element, E::None);
}

TEST_F(CollectedObstaclesTest, AFourColourFlowerOnAStageOfThreeColoursHasAPetalForEach) {
  stage->ColorCount = 3;
  stage->FourFlowers.fourFlowers.Add(FourFlower{{{0, 0}}, 4});
  Start(*stage);
  // Four petals cannot be had from three colours. The board reports one error, which is taken
  // here, and lowers both the petals and the hit points to 3.
  EXPECT_EQ(TakeErrors().size(), 1U);
  const auto flower = board->FourFlowers.GetBlock(0, 0);
  EXPECT_EQ(flower->hitColors.size(), 3U);
  EXPECT_EQ(flower->GetCurrentHP(), 3);
  for (int hit = 0; hit < 3; ++hit) {
    Hit({0, 0}, HitType::Bomb);
  }
  EXPECT_FALSE(board->FourFlowers.InRange(0, 0));
}

TEST_F(CollectedObstaclesTest, AFlowerFallsToTwoHitsAndFreesItsPiece) {
  stage->Flowers.Set(Position(1, 1).ToInt(), Flower{{{1, 1}}});
  PutLayer({1, 1}, {E::Flower, C::None, 2});
  Start(*stage);
  // The piece is locked by hand, so that canMove being true at the end shows that the flower's
  // removal freed it.
  board->m_blocks[1][1]->SetMoveAble(false);
  Hit({1, 1}, HitType::SideMatch);
  EXPECT_EQ(Layer({1, 1}, E::Flower).hp, 1);
  Hit({1, 1}, HitType::SideMatch);
  EXPECT_EQ(Layer({1, 1}, E::Flower).element, E::None);
  EXPECT_TRUE(board->m_blocks[1][1]->canMove);
}

TEST_F(CollectedObstaclesTest, AMoleHitInTwoStepsInARowLeavesAndOneLeftAloneHidesAgain) {
  PutLayer({1, 1}, {E::Susliks, C::None, 2});
  PutLayer({2, 2}, {E::Susliks, C::None, 2});
  Start(*stage);
  board->MakeBlockFree(1, 1);
  // The test marks a new step by setting the flag itself and closes the step with OnDropEnd. In
  // the first step both moles drop from 2 to 1. In the second, the one at (1, 1) is hit again and
  // leaves, while the other, not hit, goes back to 2.
  board->m_stepChange = true;
  Hit({1, 1}, HitType::SideMatch);
  Hit({2, 2}, HitType::SideMatch);
  board->OnDropEnd();
  EXPECT_EQ(Layer({1, 1}, E::Susliks).hp, 1);
  EXPECT_EQ(Layer({2, 2}, E::Susliks).hp, 1);
  board->m_stepChange = true;
  Hit({1, 1}, HitType::SideMatch);
  board->OnDropEnd();
  EXPECT_EQ(Layer({1, 1}, E::Susliks).element, E::None);
  EXPECT_EQ(Layer({2, 2}, E::Susliks).hp, 2);
}

TEST_F(CollectedObstaclesTest, AClosedSafeGivesWayOnlyToStrongHits) {
  stage->Safeboxes.Set(Position(2, 1).ToInt(), SafeBox{{{2, 1}}, true, 2});
  PutLayer({2, 1}, {E::SafeBox, C::None, 2});
  Start(*stage);
  // Copies the stored handle, so that the safe's hp can be read after its entry is gone from the
  // dictionary.
  const auto safe = *board->Safeboxes.target.Find(Position(2, 1).ToInt());
  Hit({2, 1}, HitType::SideMatch);
  Hit({2, 1}, HitType::Rainbow, D::EDir_Up, C::Red);
  EXPECT_EQ(safe->hp, 2);
  // The strong hit opens the safe and costs it a hit point, 2 to 1. From then on a plain side
  // match is enough, and the record, the layer and the dictionary entry are all cleared with the
  // last point.
  Hit({2, 1}, HitType::LineBomb);
  EXPECT_EQ(Layer({2, 1}, E::SafeBox).hp, 1);
  Hit({2, 1}, HitType::SideMatch);
  EXPECT_EQ(safe->hp, 0);
  EXPECT_EQ(Layer({2, 1}, E::SafeBox).element, E::None);
  EXPECT_FALSE(board->Safeboxes.target.Contains(Position(2, 1).ToInt()));
}

TEST_F(CollectedObstaclesTest, ACoveredScrollPaintingOpensToAStrongHitThenGivesAPiecePerHit) {
  stage->ScrollPaintings.scrollPaintings.Add(ScrollPainting{{{0, 0}}, 2, true});
  Start(*stage);
  // Asking by (1, 1) finds the painting anchored at (0, 0), since it covers that cell too.
  const auto painting = board->ScrollPaintings.GetBlock(1, 1);
  Hit({1, 1}, HitType::SideMatch);
  Hit({1, 1}, HitType::Match, D::EDir_Up, C::None, true);
  EXPECT_TRUE(painting->cover);
  // Taking off the cover uses up the whole hit: hp is still 2 afterwards. The two side matches
  // then strike different covered cells and count against the same painting, 2 to 1 to gone.
  Hit({1, 1}, HitType::LineBomb);
  EXPECT_FALSE(painting->cover);
  EXPECT_EQ(painting->hp, 2);
  Hit({0, 1}, HitType::SideMatch);
  EXPECT_EQ(painting->hp, 1);
  Hit({1, 0}, HitType::SideMatch);
  EXPECT_FALSE(board->ScrollPaintings.InRange(0, 0));
  EXPECT_EQ(Layer({0, 0}, E::ScrollPainting).element, E::None);
}

TEST_F(CollectedObstaclesTest, AFridgeCagesThreePiecesPerHitAndReleasesEveryLock) {
  stage->Fridges.fridges.Add(Fridge{{{0, 0}}, 2, 2, true});
  Start(*stage);
  const auto fridge = board->Fridges.GetBlock(0, 0);
  // The bomb removes the cover and nothing else, so no piece is caged yet. The two hits after it
  // cage three pieces each, 3 and then 6.
  Hit({0, 0}, HitType::Bomb);
  EXPECT_FALSE(fridge->cover);
  EXPECT_EQ(Count(E::IceCage), 0);
  Hit({1, 0}, HitType::SideMatch);
  EXPECT_EQ(fridge->hp, 1);
  EXPECT_EQ(Count(E::IceCage), 3);
  // The count of running flights and the list of cells taken by them must both be back to nothing
  // once the board is at rest.
  EXPECT_EQ(board->m_magicAgileCount, 0);
  EXPECT_TRUE(board->changeAgileUsingPosList.empty());
  // The second hit's cages are never the first one's.
  Hit({1, 0}, HitType::SideMatch);
  EXPECT_EQ(Count(E::IceCage), 6);
  EXPECT_FALSE(board->Fridges.InRange(0, 0));
  EXPECT_EQ(Layer({0, 0}, E::Fridge).element, E::None);
}

TEST_F(CollectedObstaclesTest, APieceThatVanishesBeforeItsFlightLandsStillFreesItsCell) {
  stage->Fridges.fridges.Add(Fridge{{{0, 0}}, 1, 1, false});
  stage->FruitBoxs.fruitBoxs.Add(FruitBox{{{2, 2}}, 1});
  Start(*stage);
  // Reads the chosen cells from whichever box stands at the anchor. They are returned by value,
  // and must be read before the board settles, as both boxes have a single hit point and leave.
  const auto taken = [&](Position anchor) -> std::vector<Position> {
    const auto fridge = board->Fridges.GetBlock(anchor.x, anchor.y);
    return fridge ? fridge->genPos : board->FruitBoxs.GetBlock(anchor.x, anchor.y)->genPos;
  };
  for (const Position anchor : {Position(0, 0), Position(2, 2)}) {
    // Starts the hit without settling, then runs frame by frame until a flight is under way, the
    // moment at which the piece has to vanish.
    board->EatBlock(anchor)->HitBy(HitType::SideMatch)->Start();
    while (board->m_magicAgileCount == 0) {
      Frame();
    }
    const Position changed = taken(anchor).front();
    // Empties the chosen cell while the flight is still heading for it. The landing finds no piece
    // there but must still lower the count and release the cell.
    board->m_blocks[changed.x][changed.y] = {};
    ASSERT_TRUE(Settle());
    EXPECT_EQ(board->m_magicAgileCount, 0) << anchor.x;
    EXPECT_TRUE(board->changeAgileUsingPosList.empty()) << anchor.x;
  }
}

TEST_F(CollectedObstaclesTest, AnEmptiedFruitBoxSendsItsFruitToTheBestTargetsFirst) {
  stage->FruitBoxs.fruitBoxs.Add(FruitBox{{{0, 0}}, 2});
  stage->FruitBoxTargets.target[Position(3, 3).ToInt()] = {.hp = 1, .score = 5};
  stage->FruitBoxTargets.target[Position(2, 3).ToInt()] = {.hp = 1, .score = 1};
  stage->FruitBoxTargets.target[Position(3, 2).ToInt()] = {.hp = 2, .score = 5};
  Start(*stage);
  Hit({1, 1}, HitType::SideMatch);
  EXPECT_EQ(Count(E::Fruit), 0);
  EXPECT_EQ(board->FruitBoxs.GetBlock(0, 0)->hp, 1);
  // The second hit empties the box. It is stopped in mid-flight, because the box leaves the board
  // when settled and its chosen cells could then no longer be read from it.
  board->EatBlock({1, 1})->HitBy(HitType::SideMatch)->Start();
  while (board->m_magicAgileCount == 0) {
    Frame();
  }
  const std::vector<Position> chosen = board->FruitBoxs.GetBlock(0, 0)->genPos;
  ASSERT_EQ(chosen.size(), 3U);
  // The two targets with score 5 may come in either order, so they are looked up anywhere in the
  // list. The one with score 1 must be last.
  EXPECT_NE(std::ranges::find(chosen, Position(3, 3)), chosen.end());
  EXPECT_NE(std::ranges::find(chosen, Position(3, 2)), chosen.end());
  EXPECT_EQ(chosen[2], Position(2, 3));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Count(E::Fruit), 3);
  EXPECT_FALSE(board->FruitBoxs.InRange(0, 0));
  // The target of 1 hit point is used up; the other keeps one.
  EXPECT_FALSE(board->FruitBoxTargets.target.Contains(Position(3, 3).ToInt()));
  EXPECT_EQ(board->FruitBoxTargets.target.At(Position(3, 2).ToInt()).hp, 1);
  EXPECT_EQ(board->m_magicAgileCount, 0);
}

TEST_F(CollectedObstaclesTest, AFruitBoxWithoutTargetsFillsTheTopRowFirst) {
  stage->FruitBoxs.fruitBoxs.Add(FruitBox{{{0, 2}}, 1});
  Start(*stage);
  // The box covers rows 2 and 3, so the top row is free and has four pieces for the three fruits.
  // Row 0 is the top one.
  board->EatBlock({0, 2})->HitBy(HitType::SideMatch)->Start();
  while (board->m_magicAgileCount == 0) {
    Frame();
  }
  for (const Position cell : board->FruitBoxs.GetBlock(0, 2)->genPos) {
    EXPECT_EQ(cell.y, 0);
  }
  ASSERT_TRUE(Settle());
}

}  // namespace
}  // namespace lh

namespace lh {
namespace {

// Each kind as a level source places it: a record at its cell, and for those kept by cell, the cell's layer too.
constexpr const char* kLevelSource = R"(TotalStep 20
ColorCount 5
legend
  F  Frames hitUp=true
  R  Fridges hp=2 iceHp=1 cover=true
  B  FruitBoxs hp=4
  W  FourFlowers hp=3
  L  Palettes hitColors=true,false,false,false,false
  P  ScrollPaintings hp=6 cover=true
  S  SafeBox hp=2 + Safeboxes haveGold=false hp=2
  O  Flower hp=2 + Flowers hp=2
grid
  FoRoBo
  oooooo
  ooPoWo
  LoooSO
)";

// Takes its stage from the level compiler instead of the parsed board above, to check that a
// source text leads to the same records.
class LevelSourceTest : public BoardTest {};

TEST_F(LevelSourceTest, EveryKindHasItsPlaceInALevelSource) {
  // Each letter of the grid is one cell, and a square kind is written at its anchor, with plain
  // pieces in the other cells it covers. In the last row, LoooSO, the palette is at column 0, the
  // safe at 4 and the flower at 5.
  const std::shared_ptr<StageData> stage = bake::CompileLevelText(kLevelSource);
  ASSERT_TRUE(stage);
  Start(*stage);
  EXPECT_TRUE(board->Frames.GetBlock(0, 0)->hitUp);
  EXPECT_TRUE(board->Fridges.GetBlock(2, 0)->cover);
  EXPECT_EQ(board->FruitBoxs.GetBlock(4, 0)->hp, 4);
  EXPECT_EQ(board->ScrollPaintings.GetBlock(2, 2)->hp, 6);
  EXPECT_EQ(board->FourFlowers.GetBlock(4, 2)->GetCurrentHP(), 3);
  // One of the five wells is given as filled, which leaves 5 - 1 = 4.
  EXPECT_EQ(board->Palettes.GetBlock(0, 3)->GetCurrentHP(), 4);
  EXPECT_FALSE((*board->Safeboxes.target.Find(Position(4, 3).ToInt()))->haveGold);
  EXPECT_EQ(board->LayerOf(5, 3, GameElements::Flower).hp, 2);
  // Only the anchor of a square kind holds it in its layer.
  for (const auto& [kind, anchor] :
       {std::pair(GameElements::Frame, Position(0, 0)), std::pair(GameElements::Fridge, Position(2, 0)),
        std::pair(GameElements::FruitBox, Position(4, 0)), std::pair(GameElements::ScrollPainting, Position(2, 2))}) {
    EXPECT_EQ(board->LayerOf(anchor.x, anchor.y, kind).element, kind) << EnumName(kind);
    // The cell one to the right and one down is the far corner of the two by two square: covered
    // by the kind, but without it in the layer.
    EXPECT_NE(board->LayerOf(anchor.x + 1, anchor.y + 1, kind).element, kind) << EnumName(kind);
  }
}

}  // namespace
}  // namespace lh
