/*
 * Answers questions about cells, tiles and collect targets, and holds a few small updates of the
 * same data. A cell has two sources of content, the tile standing on it and its stack of layers;
 * LayerOf finds the one layer slot that a kind uses. The collect figures combine the stored
 * targets with a fresh count of the tiles on the board.
 */
#include <algorithm>
#include <string>

#include "board/game_area.h"
#include "framework/game_debug.h"
#include "level/game_logic.h"
#include "platform/core/enum_names.h"
#include "shell/data/global_vars.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

/// Tiles in these states are on the board; the others are on their way out.
bool IsPresent(BlockState state) {
  // Any state not listed here is treated as leaving, so a new state is not counted until it is
  // added.
  switch (state) {
    case BlockState::Normal:
    case BlockState::Moving:
    case BlockState::MovingEnd:
    case BlockState::Generate:
    case BlockState::Swaping:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The cell must have grid data; unlike the queries that test for it, this one dereferences it
// directly.
bool GameArea::HoldsAnyLayer(int x, int y) const {
  const auto& layers = GridDatas[x][y]->Grids;
  return std::ranges::any_of(layers, [](const GridData& layer) { return layer.element != GameElements::None; });
}

Position GameArea::GetGamePos(int gridId) const {
  if (gridId < 0) {
    return Position::UnAvailablePos;
  }
  // Ids run row by row: if a row had 9 columns, id 20 would be column 2, row 2.
  return GetGamePos(gridId % kBoardColumns, gridId / kBoardColumns);
}

Position GameArea::GetGamePos(int x, int y) const {
  return CheckPosAvailable(x, y) ? GPos()[x][y] : Position::UnAvailablePos;
}

// Combines three sources: listed kinds in the layers, a Hat standing as a tile, and GrowGrass in
// its own layer. GetCarpetCollectCount leaves out the cells for which this is true.
bool GameArea::HasUnEliminateElement(int x, int y) const {
  if (!HasGridDatas(x, y)) {
    return false;
  }
  const auto holds = [&](GameElements kind) { return HasGridElement(x, y, kind); };
  if (std::ranges::any_of(GameUitil::UnEliminateElement, holds)) {
    return true;
  }
  const GameBlock* block = GetBlock(x, y);
  if (block && block->element == GameElements::Hat) {
    return true;
  }
  return LayerOf(x, y, GameElements::GrowGrass).element == GameElements::GrowGrass;
}

void GameArea::SetRobotDir(int gridId, TDirection dir) {
  m_robotsDir[gridId] = dir;
}

// Clears a layer of the cell, not the tile standing on it.
void GameArea::DestroyBlock(Position position, GameElements type) {
  if (!HasGridDatas(position.x, position.y)) {
    return;
  }
  GridData& layer = LayerOf(position.x, position.y, type);
  // Several kinds can share a layer slot, so the slot is emptied only if it really holds the
  // requested kind.
  if (layer.element == type) {
    layer = GridData{.element = GameElements::None, .color = TBlockColor::None, .hp = 1};
  }
}

void GameArea::RefreshDropPath() {
  ListDropPaths();
}

// Colour None counts tiles of every colour. Both ends of the block range are included, and tiles
// on their way out are skipped.
int GameArea::GetElementCountInArea(GameElements element, TBlockColor color) const {
  int count = 0;
  for (int x = GameLogic::BlockXStart; x <= GameLogic::BlockXEnd; ++x) {
    for (int y = GameLogic::BlockYStart; y <= GameLogic::BlockYEnd; ++y) {
      const GameBlock* block = GetBlock(x, y);
      if (block && IsPresent(block->m_state) && block->element == element &&
          (color == TBlockColor::None || block->color == color)) {
        ++count;
      }
    }
  }
  return count;
}

int GameArea::GetCollMinusCountInArea(GameElements element, TBlockColor color) const {
  // The targets are the running level's; a board without a controller answers from its own.
  const Ref<GameLogic> controller = GameLogic::Instance;
  // Only the target is taken from the running level; the tiles are counted on this board.
  const GameArea& level = controller && controller->gameArea ? *controller->gameArea : *this;
  const int index = level.GetCollectTargetIndex(element, color);
  if (index < 0) {
    GameDebug::LogError("GetCollMinusCountInArea", "本关没有该收集物: " + std::to_string(GlobalVars::CurStageNum) +
                                                       ", " + EnumName(element) + ", " + EnumName(color));
    return 0;
  }
  const CollectItem& target = level.CollectTargets[index];
  if (target.IsFinished()) {
    return 0;
  }
  // What is still to be collected beyond the tiles already present: a target of 10 with 4
  // collected and 3 on the board gives 3. With 8 on the board it gives -2, so callers must expect
  // negative values.
  return target.targetNum - target.currentNum - GetElementCountInArea(element, color);
}

// Carpet and Foam amounts are recounted from the board, so the result depends on the board being
// filled already. Block and Stone keep their configured colour, while other kinds lose theirs.
void GameArea::RefreshSpecialCollect() {
  for (CollectItem& target : CollectTargets) {
    switch (target.target) {
      case GameElements::Carpet:
        target.targetNum = GetCarpetCollectCount();
        break;
      case GameElements::Foam:
        target.targetNum = GetElementCount(GameElements::Foam, TBlockColor::None, false);
        break;
      case GameElements::Block:
      case GameElements::Stone:
        break;
      default:
        target.color = TBlockColor::None;
        break;
    }
  }
}

// A layer index outside the stack throws, but the cell itself is not checked, so callers test
// HasGridDatas first.
GridData& GameArea::LayerOf(int x, int y, GameElements kind) {
  return GridDatas[x][y]->Grids.at(GetElementLayerIndex(kind));
}

const GridData& GameArea::LayerOf(int x, int y, GameElements kind) const {
  return GridDatas[x][y]->Grids.at(GetElementLayerIndex(kind));
}

}  // namespace lh
