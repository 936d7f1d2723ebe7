// What the special pieces clear: blasts, lines and rainbows, turned into timed hits of the eat queue.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "board/eat_support.h"
#include "board/eat_views.h"
#include "board/game_area.h"
#include "board/grid_eating.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

using E = GameElements;

constexpr float kLinePushSpeed = 35;
// Handed to AddImpact along with the speed for every tile beside the line, the tile on the line
// included.
constexpr float kLinePushPower = 2.0f;
// Added to a converted tile's beam delay, so the piece is counted 0.15 after its beam is fired.
constexpr float kRainbowCollectLead = 0.15f;
// Added to the angle between the two swapped cells to orient the double rainbow's sweep.
constexpr float kDoubleRainbowTurn = 90;

/// Calls `visit` for every cell of the used rectangle, column by column, each from the top.
template <class Visit>
void ForEachUsedCell(Visit visit) {
  // Both bounds are inclusive. The fixed order matters to EatAColorTiles, which numbers the
  // matching tiles as they come and derives their delays from that number.
  for (int x = GameLogic::BlockXStart; x <= GameLogic::BlockXEnd; ++x) {
    for (int y = GameLogic::BlockYStart; y <= GameLogic::BlockYEnd; ++y) {
      visit(Position(x, y));
    }
  }
}

bool HasCarpet(const GameArea& area, Position cell) {
  // The availability test comes first, so a position off the board simply gives false and callers
  // need not check it themselves.
  return cell.IsAvailable() && area.HasGridElement(cell.x, cell.y, E::Carpet);
}

/// A cell whose carpet an area effect spreads: carpeted, and otherwise empty.
bool IsBareCarpet(const GameArea& area, Position cell) {
  return HasCarpet(area, cell) && area.IsEmptyGridExcptionCarpet(cell.x, cell.y);
}

/// Whether an area effect from the cell lays carpet: the cell is bare carpet, or the hit that set it off lays some.
bool AreaLaysCarpet(const GameArea& area, Position centre) {
  if (IsBareCarpet(area, centre)) {
    return true;
  }
  if (!centre.IsAvailable()) {
    return false;
  }
  // Only the item that Peek gives from each stack is looked at, and an empty stack counts as
  // laying no carpet.
  const GameArea::GridEating& stacks = area.GetGridEating(centre.x, centre.y);
  const GameArea::GridEatingItem* onTile = stacks.blockEatings.Peek();
  const GameArea::GridEatingItem* onLayer = stacks.gridEatings.Peek();
  return (onTile && onTile->needGenCarpet) || (onLayer && onLayer->needGenCarpet);
}

void Hit(GameArea& area, Position cell, HitType hitType, float delay, bool carpet) {
  // Start comes last, once the type, delay and carpet flag are set on the hit.
  area.EatBlock(cell)->HitBy(hitType)->Dely(delay)->GenCarpet(carpet)->Start();
}

// The two flags name the ropes a cell owns, on its right and its lower side. A rope on its left or
// upper side is reached through the neighbour there, which may lie off the board; that is why this
// check exists.
void HitRopeIfOnBoard(GameArea& area, Position cell, float delay, bool right, bool down) {
  if (cell.IsAvailable()) {
    area.HitRope(cell, delay, right, down);
  }
}

std::string BombSound(const std::string& effect) {
  // Matched by the exact effect name, so a renamed effect must be changed here too or it loses its
  // sound.
  if (effect == "Effect_DoubleBomb") {
    return "sound_bigbomb";
  }
  if (effect == "EatEffect_Bomb") {
    return "sound_bomb";
  }
  if (effect == "Effect_DoubleFly" || effect == "Effect_FlyBomb_Start") {
    return "sound_bomb_fly";
  }
  return "";
}

/// The blast also cuts the ropes on the top and left edges of its area, which belong to the cells outside it.
void HitOuterRopes(GameArea& area, Position centre, Position cell, int eatRange, bool square, float delay) {
  // In a square the edge is a whole column or row; in a diamond it is the cells at full distance
  // on the left or upper half. For a diamond of range 2 around (4, 4), cell (3, 3) is on both
  // edges, so the right rope of (2, 3) and the lower rope of (3, 2) are cut.
  const int distance = std::abs(cell.x - centre.x) + std::abs(cell.y - centre.y);
  const bool leftEdge = square ? cell.x == centre.x - eatRange : distance == eatRange && cell.x <= centre.x;
  const bool topEdge = square ? cell.y == centre.y - eatRange : distance == eatRange && cell.y <= centre.y;
  if (leftEdge) {
    HitRopeIfOnBoard(area, {cell.x - 1, cell.y}, delay, true, false);
  }
  if (topEdge) {
    HitRopeIfOnBoard(area, {cell.x, cell.y - 1}, delay, false, true);
  }
}

// Pushes the tiles of the 3 by 3 block around a cell the line passes, away from that cell. Tiles
// under a curtain, walls and candy boxes stay where they are.
void PushAround(GameArea& area, Position cell, float delay) {
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      const Position near(cell.x + dx, cell.y + dy);
      if (!near.IsAvailable() || area.Curtains.InRange(near.x, near.y)) {
        continue;
      }
      GameBlock* tile = area.m_blocks[near.x][near.y].Get();
      if (!tile || tile->element == E::Wall || tile->element == E::CandyBox) {
        continue;
      }
      const Vec2 away(static_cast<float>(dx), static_cast<float>(dy));
      // The middle tile has no direction, and normalising a zero vector would divide by zero, so
      // it gets zero speed. The others move equally fast: a diagonal neighbour gets about 24.7 on
      // each axis, which is again 35 in length.
      const Vec2 speed = dx == 0 && dy == 0 ? Vec2(0) : glm::normalize(away) * kLinePushSpeed;
      tile->AddImpact(speed, delay, kLinePushPower);
    }
  }
}

/// An incense that can still be pushed stops a line.
bool StopsLine(const GameArea& area, Position cell) {
  // Indexes the board directly, so the cell must be on it; EatDirLine checks that first. An
  // incense under foam, hard tiles, grass or a curtain does not stop the line.
  const GameBlock* tile = area.m_blocks[cell.x][cell.y].Get();
  return tile && tile->element == E::Incense && tile->MoveAble() && !area.HasGridElement(cell.x, cell.y, E::Foam) &&
         !area.HasGridElement(cell.x, cell.y, E::HardTiles) && !area.GrowGrasses.InRange(cell.x, cell.y) &&
         !area.Curtains.InRange(cell.x, cell.y);
}

/// While the board plays a board-wide effect, a line piece that is being eaten already is passed over.
bool IsEatingLinePiece(const GameArea& area, Position cell) {
  // Without a controller the answer is false and the line treats the piece like any other tile.
  const GameLogic* logic = eating::Controller();
  const GameBlock* tile = area.m_blocks[cell.x][cell.y].Get();
  return logic && logic->m_gameFlow == TGameFlow::EGameState_EffectTime && tile && tile->IsEating() &&
         (tile->element == E::LineHorizontal || tile->element == E::LineVertical);
}

bool IsRowDirection(TDirection dir) {
  return dir == TDirection::EDir_Left || dir == TDirection::EDir_Right;
}

// length1 is the left or upper arm and length2 the right or lower one, as returned by EatDirLine,
// where 0 means that nothing stopped the arm.
void LineBeam(E line, const std::string& sound, Position cell, float delay, int length1, int length2) {
  if (GameLogic* logic = eating::Controller()) {
    logic->LineBombEffect(line, sound, cell, delay, static_cast<float>(length1), static_cast<float>(length2));
  }
}

/// Whether the tile takes part in a rainbow of the colour.
bool IsOfColor(const GameBlock* tile, Position cell, TBlockColor color) {
  // A tile converted by a rainbow has its colour set to None, so it fails this test from then on.
  // Counting the matches must therefore happen before any conversion.
  return tile && GameUitil::IsMatchElement(tile->element) && tile->color != TBlockColor::None &&
         tile->element != E::Rainbow && tile->ColorAble(cell.x, cell.y) && tile->color == color;
}

float ConversionStagger(E special, int k) {
  if (special == E::LineHorizontal || special == E::LineVertical) {
    return 0.05f * static_cast<float>(k);
  }
  if (special == E::FlyBomb) {
    return 0.04f * static_cast<float>(k);
  }
  return 0.025f * static_cast<float>(k);
}

/// The tile counts as a collected piece of its colour, with what it carried.
void CollectConverted(GameBlock& tile, Position cell, TBlockColor color, float delay) {
  eating::CountsCollect(cell.x, cell.y, E::Block, color, delay);
  GameLogic* logic = eating::Controller();
  // Snow goes before a festival coin, and a tile with both gives up only the snow here. Each flag
  // is cleared as it is collected, so the later hit on the tile does not find it again.
  if (tile.hasSnow) {
    tile.hasSnow = false;
    eating::CountsCollect(cell.x, cell.y, E::SnowMaker, TBlockColor::None, delay);
    if (logic) {
      logic->PlayCollectSnowEffect(cell.x, cell.y, delay);
    }
  } else if (tile.hasFestival) {
    tile.hasFestival = false;
    if (logic) {
      logic->CollectFestivalCoin(cell.x, cell.y, delay);
    }
  }
}

/// The rainbow's icon, or the double rainbow's sweep, over the start cell.
void RainbowVisuals(Position start, Position exchange, TBlockColor color, float delay, bool doubleCauseSuper) {
  GameLogic* logic = eating::Controller();
  if (!logic) {
    return;
  }
  const Vec3 at{std::trunc(GameLogic::GetXPos(start.x)), -std::trunc(GameLogic::GetYPos(start.y)), 0};
  // A colour of None stands for the rainbow that takes the whole board. With a real colour the
  // icon is shown unless doubleCauseSuper is set, in which case nothing is drawn here.
  if (color != TBlockColor::None) {
    if (!doubleCauseSuper) {
      eating::PlayEffectOn(logic->m_capsPool, "Effect_Rainbow_Icon", at, GameBlock::BLOCK_SCALE, delay, {},
                           GameUitil::GetEatAudioStr(E::Rainbow, 1));
    }
    return;
  }
  const Vec3 startWorld = logic->GetTransPos(start.x, start.y);
  // This case has a start cell but no swap partner to aim at, so it moves the camera from the
  // start and draws no sweep.
  if (doubleCauseSuper) {
    logic->PlayCameraEffect("Camera_DoubleRainbow", startWorld, eating::Timing().SuperRainbowCameraDelay);
    return;
  }
  const Vec3 exchangeWorld = logic->GetTransPos(exchange.x, exchange.y);
  const float turn = eating::AngleBetween(startWorld, exchangeWorld) + kDoubleRainbowTurn;
  eating::PlayEffectOn(logic->m_capsPool, "Effect_DoubleRainbow", at, GameBlock::BLOCK_SCALE, delay, {0, 0, turn},
                       "sound_doublerainbow");
  // The camera effect is centred halfway between the two swapped cells.
  logic->PlayCameraEffect("Camera_DoubleRainbow", (startWorld + exchangeWorld) * 0.5f,
                          eating::Timing().DoubleRainbowCameraDelay);
}

}  // namespace

// Queues hits on a square, or on a diamond when square is false: range 1 reaches 8 or 4
// neighbours, range 2 reaches 24 or 12. Cells off the board are skipped. impactRange has no say in
// which cells are hit; it is passed on to the visual effect.
void GameArea::BombSquare(const std::string& effect, Position position, int eatRange, int impactRange, float delay,
                          bool eatSelf, HitType hitBy, bool square) {
  // A piece set off by the double rainbow only plays its effect, since EatWholeBoard queues a hit
  // for the board's cells itself.
  if (hitBy != HitType::DoubleRainbow) {
    // Decided once, before any hit of this blast is queued, so all its cells get the same answer.
    const bool carpet = AreaLaysCarpet(*this, position);
    if (eatSelf) {
      Hit(*this, position, HitType::Bomb, delay, carpet);
    }
    // The centre's own ropes are cut even when eatSelf is false, because the loop below leaves the
    // centre out.
    HitRopeIfOnBoard(*this, position, delay, true, true);
    for (int x = position.x - eatRange; x <= position.x + eatRange; ++x) {
      for (int y = position.y - eatRange; y <= position.y + eatRange; ++y) {
        const Position cell(x, y);
        const int distance = std::abs(x - position.x) + std::abs(y - position.y);
        if (cell == position || !cell.IsRealAvailable() || (distance > eatRange && !square)) {
          continue;
        }
        // Distance is counted in steps along rows and columns, so in a square a diagonal neighbour
        // is hit two intervals after the centre and a direct one after one.
        const float cellDelay = delay + eating::Timing().BombEffectInterval * static_cast<float>(distance);
        Hit(*this, cell, HitType::Bomb, cellDelay, carpet);
        HitRope(cell, cellDelay, true, true);
        HitOuterRopes(*this, position, cell, eatRange, square, cellDelay);
      }
    }
  }
  if (GameLogic* logic = eating::Controller()) {
    logic->BombExplodeEffect(effect, BombSound(effect), position, eatRange, impactRange, delay);
  }
}

// Walks from the cell next to startPos and hits one cell after another. Returns how many cells
// away the line was stopped, or 0 when it ran its course or was not fired at all. The start cell
// is not hit here, so callers that want it eaten must do that themselves.
int GameArea::EatDirLine(Position startPos, float startDelay, float intervalTime, TDirection dir, HitType hitBy,
                         bool needGenCarpet) {
  if (hitBy == HitType::DoubleRainbow) {
    return 0;
  }
  // The longer side of the used rectangle is enough to cross it in either direction; leaving the
  // board ends the walk sooner.
  const int limit = std::max(GameLogic::BlockAreaWidth(), GameLogic::BlockAreaHeight());
  bool carpet = needGenCarpet || AreaLaysCarpet(*this, startPos);
  Position cell = startPos;
  for (int i = 1; i < limit; ++i) {
    cell = GameLogic::GoTo(cell, dir, 1);
    if (!cell.IsAvailable()) {
      return 0;
    }
    // A passed-over cell still uses up its turn in i, so the cells behind it keep their timing.
    if (cell == startPos || IsEatingLinePiece(*this, cell)) {
      continue;
    }
    // With a start of 0.2 and an interval of 0.05, the third cell is hit at 0.35.
    const float delay = startDelay + static_cast<float>(i) * intervalTime;
    Hit(*this, cell, HitType::LineBomb, delay, carpet);
    PushAround(*this, cell, delay);
    const bool row = IsRowDirection(dir);
    if (StopsLine(*this, cell)) {
      // The stopping cell owns the ropes on its right and lower sides. A line going left or up
      // crosses such a rope on its way in and cuts it; going right or down, that rope lies beyond
      // the stop and stays.
      if (dir == TDirection::EDir_Left || dir == TDirection::EDir_Up) {
        HitRope(cell, delay, row, !row);
      }
      return i;
    }
    // Updated after the hit, so bare carpet found on the way makes the cells behind it get carpet,
    // not the cell where it was found. Once on, it stays on for the rest of the arm.
    carpet = carpet || IsBareCarpet(*this, cell);
    HitRope(cell, delay, row, !row);
  }
  return 0;
}

// Fires both arms first, because the beam needs their lengths. The start cell itself gets no hit,
// only a cut of its right rope; its left rope belongs to the neighbour and is cut by the left arm.
void GameArea::EatLineHorizontal(Position pos, float delay, HitType hitBy) {
  const float interval = eating::Timing().EatLineEffectInterval;
  const int left = EatDirLine(pos, delay, interval, TDirection::EDir_Left, hitBy, false);
  const int right = EatDirLine(pos, delay, interval, TDirection::EDir_Right, hitBy, false);
  LineBeam(E::LineHorizontal, GameUitil::GetEatAudioStr(E::LineHorizontal, 1), pos, delay, left, right);
  HitRopeIfOnBoard(*this, pos, delay, true, false);
}

// Works like the horizontal line with the upper arm first, as LineBeam expects. The rope above the
// start belongs to the cell above, so only the lower one is cut here.
void GameArea::EatLineVertical(Position pos, float delay, HitType hitBy) {
  const float interval = eating::Timing().EatLineEffectInterval;
  const int up = EatDirLine(pos, delay, interval, TDirection::EDir_Up, hitBy, false);
  const int down = EatDirLine(pos, delay, interval, TDirection::EDir_Down, hitBy, false);
  LineBeam(E::LineVertical, GameUitil::GetEatAudioStr(E::LineVertical, 1), pos, delay, up, down);
  HitRopeIfOnBoard(*this, pos, delay, false, true);
}

// Unlike the two single lines, this one hits the start cell itself, once for the whole cross. Both
// of that cell's own ropes are cut at the end, since a row and a column leave through it.
void GameArea::LineCross1(Position startPos, float dely) {
  Hit(*this, startPos, HitType::LineBomb, dely, false);
  const float interval = eating::Timing().EatLineEffectInterval;
  const int right = EatDirLine(startPos, dely, interval, TDirection::EDir_Right, HitType::LineBomb, false);
  const int left = EatDirLine(startPos, dely, interval, TDirection::EDir_Left, HitType::LineBomb, false);
  const int up = EatDirLine(startPos, dely, interval, TDirection::EDir_Up, HitType::LineBomb, false);
  const int down = EatDirLine(startPos, dely, interval, TDirection::EDir_Down, HitType::LineBomb, false);
  LineBeam(E::LineHorizontal, GameUitil::GetEatAudioStr(E::LineHorizontal, 1), startPos, dely, left, right);
  LineBeam(E::LineVertical, GameUitil::GetEatAudioStr(E::LineVertical, 1), startPos, dely, up, down);
  HitRopeIfOnBoard(*this, startPos, dely, true, true);
}

// dir holds the number of LineHorizontal or LineVertical, or -1 for both; any other value does
// nothing. With extraEat, a row is joined by the rows above and below it and a column by the
// columns on either side, so -1 from (4, 4) fires rows 3 to 5 and columns 3 to 5. The start cell
// gets no hit here.
void GameArea::EatALLDirLine(Position startPos, bool extraEat, float startDelay, float intervalTime, int dir) {
  constexpr int kRow = static_cast<int>(E::LineHorizontal);
  constexpr int kColumn = static_cast<int>(E::LineVertical);
  constexpr int kBoth = -1;
  // Any carpet under the start is enough here, even with something on top, and the answer holds
  // for the side lines as well.
  const bool carpet = HasCarpet(*this, startPos);
  // One line through the cell both ways: right then left along a row, up then down along a column.
  const auto line = [&](Position from, E beam, const std::string& sound) {
    const bool row = beam == E::LineHorizontal;
    const TDirection first = row ? TDirection::EDir_Right : TDirection::EDir_Up;
    const TDirection second = row ? TDirection::EDir_Left : TDirection::EDir_Down;
    const int firstLength = EatDirLine(from, startDelay, intervalTime, first, HitType::LineBomb, carpet);
    const int secondLength = EatDirLine(from, startDelay, intervalTime, second, HitType::LineBomb, carpet);
    // The beam takes the left arm first, and the upper one.
    LineBeam(beam, sound, from, startDelay, row ? secondLength : firstLength, row ? firstLength : secondLength);
  };
  // The lines beside the first have a silent beam.
  const auto besides = [&](Position from, E beam) {
    if (!from.IsAvailable()) {
      return;
    }
    if (GameLogic* logic = eating::Controller()) {
      logic->AddGridFlash(from, startDelay);
    }
    // EatDirLine begins one cell further on, so the side line's own starting cell has to be hit
    // separately.
    Hit(*this, from, HitType::Bomb, startDelay, carpet);
    line(from, beam, "");
  };
  if (dir == kRow || dir == kBoth) {
    line(startPos, E::LineHorizontal, "sound_bombandline");
    if (extraEat) {
      besides({startPos.x, startPos.y + 1}, E::LineHorizontal);
      besides({startPos.x, startPos.y - 1}, E::LineHorizontal);
    }
    HitRopeIfOnBoard(*this, startPos, startDelay, true, false);
  }
  if (dir == kColumn || dir == kBoth) {
    line(startPos, E::LineVertical, "sound_bombandline");
    if (extraEat) {
      besides({startPos.x + 1, startPos.y}, E::LineVertical);
      besides({startPos.x - 1, startPos.y}, E::LineVertical);
    }
    HitRopeIfOnBoard(*this, startPos, startDelay, false, true);
  }
}

// Clears one colour, or the whole board when color is None. exchangeSpecial, if not None, is the
// piece that matching tiles turn into before they are eaten.
void GameArea::EatAColor(TBlockColor color, Position startPos, GameElements exchangeSpecial, Position exchangePos,
                         float delay, HitType hitBy, bool doubleCauseSuper) {
  // Read before any tile is converted or hit. exchangePos may lie off the board, in which case it
  // adds no carpet.
  const bool carpet = HasCarpet(*this, startPos) || HasCarpet(*this, exchangePos);
  RainbowVisuals(startPos, exchangePos, color, delay, doubleCauseSuper);
  // Under a double rainbow only the visuals play: no hits are queued and the special effect state
  // is left alone.
  if (hitBy == HitType::DoubleRainbow) {
    return;
  }
  const float effectLength = color != TBlockColor::None
                                 ? EatAColorTiles(color, startPos, exchangeSpecial, delay, carpet)
                                 : EatWholeBoard(startPos, exchangePos, carpet, doubleCauseSuper);
  if (GameLogic* logic = eating::Controller()) {
    // Keeps the effect state up until the last hit has had its EatTime; the length returned by
    // EatAColorTiles leaves out the starting delay, so it is added here.
    logic->SetSpecialEffectState(TSpecialEffect::EEatAColor, effectLength + delay + eating::Timing().EatTime, 0);
    logic->SetSpecialEffectColorAndPos(color, startPos);
  }
}

float GameArea::EatAColorTiles(TBlockColor color, Position startPos, GameElements exchangeSpecial, float delay,
                               bool carpet) {
  const MatchConfig& timing = eating::Timing();
  int count = 0;
  // A pass of its own, because the second one needs the total to space the beams and changes
  // colours as it goes.
  ForEachUsedCell([&](Position cell) { count += IsOfColor(m_blocks[cell.x][cell.y].Get(), cell, color) ? 1 : 0; });
  const bool makesLines = exchangeSpecial == E::LineHorizontal || exchangeSpecial == E::LineVertical;
  int k = 0;
  int converted = 0;
  float effectLength = 0;
  ForEachUsedCell([&](Position cell) {
    GameBlock* tile = m_blocks[cell.x][cell.y].Get();
    if (!IsOfColor(tile, cell, color)) {
      return;
    }
    // Spreads the beams evenly over RainbowLineFireTime. If that were 0.5 with 5 tiles, the third
    // tile (k = 2) would fire after 0.5 / 5 * 2 = 0.2. The division is reached only for a matching
    // tile, so count is not 0.
    const float beamStep = timing.RainbowLineFireTime / static_cast<float>(count) * static_cast<float>(k);
    const float fireDelay = timing.RainbowLineFireDelay + beamStep + delay;
    float stagger = 0;
    // A matching tile that cannot be selected keeps its element but is still hit below.
    if (exchangeSpecial != E::None && tile->SelectAble(cell.x, cell.y)) {
      tile->color = TBlockColor::None;
      // Counts converted tiles rather than matches, so rows and columns alternate strictly,
      // beginning with a row, whichever line piece was swapped in.
      const bool horizontal = converted++ % 2 == 0;
      tile->SetElement(makesLines ? (horizontal ? E::LineHorizontal : E::LineVertical) : exchangeSpecial, false);
      stagger = ConversionStagger(exchangeSpecial, k);
      // The colour is passed in separately because the tile's own has just been cleared.
      CollectConverted(*tile, cell, color, beamStep + timing.RainbowLineFireDelay + delay + kRainbowCollectLead);
    }
    GameLogic* logic = eating::Controller();
    const float fly = logic ? logic->EatAColorFlyEffect(startPos, cell, exchangeSpecial, fireDelay, delay) : 0;
    Hit(*this, cell, HitType::Rainbow, stagger + fly + timing.RainbowEatDelayTime + delay, carpet);
    // Overwritten by each match, so the last tile in scan order sets the result; with no match it
    // stays 0.
    effectLength = fly + timing.RainbowEatDelayTime;
    ++k;
  });
  return effectLength;
}

// Hits each cell that has data, the later the farther it lies from the centre, and returns the
// delay of the last hit.
float GameArea::EatWholeBoard(Position startPos, Position exchangePos, bool carpet, bool doubleCauseSuper) {
  const MatchConfig& timing = eating::Timing();
  const float base = doubleCauseSuper ? timing.SuperEffectDuration : timing.DoubleRainbowEatDelay;
  // Two swapped rainbows sweep from between them.
  const float centreX = doubleCauseSuper ? static_cast<float>(startPos.x) : (startPos.x + exchangePos.x) / 2.0f;
  // Two rainbows swapped at (3, 4) and (4, 4) give the centre (3.5, 4), so both start cells are
  // 0.5 away and are hit together.
  const float centreY = doubleCauseSuper ? static_cast<float>(startPos.y) : (startPos.y + exchangePos.y) / 2.0f;
  float effectLength = 0;
  ForEachUsedCell([&](Position cell) {
    if (!HasGridDatas(cell.x, cell.y)) {
      return;
    }
    // Straight-line distance makes the sweep spread as a circle, unlike the bomb's step count.
    const float distance = std::hypot(static_cast<float>(cell.x) - centreX, static_cast<float>(cell.y) - centreY);
    const float cellDelay = distance * timing.DoubleRainbowEatInterval + base;
    // BombSquare, EatDirLine and EatAColor queue no hits when given this type, so a piece that
    // passes it on does not hit the same cells a second time.
    Hit(*this, cell, HitType::DoubleRainbow, cellDelay, carpet);
    effectLength = std::max(effectLength, cellDelay);
  });
  return effectLength;
}

}  // namespace lh
