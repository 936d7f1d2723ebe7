// Which swaps a player may make, and what each will do; the swap itself only exchanges two tiles.

#include <algorithm>
#include <string>

#include "board/exchange_result.h"
#include "board/game_area.h"
#include "board/grid_eating.h"
#include "board/match_result.h"
#include "board/piece_views.h"
#include "framework/app/app.h"
#include "framework/app/app_skin.h"
#include "level/game_logic.h"
#include "shell/time/timer.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

using enum GameElements;
using SwapAction = ExchangeReslut::ExchangeAction;

/// Pin the tile under them while they have hit points, so it may not be picked up or swapped into.
constexpr GameElements kSwapBlockers[] = {
    Stone,        Cage,           Link,       Foam,    HardTiles, Cream,        FourFlower,      Flower,
    Palette,      SafeBox,        BlueBasket, Robot,   Supply,    Susliks,      SnowMaker,       Candle,
    SpBox,        ChocolateSmall, GlassBox,   Pudding, Crucible,  ChocolateBig, ChocolateMedium, HardMachine,
    GrowGrass,    BandTape,       JuiceBox,   CupsBox, FruitBox,  Fridge,       ScrollPainting,  Machine,
    ColorMachine, LampSocket,     Obelisk,    Frame,   Curtain,   IceBox,       ExplodeBox};

/// How long the rope's refusal shows before the rope is drawn again.
constexpr float kRopeEffectSeconds = 0.65f;

bool IsSpecial(GameElements element) {
  return GameUitil::IsBomb(element);
}

/// The element that a hit at the cell would strike, or `None` when that lies in a layer of the cell.
GameElements SwappedElement(GameArea& area, Position p) {
  GameArea::GridEatingItem* probe = area.EatBlock(p.x, p.y, false);
  const GameElements element = probe->GetElement();
  area.MakeEatingItemFree(probe);
  return GameUitil::IsGridElement(element) ? None : element;
}

/// The hint of a match: the piece that moves in, then the other cells of the match.
std::vector<Position> HintOf(const GameArea& area, const GameArea::MatchResult& match, Position mover, Position at) {
  std::vector<Position> cells{mover};
  for (int index = 0; index < match.totalSameColorCount; ++index) {
    if (area.allEatBlockPos[index] != at) {
      cells.push_back(area.allEatBlockPos[index]);
    }
  }
  return cells;
}

}  // namespace

TDirection ExchangeReslut::GetDir() const {
  if (!result) {
    return TDirection::None;
  }
  switch (action) {
    case SwapAction::P2_To_P1:
      return GameUitil::GetDirFromPos(p1, p2);
    case SwapAction::P1_To_P2:
      return GameUitil::GetDirFromPos(p2, p1);
    default:
      return TDirection::EDir_InSitu;
  }
}

bool GameArea::CheckGridExchangeAble(Position p) {
  if (!HasGridDatas(p.x, p.y)) {
    return false;
  }
  const bool pinned = std::ranges::any_of(kSwapBlockers, [&](GameElements e) { return HasGridElement(p.x, p.y, e); });
  if (pinned || m_robotMovingRoads.Contains(p)) {
    return false;
  }
  const GameBlock* tile = GetBlock(p.x, p.y);
  const bool moving = Droping || Eating || !m_processingGrid.empty();
  if (!tile) {
    return !moving || p.y < m_slantDropingLock[p.x];
  }
  if (!GameUitil::CanExchange(tile->element) || !tile->SelectAble(p.x, p.y)) {
    return false;
  }
  return !moving || (!KeepDropDown(p.x, p.y, true) && LowerNeighboursSettled(p));
}

bool GameArea::LowerNeighboursSettled(Position p) const {
  for (const int dx : {1, -1}) {
    const Position below(p.x + dx, p.y + 1);
    if (!below.IsAvailable()) {
      continue;
    }
    const GameBlock* tile = GetBlock(below.x, below.y);
    if (tile && tile->m_state != BlockState::Normal) {
      return false;
    }
  }
  return true;
}

ExchangeReslut GameArea::CanExchange(Position p1, Position p2, bool helpCheck) {
  ExchangeReslut record;
  record.p1 = p1;
  record.p2 = p2;
  record.p1Element = SwappedElement(*this, p1);
  record.p2Element = SwappedElement(*this, p2);
  if (SwapIsRefused(record)) {
    return record;
  }
  record.result = true;
  if (IsSpecial(record.p1Element) || IsSpecial(record.p2Element)) {
    DecideSpecialSwap(record, helpCheck);
  } else {
    DecidePlainSwap(record, helpCheck);
  }
  return record;
}

bool GameArea::SwapIsRefused(const ExchangeReslut& record) const {
  const GameElements e1 = record.p1Element;
  const GameElements e2 = record.p2Element;
  if (HasRope(record.p1, GameUitil::GetDirFromPos(record.p2, record.p1))) {
    return true;
  }
  if (e1 == None && e2 == None) {
    return true;
  }
  const auto intoHole = [this](GameElements mine, Position at, GameElements other) {
    return mine == None && !HasGridDatas(at.x, at.y) && !IsSpecial(other);
  };
  if (intoHole(e1, record.p1, e2) || intoHole(e2, record.p2, e1)) {
    return true;
  }
  const bool anySpecial = IsSpecial(e1) || IsSpecial(e2);
  const bool bothSwappable = GameUitil::CanExchange(e1) && GameUitil::CanExchange(e2);
  return !anySpecial && !bothSwappable;
}

void GameArea::DecideSpecialSwap(ExchangeReslut& record, bool helpCheck) const {
  const GameElements e1 = record.p1Element;
  const GameElements e2 = record.p2Element;
  record.gen = None;
  // A rainbow that meets anything but a plain piece is fired by a tap instead.
  if (IsSpecial(e1) != IsSpecial(e2)) {
    if (e1 == Rainbow && e2 != Block) {
      record.action = SwapAction::P1_Click;
    } else if (e2 == Rainbow && e1 != Block) {
      record.action = SwapAction::P2_Click;
    }
  }
  if (!helpCheck) {
    return;
  }
  switch (record.action) {
    case SwapAction::P1_Click:
      record.helplist = std::vector{record.p1};
      break;
    case SwapAction::P2_Click:
      record.helplist = std::vector{record.p2};
      break;
    default:
      record.helplist = std::vector{record.p1, record.p2};
      break;
  }
}

void GameArea::DecidePlainSwap(ExchangeReslut& record, bool helpCheck) {
  const Position p1 = record.p1;
  const Position p2 = record.p2;
  const TBlockColor c1 = GetBlockColor(p1);
  const TBlockColor c2 = GetBlockColor(p2);
  // Each hint is taken before the next test overwrites the matched cells.
  const MatchResult atP1 = ValidateMatch3(p1, p2, c2);
  std::optional<std::vector<Position>> hint1;
  if (atP1.reslut && helpCheck) {
    hint1 = HintOf(*this, atP1, p2, p1);
  }
  const MatchResult atP2 = ValidateMatch3(p2, p1, c1);
  std::optional<std::vector<Position>> hint2;
  if (atP2.reslut && helpCheck) {
    hint2 = HintOf(*this, atP2, p1, p2);
  }
  if (!atP1.reslut && !atP2.reslut) {
    record.result = false;
    return;
  }
  if (atP1.totalSameColorCount > atP2.totalSameColorCount) {
    record.action = SwapAction::P1_To_P2;
    record.gen = atP1.genElement;
    record.helplist = std::move(hint1);
  } else {
    record.action = SwapAction::P2_To_P1;
    record.gen = atP2.genElement;
    record.helplist = std::move(hint2);
  }
}

bool GameArea::HasRope(Position pos, TDirection dir) const {
  const auto ropeAt = [this](int x, int y) { return GetRope(x, y); };
  switch (dir) {
    case TDirection::EDir_Up: {
      const auto rope = ropeAt(pos.x, pos.y);
      return rope && rope->downHP > 0;
    }
    case TDirection::EDir_Right: {
      const auto rope = ropeAt(pos.x - 1, pos.y);
      return rope && rope->rightHP > 0;
    }
    case TDirection::EDir_Down: {
      const auto rope = ropeAt(pos.x, pos.y - 1);
      return rope && rope->downHP > 0;
    }
    case TDirection::EDir_Left: {
      const auto rope = ropeAt(pos.x, pos.y);
      return rope && rope->rightHP > 0;
    }
    default:
      return false;
  }
}

std::shared_ptr<lh::Rope> GameArea::GetRope(int x, int y) const {
  // A cell off the board has no id of its own: (-1, 1) would read as (12, 0).
  if (!Position(x, y).IsAvailable()) {
    return nullptr;
  }
  return Ropes.target.GetOr(Position::ToInt(x, y), nullptr);
}

void GameArea::PlayRopeCantExchangeEffect(Position blockPos, TDirection moveDir) {
  // The refusal is drawn over the level's pieces: a board without a level shows nothing.
  if (App::Skin() != AppSkin::Skin1() || m_playingRopeEffect || !GameLogic::Instance) {
    return;
  }
  // Which edge the swipe ran into, and whether its picture is seen from the other side.
  Position cell = blockPos;
  bool horizontal = true;
  bool flipped = false;
  switch (moveDir) {
    case TDirection::EDir_Up:
      cell.y -= 1;
      break;
    case TDirection::EDir_Right:
      horizontal = false;
      break;
    case TDirection::EDir_Down:
      flipped = true;
      break;
    case TDirection::EDir_Left:
      cell.x -= 1;
      horizontal = false;
      flipped = true;
      break;
    default:
      return;
  }
  const std::shared_ptr<lh::Rope> rope = GetRope(cell.x, cell.y);
  if (!HasGridDatas(blockPos.x, blockPos.y) || !rope) {
    return;
  }
  const int value = horizontal ? rope->downHP : rope->rightHP;
  if (value > 2) {
    return;
  }
  m_playingRopeEffect = true;
  ShowRopeRefusal(cell, horizontal, flipped, value);
}

void GameArea::ShowRopeRefusal(Position cell, bool horizontal, bool flipped, int value) {
  const Ref<GameLogic> logic = GameLogic::Instance;
  const Vec3 local = piece_views::RopeEdgePosition(cell.x, cell.y, horizontal);
  const std::string name = "Effect_RopeRight" + std::to_string(value) + (flipped ? "_Flip" : "");
  const auto hideRope = [logic, cell, horizontal] {
    if (logic) {
      logic->HideLayerPart(cell, GameElements::Rope, horizontal ? "SpriteDown" : "SpriteRight");
    }
  };
  piece_views::PlayEffectAmongPieces(name, local, {100, 100, 1}, 0, horizontal ? Vec3{0, 0, 90} : Vec3{}, hideRope);
  // The rope is drawn again, and may refuse again, once the effect is over.
  Timer::AddDelayFunc(kRopeEffectSeconds, [logic, cell] {
    if (logic) {
      logic->ProcessGridSprites(cell.x, cell.y);
      if (logic->gameArea) {
        logic->gameArea->m_playingRopeEffect = false;
      }
    }
  });
}

void GameArea::TryExchange(Position p1, Position p2) {
  std::swap(m_blocks[p1.x][p1.y], m_blocks[p2.x][p2.y]);
}

}  // namespace lh
