// What one simulated hit earns on the copy: on a tile, on a cell layer or an obstacle, and what it collects, lays or
// sets off. The hit changes the copy as it goes, so that the later hits of the same move see the board it left.

#include <algorithm>

#include "board/grid_eating.h"
#include "devtools/tester/auto_play_area.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

using E = GameElements;
using T = AutoPlayScoreType;
using Item = GameArea::GridEatingItem;

bool IsAnyOf(E element, std::initializer_list<E> kinds) {
  return std::ranges::find(kinds, element) != kinds.end();
}

/// Tiles whose loss leaves the ice or cream under them alone.
bool SparesWhatLiesUnder(E element) {
  return IsAnyOf(element,
                 {E::Incense, E::Cake, E::ColorBottle, E::Nut, E::CandyBox, E::FillColorBottle, E::Pumpkin, E::Gloves});
}

/// Tiles that are no colour piece: their loss hits nothing beside them.
bool MakesNoSideMatch(E element) {
  return GameUitil::IsBomb(element) || IsAnyOf(element, {E::Incense, E::Cake, E::ColorBottle, E::Virus, E::Nut,
                                                         E::CandyBox, E::FillColorBottle, E::Pumpkin, E::Gloves});
}

/// Hits that reach the cells beside theirs by themselves, or are a side hit already.
bool HitsNoSideMatch(HitType hitType) {
  return hitType == HitType::LineBomb || hitType == HitType::Bomb || hitType == HitType::FlyBomb ||
         hitType == HitType::SideMatch;
}

/// Cover layers that a hit reaches once the tile over them is gone.
bool IsUnderTile(const GameArea& area, Position cell) {
  return std::ranges::any_of(std::initializer_list<E>{E::UnderCream, E::Ice, E::HardIce},
                             [&](E kind) { return area.HasGridElement(cell.x, cell.y, kind); });
}

/// A tile as it was just before its hit: the copy's tile is free once the hit destroys it.
struct TileBefore {
  explicit TileBefore(const GameBlock& tile)
      : element(tile.element), color(tile.color), hasSnow(tile.hasSnow), hp(tile.hp) {}

  E element;
  TBlockColor color;
  bool hasSnow;
  int hp;
};

/// The obstacle kinds with a scorer of their own, found at the cell or from the hit.
struct KindScorer {
  E kind;
  MatchProfit (AutoPlayArea::*atCell)(Position cell) = nullptr;
  MatchProfit (AutoPlayArea::*byHit)(Item& item) = nullptr;
};

using A = AutoPlayArea;
constexpr KindScorer kKindScorers[] = {
    {E::Machine, &A::GetMachineEatScore},
    {E::Palette, nullptr, &A::GetPaletteEatScore},
    {E::Frame, nullptr, &A::GetFrameEatScore},
    {E::FourFlower, nullptr, &A::GetFourFlowerEatScore},
    {E::Obelisk, nullptr, &A::GetObeliskEatScore},
    {E::SafeBox, nullptr, &A::GetSafeBoxEatScore},
    {E::JuiceBox, &A::GetJuiceBoxEatScore},
    {E::SnowMaker, &A::GetSnowMakerEatScore},
    {E::GrowGrass, &A::GetGrowGrassEatScore},
    {E::ChocolateBig, &A::GetChocolateBigEatScore},
    {E::ChocolateMedium, &A::GetChocolateMediumEatScore},
    {E::ColorMachine, &A::GetColorMachineEatScore},
    {E::HardMachine, &A::GetHardMachineEatScore},
    {E::IceBox, &A::GetIceBoxEatScore},
    {E::FruitBox, &A::GetFruitBoxEatScore},
    {E::ScrollPainting, &A::GetScrollPaintingEatScore},
    {E::BlueBasket, nullptr, &A::GetBlueBasketEatScore},
    {E::BandTape, &A::GetBandTapeEatScore},
    {E::Fridge, &A::GetFridgeEatScore},
    {E::Crucible, nullptr, &A::GetCrucibleEatScore},
};

const KindScorer* ScorerOf(E kind) {
  const auto found = std::ranges::find(kKindScorers, kind, &KindScorer::kind);
  return found == std::end(kKindScorers) ? nullptr : found;
}

}  // namespace

void AutoPlayArea::ReadLiveBoard(const GameArea& live) {
  m_live = &live;
  // Only watched: the handle empties when the live board is gone.
  m_liveLifetime = Ref<Tracked>(const_cast<Tracked*>(&live.m_lifetime));
}

GameArea& AutoPlayArea::LiveDraws() {
  // The only change that the tester makes to the live board: the obstacles' own draws come from its stream, as they
  // would in play.
  return m_liveLifetime ? const_cast<GameArea&>(*m_live) : *this;
}

MatchProfit AutoPlayArea::GetHitScore(Position cell, HitType hitType, bool carpet) {
  return GetEatBlockScore(*EatBlock(cell)->HitBy(hitType)->GenCarpet(carpet));
}

MatchProfit AutoPlayArea::GetEatBlockScore(GridEatingItem& item) {
  const Position p = item.position;
  const E element = item.m_element;
  if (GameUitil::IsGridElement(element)) {
    if (!HasGridElement(p.x, p.y, element)) {
      return {};
    }
    const bool powerful = GameUitil::IsPowerfulHitType(item.m_hitType);
    const bool forced = item.clearGrid || powerful;
    if ((element == E::HardIce || element == E::SafeBox) && !forced && GetGridElementHp(p.x, p.y, element) > 1) {
      return {};
    }
    if (element == E::Frame && !powerful) {
      const auto frame = Frames.GetBlock(p.x, p.y);
      if (frame && frame->HadHitDir(item.m_hitFromDir)) {
        return {};
      }
    }
    return GetPowerDownEatScore(item);
  }
  if (element == E::None) {
    const bool bare = IsEmptyGridExcptionCarpet(p.x, p.y);
    return bare && item.needGenCarpet ? GetGenCarpetScore(p.x, p.y) : MatchProfit{};
  }
  if (item.m_block) {
    int hpLeft = 0;
    MatchProfit result = GetBlockEatScore(item, hpLeft);
    if (item.needGenCarpet && hpLeft < 2) {
      result.AddProfit(GetGenCarpetScore(p.x, p.y));
    }
    return result;
  }
  if (!HasGridDatas(p.x, p.y) || !item.needGenCarpet) {
    return {};
  }
  return GetGenCarpetScore(p.x, p.y);
}

MatchProfit AutoPlayArea::GetBlockEatScore(GridEatingItem& item) {
  int hpLeft = 0;
  return GetBlockEatScore(item, hpLeft);
}

MatchProfit AutoPlayArea::GetBlockEatScore(GridEatingItem& item, int& hpLeft) {
  GameBlock* tile = item.m_block.Get();
  if (!tile) {
    return {};
  }
  const int changesBefore = m_copyChanges;
  const Position p = item.position;
  const TileBefore before(*tile);
  MatchProfit result = GetAddCollectScore(before.element, before.color);
  if (before.element == E::Hat) {
    // A hat takes no damage: only a hat that the stage wants is worth its hit.
    if (result.score > 0) {
      result.AddProfit(GetPlayScore(T::HitAPowerDown));
    }
    hpLeft = tile->hp;
    result.AddProfit(GetAfterHitScore(item, changesBefore));
    return result;
  }
  --tile->hp;
  ++m_copyChanges;
  hpLeft = std::max(tile->hp, 0);
  const bool piece = GameUitil::IsBlock(before.element) || GameUitil::IsBomb(before.element);
  result.AddProfit(GetPlayScore(piece ? T::HitABlock : T::HitAPowerDown));
  if (tile->hp > 0) {
    result.AddProfit(GetAfterHitScore(item, changesBefore));
    return result;
  }
  MakeBlockFree(p.x, p.y);
  if (!SparesWhatLiesUnder(before.element) && IsUnderTile(*this, p)) {
    result.AddProfit(GetEatBlockScore(*EatBlock(p)->HitBy(item.m_hitType)->ClearGrid(item.clearGrid)));
  }
  if (!MakesNoSideMatch(before.element) && !HitsNoSideMatch(item.m_hitType) && !item.clearGrid) {
    result.AddProfit(GetSideMatchScore(p.x, p.y, before.color));
  }
  result.AddProfit(GetDestroyedTileScore(p, before.element, before.hasSnow, item.m_hitType));
  result.AddProfit(GetAfterHitScore(item, changesBefore));
  return result;
}

MatchProfit AutoPlayArea::GetDestroyedTileScore(Position p, GameElements element, bool hasSnow, HitType hitType) {
  constexpr int kBombRange = 2;
  constexpr int kBombImpact = 4;
  switch (element) {
    case E::Block:
      return hasSnow ? GetAddCollectScore(E::SnowMaker, TBlockColor::None) : MatchProfit{};
    case E::LineHorizontal:
      return GetEatLineHorizontalScore(p, hitType);
    case E::LineVertical:
      return GetEatLineVerticalScore(p, hitType);
    case E::Bomb:
      return GetBombSquareScore(p, kBombRange, kBombImpact, false, hitType, false);
    case E::Rainbow:
      return GetEatAColorScore(GetMaxColor(), p, Position::UnAvailablePos, E::None, hitType);
    case E::FlyBomb:
      return GetStartFlyBombScore(p, E::Block, true, true, hitType);
    default:
      return {};
  }
}

MatchProfit AutoPlayArea::GetPowerDownEatScore(GridEatingItem& item) {
  const int changesBefore = m_copyChanges;
  const Position p = item.position;
  const E element = item.m_element;
  MatchProfit result;
  if (const KindScorer* scorer = ScorerOf(element)) {
    result = scorer->atCell ? (this->*scorer->atCell)(p) : (this->*scorer->byHit)(item);
  } else if (element == E::Duck) {
    result = GetDuckHitScore(p);
  } else if (element == E::Robot) {
    const bool powerful = GameUitil::IsPowerfulHitType(item.m_hitType);
    result = GetPlayScore(T::HitAPowerDown);
    result.AddProfit(GetRobotMoveScore(p.ToInt(), powerful ? 2 : 1));
  } else if (element != E::Flower && HasGridDatas(p.x, p.y) && GetElementLayerIndex(element) > 0) {
    result = GetLayerHitScore(item);
  }
  result.AddProfit(GetAfterHitScore(item, changesBefore));
  return result;
}

MatchProfit AutoPlayArea::GetLayerHitScore(GridEatingItem& item) {
  const Position p = item.position;
  const E element = item.m_element;
  GridData& layer = LayerOf(p.x, p.y, element);
  // A coloured stone gives way only to its own colour, or to a strong hit.
  const bool wrongColor = layer.color != TBlockColor::None && layer.color != item.m_hitByColor;
  if (element == E::Stone && wrongColor && !GameUitil::IsPowerfulHitType(item.m_hitType)) {
    return {};
  }
  MatchProfit result =
      layer.hp == 1 ? GetAddCollectScore(element, TBlockColor::None) : GetHitTargetScore(element, TBlockColor::None);
  if (layer.hp > 0) {
    --layer.hp;
    ++m_copyChanges;
  }
  if (layer.hp < 1) {
    layer.element = E::None;
  }
  const int hpLeft = layer.hp;
  result.AddProfit(GetPlayScore(T::HitAPowerDown));
  result.AddProfit(GetEatTriggerScore(item, hpLeft));
  return result;
}

MatchProfit AutoPlayArea::GetDuckHitScore(Position p) {
  bool staysInPlace = false;
  const bool moves = CheckAndSetDuckMovePos(p, staysInPlace);
  GridData& duck = LayerOf(p.x, p.y, E::Duck);
  MatchProfit result;
  if (!moves && duck.hp == 1) {
    result = GetAddCollectScore(E::Duck, TBlockColor::None);
  }
  if (duck.hp > 0) {
    --duck.hp;
    ++m_copyChanges;
  }
  result.AddProfit(GetPlayScore(T::HitAPowerDown));
  return result;
}

MatchProfit AutoPlayArea::GetAfterHitScore(const GridEatingItem& item, int changesBefore) {
  const Position p = item.position;
  MatchProfit result;
  // Hits that change nothing (a hat, a flower, a snow maker) would clear the cell without end.
  if (item.clearGrid && m_copyChanges != changesBefore) {
    result = GetEatBlockScore(*EatBlock(p)->ClearGrid(true));
  }
  if (HasFruit(p.x, p.y)) {
    result.AddProfit(GetPlayScore(T::DropDownFruit));
  }
  return result;
}

MatchProfit AutoPlayArea::GetAddCollectScore(GameElements element, TBlockColor color) {
  if (Curtains.IsTarget(element, color)) {
    return GetCurtainCollectScore(element, color);
  }
  const int index = GetCollectTargetIndex(element, color);
  if (index >= 0 && !CollectTargets[index].IsFinished()) {
    ++CollectTargets[index].currentNum;
    return GetPlayScore(T::CollectATarget);
  }
  // A surprise box always brings something that the stage wants.
  return element == E::SpBox ? GetPlayScore(T::CollectATarget) : MatchProfit{};
}

MatchProfit AutoPlayArea::GetHitTargetScore(GameElements element, TBlockColor color) {
  const int index = GetCollectTargetIndex(element, color);
  const bool wanted = Curtains.IsTarget(element, color) || (index >= 0 && !CollectTargets[index].IsFinished());
  // Every obstacle on the way is worth its hit, wanted or not; a surprise box only while it is wanted.
  return wanted || element != E::SpBox ? GetPlayScore(T::HitATarget) : MatchProfit{};
}

MatchProfit AutoPlayArea::GetCurtainCollectScore(GameElements element, TBlockColor color) {
  if (const auto curtain = Curtains.GetBlock(element, color)) {
    ++curtain->collectItem.currentNum;
  }
  return GetPlayScore(T::CollectATarget);
}

MatchProfit AutoPlayArea::GetHitCurtainTargetScore(GameElements /*element*/, TBlockColor /*color*/) {
  return GetPlayScore(T::HitATarget);
}

MatchProfit AutoPlayArea::GetGenCarpetScore(int x, int y) {
  if (!HasGridDatas(x, y) || HasGridElement(x, y, E::Carpet)) {
    return {};
  }
  const GameBlock* tile = GetBlock(x, y);
  if (tile && tile->element == E::Hat) {
    return {};
  }
  // The carpet is not laid on the copy: every hit that would lay it here earns it.
  return GetAddCollectScore(E::Carpet, TBlockColor::None);
}

bool AutoPlayArea::HasFruit(int x, int y) const {
  for (int above = 0; above < y; ++above) {
    const GameBlock* tile = GetBlock(x, above);
    if (tile && tile->element == E::Fruit) {
      return true;
    }
  }
  return false;
}

MatchProfit AutoPlayArea::GetEatTriggerScore(GridEatingItem& item, int hp) {
  if (hp != 0) {
    return {};
  }
  switch (item.m_element) {
    case E::Link:
      return GetLinkEatScore(item.position);
    case E::Ice:
      return GetHitNotebookScore(item.position);
    case E::Duck:
      return GetDuckMoveScore(item.position);
    default:
      return {};
  }
}

}  // namespace lh
