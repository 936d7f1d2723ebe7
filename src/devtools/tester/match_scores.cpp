// What a match and the special pieces do on the copy, as the simulated hits of the cells they reach: lines, bombs,
// the rainbow, the fly bomb, the crosses of two specials swapped, the hits beside a match and the ropes on cell edges.
// Timing, views and gravity play no part.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>
#include <utility>
#include <vector>

#include "board/first_grid_element.h"
#include "board/grid_eating.h"
#include "board/match_result.h"
#include "devtools/tester/auto_play_area.h"
#include "level/game_logic.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"
#include "stage/rules/rule_table.h"

namespace lh {
namespace {

using E = GameElements;
using T = AutoPlayScoreType;
using D = TDirection;

/// The direction codes of `GetEatALLDirLineScore`.
constexpr int kRows = 2;
// Any other code matches neither branch in `GetEatALLDirLineScore`, which then returns an empty
// profit.
constexpr int kColumns = 3;
constexpr int kRowsAndColumns = -1;

/// A blast of a bomb set off by a fly bomb or a two-bomb swap; the reach of what it pushes is only seen.
constexpr int kFlyBombBlastRange = 2;
// Goes with the square shape, so it covers 7 by 7 cells. The range of 2 above goes with the
// diamond shape, where distance is |dx| + |dy|: the target, 4 cells at distance 1 and 8 at
// distance 2, 13 in all.
constexpr int kSuperBombRange = 3;
constexpr int kBlastImpact = 4;
/// Two fly bombs swapped blast the square round them and send three more, or one in double-fly mode.
constexpr int kFlyBombsOfTwo = 3;

// The position is tested before the grid is read, so callers may pass an unavailable one, as
// `GetSuperMatchScore` does with the exchange cell it hands to `GetEatAColorScore`.
bool HasCarpet(const GameArea& area, Position cell) {
  return cell.IsAvailable() && area.HasGridElement(cell.x, cell.y, E::Carpet);
}

/// A carpeted cell that holds nothing else.
bool IsBareCarpet(const GameArea& area, Position cell) {
  return HasCarpet(area, cell) && area.IsEmptyGridExcptionCarpet(cell.x, cell.y);
}

/// An effect from the cell lays carpet: the cell is bare carpet, or the live hit waiting there lays some.
bool LaysCarpetFrom(const AutoPlayArea& tester, Position cell) {
  if (IsBareCarpet(tester, cell)) {
    return true;
  }
  // The pending hits are looked up by coordinates, so an unavailable cell has to leave here.
  if (!cell.IsAvailable()) {
    return false;
  }
  // The source cell may have been hit before its own effect is scored. The carpet duty then sits
  // on the waiting hit, either the one on the tile or the one on the layers; `Peek` may give null
  // for both, which counts as no carpet.
  const GameArea::GridEating& pending = tester.LiveEating(cell.x, cell.y);
  const GameArea::GridEatingItem* onTile = pending.blockEatings.Peek();
  const GameArea::GridEatingItem* onLayer = pending.gridEatings.Peek();
  return (onTile && onTile->needGenCarpet) || (onLayer && onLayer->needGenCarpet);
}

bool IsLinePiece(E element) {
  return element == E::LineHorizontal || element == E::LineVertical;
}

bool IsRow(D dir) {
  return dir == D::EDir_Left || dir == D::EDir_Right;
}

/// While the level plays a board-wide effect, a line piece that is being eaten already is passed over.
bool IsEatingLinePiece(const GameArea& area, Position cell) {
  // Without a running logic or without a tile the answer is false, and the line hits the cell as
  // usual.
  const Ref<GameLogic> logic = GameLogic::Instance;
  const GameBlock* tile = area.GetBlock(cell.x, cell.y);
  return logic && logic->m_gameFlow == TGameFlow::EGameState_EffectTime && tile && tile->IsEating() &&
         IsLinePiece(tile->element);
}

/// A movable incense stops a line.
bool StopsLine(const GameArea& area, Position cell) {
  // Foam on the cell or a curtain over it shields the incense, so the line passes on. The answer
  // depends on the present state of the cell and can change once the cell is hit.
  const GameBlock* tile = area.GetBlock(cell.x, cell.y);
  return tile && tile->element == E::Incense && tile->MoveAble() && !area.HasGridElement(cell.x, cell.y, E::Foam) &&
         !area.Curtains.InRange(cell.x, cell.y);
}

bool UsesDoubleFly() {
  const Ref<GameLogic> logic = GameLogic::Instance;
  return logic && logic->IsUsingDoubleFly;
}

/// What making the special piece earns.
AutoPlayScoreType GenAwardOf(E special) {
  switch (special) {
    case E::LineHorizontal:
      return T::GenAHorizontalBomb;
    case E::LineVertical:
      return T::GenAVerticalBomb;
    case E::Bomb:
      return T::GenABomb;
    case E::Rainbow:
      return T::GenARainbow;
    case E::FlyBomb:
      return T::GenAFlyBomb;
    default:
      // `Max` lies outside the weight table, so an element that is not one of these special pieces
      // has no weight and no count.
      return T::Max;
  }
}

/// Whether the tile takes part in a rainbow of the colour.
bool IsOfColor(const GameBlock* tile, Position cell, TBlockColor color) {
  // The colour first: whether the cell lets the tile take a colour is by far the dearest question.
  return tile && GameUitil::IsMatchElement(tile->element) && tile->element != E::Rainbow &&
         tile->color != TBlockColor::None && tile->color == color && tile->ColorAble(cell.x, cell.y);
}

/// How a matched tile's neighbour takes the side hit.
enum class SideHitKind { Skip, Plain, Colored, FromSide };

// One row of the table below: a layer and the way a neighbour carrying it is hit.
struct SideRule {
  E kind;
  SideHitKind hit;
};

/// The layers that take a side hit, in the order they are looked for; a neighbour with none of them may still have
/// its tile hit.
constexpr SideRule kSideRules[] = {
    {E::Foam, SideHitKind::Plain},           {E::Cage, SideHitKind::Skip},
    {E::Stone, SideHitKind::Colored},        {E::GlassBox, SideHitKind::Plain},
    {E::Cream, SideHitKind::Plain},          {E::Susliks, SideHitKind::Plain},
    {E::Link, SideHitKind::Plain},           {E::Machine, SideHitKind::Plain},
    {E::JuiceBox, SideHitKind::Plain},       {E::FruitBox, SideHitKind::Plain},
    {E::Fridge, SideHitKind::Plain},         {E::ScrollPainting, SideHitKind::Plain},
    {E::Obelisk, SideHitKind::Plain},        {E::Frame, SideHitKind::FromSide},
    {E::Palette, SideHitKind::Colored},      {E::FourFlower, SideHitKind::Colored},
    {E::Flower, SideHitKind::Colored},       {E::ColorMachine, SideHitKind::Colored},
    {E::SafeBox, SideHitKind::Plain},        {E::BlueBasket, SideHitKind::Plain},
    {E::Robot, SideHitKind::Plain},          {E::SnowMaker, SideHitKind::Plain},
    {E::ChocolateBig, SideHitKind::Plain},   {E::ChocolateMedium, SideHitKind::Plain},
    {E::ChocolateSmall, SideHitKind::Plain}, {E::SpBox, SideHitKind::Plain},
    {E::GrowGrass, SideHitKind::Skip},       {E::BandTape, SideHitKind::Plain},
    {E::Crucible, SideHitKind::Plain},       {E::Pudding, SideHitKind::Plain},
};

// Taken from the table itself, so a row added there is also searched for, at the same place in the
// order.
constexpr auto kSideRuleKinds = rules::KindsOf(kSideRules, &SideRule::kind);

constexpr D kSides[] = {D::EDir_Up, D::EDir_Right, D::EDir_Down, D::EDir_Left};

/// A neighbour without a layer that takes side hits: its tile may.
SideHitKind TileSideHit(const AutoPlayArea& tester, Position matchedCell, Position next, TBlockColor color) {
  const GameBlock* tile = tester.GetBlock(next.x, next.y);
  if (!tile || tile->IsDroping() || !GameUitil::IsSideMatchElement(tile->element)) {
    return SideHitKind::Skip;
  }
  // A tile without a colour does not count as another colour, so it passes this test even when it
  // asks for the same colour.
  const bool otherColor = tile->color != TBlockColor::None && tile->color != color;
  if (GameUitil::OnlyHitBySameColor(tile->element) && otherColor) {
    return SideHitKind::Skip;
  }
  // A matched cell that a special piece is clearing already makes no side hits.
  const GameArea::GridEatingItem* pending = tester.LiveEating(matchedCell.x, matchedCell.y).blockEatings.Peek();
  // No waiting hit reads as `None`, which lets the side hit go ahead.
  const HitType pendingHit = pending ? pending->GetHitBy() : HitType::None;
  if (pendingHit == HitType::LineBomb || pendingHit == HitType::Bomb || pendingHit == HitType::FlyBomb) {
    return SideHitKind::Skip;
  }
  // What is left for side-matching tiles is whether they answer to bombs alone; those ignore a
  // match beside them.
  return GameUitil::OnlyHitByBomb(tile->element) ? SideHitKind::Skip : SideHitKind::Plain;
}

/// The rule of the first layer of the neighbour that takes side hits; its tile's when it has none.
SideHitKind SideHitAt(const AutoPlayArea& tester, Position matchedCell, Position next, TBlockColor color) {
  // The first layer found decides by itself. Foam over a cage gives `Plain`, because foam is
  // listed earlier; a cage without foam gives `Skip`, and the tile inside it is not looked at,
  // since the tile's turn comes when no listed layer is there.
  const E layer = FirstGridElement<kSideRuleKinds>(tester, next.x, next.y);
  if (layer == E::None) {
    return TileSideHit(tester, matchedCell, next, color);
  }
  // The search cannot miss, because the layer was found through the kinds of this same table; a
  // `None` layer has left above.
  return std::ranges::find(kSideRules, layer, &SideRule::kind)->hit;
}

}  // namespace

// Scores the match through one swapped cell in a fixed order: the cell where a special piece
// appears, the award for making it, then the remaining matched tiles. The order matters because
// each hit changes the copy that the next one meets. No match returns an empty profit, which
// `GetPlainSwapScore` reads as a score of 0.
MatchProfit AutoPlayArea::GetMatch3Score(Position cell) {
  const MatchResult match = ValidateMatch3(cell);
  if (!match.reslut) {
    return {};
  }
  // The check leaves its cells in the member list, of which the first `totalSameColorCount` are
  // this match. They are copied so that the loops below do not depend on that list staying as it
  // is while hits are simulated.
  const std::vector<Position> matched(allEatBlockPos.begin(), allEatBlockPos.begin() + match.totalSameColorCount);
  // One carpeted cell is enough for every hit of the match to lay carpet. It is settled before the
  // first hit so that all of them get the same answer.
  const bool carpet = std::ranges::any_of(matched, [this](Position p) { return HasCarpet(*this, p); });
  if (GetBlockColor(cell) == TBlockColor::Super) {
    return GetSuperMatchScore(match.genElement, match.genPos, matched, carpet);
  }
  MatchProfit result;
  const Position special = match.genPos;
  if (match.genElement != E::Block && special.IsAvailable()) {
    // The cell of the new piece is hit with `None` instead of `Match`, and the loop below leaves
    // it out. For four tiles making a horizontal line piece on one of them, that is one `None`
    // hit, the `GenAHorizontalBomb` award of 10 under `TargetCollect`, and three `Match` hits.
    result = GetHitScore(special, HitType::None, carpet);
    DetectAreaDir();
    result.AddProfit(GetPlayScore(GenAwardOf(match.genElement)));
    m_areaDir = 0;
  }
  for (const Position p : matched) {
    if (p != special) {
      result.AddProfit(GetHitScore(p, HitType::Match, carpet));
    }
  }
  return result;
}

// A match of the `Super` colour sets its special piece off at once instead of leaving it on the
// board. `Block` means no special piece, so the tiles are just matched; a bomb or rainbow goes off
// once at the given cell; the other kinds go off on every matched tile.
MatchProfit AutoPlayArea::GetSuperMatchScore(GameElements special, Position at, const std::vector<Position>& matched,
                                             bool carpet) {
  MatchProfit result;
  if (special == E::Block) {
    for (const Position p : matched) {
      result.AddProfit(GetHitScore(p, HitType::Match, carpet));
    }
    return result;
  }
  if (!at.IsAvailable()) {
    return result;
  }
  if (special != E::Bomb && special != E::Rainbow) {
    return GetSuperSpecialsScore(special, matched, carpet);
  }
  result = GetHitScore(at, HitType::None, carpet);
  if (special == E::Rainbow) {
    // `None` as the colour makes `GetEatAColorScore` hit every cell that has grid data, whatever
    // it holds.
    result.AddProfit(GetEatAColorScore(TBlockColor::None, at, Position::UnAvailablePos, E::None, HitType::Rainbow));
  } else {
    result.AddProfit(GetBombSquareScore(at, kSuperBombRange, kBlastImpact, true, HitType::Bomb, true));
  }
  return result;
}

MatchProfit AutoPlayArea::GetSuperSpecialsScore(GameElements special, const std::vector<Position>& matched,
                                                bool carpet) {
  // Every matched tile becomes the special piece and goes off; a tile that an earlier one's effect took is put back.
  std::vector<GameBlock*> saved;
  for (const Position p : matched) {
    const GameBlock* tile = GetBlock(p.x, p.y);
    GameBlock* copy = tile ? GetFreeCapBlock() : nullptr;
    if (copy) {
      copy->Copy(*tile);
    }
    // A null is stored too, so that `saved[i]` belongs to `matched[i]`.
    saved.push_back(copy);
  }
  MatchProfit result;
  for (size_t i = 0; i < matched.size(); ++i) {
    const Position p = matched[i];
    if (!GetBlock(p.x, p.y)) {
      // The board takes over the copy and the slot becomes null, which keeps the clean-up below
      // from giving a tile in use back to the pool.
      m_blocks[p.x][p.y] = std::exchange(saved[i], nullptr);
    }
    if (GameBlock* tile = GetBlock(p.x, p.y)) {
      tile->SetElement(special, false);
      // Turning a tile into another piece uses no eat item. Counting it here is what tells
      // `Simulation::HitNothing` that the copy is no longer the live board; otherwise the search
      // would just swap the two tiles back and go on with a wrong board.
      ++m_copyChanges;
    }
    result.AddProfit(GetHitScore(p, HitType::Bomb, carpet));
  }
  // Copies that were not needed still belong to this method and go back to the pool here.
  for (GameBlock* unused : saved) {
    if (unused) {
      unused->MakeFree();
      m_pools->blocks.Give(unused);
    }
  }
  return result;
}

// Walks the board column by column and hits what the rainbow reaches: every cell with grid data
// when the colour is `None`, otherwise the tiles of that colour. With a special piece given, each
// movable tile of the colour is turned into it just before its hit, so the hit lands on the new
// piece.
MatchProfit AutoPlayArea::GetEatAColorScore(TBlockColor eatColor, Position start, Position exchange,
                                            GameElements special, HitType hitType) {
  // Read before the walk, since the hits can change both cells.
  const bool carpet = HasCarpet(*this, start) || HasCarpet(*this, exchange);
  if (hitType == HitType::DoubleRainbow) {
    return {};
  }
  MatchProfit result;
  for (int x = GameLogic::BlockXStart; x <= GameLogic::BlockXEnd; ++x) {
    for (int y = GameLogic::BlockYStart; y <= GameLogic::BlockYEnd; ++y) {
      const Position cell(x, y);
      if (eatColor == TBlockColor::None) {
        if (HasGridDatas(x, y)) {
          result.AddProfit(GetHitScore(cell, HitType::DoubleRainbow, carpet));
        }
        continue;
      }
      // Looked up at its turn, not gathered in advance: an earlier hit in this walk may have
      // removed or changed the tile.
      GameBlock* tile = GetBlock(x, y);
      if (!IsOfColor(tile, cell, eatColor)) {
        continue;
      }
      // A tile that cannot move keeps its element and still takes the rainbow hit below.
      if (special != E::None && tile->MoveAble()) {
        result.AddProfit(GetRainbowConversionScore(*tile, special, eatColor));
      }
      result.AddProfit(GetHitScore(cell, HitType::Rainbow, carpet));
    }
  }
  return result;
}

// The conversion strips the tile's colour, so the caller has to test the colour first, and the
// colour is passed in separately for the collecting score.
MatchProfit AutoPlayArea::GetRainbowConversionScore(GameBlock& tile, GameElements special, TBlockColor eatColor) {
  tile.color = TBlockColor::None;
  GameElements made = special;
  if (IsLinePiece(special)) {
    // The direction is drawn anew for each tile, whichever line piece was swapped, so the value of
    // such a move depends on the state of the random generator.
    made = m_gameRandom.Next() % 2 == 0 ? E::LineHorizontal : E::LineVertical;
  }
  tile.SetElement(made, false);
  ++m_copyChanges;
  // Collected as a plain `Block` of the old colour, which the tile itself no longer shows.
  return GetAddCollectScore(E::Block, eatColor);
}

// Plays the blast at the start, then the flight to a target and what the bomb carries there.
// Double-fly mode runs the whole call twice with `again` off, which ends the recursion. Two fly
// bombs swapped thus give one blast and three flights normally, but two blasts with one flight
// each, two in all, in double-fly mode.
MatchProfit AutoPlayArea::GetStartFlyBombScore(Position start, GameElements flySpecial, bool bombSelf, bool again,
                                               HitType hitType) {
  if (UsesDoubleFly() && again) {
    MatchProfit result = GetStartFlyBombScore(start, flySpecial, bombSelf, false, hitType);
    result.AddProfit(GetStartFlyBombScore(start, flySpecial, bombSelf, false, hitType));
    return result;
  }
  const bool doubleRainbow = hitType == HitType::DoubleRainbow;
  const HitType selfHit = doubleRainbow ? HitType::DoubleRainbow : HitType::FlyBomb;
  MatchProfit result;
  if (flySpecial == E::FlyBomb) {
    result = GetBombSquareScore(start, 1, 1, true, selfHit, !doubleRainbow);
    // The 3 by 3 square just blasted is taken out of the choice of targets before the flights
    // start.
    for (int x = start.x - 1; x <= start.x + 1; ++x) {
      for (int y = start.y - 1; y <= start.y + 1; ++y) {
        ExcludeFromFlyBombs(Position(x, y));
      }
    }
    const int flights = UsesDoubleFly() ? 1 : kFlyBombsOfTwo;
    for (int flight = 0; flight < flights; ++flight) {
      // The flights carry `Block`, which adds nothing on landing, and have `bombSelf` off, so the
      // start is not blasted again for each of them.
      result.AddProfit(GetStartFlyBombScore(start, E::Block, false, again, hitType));
    }
    return result;
  }
  if (bombSelf) {
    // Range 1 without the square shape is the start and its four direct neighbours, the same five
    // cells that are excluded as targets next.
    result = GetBombSquareScore(start, 1, 1, true, selfHit, false);
    ExcludeFromFlyBombs(start);
    for (const D side : kSides) {
      ExcludeFromFlyBombs(GameLogic::GoTo(start, side, 1));
    }
  }
  const Position target = GetFlyBombTarget(start);
  // With no target left, the profit of the blast still counts.
  if (!target.IsAvailable()) {
    return result;
  }
  m_flyBombTargetExceptList.Remove(target);
  if (!doubleRainbow) {
    // The landing hit comes before the payload because the line methods do not hit their own
    // starting cell. Under `DoubleRainbow` neither is scored, though the target below is still
    // used up.
    result.AddProfit(GetHitScore(target, HitType::FlyBomb, HasCarpet(*this, start)));
    result.AddProfit(GetFlyBombPayloadScore(target, flySpecial));
  }
  if (FlyBombTarget* mark = FlyBombTargets.target.Find(target.ToInt())) {
    // `hp` is how many more flights the target takes. With 2, the first flight leaves it listed
    // with 1 and the second removes it. The change is counted because a `DoubleRainbow` flight
    // makes no hit that would show it.
    --mark->hp;
    ++m_copyChanges;
    if (mark->hp < 1) {
      FlyBombTargets.target.Remove(target.ToInt());
    }
  }
  return result;
}

MatchProfit AutoPlayArea::GetFlyBombPayloadScore(Position target, GameElements payload) {
  switch (payload) {
    case E::LineHorizontal:
      return GetEatLineHorizontalScore(target, HitType::LineBomb);
    case E::LineVertical:
      return GetEatLineVerticalScore(target, HitType::LineBomb);
    case E::Bomb:
      return GetBombSquareScore(target, kFlyBombBlastRange, kBlastImpact, false, HitType::Bomb, false);
    default:
      return {};
  }
}

// Hits the centre if asked, then the cells around it, all as `Bomb` whatever hit type was passed;
// `DoubleRainbow` earns nothing. `square` takes the full square of the range, otherwise cells with
// |dx| + |dy| up to the range.
MatchProfit AutoPlayArea::GetBombSquareScore(Position cell, int eatRange, int /*impactRange*/, bool eatSelf,
                                             HitType hitType, bool square) {
  if (hitType == HitType::DoubleRainbow) {
    return {};
  }
  // Asked once, before the centre is hit, because the answer reads the centre's present state;
  // every hit of the blast then uses it.
  const bool carpet = LaysCarpetFrom(*this, cell);
  MatchProfit result;
  if (eatSelf) {
    result = GetHitScore(cell, HitType::Bomb, carpet);
  }
  // A rope is stored with the cell to its left or above it, so each cell cuts its own right and
  // lower edges.
  result.AddProfit(GetHitRopeScore(cell, true, true));
  for (int x = cell.x - eatRange; x <= cell.x + eatRange; ++x) {
    for (int y = cell.y - eatRange; y <= cell.y + eatRange; ++y) {
      const Position p(x, y);
      const int distance = std::abs(x - cell.x) + std::abs(y - cell.y);
      if (p == cell || !p.IsRealAvailable() || (!square && distance > eatRange)) {
        continue;
      }
      result.AddProfit(GetHitScore(p, HitType::Bomb, carpet));
      result.AddProfit(GetHitRopeScore(p, true, true));
      // The ropes on the outer edges of the area belong to the cells beyond it.
      const bool leftEdge = square ? x == cell.x - eatRange : distance == eatRange && x <= cell.x;
      // For a square of range 1 round (5, 5), the cells with x = 4 cut the right ropes of x = 3,
      // and those with y = 4 the lower ropes of y = 3. In the diamond of range 2, (4, 4) lies on
      // both edges and cuts at (3, 4) and (4, 3).
      const bool topEdge = square ? y == cell.y - eatRange : distance == eatRange && y <= cell.y;
      if (leftEdge) {
        result.AddProfit(GetHitRopeScore(Position(x - 1, y), true, false));
      }
      if (topEdge) {
        result.AddProfit(GetHitRopeScore(Position(x, y - 1), false, true));
      }
    }
  }
  return result;
}

// One row and one column crossing at the start. The lines begin at the neighbouring cell, so the
// start's own hit and its two ropes are added here. Carpet is passed as false because each line
// works out for itself whether the start lays some.
MatchProfit AutoPlayArea::GetLineCross1Score(Position start) {
  MatchProfit result = GetHitScore(start, HitType::LineBomb, false);
  for (const D dir : {D::EDir_Right, D::EDir_Left, D::EDir_Up, D::EDir_Down}) {
    result.AddProfit(GetEatDirLineScore(start, dir, HitType::LineBomb, false));
  }
  result.AddProfit(GetHitRopeScore(start, true, true));
  return result;
}

MatchProfit AutoPlayArea::GetLineCross3Score(Position start) {
  MatchProfit result = GetEatALLDirLineScore(start, true, kRows);
  result.AddProfit(GetEatALLDirLineScore(start, true, kColumns));
  return result;
}

// Plays full lines through the start and, with `extraEat`, through the cells on both sides of it.
// For rows from (5, 5) these are y = 5, then 6, then 4, and (5, 6) and (5, 4) take a `None` hit of
// their own first. The start gets its ropes cut here but no hit.
MatchProfit AutoPlayArea::GetEatALLDirLineScore(Position start, bool extraEat, int direction) {
  const bool rows = direction == kRows || direction == kRowsAndColumns;
  const bool columns = direction == kColumns || direction == kRowsAndColumns;
  const bool carpet = HasCarpet(*this, start);
  MatchProfit result;
  if (rows) {
    const Position besides[] = {{start.x, start.y + 1}, {start.x, start.y - 1}};
    result.AddProfit(GetLinesThroughScore(start, D::EDir_Right, D::EDir_Left, carpet));
    for (const Position p : extraEat ? std::span<const Position>(besides) : std::span<const Position>()) {
      // At the border of the board one of the side lines falls away and the others still run.
      if (CheckPosAvailable(p)) {
        result.AddProfit(GetHitScore(p, HitType::None, carpet));
        result.AddProfit(GetLinesThroughScore(p, D::EDir_Right, D::EDir_Left, carpet));
      }
    }
    result.AddProfit(GetHitRopeScore(start, true, false));
  }
  if (columns) {
    const Position besides[] = {{start.x + 1, start.y}, {start.x - 1, start.y}};
    result.AddProfit(GetLinesThroughScore(start, D::EDir_Up, D::EDir_Down, carpet));
    for (const Position p : extraEat ? std::span<const Position>(besides) : std::span<const Position>()) {
      if (CheckPosAvailable(p)) {
        result.AddProfit(GetHitScore(p, HitType::None, carpet));
        result.AddProfit(GetLinesThroughScore(p, D::EDir_Up, D::EDir_Down, carpet));
      }
    }
    result.AddProfit(GetHitRopeScore(start, false, true));
  }
  return result;
}

MatchProfit AutoPlayArea::GetLinesThroughScore(Position start, TDirection first, TDirection second, bool carpet) {
  MatchProfit result = GetEatDirLineScore(start, first, HitType::LineBomb, carpet);
  result.AddProfit(GetEatDirLineScore(start, second, HitType::LineBomb, carpet));
  return result;
}

// Walks away from the start one cell at a time, hitting each as `LineBomb` and cutting its rope
// across the path. The start is left to the caller. The walk ends at the board's edge or at a
// stopping incense.
MatchProfit AutoPlayArea::GetEatDirLineScore(Position start, TDirection dir, HitType hitType, bool carpet) {
  if (hitType == HitType::DoubleRainbow) {
    return {};
  }
  // The longer side serves for both directions. Counting from 1 allows length - 1 steps, enough to
  // get from one edge to the other: 8 steps on a side of 9.
  const int length = std::max(GameLogic::BlockAreaWidth(), GameLogic::BlockAreaHeight());
  const bool row = IsRow(dir);
  // Later cells can only switch this on.
  bool laysCarpet = carpet || LaysCarpetFrom(*this, start);
  MatchProfit result;
  Position cell = start;
  for (int visited = 1; visited < length; ++visited) {
    cell = GameLogic::GoTo(cell, dir, 1);
    if (!cell.IsAvailable()) {
      break;
    }
    if (IsEatingLinePiece(*this, cell)) {
      // The line goes on behind the piece, without hitting it or cutting its rope.
      continue;
    }
    // The incense is looked at before its hit, which may take it.
    const bool stops = StopsLine(*this, cell);
    result.AddProfit(GetHitScore(cell, HitType::LineBomb, laysCarpet));
    if (stops) {
      // The line ends against the incense; going left or up it has crossed the rope of that cell's far edge.
      if (dir == D::EDir_Left || dir == D::EDir_Up) {
        // Going right or down, this rope lies behind the incense, where the line does not get.
        result.AddProfit(GetHitRopeScore(cell, row, !row));
      }
      break;
    }
    // Carpet met on the way is carried onward. It is tested after the cell's hit, so if the third
    // cell is bare carpet, the hits from the fourth cell on lay carpet and the earlier ones are
    // unchanged.
    laysCarpet = laysCarpet || IsBareCarpet(*this, cell);
    result.AddProfit(GetHitRopeScore(cell, row, !row));
  }
  return result;
}

// The cell itself is not hit, only its right rope, which neither half of the line cuts.
// `GetStartFlyBombScore` has hit it before it comes here.
MatchProfit AutoPlayArea::GetEatLineHorizontalScore(Position cell, HitType hitType) {
  MatchProfit result = GetEatDirLineScore(cell, D::EDir_Left, hitType, false);
  result.AddProfit(GetEatDirLineScore(cell, D::EDir_Right, hitType, false));
  result.AddProfit(GetHitRopeScore(cell, true, false));
  return result;
}

MatchProfit AutoPlayArea::GetEatLineVerticalScore(Position cell, HitType hitType) {
  MatchProfit result = GetEatDirLineScore(cell, D::EDir_Up, hitType, false);
  result.AddProfit(GetEatDirLineScore(cell, D::EDir_Down, hitType, false));
  result.AddProfit(GetHitRopeScore(cell, false, true));
  return result;
}

// Hits the four neighbours of a matched cell, each as its first listed layer or its tile demands.
// The colour is that of the match, which coloured layers and same-colour tiles compare with their
// own.
MatchProfit AutoPlayArea::GetSideMatchScore(int x, int y, TBlockColor color) {
  const Position matchedCell(x, y);
  MatchProfit result;
  for (const D side : kSides) {
    const Position next = GameLogic::GoTo(matchedCell, side, 1);
    if (!next.IsAvailable() || HasGridElement(next.x, next.y, E::Curtain)) {
      continue;
    }
    const SideHitKind hit = SideHitAt(*this, matchedCell, next, color);
    if (hit == SideHitKind::Skip) {
      continue;
    }
    // The item has to carry the hit type, and the colour or side where the rule asks for it,
    // before `GetEatBlockScore` plays it.
    GridEatingItem* item = EatBlock(next)->HitBy(HitType::SideMatch);
    if (hit == SideHitKind::Colored) {
      item->HitByColor(color);
    }
    if (hit == SideHitKind::FromSide) {
      // The side is the direction from the matched cell to the neighbour, so a hit on the cell to
      // the right carries `EDir_Right`.
      item->HitDir(side);
    }
    result.AddProfit(GetEatBlockScore(*item));
  }
  return result;
}

// Weakens the asked edges of the cell's rope by one each and scores once both edges are gone. With
// 1 on each edge, a hit on the right alone earns nothing; a later hit below removes the rope and
// earns `HitAPowerDown`, 10 under `TargetCollect`.
MatchProfit AutoPlayArea::GetHitRopeScore(Position cell, bool hitRight, bool hitDown) {
  constexpr int kUncuttable = 3;
  if (!HasGridDatas(cell.x, cell.y) || Curtains.InRange(cell.x, cell.y)) {
    return {};
  }
  const std::shared_ptr<lh::Rope> rope = GetRope(cell.x, cell.y);
  if (!rope) {
    return {};
  }
  for (const auto& [asked, side] : {std::pair{hitRight, &lh::Rope::rightHP}, std::pair{hitDown, &lh::Rope::downHP}}) {
    if (!asked) {
      continue;
    }
    // Leaves the whole call, so an uncuttable right edge also keeps the lower edge from being
    // tried.
    if ((*rope).*side >= kUncuttable) {
      return {};
    }
    // An edge already at 0 drops below it, which is why the test for a finished rope compares with
    // 1 and not with 0.
    --((*rope).*side);
    // Wearing down a rope uses no eat item, so without this count a swap that touched only ropes
    // would look as if it had hit nothing.
    ++m_copyChanges;
  }
  if (rope->rightHP >= 1 || rope->downHP >= 1) {
    return {};
  }
  // The entry in the rope list and the layer on the grid go together, so that neither still shows
  // a rope that has been cut.
  Ropes.target.Remove(cell.ToInt());
  ClearLayer(cell, E::Rope);
  return GetPlayScore(T::HitAPowerDown);
}

}  // namespace lh
