// The blue basket and the crucible: one-cell obstacles that feed a target. Hits charge them; at the next end of a step
// a charged one turns up to three plain pieces into pieces of its target, and is full again when they have landed.
// Both close for good as soon as the board holds enough pieces for the target. The two share their design, and
// differ in the traits below.

#include <vector>

#include "board/game_area.h"
#include "elements/kinds/kind_support.h"
#include "elements/kinds/obstacle_rules.h"
#include "elements/kinds/piece_changes.h"
#include "elements/layer_item.h"
#include "framework/game_debug.h"
#include "level/game_logic.h"
#include "resources/game_audio_manager.h"
#include "shell/data/global_vars.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"
#include "stage/records/anchored_obstacles.h"

namespace lh {
namespace {

/// What a basket and a crucible do differently.
template <class Kind>
struct Feeder;

template <>
struct Feeder<BlueBasket> {
  static constexpr GameElements kKind = GameElements::BlueBasket;
  static constexpr GameElements kMakes = GameElements::Block;
  static constexpr TBlockColor kColor = TBlockColor::Blue;

  static Position CellOf(const BlueBasket& basket) { return basket.point; }
  static DictBlueBasket& All(GameArea& area) { return area.BlueBaskets; }
  static const StageData::GridIds& Line(const GameArea& area) { return area.BlueBasketLine; }
  /// A piece that is blue already would gain nothing.
  static bool Takes(const GameBlock& tile) { return tile.color != TBlockColor::Blue; }
};

template <>
struct Feeder<Crucible> {
  static constexpr GameElements kKind = GameElements::Crucible;
  static constexpr GameElements kMakes = GameElements::Pumpkin;
  static constexpr TBlockColor kColor = TBlockColor::None;

  static Position CellOf(const Crucible& crucible) { return crucible.position; }
  static DicCrucible& All(GameArea& area) { return area.Crucibles; }
  static const StageData::GridIds& Line(const GameArea& area) { return area.CrucibleLine; }
  static bool Takes(const GameBlock& /*tile*/) { return true; }
};

/// Pieces the target still needs beyond those on the board.
template <class Kind>
int StillNeeded(const GameArea& area) {
  return area.GetCollMinusCountInArea(Feeder<Kind>::kMakes, Feeder<Kind>::kColor);
}

template <class Kind>
bool CanGenBlock(const GameArea& area, Position cell, const OrderedSet<Position>& candidates) {
  if (area.changeAgileUsingPosList.Contains(cell) || candidates.Contains(cell)) {
    return false;
  }
  const GameBlock* tile = area.GetBlock(cell.x, cell.y);
  return tile && tile->SelectAble(cell.x, cell.y) && tile->Element() == GameElements::Block &&
         Feeder<Kind>::Takes(*tile);
}

/// The cells to turn, drawn from the level's stream: the preferred columns first, then the whole used rectangle by
/// rows, when those give too few.
template <class Kind>
std::vector<Position> FindRandomPos(GameArea& area, int count) {
  OrderedSet<Position> candidates;
  const auto consider = [&](Position cell) {
    if (CanGenBlock<Kind>(area, cell, candidates)) {
      candidates.Add(cell);
    }
  };
  for (const int column : Feeder<Kind>::Line(area)) {
    for (int y = GameLogic::BlockYStart; y <= GameLogic::BlockYEnd; ++y) {
      consider(Position(column, y));
    }
  }
  if (static_cast<int>(candidates.size()) < count) {
    for (int y = GameLogic::BlockYStart; y <= GameLogic::BlockYEnd; ++y) {
      for (int x = GameLogic::BlockXStart; x <= GameLogic::BlockXEnd; ++x) {
        consider(Position(x, y));
      }
    }
  }
  std::vector<Position> chosen;
  std::vector<Position> left(candidates.Items().begin(), candidates.Items().end());
  while (!left.empty() && static_cast<int>(chosen.size()) < count) {
    const auto index = static_cast<size_t>(area.m_gameRandom.Range(0, static_cast<int32_t>(left.size())));
    chosen.push_back(left[index]);
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(index));
  }
  return chosen;
}

template <class Kind>
void WriteLayerHp(Position cell, int hp) {
  kinds::SetLayerHp(cell, Feeder<Kind>::kKind, hp);
  kinds::Redraw(cell);
}

/// Closes the obstacle and redraws it; false when it was closed already.
template <class Kind>
bool Shut(Kind& obstacle) {
  if (obstacle.IsClose) {
    return false;
  }
  obstacle.IsClose = true;
  kinds::Redraw(Feeder<Kind>::CellOf(obstacle));
  return true;
}

/// Every obstacle of the kind closes, in the dictionary's order.
template <class Kind>
void CloseAll(GameArea& area) {
  for (const auto& other : Feeder<Kind>::All(area).target.Values()) {
    other->Close();
  }
}

template <class Kind>
void CheckCloseAll() {
  GameArea* area = kinds::PlayedBoard();
  if (area && StillNeeded<Kind>(*area) <= 0) {
    CloseAll<Kind>(*area);
  }
}

/// Takes a hit point, or charges the obstacle with the hit that finds it at 1; whether it was still open for hits.
template <class Kind>
bool TakeHit(Kind& obstacle) {
  if (obstacle.IsClose || obstacle.IsNeedGen) {
    return false;
  }
  if (obstacle.hp <= 1) {
    obstacle.hp = 1;
    obstacle.IsNeedGen = true;
  } else {
    --obstacle.hp;
  }
  return true;
}

/// The turn's generation: closes the others when nothing more is needed, else turns the chosen pieces and flies a
/// marker to each.
template <class Kind>
void StartGeneration(Kind& obstacle, Callback<void(GameArea&, GameBlock&)> turnTile) {
  GameArea* area = kinds::PlayedBoard();
  if (!area) {
    return;
  }
  const int need = StillNeeded<Kind>(*area);
  if (need < 1) {
    for (const auto& other : Feeder<Kind>::All(*area).target.Values()) {
      if (!other->IsNeedGen) {
        other->Close();
      }
    }
    obstacle.IsNeedGen = false;
    return;
  }
  obstacle.genPos = FindRandomPos<Kind>(*area, std::min(need, Kind::GenBlockCount));
  const Position from = Feeder<Kind>::CellOf(obstacle);
  const std::string marker = GameUitil::GetElementImgStr(Feeder<Kind>::kMakes, Feeder<Kind>::kColor, 1);
  const auto self = Feeder<Kind>::All(*area).target.Find(from.ToInt());
  for (const Position cell : obstacle.genPos) {
    GameBlock* tile = area->GetBlock(cell.x, cell.y);
    kinds::Collect(cell, tile->Element(), tile->color);
    turnTile(*area, *tile);
    obstacles::LockForFlight(*area, cell);
    // The record outlives its board's dictionary if need be; the landing asks for it by handle.
    std::shared_ptr<Kind> keep = self ? *self : nullptr;
    kinds::FlyMarker("FruitBox_Fly", marker, from, cell, [keep, cell] {
      if (keep) {
        keep->GenBlockEnd(cell);
      }
    });
  }
}

/// A marker has landed: the flight is over, and the obstacle is full again.
template <class Kind>
void FinishGeneration(Kind& obstacle) {
  GameArea* area = kinds::PlayedBoard();
  if (area) {
    obstacles::LandFlight(*area);
  }
  obstacle.hp = Kind::kFullHp;
  obstacle.IsNeedGen = false;
  WriteLayerHp<Kind>(Feeder<Kind>::CellOf(obstacle), Kind::kFullHp);
}

}  // namespace

// ---- The blue basket

void BlueBasket::Hit() {
  const int before = hp;
  if (!TakeHit(*this)) {
    return;
  }
  if (!IsNeedGen) {
    const bool fromFull = before == kFullHp;
    const bool fromTwo = before == 2;
    if (fromFull || fromTwo) {
      kinds::Animate(point, GameElements::BlueBasket, fromFull ? "Ani_BlueBasket2" : "Ani_BlueBasket3",
                     CheckCloseAll<BlueBasket>);
      GameAudioManager::PlaySound(fromFull ? "sound_bluebasket_hit" : "sound_bluebasket_hit2");
    }
  }
  WriteLayerHp<BlueBasket>(point, hp);
}

void BlueBasket::GenBlock() {
  if (!IsNeedGen) {
    return;
  }
  kinds::Animate(point, GameElements::BlueBasket, "Ani_BlueBasket4_2", CheckCloseAll<BlueBasket>);
  GameAudioManager::PlaySound("sound_bluebasket_hit3");
  GenBlockStart();
}

void BlueBasket::GenBlockStart() {
  StartGeneration(*this, [](GameArea&, GameBlock& tile) {
    tile.SetElement(GameElements::Block, false);
    tile.color = TBlockColor::Blue;
    tile.SetMoveAble(false);
    tile.SetColorAble(false);
  });
}

void BlueBasket::GenBlockEnd(Position cell) {
  GameArea* area = kinds::PlayedBoard();
  if (GameBlock* tile = area ? area->GetBlock(cell.x, cell.y) : nullptr) {
    tile->RefreshBlockSprite();
    GameAudioManager::PlaySound("sound_bluebasket_drop");
  }
  FinishGeneration(*this);
}

void BlueBasket::CheckClose() {
  CheckCloseAll<BlueBasket>();
}

void BlueBasket::Close() {
  if (!Shut(*this)) {
    return;
  }
  static constexpr const char* kClosing[] = {"Ani_BlueBasket4_5", "Ani_BlueBasket3_5", "Ani_BlueBasket2_5"};
  if (kinds::ViewAt(point, GameElements::BlueBasket)) {
    kinds::Animate(point, GameElements::BlueBasket, kClosing[std::clamp(hp, 1, kFullHp) - 1]);
  } else if (GameLogic::Instance) {
    GameDebug::LogError("BlueBasket", "Stage" + std::to_string(GlobalVars::CurStageNum) + "-- Null LayerItem at (" +
                                          std::to_string(point.x) + " , " + std::to_string(point.y) + ")");
  }
  GameAudioManager::PlaySound("sound_bluebasket_close");
}

// ---- The crucible

void Crucible::EatBlockStart() {
  if (!TakeHit(*this)) {
    return;
  }
  GameAudioManager::PlaySound("sound_guo");
  if (IsNeedGen) {
    return;
  }
  UpdateBlockInfo(hp);
  kinds::Animate(position, GameElements::Crucible, hp == 2 ? "Ani_Potcondition01" : "Ani_Potcondition02",
                 CheckCloseAll<Crucible>);
}

void Crucible::UpdateBlockInfo(int newHp) {
  WriteLayerHp<Crucible>(position, newHp);
}

void Crucible::GenBlock() {
  if (!IsNeedGen) {
    return;
  }
  GameAudioManager::PlaySound("sound_appearSteamed");
  kinds::Animate(position, GameElements::Crucible, "Ani_Potcondition03", CheckCloseAll<Crucible>);
  CheckClose();
  GenBlockStart();
}

void Crucible::GenBlockStart() {
  StartGeneration(*this, [](GameArea&, GameBlock& tile) {
    tile.SetElement(GameElements::Pumpkin, false);
    tile.SetMaskAble(false);
    tile.SetColorAble(false);
  });
}

void Crucible::GenBlockEnd(Position cell) {
  GameArea* area = kinds::PlayedBoard();
  if (GameBlock* tile = area ? area->GetBlock(cell.x, cell.y) : nullptr) {
    tile->hp = GameUitil::GetElementMaxHp(GameElements::Pumpkin);
    tile->SetElement(GameElements::Pumpkin, true);
    tile->RefreshBlockSprite();
  }
  FinishGeneration(*this);
}

void Crucible::CheckClose() {
  CheckCloseAll<Crucible>();
}

void Crucible::Close() {
  if (!Shut(*this)) {
    return;
  }
  kinds::Animate(position, GameElements::Crucible, "Ani_Potcondition04");
}

}  // namespace lh
