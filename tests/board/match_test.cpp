/*
 * Checks how the board finds matches and what it does with them. ValidateMatch3 only searches: it
 * names the piece a shape earns and writes the matched cells to the board's allEatBlockPos. Match3
 * acts on such a result by queueing hits and making the piece, MatchGameZone does so for the whole
 * board, and SideMatch passes a match on to neighbouring cells. The hits stay queued until time
 * moves on, so most tests read them through queued_hits right after the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_fixture.h"
#include "board/match_result.h"
#include "board/queued_hits.h"
#include "shell/boot/lumenhalle_app.h"
#include "stage/config/match_config.h"
#include "stage/game_block.h"

namespace lh {
namespace {

using E = GameElements;
using queued_hits::CellsHitBy;
using queued_hits::TypeAt;

constexpr Position kNone = Position::UnAvailablePos;

class MatchTest : public BoardTest {
 protected:
  // Hits take their length from these global settings, so they must exist before a match is made
  // and are removed after each test.
  MatchTest() { LumenhalleApp::MatchConfig = std::make_shared<MatchConfig>(); }
  ~MatchTest() override { LumenhalleApp::MatchConfig.reset(); }

  std::vector<Position> Recorded(const GameArea::MatchResult& match) const {
    // The list belongs to the board and not to the result; only its first totalSameColorCount
    // entries are part of this match. Read it before the next search.
    return {board->allEatBlockPos.begin(), board->allEatBlockPos.begin() + match.totalSameColorCount};
  }
};

// `cells` counts the tested cell too, and `at` is kNone when no piece is earned. A vertical four
// earns LineHorizontal and a horizontal four LineVertical. Three in a row ending in a square count
// 3 + 2 = 5 cells for a FlyBomb, but a four through a square stays a line of 4 and leaves the
// square's other two cells out.
struct ShapeCase {
  const char* name;
  const char* text;
  Position tested;
  E piece;
  int cells;
  Position at;
};

// Every shape, tested at one of its cells on a board that stands still.
const ShapeCase kShapes[] = {
    {"LineOfThree", "r r r g\ng b g b", {0, 0}, E::Block, 3, kNone},
    {"VerticalFourAtItsSecondCell", "r g\nr b\nr g\nr b", {0, 1}, E::LineHorizontal, 4, {0, 1}},
    {"HorizontalFour", "r r r r\ng b g b", {1, 0}, E::LineVertical, 4, {1, 0}},
    {"LineOfFive", "r r r r r", {2, 0}, E::Rainbow, 5, {2, 0}},
    {"LineOfSeven", "r r r r r r r", {0, 0}, E::Rainbow, 7, {0, 0}},
    {"ShapeL", "r g b\nr b g\nr r r", {0, 2}, E::Bomb, 5, {0, 2}},
    {"ShapeT", "r r r\ng r g\nb r b", {1, 0}, E::Bomb, 5, {1, 0}},
    {"CrossOfFourAndThree", "g r g b\nr r r r\nb r b g", {1, 1}, E::Bomb, 6, {1, 1}},
    {"Square", "r r g\nr r b\ng b g", {0, 0}, E::FlyBomb, 4, {0, 0}},
    {"LineOfThreeEndingInASquare", "r r r\nr r g\nb g b", {0, 0}, E::FlyBomb, 5, {0, 0}},
    {"LineOfFourThroughASquare", "r r r r\nr r g b", {0, 0}, E::LineVertical, 4, {0, 0}},
};

class ShapeTest : public MatchTest, public testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeTest, MakesItsPieceAtTheTestedCell) {
  const ShapeCase& shape = GetParam();
  Start(shape.text);
  const GameArea::MatchResult match = board->ValidateMatch3(shape.tested);
  EXPECT_TRUE(match.reslut);
  EXPECT_EQ(match.genElement, shape.piece);
  EXPECT_EQ(match.totalSameColorCount, shape.cells);
  EXPECT_EQ(match.genPos, shape.at);
  EXPECT_EQ(Recorded(match).front(), shape.tested);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeTest, testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchTest, RecordsTheLinesUpThenDownThenRightThenLeft) {
  Start(R"(g r g b
           r r r r
           b r b g)");
  const GameArea::MatchResult match = board->ValidateMatch3({1, 1});
  // The tested cell comes first, then each direction from the nearest cell outwards.
  const std::vector<Position> expected{{1, 1}, {1, 0}, {1, 2}, {2, 1}, {3, 1}, {0, 1}};
  EXPECT_EQ(Recorded(match), expected);
}

TEST_F(MatchTest, OfTwoSquaresOnlyTheFirstInOrderIsRecorded) {
  // Squares up-left and down-left of the tested cell; the column through it is a line of three.
  Start(R"(r r g
           r r b
           r r g)");
  const GameArea::MatchResult match = board->ValidateMatch3({1, 1});
  EXPECT_EQ(match.genElement, E::FlyBomb);
  // The column gives three cells and the upper left square adds (0, 0) and (0, 1). The lower
  // square would add (0, 2), which is left out.
  const std::vector<Position> expected{{1, 1}, {1, 0}, {1, 2}, {0, 0}, {0, 1}};
  EXPECT_EQ(Recorded(match), expected);
}

TEST_F(MatchTest, TwoOfAColourAreNoMatch) {
  Start("r r g b");
  const GameArea::MatchResult match = board->ValidateMatch3({0, 0});
  EXPECT_FALSE(match.reslut);
  // The tested cell alone still counts when there is no match.
  EXPECT_EQ(match.totalSameColorCount, 1);
  EXPECT_EQ(match.genElement, E::Block);
}

TEST_F(MatchTest, AFullRowCrossingAFullColumnRecordsAllTwentyOneCells) {
  // A background in which no three neighbours share a colour, with row 4 and column 6 red.
  const char background[] = {'g', 'b', 'y', 'p'};
  std::string text;
  for (int y = 0; y < kBoardRows; ++y) {
    for (int x = 0; x < kBoardColumns; ++x) {
      const bool red = y == 4 || x == 6;
      text += red ? 'r' : background[(x + 2 * y) % 4];
      text += x + 1 < kBoardColumns ? ' ' : '\n';
    }
  }
  Start(text);
  const GameArea::MatchResult match = board->ValidateMatch3({6, 4});
  EXPECT_EQ(match.genElement, E::Rainbow);
  // The tested cell is entry 0, followed by 4 cells up, 4 down, 6 to the right and 6 to the left:
  // 1 + 4 + 4 + 6 + 6 = 21. Entry 8 is therefore the bottom of the column and entry 20 the left
  // end of the row.
  ASSERT_EQ(match.totalSameColorCount, 21);
  const std::vector<Position> cells = Recorded(match);
  EXPECT_EQ(cells[8], Position(6, 8));
  EXPECT_EQ(cells[20], Position(0, 4));
}

TEST_F(MatchTest, ASwapIsTestedAsIfItWereMade) {
  // The green piece from (1, 1) completes the row at (1, 0); the red one goes where the green one was.
  Start(R"(g r g
           b g b)");
  // The arguments are the tested cell, the cell its new piece comes from and the colour of that
  // piece. The board itself is not changed.
  const GameArea::MatchResult match = board->ValidateMatch3({1, 0}, {1, 1}, TBlockColor::Green);
  EXPECT_TRUE(match.reslut);
  EXPECT_EQ(match.totalSameColorCount, 3);
  EXPECT_FALSE(board->ValidateMatch3({1, 0}, {1, 1}, TBlockColor::Blue).reslut);
}

TEST_F(MatchTest, ASpecialPieceGoesToTheFirstMatchedCellOutsideACage) {
  Start("r@ r r r");
  EXPECT_EQ(board->ValidateMatch3({0, 0}).genPos, Position(1, 0));
}

TEST_F(MatchTest, AMatchOfCagedPiecesIsPlain) {
  const GameArea::MatchResult caged = Start("r@ r@ r@ r@").ValidateMatch3({0, 0});
  // Four in a row would earn a line piece, but no matched cell is free to hold it. The match
  // itself still counts.
  EXPECT_EQ(caged.genElement, E::Block);
  EXPECT_EQ(caged.genPos, kNone);
  EXPECT_TRUE(caged.reslut);
}

TEST_F(MatchTest, NothingMatchesWhileTheLevelEndsInSweets) {
  Start("r r r");
  GameLogic& logic = AddController();
  // Both flows stop the search as well as the match. Without a controller, as in the other tests,
  // matching is allowed.
  for (const TGameFlow flow : {TGameFlow::EGameState_SugarCrushAnim, TGameFlow::EGameState_EndEatingSpecial}) {
    logic.m_gameFlow = flow;
    EXPECT_FALSE(board->ValidateMatch3({0, 0}).reslut);
    EXPECT_FALSE(board->Match3({0, 0}));
  }
  logic.m_gameFlow = TGameFlow::EGameState_Playing;
  EXPECT_TRUE(board->ValidateMatch3({0, 0}).reslut);
}

TEST_F(MatchTest, APlainMatchQueuesAMatchHitOnEveryCell) {
  Start(R"(r r r g
           g b g b)");
  EXPECT_TRUE(board->Match3({1, 0}));
  const std::vector<Position> hit{{0, 0}, {1, 0}, {2, 0}};
  // The cells come in board order here, not with the tested cell first.
  EXPECT_EQ(CellsHitBy(*board, HitType::Match), hit);
  EXPECT_EQ(board->GetBlock(1, 0)->element, E::Block);
}

TEST_F(MatchTest, AFourMakesItsLinePieceAndTheOthersMergeIntoIt) {
  Start(R"(r g
           r b
           r g
           r b)");
  EXPECT_TRUE(board->Match3({0, 1}));
  const GameBlock& piece = *board->GetBlock(0, 1);
  EXPECT_EQ(piece.element, E::LineHorizontal);
  EXPECT_EQ(piece.color, TBlockColor::None);
  EXPECT_EQ(piece.m_state, BlockState::Generate);
  // The tested cell gets no hit, or the new piece would be eaten with the match. The others get
  // GenSpecial instead of Match.
  EXPECT_EQ(TypeAt(*board, {0, 1}), HitType::None);
  const std::vector<Position> merged{{0, 0}, {0, 2}, {0, 3}};
  EXPECT_EQ(CellsHitBy(*board, HitType::GenSpecial), merged);
}

TEST_F(MatchTest, AMatchTouchingCarpetSpreadsItOverEveryMatchedCell) {
  BoardLegend legend = BoardLegend::Default();
  // Each test changes its own copy of the legend, so the same sign can mean carpet here and glass
  // elsewhere.
  legend.layers['~'] = E::Carpet;
  Start(R"(g r~ g b
           b r  b g
           y r  y b
           g b  g y)",
        legend);
  EXPECT_TRUE(board->Match3({1, 2}));
  for (int y = 0; y < 3; ++y) {
    EXPECT_TRUE(board->HasGridElement(1, y, E::Carpet)) << y;
  }
  EXPECT_FALSE(board->HasGridElement(1, 3, E::Carpet));
}

TEST_F(MatchTest, ANewSpecialPieceFallsOnceTheMatchIsEaten) {
  Start(R"(r g
           r b
           r g
           r b)");
  AddController();
  EXPECT_TRUE(board->Match3({0, 1}));
  // The pointer is kept to show that the same object falls. The merged tiles below it leave rows 2
  // and 3 open, so it ends in row 3.
  const GameBlock* piece = board->GetBlock(0, 1);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(board->GetBlock(0, 3), piece);
  EXPECT_EQ(piece->element, E::LineHorizontal);
}

TEST_F(MatchTest, TheIceUnderANewSpecialPieceTakesTheMatch) {
  Start("r r r_ r");
  board->Match3({2, 0});
  EXPECT_EQ(board->GetBlock(2, 0)->element, E::LineVertical);
  // The new piece shields its own cell from the match, so the hit is queued for the ice layer
  // instead of the tile.
  const GameArea::GridEatingItem* iceHit = board->GetGridEating(2, 0).gridEatings.Peek();
  ASSERT_NE(iceHit, nullptr);
  EXPECT_EQ(iceHit->GetElement(), E::Ice);
  EXPECT_EQ(iceHit->GetHitBy(), HitType::Match);
}

TEST_F(MatchTest, SuperPiecesInAFourAllTurnIntoLinePiecesThatFire) {
  Start(R"(s s s s
           g b g b)");
  EXPECT_TRUE(board->Match3({0, 0}));
  // An ordinary four changes only the tested cell; here all four become line pieces, each with a
  // delayed Bomb hit that sets it off.
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(board->GetBlock(x, 0)->element, E::LineVertical) << x;
    const GameArea::GridEatingItem* hit = queued_hits::Top(*board, {x, 0});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetHitBy(), HitType::Bomb);
    EXPECT_GT(hit->EatDelay(), 0);
  }
}

TEST_F(MatchTest, TheCascadeCheckFindsEveryMatchOfTheBoard) {
  Start(R"(r r r g
           g b g b
           y y y b)");
  // The check goes through the columns in this list, so every column in use has to be named.
  board->m_randomColunms = {0, 1, 2, 3};
  EXPECT_TRUE(board->MatchGameZone());
  // Two rows of three make six hits. They are still queued at the second call, and cells already
  // being hit do not match again.
  EXPECT_EQ(CellsHitBy(*board, HitType::Match).size(), 6u);
  EXPECT_FALSE(board->MatchGameZone());
}

struct SideCase {
  const char* name;
  char neighbour;
  std::string layers;
  bool weak;
  HitType expected;
  // Compared only when a hit is expected; in the other rows it has no effect.
  TBlockColor colour;
};

// The neighbour below the matched red cell at (0, 0); 'c' is a red colour bottle, 'w' one without a colour.
const SideCase kSides[] = {
    {"PlainPieceIsLeftAlone", 'g', "", false, HitType::None, TBlockColor::None},
    {"StoneTakesTheColour", 'g', "$", false, HitType::SideMatch, TBlockColor::Red},
    {"FoamIsHit", 'g', "%", false, HitType::SideMatch, TBlockColor::None},
    {"CageIsLeftAlone", 'g', "@", false, HitType::None, TBlockColor::None},
    {"ColourBottleOfTheColour", 'c', "", false, HitType::SideMatch, TBlockColor::Red},
    {"ColourBottleOfAnotherColour", 'o', "", false, HitType::None, TBlockColor::None},
    {"ColourBottleWithoutColour", 'w', "", false, HitType::SideMatch, TBlockColor::Red},
    {"WeakSideHitPassesAStone", 'g', "$", true, HitType::None, TBlockColor::None},
    {"WeakSideHitBreaksGlass", 'g', "~", true, HitType::SideMatch, TBlockColor::None},
};

class SideMatchTest : public MatchTest, public testing::WithParamInterface<SideCase> {};

// Stones and colour bottles are told the colour of the match, while foam and glass are hit without
// one. A bottle with a colour of its own reacts to that colour alone. The weak form skips the
// stone but still breaks glass.
TEST_P(SideMatchTest, HitsTheNeighbourByItsRule) {
  const SideCase& side = GetParam();
  BoardLegend legend = BoardLegend::Default();
  legend.tiles['c'] = {E::ColorBottle, TBlockColor::Red};
  legend.tiles['o'] = {E::ColorBottle, TBlockColor::Blue};
  legend.tiles['w'] = {E::ColorBottle, TBlockColor::None};
  legend.layers['~'] = E::GlassBox;
  Start("r\n" + std::string(1, side.neighbour) + side.layers, legend);
  board->SideMatch(0, 0, TBlockColor::Red, side.weak);
  const GameArea::GridEatingItem* hit = queued_hits::Top(*board, {0, 1});
  EXPECT_EQ(hit ? hit->GetHitBy() : HitType::None, side.expected);
  if (hit) {
    EXPECT_EQ(hit->GetHitByColor(), side.colour);
  }
}

TEST_F(MatchTest, ACellThatASpecialPieceIsEatingHitsNoPieceBesideIt) {
  BoardLegend legend = BoardLegend::Default();
  legend.tiles['w'] = {E::ColorBottle, TBlockColor::None};
  Start("r\nw", legend);
  // The hit must be queued before SideMatch runs. Without it this colourless bottle would be hit,
  // as the table above shows.
  board->EatBlock(0, 0, false)->HitBy(HitType::LineBomb)->Start();
  board->SideMatch(0, 0, TBlockColor::Red, false);
  EXPECT_EQ(queued_hits::Top(*board, {0, 1}), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Neighbours, SideMatchTest, testing::ValuesIn(kSides),
                         [](const auto& info) { return std::string(info.param.name); });

struct LineCase {
  const char* name;
  const char* text;
  Position cell;
  // True for a square as well as for three in a line, wherever in the shape the cell lies.
  // Diagonal neighbours do not count.
  bool line;
};

const LineCase kLines[] = {
    {"OneAboveAndOneBelow", "r\nr\nr", {0, 1}, true},
    {"TwoAbove", "r\nr\nr", {0, 2}, true},
    {"TwoToTheRight", "r r r", {0, 0}, true},
    {"TwoToTheLeft", "r r r", {2, 0}, true},
    {"Square", "r r\nr r", {1, 1}, true},
    {"DiagonalsOnly", "r g r\ng r g", {1, 1}, false},
    {"TwoInARow", "r r g\ng b r", {0, 0}, false},
};

class LineTest : public MatchTest, public testing::WithParamInterface<LineCase> {};

TEST_P(LineTest, IsFoundInEveryDirection) {
  Start(GetParam().text);
  EXPECT_EQ(board->IsHaveLine(GetParam().cell), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Lines, LineTest, testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lh
