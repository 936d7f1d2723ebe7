/*
 * Fills the board for the start of a level and repeats the fill until one is accepted. An attempt
 * first puts down the pieces that the stage fixes, then goes column by column, creating the
 * remaining pieces and laying the cell's layers over each. An attempt fails when a piece cannot be
 * created or when Help(false) turns the finished board down. Before the next attempt the blocks
 * are freed and the counters of the special drops are reset, so the order of these steps matters.
 */
#include "board/element_counter.h"
#include "board/game_area.h"
#include "framework/game_debug.h"
#include "level/game_logic.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

/// After this many fills without a move the level goes on with the last one.
constexpr int kMaxRejectedFills = 500;

}  // namespace

void GameLogic::FillBoard() {
  // The starting column is drawn once and kept for all attempts.
  const int startCol = BlockXStart + gameArea->m_gameRandom.Next() % BlockAreaWidth();
  for (int rejected = 0;; ++rejected) {
    if (TryFill(startCol) && Help(false)) {
      return;
    }
    // This stands before FreeAllBlocks, so a last fill that just Help turned down stays on the
    // board.
    if (rejected == kMaxRejectedFills) {
      GameDebug::LogError("GameLogic", "找了500次也没找到可用开局!策划请检查掉落配置!");
      return;
    }
    FreeAllBlocks();
    // ApplyLayer raises these counters as it goes; without the reset the next attempt would begin
    // with the counts of the rejected one.
    for (GameElements element : GameUitil::SpecialDropPrioritylevel) {
      gameArea->GetElementCounter(element).Reset();
    }
  }
}

bool GameLogic::TryFill(int startCol) {
  PlaceFixedBlocks();
  for (int j = BlockXStart; j <= BlockXEnd; ++j) {
    // The columns are visited from a shifted start, wrapping round, each exactly once. With
    // BlockXStart 0, a width of 9 and startCol 4, j = 0 gives column 4 and j = 5 gives column 0.
    const int x = BlockXStart + (j + startCol) % BlockAreaWidth();
    for (int y = BlockYStart; y <= BlockYEnd; ++y) {
      if (!gameArea->HasFlag(x, y, GridFlag::Generate)) {
        continue;
      }
      if (!PlaceBlock(x, y)) {
        FreeAllBlocks();
        return false;
      }
      ApplyLayers(x, y);
    }
  }
  return true;
}

void GameLogic::PlaceFixedBlocks() {
  const int blockLayer = gameArea->GetElementLayerIndex(GameElements::Block);
  for (int x = BlockXStart; x <= BlockXEnd; ++x) {
    for (int y = BlockYStart; y <= BlockYEnd; ++y) {
      if (!gameArea->HasFlag(x, y, GridFlag::Generate) || !gameArea->GridDatas[x][y]) {
        continue;
      }
      const GridData& layer = gameArea->GridDatas[x][y]->Grids[blockLayer];
      if (!gameArea->HasPreSettingColorBlock(x, y) && layer.element != GameElements::Wall) {
        continue;
      }
      gameArea->CreateBlock(x, y, x, y, false, true);
      if (GameBlock* block = gameArea->GetBlock(x, y)) {
        // This mark makes PlaceBlock keep the piece instead of creating another over it.
        block->fixedColor = true;
        block->color = layer.color;
        block->RefreshOrder(0);
        block->RefreshBlockSprite();
      }
    }
  }
}

bool GameLogic::PlaceBlock(int x, int y) {
  const GameBlock* block = gameArea->GetBlock(x, y);
  if (block && block->fixedColor) {
    return true;
  }
  return gameArea->CreateBlock(x, y, x, -1, true, true);
}

void GameLogic::ApplyLayers(int x, int y) {
  GameBlock* block = gameArea->GetBlock(x, y);
  if (!block || !gameArea->GridDatas[x][y]) {
    return;
  }
  for (const GridData& layer : gameArea->GridDatas[x][y]->Grids) {
    if (layer.element != GameElements::None) {
      ApplyLayer(*block, x, y, layer);
    }
  }
}

void GameLogic::ApplyLayer(GameBlock& block, int x, int y, const GridData& layer) {
  const GameElements element = layer.element;
  if (GameUitil::IsGridElement(element)) {
    // Floor elements just restrict the piece that stands on them; its element, hp and counters
    // stay as they are.
    if (GameUitil::IsFixedGrid(element)) {
      block.SetMoveAble(false);
    }
    if (GameUitil::IsFixedColor(element)) {
      block.SetColorAble(false);
    }
    return;
  }
  if (GameUitil::IsBlock(element)) {
    return;
  }
  const int gridId = Position::ToInt(x, y);
  GameElements becomes = element;
  int hp = layer.hp;
  if (element == GameElements::Wall) {
    if (const auto* wall = gameArea->Walls.target.Find(gridId)) {
      block.SetWallElement(**wall);
    }
  } else if (element == GameElements::IceCage) {
    if (const auto* cage = gameArea->IceCages.target.Find(gridId)) {
      block.SetIceCageElement(**cage);
    } else {
      // A cage that the stage forgot to fill holds nothing: a plain piece.
      hp = 1;
      becomes = GameElements::Block;
    }
  }
  block.hp = hp;
  block.SetElement(becomes, true);
  if (GameUitil::PreSettingColorBlocks(becomes)) {
    // A mark set by PlaceFixedBlocks survives a layer without a colour.
    block.fixedColor = block.fixedColor || layer.color != TBlockColor::None;
  } else if (becomes == GameElements::Wall) {
    block.fixedColor = true;
  } else {
    block.color = TBlockColor::None;
  }
  if (GameUitil::IsFixedSelf(becomes)) {
    block.SetMoveAble(false);
  }
  block.RefreshOrder(0);
  block.RefreshBlockSprite();
  // Counted under what the piece became, so an unfilled cage counts as a Block.
  GameArea::ElementCounter& counter = gameArea->GetElementCounter(becomes);
  counter.currentCount(counter.currentCount() + 1);
  ++counter.dropDownCount;
}

void GameLogic::FreeAllBlocks() {
  for (int x = BlockXStart; x <= BlockXEnd; ++x) {
    for (int y = BlockYStart; y <= BlockYEnd; ++y) {
      gameArea->MakeBlockFree(x, y);
    }
  }
}

}  // namespace lh
