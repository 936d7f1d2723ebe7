/*
 * Finds the node that stands for a cell and changes the sort order of the cell's views. A piece
 * takes precedence over the layers under it, and without a piece the last layer view found stands
 * for the cell. ShowFtueLight raises the layers and the piece together, and HideHightLight gives
 * them back their usual order.
 */
#include "board/game_area.h"
#include "elements/layer_item.h"
#include "framework/game_debug.h"
#include "level/game_logic.h"
#include "platform/core/log.h"
#include "shell/data/global_vars.h"
#include "stage/game_block.h"

// What the tutorial asks of the board: the object that stands for a cell, and lifting a cell's views above the
// tutorial's overlay and putting them back. Lower rows draw above upper ones among lifted cells.

namespace lh {
namespace {

constexpr int kRowLift = 100;

std::string MissingCellMessage(int x, int y) {
  return "Stage" + std::to_string(GlobalVars::CurStageNum) + "_" + std::to_string(GlobalVars::CurStageDimension) + ":" +
         std::to_string(x) + "," + std::to_string(y) + " 配置了FTUE,但是没有设置格子信息!请策划仔细检查!";
}

// Row 3 starts at 300 and row 4 at 400, before the layer depth and the common lift are added. Rows
// stay apart as long as layer depths differ by less than kRowLift.
int LiftedOrder(int y, int layer) {
  return y * kRowLift + GameLogic::LayerDepths[layer] + GameLogic::FTUE_DEPTH;
}

}  // namespace

// The views come in the order of the cell's Grids, and GetFtueObj relies on that when it takes the
// last one. Layers without an element or a view are left out.
std::vector<Ref<LayerItem>> GameLogic::GetCellLayerViews(int x, int y) const {
  std::vector<Ref<LayerItem>> views;
  if (!m_gridImgs[x][y] || !gameArea->GridDatas[x][y]) {
    return views;
  }
  for (const GridData& layer : gameArea->GridDatas[x][y]->Grids) {
    if (layer.element == GameElements::None) {
      continue;
    }
    if (Ref<LayerItem> view = GetLayerView({x, y}, layer.element)) {
      views.push_back(view);
    }
  }
  return views;
}

// Must choose the same node as ShowFtueLight. The result is null when the cell has neither a piece
// nor a layer view.
Ref<Node> GameLogic::GetFtueObj(int x, int y) const {
  if (GameBlock* piece = gameArea->GetBlock(x, y)) {
    return piece->m_blockTransform;
  }
  const std::vector<Ref<LayerItem>> views = GetCellLayerViews(x, y);
  return views.empty() ? Ref<Node>() : views.back()->GetNode();
}

Ref<Node> GameLogic::ShowFtueLight(int x, int y) {
  if (!gameArea->HasGridDatas(x, y)) {
    GameDebug::LogError("GameLogic", MissingCellMessage(x, y));
    return {};
  }
  Ref<Node> answer;
  for (const GridData& layer : gameArea->GridDatas[x][y]->Grids) {
    if (layer.element == GameElements::None) {
      continue;
    }
    // Data may exist for a cell without views; such a layer is skipped and does not change the
    // answer.
    const Ref<LayerItem> view = m_gridImgs[x][y] ? GetLayerView({x, y}, layer.element) : Ref<LayerItem>();
    if (view) {
      view->SetSortOrder(LiftedOrder(y, gameArea->GetElementLayerIndex(layer.element)));
      answer = view->GetNode();
    }
  }
  if (GameBlock* piece = gameArea->GetBlock(x, y)) {
    piece->SetSortOrder(LiftedOrder(y, gameArea->GetElementLayerIndex(piece->Element())));
    return piece->m_blockTransform;
  }
  return answer;
}

void GameLogic::HideHightLight(int x, int y) {
  if (!gameArea->HasGridDatas(x, y)) {
    Log::Error(MissingCellMessage(x, y));
    return;
  }
  for (const Ref<LayerItem>& view : GetCellLayerViews(x, y)) {
    view->RefreshOrder();
  }
  if (GameBlock* piece = gameArea->GetBlock(x, y)) {
    piece->RefreshOrder(0);
  }
}

}  // namespace lh
