// Finding colour matches and turning them into eaten cells and new special pieces.

#include <algorithm>
#include <array>

#include "board/eat_support.h"
#include "board/element_counter.h"
#include "board/game_area.h"
#include "board/grid_eating.h"
#include "board/match_result.h"
#include "board/obstacle_lists.h"
#include "board/piece_views.h"
#include "events/design_quest/design_quest_manager.h"
#include "level/game_logic.h"
#include "level_ui/ui_game_left.h"
#include "stage/config/match_config.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"
#include "stage/rules/rule_table.h"

namespace lh {
namespace {

using E = GameElements;

/// `HasGridElement` is asked of many cells in every search of the tester: a table by kind answers at once.
constexpr rules::KindSet kFootprintKindSet(kFootprintKinds);

/// Whether the layer that keeps the kind holds one with hit points left.
bool HoldsOnItsLayer(const GridData& layer, GameElements kind) {
  return layer.element == kind && layer.hp > 0;
}

/// A square of four: the tested cell and three neighbours.
struct SquareDirs {
  TDirection diagonal;
  TDirection vertical;
  TDirection horizontal;
};

/// In the order in which squares are tried.
constexpr SquareDirs kSquares[] = {
    {TDirection::EDir_LeftUp, TDirection::EDir_Up, TDirection::EDir_Left},
    {TDirection::EDir_LeftDown, TDirection::EDir_Down, TDirection::EDir_Left},
    {TDirection::EDir_RightUp, TDirection::EDir_Up, TDirection::EDir_Right},
    {TDirection::EDir_RightDown, TDirection::EDir_Down, TDirection::EDir_Right},
};

/// The two axes of a line: vertical, then horizontal; each walked one way and then the other.
constexpr std::array<std::array<TDirection, 2>, 2> kAxes = {
    {{TDirection::EDir_Up, TDirection::EDir_Down}, {TDirection::EDir_Right, TDirection::EDir_Left}}};
constexpr int kVerticalAxis = 0;

constexpr int kLineLength = 3;
constexpr int kLinePieceLength = 4;
constexpr int kRainbowLength = 5;
// Counted over all recorded lines, the tested cell once: two crossing lines of three give 1 + 2 +
// 2 = 5.
constexpr int kBombCells = 5;

/// The sort order of a special piece's view while it is being made.
constexpr int kMakingOrder = 10;

/// The shape test's view of the board: as it stands, or as if the tile of `fromPos` stood at `toPos`.
struct Probe {
  GameArea& area;
  Position toPos;
  Position fromPos;
  /// The colour of the tested cell's own tile.
  TBlockColor own = TBlockColor::None;
  bool swapped = false;
};

/// The colour a walk reads at a cell: the tested cell's own tile stands at `fromPos` after the swap.
TBlockColor WalkColor(const Probe& probe, Position cell) {
  if (probe.swapped && probe.fromPos.IsAvailable() && cell == probe.fromPos) {
    return probe.own;
  }
  return probe.area.GetBlockColor(cell);
}

/// Walks both ways along an axis, writing the cells of colour `c` into `eatBlockPos` after the tested cell.
int WalkAxis(const Probe& probe, TBlockColor c, int axis) {
  // Counts without the tested cell. Both ways share the counter: two matching cells up and one
  // down fill slots 1 to 3 and return 3. The next walk starts at slot 1 again, so the caller must
  // copy what it wants first.
  int passed = 0;
  for (const TDirection dir : kAxes[axis]) {
    for (Position cell = GameLogic::GoTo(probe.toPos, dir, 1); cell.IsAvailable();
         cell = GameLogic::GoTo(cell, dir, 1)) {
      const TBlockColor color = WalkColor(probe, cell);
      if (color == TBlockColor::None || color != c) {
        break;
      }
      probe.area.eatBlockPos[++passed] = cell;
    }
  }
  return passed;
}

/// The colour the square test reads: the cell the swap comes from reads as the tested tile, when that may move.
TBlockColor SquareColor(const Probe& probe, Position cell, bool& fromPosSeen) {
  // Unlike in `WalkColor`, the cell must pass `ValidateBlockToExchange`; otherwise its colour on
  // the board counts. The caller clears `fromPosSeen` for each square.
  if (probe.swapped && !fromPosSeen && cell == probe.fromPos) {
    fromPosSeen = true;
    if (probe.area.ValidateBlockToExchange(cell)) {
      return probe.own;
    }
  }
  return probe.area.GetBlockColor(cell);
}

bool FlowStopsMatches() {
  const Ref<GameLogic> logic = GameLogic::Instance;
  return logic && (logic->m_gameFlow == TGameFlow::EGameState_SugarCrushAnim ||
                   logic->m_gameFlow == TGameFlow::EGameState_EndEatingSpecial);
}

/// The cells of the last match test, copied before anything can test again.
struct MatchedCells {
  MatchedCells(const GameArea& area, int count) : size(count) {
    std::copy_n(area.allEatBlockPos.begin(), count, cells.begin());
  }
  const Position* begin() const { return cells.data(); }
  const Position* end() const { return cells.data() + size; }

  std::array<Position, GameArea::kMatchRecordSlots> cells{};
  int size;
};

// Expects a longest run of 2 or 3. With 2 no line was recorded, so the three neighbours join the
// tested cell and `count` goes from 1 to 4; with 3 the line's three cells are in, and the diagonal
// and the cell off the line make 5. Returns at the first square that fits and leaves `count` alone
// when none does.
bool RecordSquare(const Probe& probe, TBlockColor c, int longest, int longestAxis, int& count) {
  for (const SquareDirs& square : kSquares) {
    const Position diagonal = GameLogic::GoTo(probe.toPos, square.diagonal, 1);
    const Position vertical = GameLogic::GoTo(probe.toPos, square.vertical, 1);
    const Position horizontal = GameLogic::GoTo(probe.toPos, square.horizontal, 1);
    bool fromPosSeen = false;
    const auto matches = [&](Position cell) { return SquareColor(probe, cell, fromPosSeen) == c; };
    if (!matches(vertical) || !matches(horizontal) || !matches(diagonal)) {
      continue;
    }
    auto& recorded = probe.area.allEatBlockPos;
    recorded[count++] = diagonal;
    if (longest == 2) {
      recorded[count++] = vertical;
      recorded[count++] = horizontal;
    } else {
      // The line of three already holds the square's cell along it.
      recorded[count++] = longestAxis == kVerticalAxis ? horizontal : vertical;
    }
    return true;
  }
  return false;
}

// The order of the tests ranks the shapes, as a match can fit several. `count` grows only when a
// square is found.
GameElements ClassifyMatch(const Probe& probe, TBlockColor c, int longest, int longestAxis, int& count) {
  if (longest < 2) {
    return E::None;
  }
  // Before the bomb test, which a line of five would pass as well.
  if (longest >= kRainbowLength) {
    return E::Rainbow;
  }
  // A line of four crossed by one of three counts 1 + 3 + 2 = 6 and makes a bomb, not a line
  // piece.
  if (count >= kBombCells) {
    return E::Bomb;
  }
  if (longest == kLinePieceLength) {
    // The piece lies across its line.
    return longestAxis == kVerticalAxis ? E::LineHorizontal : E::LineVertical;
  }
  if (RecordSquare(probe, c, longest, longestAxis, count)) {
    return E::FlyBomb;
  }
  // A run of two counts only as part of a square.
  return longest >= kLineLength ? E::Block : E::None;
}

// The tested cell is tried first, then the others as recorded. When none can hold a piece, the
// result stays a plain match of all the cells, with no `genPos`.
GameArea::MatchResult PlaceSpecialPiece(const GameArea& area, GameElements shape, Position toPos, int count) {
  GameArea::MatchResult result{Position::UnAvailablePos, E::Block, count, true};
  if (shape == E::Block) {
    return result;
  }
  for (int index = 0; index < count; ++index) {
    const Position cell = index == 0 ? toPos : area.allEatBlockPos[index];
    if (GameUitil::CanGenBomb(area, cell.x, cell.y)) {
      result.genPos = cell;
      result.genElement = shape;
      return result;
    }
  }
  return result;
}

}  // namespace

// The gate for the colour tests here: a cell off the board, in `changeAgileUsingPosList`, without
// a tile, or with one in a state other than `Normal` or `MovingEnd` reads as None. None matches
// nothing, so walks stop there.
TBlockColor GameArea::GetBlockColor(Position p) const {
  if (!p.IsAvailable() || changeAgileUsingPosList.Contains(p)) {
    return TBlockColor::None;
  }
  const GameBlock* tile = GetBlock(p.x, p.y);
  if (!tile || !GameUitil::IsMatchElement(tile->element) || !tile->ColorAble(p.x, p.y)) {
    return TBlockColor::None;
  }
  const BlockState state = tile->m_state;
  return state == BlockState::Normal || state == BlockState::MovingEnd ? tile->color : TBlockColor::None;
}

bool GameArea::HasGridElement(int x, int y, GameElements element) const {
  if (!HasGridDatas(x, y)) {
    return false;
  }
  if (kFootprintKindSet.Holds(element)) {
    return InFootprint(element, x, y);
  }
  const int layer = ElementLayerIndex.at(static_cast<int>(element));
  if (layer <= 0) {
    return false;
  }
  return HoldsOnItsLayer(GridDatas[x][y]->Grids.at(layer), element);
}

bool GameArea::InFootprint(GameElements kind, int x, int y) const {
  return InFootprintOf(*this, kind, x, y);
}

// Made on first request and kept for the element. A `lastDropStep` of 0 stands for unset and takes
// the current `leftSteps`.
GameArea::ElementCounter& GameArea::GetElementCounter(GameElements element) {
  std::unique_ptr<ElementCounter>& counter = m_elementDropCounter.at(static_cast<int>(element));
  if (!counter) {
    counter = std::make_unique<ElementCounter>(element, *this);
  }
  if (counter->lastDropStep == 0) {
    counter->lastDropStep = leftSteps;
  }
  return *counter;
}

bool GameArea::ValidateBlockToExchange(Position p) const {
  if (!HasGridDatas(p.x, p.y)) {
    return false;
  }
  const GameBlock* tile = GetBlock(p.x, p.y);
  return !tile || (tile->ColorAble(p.x, p.y) && !tile->IsEating());
}

GameArea::MatchResult GameArea::ValidateMatch3(Position position) {
  return ValidateMatch3(position, Position::UnAvailablePos, TBlockColor::None);
}

// Tests for a match through `toPos` without moving a tile. For a swap the tested cell takes
// `fromColor`, while `own`, its present colour, is read at `fromPos`. The matched cells are left
// in `allEatBlockPos`, from slot 0 up to the result's count, and last until the next test.
GameArea::MatchResult GameArea::ValidateMatch3(Position toPos, Position fromPos, TBlockColor fromColor) {
  eatBlockPos[0] = toPos;
  allEatBlockPos[0] = toPos;
  Probe probe{*this, toPos, fromPos, GetBlockColor(toPos)};
  TBlockColor c = probe.own;
  if (fromColor != TBlockColor::None && fromPos.IsRealAvailable()) {
    // When `toPos` may not be exchanged, the test goes on with its own colour as if no swap were
    // asked for.
    probe.swapped = ValidateBlockToExchange(toPos);
    if (probe.swapped) {
      c = fromColor;
    }
  }
  if (c == TBlockColor::None || c == TBlockColor::MaxCount || FlowStopsMatches()) {
    return MatchResult::None();
  }
  int count = 1;
  int longest = 0;
  int longestAxis = kVerticalAxis;
  for (int axis = 0; axis < std::ssize(kAxes); ++axis) {
    const int passed = WalkAxis(probe, c, axis);
    const int run = passed + 1;
    // A tie keeps the vertical axis.
    if (run > longest) {
      longest = run;
      longestAxis = axis;
    }
    // Shorter runs are not recorded, so they are not eaten: a vertical run of 3 beside a
    // horizontal one of 2 leaves `count` at 3. The copy skips slot 0, as the tested cell is in
    // already, and must come before the next walk reuses `eatBlockPos`.
    if (run >= kLineLength) {
      std::copy_n(eatBlockPos.begin() + 1, passed, allEatBlockPos.begin() + count);
      count += passed;
    }
  }
  const GameElements shape = ClassifyMatch(probe, c, longest, longestAxis, count);
  if (shape == E::None) {
    return MatchResult::None();
  }
  return PlaceSpecialPiece(*this, shape, toPos, count);
}

// Turns a match through the cell into queued hits. A plain match hits each of its cells; when a
// special piece is made, its cell is converted instead; a special match of colour `Super` is
// handed to `SuperMatch` as a whole.
bool GameArea::Match3(Position position) {
  const MatchResult match = ValidateMatch3(position);
  if (!match.reslut) {
    return false;
  }
  const MatchedCells cells(*this, match.totalSameColorCount);
  const Position special = match.genPos;
  // One carpeted cell is enough for the whole match to lay carpet.
  const bool carpet = std::ranges::any_of(cells, [this](Position p) { return HasGridElement(p.x, p.y, E::Carpet); });
  // Read now, because `CreateSpecialPiece` clears the tile's colour and still needs the old one
  // for its side hits.
  const TBlockColor color = GetBlockColor(position);
  const bool makesSpecial = match.genElement != E::Block && special.IsAvailable();
  if (makesSpecial && color == TBlockColor::Super) {
    SuperMatch(match, cells.cells, cells.size, carpet);
    return true;
  }
  if (makesSpecial) {
    CreateSpecialPiece(match, cells.cells, cells.size, color, carpet);
  }
  // A match that found no cell for its piece has `genElement` Block, and hits as a plain one.
  const HitType hit = match.genElement == E::Block ? HitType::Match : HitType::GenSpecial;
  for (const Position cell : cells) {
    // Hitting this cell would eat the piece just made. In a plain match `special` is unavailable
    // and no cell is left out.
    if (cell != special) {
      EatBlock(cell.x, cell.y, false)->HitBy(hit)->GenCarpet(carpet)->Start();
    }
  }
  return true;
}

// Does the bookkeeping for a tile that changes its kind instead of being eaten, so call it before
// `SetElement`, while kind and colour are still the old ones. The result speaks of the tile
// itself, not of the snow or coin it carried.
bool GameArea::CollectMatchedTile(GameBlock& tile, Position cell) {
  ElementCounter& counter = GetElementCounter(tile.element);
  counter.currentCount(counter.currentCount() - 1);
  counter.dropDownCount -= 1;
  GameLogic* logic = eating::Controller();
  const bool collected = logic && logic->AddCollect(cell.x, cell.y, tile.element, tile.color, -1);
  if (tile.hasSnow) {
    tile.hasSnow = false;
    tile.RefreshBlockSprite();
    if (logic) {
      logic->PlayCollectSnowEffect(cell.x, cell.y, 0);
      logic->AddCollect(cell.x, cell.y, E::SnowMaker, TBlockColor::None, -1);
    }
  } else if (tile.hasFestival) {
    tile.hasFestival = false;
    if (logic) {
      logic->CollectFestivalCoin(cell.x, cell.y, 0);
    }
  }
  return collected;
}

// Converts the tile at `genPos` in place. `color` is the match colour from before the change. As
// `Match3` starts no hit on this cell, its side hits, floor hit and carpet are made here.
void GameArea::CreateSpecialPiece(const MatchResult& match, const CellList& cells, int count, TBlockColor color,
                                  bool carpet) {
  const Position special = match.genPos;
  // A matched cell has a tile, since `GetBlockColor` gives no colour to an empty one.
  GameBlock& tile = *GetBlock(special.x, special.y);
  const bool collected = CollectMatchedTile(tile, special);
  if (DesignQuestManager::instance) {
    DesignQuestManager::instance->TriggerCollectElement(tile.element, tile.color);
  }
  tile.SetElement(match.genElement, false);
  // Without a colour, and in state `Generate`, the piece stays out of the matches tested while it
  // is being made.
  tile.color = TBlockColor::None;
  tile.dropingStartTime = CurTime;
  tile.m_state = BlockState::Generate;
  tile.RefreshOrder(kMakingOrder);
  if (GameLogic* logic = eating::Controller(); logic && logic->OnGenBomb) {
    logic->OnGenBomb();
  }
  ShowSpecialPieceMade(tile, special, match.genElement, carpet);
  if (!collected) {
    MergeIntoSpecialPiece(tile, special, cells, count);
  }
  SideMatch(special.x, special.y, color, false);
  HitFloorUnderSpecialPiece(special);
  if (carpet) {
    GenCarpet(special.x, special.y, piece_views::AnimationLength("GenSpecial1"));
  }
}

// Shows the change in steps: `GenSpecial1` first, then the rebuilt look at normal order with
// `GenSpecial1_1`, then the idle animation. The callbacks can run after this method has returned,
// so they test their handle before they use the tile.
void GameArea::ShowSpecialPieceMade(GameBlock& tile, Position cell, GameElements piece, bool carpet) {
  piece_views::PlayEffectOnTile(tile, "Effect_SpecialBefore");
  tile.eatDuration = piece_views::AnimationLength("GenSpecial1");
  piece_views::PlaySound(GameUitil::GetGenSpecialAudioStr(piece));
  const Ref<GameBlock> handle = &tile;
  const auto stopOwnAnimation = [handle] {
    if (handle) {
      handle->StopAnim();
    }
  };
  const auto rebuild = [handle, cell, carpet] {
    if (!handle) {
      return;
    }
    handle->RefreshPrefab();
    handle->RefreshBlockSprite();
    handle->RefreshOrder(0);
    handle->StopAnim();
    piece_views::PlayEffectOnTile(*handle, "Effect_SpecialAfter");
    piece_views::PlayOnTile(*handle, "GenSpecial1_1", {}, [handle] {
      if (handle) {
        handle->PlayIdleAnimation();
      }
    });
    if (GameLogic* logic = eating::Controller(); logic && carpet) {
      logic->RefreshCarpetSprite(cell.x, cell.y, true, true);
    }
  };
  piece_views::PlayOnTile(tile, "GenSpecial1", stopOwnAnimation, rebuild);
}

// Starts the animations alone; the hits on these tiles come from `Match3` afterwards. Tiles held
// by a cage, an ice cage or grass do not join in.
void GameArea::MergeIntoSpecialPiece(GameBlock& special, Position specialCell, const CellList& cells, int count) {
  for (int index = 0; index < count; ++index) {
    const Position cell = cells[index];
    GameBlock* tile = GetBlock(cell.x, cell.y);
    if (cell == specialCell || !tile || HasGridElement(cell.x, cell.y, E::Cage) ||
        GrowGrasses.InRange(cell.x, cell.y) || tile->element == E::IceCage) {
      continue;
    }
    piece_views::PutBelow(*tile, special);
    const Ref<GameBlock> handle = tile;
    const auto stopOwnAnimation = [handle] {
      if (handle) {
        handle->StopAnim();
      }
    };
    piece_views::PlayMergeInto(*tile, special, cell.x == specialCell.x ? "GenSpecial3" : "GenSpecial2",
                               stopOwnAnimation);
  }
}

// Hits at most one floor, the first found in this order. The item is prepared for the floor
// directly, because `EatBlock` would choose the target itself.
void GameArea::HitFloorUnderSpecialPiece(Position cell) {
  for (const GameElements floor : {E::UnderCream, E::Ice, E::HardIce}) {
    if (HasGridElement(cell.x, cell.y, floor)) {
      GetFreeEatingItem()->SetEatingItem(cell, floor)->HitBy(HitType::Match)->Start();
      return;
    }
  }
}

void GameArea::SuperMatch(const MatchResult& match, const CellList& cells, int count, bool carpet) {
  if (UIGameLeft::Instance) {
    UIGameLeft::Instance->PlayStepEffect();
  }
  piece_views::PlaySound("sound_superblock_lighting");
  const float delay = eating::Timing().SuperEffectDuration;
  // These two go off from one cell; the line and fly pieces go off from the matched cells.
  if (match.genElement == E::Bomb || match.genElement == E::Rainbow) {
    SuperBlast(match, cells, count, delay);
  } else {
    SuperSpecials(match.genElement, cells, count, delay, carpet);
  }
}

// Starts one blast at `genPos`. The tile there first becomes a plain block without colour, so it
// matches nothing during the delay.
void GameArea::SuperBlast(const MatchResult& match, const CellList& cells, int count, float delay) {
  const Position special = match.genPos;
  GameBlock& tile = *GetBlock(special.x, special.y);
  CollectMatchedTile(tile, special);
  tile.SetElement(E::Block, false);
  tile.m_state = BlockState::Normal;
  tile.color = TBlockColor::None;
  tile.dropingStartTime = CurTime;
  for (int index = 0; index < count; ++index) {
    if (GameBlock* matched = GetBlock(cells[index].x, cells[index].y)) {
      piece_views::PutBelow(*matched, tile);
      piece_views::PlayEffectOnTile(*matched, "Effect_SpecialBomb");
    }
  }
  if (match.genElement == E::Rainbow) {
    EatAColor(TBlockColor::None, special, E::None, Position::UnAvailablePos, delay, HitType::Rainbow, true);
    return;
  }
  BombSquare("Effect_Bomb77", special, 3, 3, delay, true, HitType::Bomb, true);
  if (GameLogic* logic = eating::Controller()) {
    logic->PlayCameraEffect("Camera_DoubleBomb", logic->GetTransPos(special.x, special.y), delay);
  }
}

// Turns the matched tiles into the piece and hits each with the same delay, so that they go off
// together. Caged tiles are not converted and get a plain match hit without the delay.
void GameArea::SuperSpecials(GameElements piece, const CellList& cells, int count, float delay, bool carpet) {
  for (int index = 0; index < count; ++index) {
    const Position cell = cells[index];
    GameBlock* tile = GetBlock(cell.x, cell.y);
    if (!tile) {
      continue;
    }
    if (tile->element == E::IceCage || HasGridElement(cell.x, cell.y, E::Cage)) {
      EatBlock(cell.x, cell.y, false)->HitBy(HitType::Match)->GenCarpet(carpet)->Start();
      continue;
    }
    piece_views::PlayEffectOnTile(*tile, "Effect_SpecialBomb");
    CollectMatchedTile(*tile, cell);
    tile->SetElement(piece, false);
    tile->color = TBlockColor::None;
    tile->m_state = BlockState::Normal;
    tile->dropingStartTime = CurTime;
    tile->RefreshOrder(kMakingOrder);
    EatBlock(cell.x, cell.y, false)->HitBy(HitType::Bomb)->Dely(delay)->GenCarpet(carpet)->Start();
  }
}

// Hits the neighbours of a cell on its four sides. `color` is that of the match and is passed in,
// as the cell's own tile may have lost it by now.
void GameArea::SideMatch(int x, int y, TBlockColor color, bool weakSideMatch) {
  const Position from = GPos()[x][y];
  for (const TDirection dir :
       {TDirection::EDir_Up, TDirection::EDir_Right, TDirection::EDir_Down, TDirection::EDir_Left}) {
    const Position next = GameLogic::GoTo(from, dir, 1);
    switch (SideHitOf(from, next, color, weakSideMatch)) {
      case SideHit::Skip:
        break;
      case SideHit::Plain:
        EatBlock(next.x, next.y, false)->HitBy(HitType::SideMatch)->Start();
        break;
      case SideHit::Colored:
        EatBlock(next.x, next.y, false)->HitBy(HitType::SideMatch)->HitByColor(color)->Start();
        break;
      case SideHit::FromSide:
        EatBlock(next.x, next.y, false)->HitBy(HitType::SideMatch)->HitDir(dir)->Start();
        break;
    }
  }
}

// The first test that holds decides, so the order ranks covers over obstacles and obstacles over
// the tile: foam on a caged cell gives `Plain`, as it is asked before the cage. The tile counts
// only when no listed element is there.
GameArea::SideHit GameArea::SideHitOf(Position from, Position next, TBlockColor color, bool weakSideMatch) const {
  if (!next.IsAvailable() || changeAgileUsingPosList.Contains(next)) {
    return SideHit::Skip;
  }
  const int x = next.x;
  const int y = next.y;
  const auto holds = [&](std::initializer_list<GameElements> kinds) {
    return std::ranges::any_of(kinds, [&](GameElements kind) { return HasGridElement(x, y, kind); });
  };
  // A weak hit reaches nothing but a cell with a `GlassBox`, and a curtain stops that too.
  if ((weakSideMatch && !holds({E::GlassBox})) || holds({E::Curtain})) {
    return SideHit::Skip;
  }
  if (holds({E::Foam})) {
    return SideHit::Plain;
  }
  // These stop the hit for whatever else the cell holds.
  if (holds({E::HardTiles, E::Cage, E::GrowGrass})) {
    return SideHit::Skip;
  }
  if (holds({E::BandTape})) {
    return SideHit::Plain;
  }
  if (holds({E::Stone})) {
    return SideHit::Colored;
  }
  if (holds({E::GlassBox, E::Cream, E::Susliks, E::Link, E::Machine, E::IceBox})) {
    return SideHit::Plain;
  }
  if (holds({E::ColorMachine, E::LampSocket})) {
    return SideHit::Colored;
  }
  if (holds({E::JuiceBox, E::CupsBox, E::FruitBox, E::Fridge, E::ScrollPainting, E::Obelisk})) {
    return SideHit::Plain;
  }
  if (holds({E::Frame})) {
    return SideHit::FromSide;
  }
  if (holds({E::Palette, E::FourFlower, E::Flower})) {
    return SideHit::Colored;
  }
  if (holds({E::SafeBox, E::BlueBasket, E::Robot, E::SnowMaker, E::Candle, E::SpBox, E::ChocolateSmall, E::ChocolateBig,
             E::ChocolateMedium})) {
    return SideHit::Plain;
  }
  if (holds({E::ExplodeBox})) {
    return SideHit::Colored;
  }
  if (holds({E::Crucible})) {
    return SideHit::Plain;
  }
  return SideHitOnTile(from, next, color);
}

GameArea::SideHit GameArea::SideHitOnTile(Position from, Position next, TBlockColor color) const {
  const GameBlock* tile = GetBlock(next.x, next.y);
  // A falling tile takes no side hit until it reaches `MovingEnd`.
  if (!tile || (tile->IsDroping() && tile->m_state != BlockState::MovingEnd) ||
      !GameUitil::IsSideMatchElement(tile->element)) {
    return SideHit::Skip;
  }
  const bool ownColorOnly = GameUitil::OnlyHitBySameColor(tile->element);
  // A tile of such a kind that has no colour is not turned away, whatever the match colour.
  if (ownColorOnly && tile->color != TBlockColor::None && tile->color != color) {
    return SideHit::Skip;
  }
  // A matched cell that a special piece is already eating hits nothing beside it.
  const GridEatingItem* top = GetGridEating(from.x, from.y).blockEatings.Peek();
  if (top) {
    const HitType hit = top->GetHitBy();
    if (hit == HitType::LineBomb || hit == HitType::Bomb || hit == HitType::FlyBomb) {
      return SideHit::Skip;
    }
  }
  if (GameUitil::OnlyHitByBomb(tile->element)) {
    return SideHit::Skip;
  }
  return ownColorOnly ? SideHit::Colored : SideHit::Plain;
}

// Tests the tiles column by column in the order of `m_randomColunms`. The state is read afresh for
// each cell, because an earlier match may have changed the tiles further on.
bool GameArea::MatchGameZone() {
  bool matched = false;
  for (const int x : m_randomColunms) {
    for (int y = GameLogic::BlockYStart; y <= GameLogic::BlockYEnd; ++y) {
      const GameBlock* tile = HasGridDatas(x, y) ? GetBlock(x, y) : nullptr;
      // Stricter than `GetBlockColor`: a tile in `MovingEnd` can join a match but does not start
      // one here.
      if (tile && tile->color != TBlockColor::None && tile->m_state == BlockState::Normal) {
        matched = Match3(GPos()[x][y]) || matched;
      }
    }
  }
  return matched;
}

// Answers yes or no without touching the match records, so it can be asked between a test and the
// use of its cells.
bool GameArea::IsHaveLine(Position position) {
  const TBlockColor c = GetBlockColor(position);
  if (c == TBlockColor::None) {
    return false;
  }
  const auto colorAt = [this](Position p) { return GetBlockColor(p); };
  for (const TDirection dir : {TDirection::EDir_Up, TDirection::EDir_Right}) {
    const Position next = GameLogic::GoTo(position, dir, 1);
    const bool nextMatches = colorAt(next) == c;
    if (nextMatches && colorAt(GameLogic::GoTo(next, dir, 1)) == c) {
      return true;
    }
    // At most one cell onward is counted here, since two have returned already. With one match up
    // and one down this is 2, and the backward walk makes it 3.
    int found = nextMatches ? 2 : 1;
    const TDirection back = GameLogic::GetOtherDirection(dir);
    // Ends at the board's edge, where `GetBlockColor` reads None, which differs from `c`.
    for (Position cell = GameLogic::GoTo(position, back, 1); colorAt(cell) == c;
         cell = GameLogic::GoTo(cell, back, 1)) {
      if (++found >= kLineLength) {
        return true;
      }
    }
  }
  return std::ranges::any_of(kSquares, [&](const SquareDirs& square) {
    return colorAt(GameLogic::GoTo(position, square.diagonal, 1)) == c &&
           colorAt(GameLogic::GoTo(position, square.vertical, 1)) == c &&
           colorAt(GameLogic::GoTo(position, square.horizontal, 1)) == c;
  });
}

}  // namespace lh
