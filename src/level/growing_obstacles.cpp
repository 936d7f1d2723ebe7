/*
 * Picks where cream, pudding and under-cream spread next, and changes the board for it. Both
 * routes have the same shape: clear the pending flag, collect the source cells, map the open
 * neighbours to their sources, draw one entry and write the new unit into the grid data. The
 * level's target is then raised and an effect plays. So the grid data changes at once, while the
 * cell's sprites, and for cream and pudding the swallowed piece, are settled only when the effect
 * completes.
 */
#include <string>
#include <vector>

#include "board/game_area.h"
#include "elements/kinds/obstacle_rules.h"
#include "framework/util/app_extensions.h"
#include "level/game_logic.h"
#include "level/level_flights.h"
#include "level/level_windows.h"
#include "level_ui/ui_game_left.h"
#include "platform/core/ordered_map.h"
#include "platform/render/sorting_group.h"
#include "platform/scene/node.h"
#include "resources/bundles/game_bundle_manager.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"

// Cream and pudding grow over a piece beside them and swallow it; under-cream spreads in the floor beneath the pieces.
// Each grows by one cell after a move that hit none of its units.

namespace lh {
namespace {

constexpr std::array kGrowDirections = {TDirection::EDir_Up, TDirection::EDir_Right, TDirection::EDir_Down,
                                        TDirection::EDir_Left};

/// Each cell that could be grown into, with the cell that it grows from; the first source to reach a cell keeps it.
using Growth = OrderedMap<Position, Position>;

/// Turns the growth's mask about z, so that it comes from its source.
void PointMask(Ref<Node> effect, float angle) {
  // A null effect, or one without this child, is passed over, so callers needn't test what the
  // pool gave them.
  if (const Ref<Node> mask = effect ? AppExtensions::FindTransform(effect, "Icon/Mask") : Ref<Node>()) {
    mask->SetLocalAngles({0, 0, angle});
  }
}

/// Cream comes over the piece from the side of its source: 90 from the right, -90 from the left, 0 from below, 180
/// from above.
float CreamAngle(Position source, Position into) {
  const int across = source.x - into.x;
  if (across >= 1) {
    return 90;
  }
  if (across <= -1) {
    return -90;
  }
  // Both cells are in one column here. With y growing downward, source (2, 5) and into (2, 4) mean
  // growth from below, which gives 0.
  return source.y > into.y ? 0 : 180;
}

/// Under-cream's mask is drawn the other way round.
float UnderCreamAngle(Position source, Position into) {
  const int across = source.x - into.x;
  if (across >= 1) {
    return -90;
  }
  if (across <= -1) {
    return 90;
  }
  return source.y < into.y ? 0 : 180;
}

/// A cell of the used rectangle, column by column, from which `element` may grow.
template <class IsSource>
std::vector<Position> Sources(IsSource&& isSource) {
  std::vector<Position> sources;
  for (int x = GameLogic::BlockXStart; x <= GameLogic::BlockXEnd; ++x) {
    for (int y = GameLogic::BlockYStart; y <= GameLogic::BlockYEnd; ++y) {
      if (isSource(x, y)) {
        sources.emplace_back(x, y);
      }
    }
  }
  return sources;
}

/// One entry of the growth, drawn from the stream; the growth has entries.
std::pair<Position, Position> Draw(GameArea& area, const Growth& growth) {
  // One number from m_gameRandom indexes the keys, so their order is part of the outcome: the same
  // number picks another cell if the order changes. An empty growth has no cell to index, which is
  // why both callers return before drawing.
  const std::vector<Position> cells = growth.Keys();
  const Position into = cells[static_cast<size_t>(area.m_gameRandom.Next(0, static_cast<int>(cells.size())))];
  return {into, growth.At(into)};
}

// Dereferences the cell's grid data unchecked, so the cell must be on the board and have data.
// GenUnderCream tests both before it calls this.
bool HoldsGridElement(const GameArea& area, Position cell) {
  for (const GridData& layer : area.GridDatas[cell.x][cell.y]->Grids) {
    if (layer.element != GameElements::None && GameUitil::IsGridElement(layer.element)) {
      return true;
    }
  }
  return false;
}

}  // namespace

void GameLogic::GenChocolate() {
  // The flag goes by reference, so GrowOverPieces clears the area's own field.
  GrowOverPieces(GameElements::Cream, gameArea->needGrowCream);
}

void GameLogic::GenPudding() {
  GrowOverPieces(GameElements::Pudding, gameArea->needPudding);
}

void GameLogic::GrowOverPieces(GameElements element, bool& flag) {
  GameArea& area = *gameArea;
  // Cleared before the search, so a turn with nowhere to grow uses up the request as well.
  flag = false;
  Growth normal;
  Growth special;
  const auto isSource = [&](int x, int y) {
    // HasGridDatas comes first so that the element tests run only on cells with data. A source
    // behind a curtain or sharing its cell with a Flower doesn't spread.
    return area.HasGridDatas(x, y) && !area.Curtains.InRange(x, y) &&
           !area.HasGridElement(x, y, GameElements::Flower) && area.HasGridElement(x, y, element);
  };
  for (const Position source : Sources(isSource)) {
    for (const TDirection direction : kGrowDirections) {
      const Position next = GoTo(source, direction, 1);
      // The rope test takes the direction of growth, so a cell closed from one source may still be
      // reached from another.
      if (!area.CheckPosAvailable(next) || area.HasRope(next, direction)) {
        continue;
      }
      // A neighbour in neither list can't be swallowed. The lists are kept apart because a bomb is
      // taken only when no normal piece is in reach: one normal candidate and five bombs always
      // give the normal one.
      if (area.m_normalPosList.Contains(next)) {
        normal.TryAdd(next, source);
      } else if (area.m_bombPosList.Contains(next)) {
        special.TryAdd(next, source);
      }
    }
  }
  if (normal.empty() && special.empty()) {
    return;
  }
  const bool fromNormal = !normal.empty();
  const auto [into, source] = Draw(area, fromNormal ? normal : special);
  (fromNormal ? area.m_normalPosList : area.m_bombPosList).Remove(into);
  // The cell has left its position list by now, so a later growth that reads the same list won't
  // choose it, even when the test below ends this one.
  const Ref<GameBlock> swallowed = area.GetBlock(into.x, into.y);
  if (!swallowed || swallowed->m_state != BlockState::Normal) {
    return;
  }
  // The piece's layer is emptied before the new element is written, so the grid data no longer
  // describes a piece here, though the GameBlock itself stays until the effect completes.
  area.GridDatas[into.x][into.y]->Grids.at(area.GetElementLayerIndex(GameElements::Block)) = GridData();
  area.SetGridElement(into.x, into.y, element, 1, TBlockColor::None, GameLayer::None);
  RaiseGrownTarget(element);
  const Ref<Node> effect = TakeFromPool("Effect_SoapGrow");
  PointMask(effect, CreamAngle(source, into));
  LevelFlight{
      .agileName = "Cream_Grow",
      .object = effect,
      .from = swallowed->m_blockTransform ? Vec3(swallowed->m_blockTransform->WorldPosition())
                                          : GetTransPos(into.x, into.y),
      .sound = "sound_creamgrow",
      .onStart = ForThisPlay([swallowed] {
        if (swallowed) {
          // The piece is still on the board while it is being covered, so it is barred from moving
          // and from colour use until it is freed.
          swallowed->SetMoveAble(false);
          swallowed->SetColorAble(false);
        }
      }),
      .onComplete = ForThisPlay([this, swallowed, into] {
        // The cell is freed only if it still holds the swallowed piece; a different block found
        // there by now is left alone.
        if (swallowed && gameArea->GetBlock(into.x, into.y) == swallowed.Get()) {
          gameArea->MakeBlockFree(into.x, into.y);
        }
        ProcessGridSprites(into.x, into.y);
      }),
  }
      .Play();
}

// A grown unit adds to the work left: a goal of 10 becomes 11. If the element isn't a target of
// this level the index is negative and nothing changes.
void GameLogic::RaiseGrownTarget(GameElements element) {
  const int index = gameArea->GetCollectTargetIndex(element, TBlockColor::None);
  if (index < 0) {
    return;
  }
  ++gameArea->CollectTargets[index].targetNum;
  if (const Ref<UIGameLeft> left = LevelWindows::Get<UIGameLeft>()) {
    left->RefreshCollectTarget(index, false);
  }
}

void GameLogic::GenUnderCream() {
  GameArea& area = *gameArea;
  area.needGrowUnderCream = false;
  Growth preferred;
  Growth other;
  const auto isSource = [&](int x, int y) {
    return area.HasGridDatas(x, y) && !area.Curtains.InRange(x, y) &&
           area.HasGridElement(x, y, GameElements::UnderCream);
  };
  for (const Position source : Sources(isSource)) {
    for (const TDirection direction : kGrowDirections) {
      const Position next = GoTo(source, direction, 1);
      // Under-cream doesn't ask about ropes or the position lists; the cell needs grid data, no
      // under-cream yet and no element that can't be eliminated.
      if (!area.CheckPosAvailable(next) || !area.HasGridDatas(next.x, next.y) ||
          area.HasGridElement(next.x, next.y, GameElements::UnderCream) || area.HasUnEliminateElement(next.x, next.y)) {
        continue;
      }
      const GameBlock* tile = area.GetBlock(next.x, next.y);
      // Cells under a plain piece or a bomb, with no grid element on them, are preferred; an empty
      // cell or one with an obstacle is used only when there are none. The choice depends on the
      // cell alone, so no cell lands in both maps.
      const bool piece = tile && (tile->element == GameElements::Block || GameUitil::IsBomb(tile->element));
      (piece && !HoldsGridElement(area, next) ? preferred : other).TryAdd(next, source);
    }
  }
  if (preferred.empty() && other.empty()) {
    return;
  }
  const auto [into, source] = Draw(area, preferred.empty() ? other : preferred);
  area.SetGridElement(into.x, into.y, GameElements::UnderCream, 1, TBlockColor::None, GameLayer::None);
  RaiseGrownTarget(GameElements::UnderCream);
  const Ref<Node> growth = TakeFromPool("Effect_UnderCreamGrow");
  if (growth) {
    growth->SetParent(m_capsPool);
    // Grid y grows downward and scene y upward, hence the minus sign.
    growth->SetLocalPosition({GetXPos(into.x), -GetYPos(into.y), 0});
    if (const Ref<SortingGroup> order = growth->Get<SortingGroup>()) {
      // Gives the effect the depth of the under-cream layer, so that it is sorted with the floor
      // and not with the pieces.
      order->SetSortingOrder(LayerDepths.at(area.GetElementLayerIndex(GameElements::UnderCream)));
    }
    PointMask(growth, UnderCreamAngle(source, into));
  }
  obstacles::PlayThen("UnderCream_Grow", growth, ForThisPlay([this, growth, into] {
                        ProcessGridSprites(into.x, into.y);
                        if (growth) {
                          growth->SetActive(false);
                        }
                      }),
                      "sound_undercreamgrow");
}

}  // namespace lh
