// Where flying bombs go, and where a match may leave a special piece.

#include "board/game_area.h"
#include "level/game_logic.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"
#include "stage/rules/rule_table.h"

namespace lh {
namespace {

using namespace rules;
using enum GameElements;

// Rates an element as a flying bomb's target, gives the size of the marker over it, and tells
// whether a cell may receive a special piece. The public methods each come in one or two forms;
// those without a board read the running level's. A score starts from the element's kind and hit
// points, and the board's collect targets are consulted only where they can change the result. A
// row that gives one number uses it for both cases, because `asTarget` defaults to `usual`: {10}
// means 10 and 10, {10, 20} means 20 for a collected element.
struct Score {
  int32_t usual = 0;
  int32_t asTarget = usual;  ///< When the level collects the element.
};

constexpr int32_t kObstacleScore = 100;
constexpr int32_t kPrizeScore = 1000;
// Ranks an unfinished source below an obstacle's 100 but above an ordinary piece's 10 or 20.
constexpr int32_t kUnfinishedSourceScore = 90;

/// Prizes when the level collects them, and otherwise merely in the way.
constexpr GameElements kObstacles[] = {Stone, Cage,        Incense, NoteBook, Cake,     Link,      Foam,   Cream,
                                       Duck,  ColorBottle, IceCage, GlassBox, CandyBox, HardTiles, Pudding};

/// Prizes whatever the level collects.
constexpr GameElements kPrizes[] = {Machine,        Palette,         Frame,         FourFlower,   UnderCream,
                                    Fruit,          JuiceBox,        UnderCreamCan, ChocolateBig, Nut,
                                    Reward,         ColorMachine,    HardMachine,   IceBox,       FruitBox,
                                    ScrollPainting, BandTape,        Fridge,        Flower,       ExplodeBox,
                                    LampSocket,     FillColorBottle, CupsBox,       Chess,        Gloves};

/// These yield something at every hit and never go, so they are worth a bomb only while the level wants more.
constexpr GameElements kSources[] = {Hat, SnowMaker};

// Rows with a hit point condition must stand before their kind's `kAlways` row, which would
// otherwise take every case. Ice with one hit point scores 70 and thicker ice 90, yet both score
// 1000 as a target. An obelisk rises from 3000 to 3002 as it is worn down.
constexpr Rule<Score> kScores[] = {
    {Block, kAlways, {10, 20}},
    {LineHorizontal, kAlways, {10}},
    {LineVertical, kAlways, {10}},
    {Bomb, kAlways, {10}},
    {XBomb, kAlways, {10}},
    {Rainbow, kAlways, {10}},
    {Ice, HpBelow(2), {70, 1000}},
    {Ice, kAlways, {90, 1000}},
    {HardIce, HpIs(1), {1000}},
    {HardIce, kAlways, {1100}},
    {Obelisk, HpIs(3), {3000}},
    {Obelisk, HpIs(2), {3001}},
    {Obelisk, kAlways, {3002}},
    {Robot, kAlways, {110, 1200}},
    {Virus, kAlways, {110, 1100}},
    {Susliks, HpBelow(2), {2000}},
    {Susliks, kAlways, {1000}},
    {Candle, kAlways, {3500}},
    {SpBox, kAlways, {100}},
    {ChocolateMedium, kAlways, {1010}},
    {ChocolateSmall, kAlways, {1020}},
};

struct CellSpan {
  int32_t columns = 0;
  int32_t rows = 0;
};

constexpr int32_t kScalePerCell = 100;

// `LampSocket` has no row: its two cells turn with its direction, so its record works out its own
// scale.
constexpr Entry<GameElements, CellSpan> kFootprints[] = {
    {Machine, {2, 2}},         {Frame, {2, 2}},       {JuiceBox, {2, 2}},   {ChocolateBig, {2, 2}},
    {ColorMachine, {2, 2}},    {HardMachine, {2, 2}}, {IceBox, {2, 2}},     {FruitBox, {2, 2}},
    {ScrollPainting, {2, 2}},  {Fridge, {2, 2}},      {ExplodeBox, {2, 2}}, {CupsBox, {2, 2}},
    {ChocolateMedium, {1, 2}}, {Obelisk, {1, 3}},
};

// Needs a running level, as both the instance and its board are dereferenced without a test.
const GameArea& Board() {
  return *GameLogic::Instance->gameArea;
}

// The two lists are tried before `kScores`, so a row there for a listed kind would have no effect.
Score ScoreOf(GameElements element, int32_t hp) {
  if (IsIn(element, kObstacles)) {
    return {kObstacleScore, kPrizeScore};
  }
  if (IsIn(element, kPrizes)) {
    return {kPrizeScore};
  }
  return Decide(kScores, element, TBlockColor::None, hp, {});
}

// Looks the target up without a colour, and a target already finished counts as not wanted.
bool WantsMoreOf(const GameArea& board, GameElements element) {
  const int32_t index = board.GetCollectTargetIndex(element, TBlockColor::None);
  return index >= 0 && !board.CollectTargets[index].IsFinished();
}

/// `boardOf` gives the board that the level's targets are read from; most kinds need none.
template <class BoardOf>
int32_t FlyBombScore(const BoardOf& boardOf, GameElements element, TBlockColor color, int32_t hp) {
  if (IsIn(element, kSources)) {
    return WantsMoreOf(boardOf(), element) ? kUnfinishedSourceScore : 0;
  }
  const Score score = ScoreOf(element, hp);
  // Equal scores skip the board, so a Candle gets its 3500 without a running level. Here a listed
  // target counts even when finished, unlike for the sources above.
  if (score.asTarget != score.usual && boardOf().GetCollectTargetIndex(element, color) >= 0) {
    return score.asTarget;
  }
  return score.usual;
}

}  // namespace

int32_t GameUitil::GetFlyBombScore(GameElements element, TBlockColor color, int32_t hp) {
  // `Board` is passed uncalled, which leaves the running level untouched for kinds that need no
  // targets.
  return FlyBombScore(Board, element, color, hp);
}

int32_t GameUitil::GetFlyBombScore(const GameArea& board, GameElements element, TBlockColor color, int32_t hp) {
  // The explicit return type keeps this a reference; without it the lambda would return a copy of
  // the whole board.
  return FlyBombScore([&board]() -> const GameArea& { return board; }, element, color, hp);
}

Vec3 GameUitil::GetFlyBombTargetScale(GameElements element) {
  // An obelisk of one column and three rows gives (100, 300, 0).
  const CellSpan size = Lookup(kFootprints, element);
  return Vec3(size.columns * kScalePerCell, size.rows * kScalePerCell, 0);
}

bool GameUitil::CanGenBomb(int32_t x, int32_t y) {
  return CanGenBomb(Board(), x, y);
}

bool GameUitil::CanGenBomb(const GameArea& board, int32_t x, int32_t y) {
  if (board.HasGridElement(x, y, Cage) || board.HasGridElement(x, y, GrowGrass)) {
    return false;
  }
  const Ref<GameBlock> tile = board.m_blocks.at(x).at(y);
  // A cell without a tile passes; only an `IceCage` tile refuses. Cage and vine are checked
  // separately above, as they are grid elements and not the tile itself.
  return !tile || tile->element != IceCage;
}

}  // namespace lh
