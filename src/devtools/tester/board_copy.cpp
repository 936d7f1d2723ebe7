// The tester's copy of the live board: what the scores read of it, taken again before every candidate move, so that
// each candidate starts from the position that the player faces.

#include <algorithm>
#include <string>

#include "devtools/tester/auto_play_area.h"
#include "framework/game_debug.h"
#include "level/game_logic.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

/// The live board's layer for the kind, where it has a usable one; the kind's own layer otherwise.
int LayerIndexFrom(const GameArea& live, int kind) {
  const int stored = live.ElementLayerIndex[kind];
  return stored >= 1 ? stored : GameUitil::GetElementLayer(static_cast<GameElements>(kind));
}

void CopyTarget(CollectItem& copy, const CollectItem& live) {
  copy.target = live.target;
  if (live.target == GameElements::None) {
    return;
  }
  copy.color = live.color;
  copy.targetNum = live.targetNum;
  copy.currentNum = live.currentNum;
}

/// The layers of the cell, element, colour and hit points; a hole of the live board is an empty cell of the copy.
void CopyLayers(DataItem& copy, const std::optional<DataItem>& live) {
  const auto kept = live ? std::ranges::min(live->Grids.size(), copy.Grids.size()) : 0;
  const auto empty = std::copy_n(live ? live->Grids.begin() : copy.Grids.begin(), kept, copy.Grids.begin());
  std::fill(empty, copy.Grids.end(), GridData{});
}

/// The cell counts towards its column or row: it has room for a piece, or holds something that a match beside it
/// hits.
bool IsOpen(const GameArea& area, int x, int y, bool deepCheck) {
  if (!area.HasGridDatas(x, y, deepCheck)) {
    return false;
  }
  const GameBlock* tile = area.GetBlock(x, y);
  if (!tile || GameUitil::IsSideMatchElement(tile->element)) {
    return true;
  }
  for (const GridData& layer : area.GridDatas[x][y]->Grids) {
    if (layer.element != GameElements::None && GameUitil::IsSideMatchElement(layer.element)) {
      return true;
    }
  }
  return false;
}

/// Whether some cell of the line is open: a column is checked deeply (a cell with a layer), a row shallowly.
bool IsLineOpen(const GameArea& area, int line, bool column) {
  const int first = column ? GameLogic::BlockYStart : GameLogic::BlockXStart;
  const int last = column ? GameLogic::BlockYEnd : GameLogic::BlockXEnd;
  for (int at = first; at <= last; ++at) {
    if (column ? IsOpen(area, line, at, true) : IsOpen(area, at, line, false)) {
      return true;
    }
  }
  return false;
}

/// How many columns, or rows, of the used area are open.
int OpenLines(const GameArea& area, bool columns) {
  const int first = columns ? GameLogic::BlockXStart : GameLogic::BlockYStart;
  const int last = columns ? GameLogic::BlockXEnd : GameLogic::BlockYEnd;
  int count = 0;
  for (int line = first; line <= last; ++line) {
    count += IsLineOpen(area, line, columns) ? 1 : 0;
  }
  return count;
}

}  // namespace

void AutoPlayArea::RefreshStageData(const GameArea& live) {
  ReadLiveBoard(live);
  CopyStageFigures(live);
  CopyCells(live);
  CopyObstacles(live);
  CopyTiles(live);
  // What an earlier candidate's fly bombs and ducks claimed is no part of the position.
  m_flyBombTargetExceptList.clear();
  m_processGenDuckPos.clear();
  m_needGenDuckPos.clear();
}

void AutoPlayArea::CopyStageFigures(const GameArea& live) {
  StageNum = live.StageNum;
  TotalStep = live.TotalStep;
  ColorCount = live.ColorCount;
  for (size_t slot = 0; slot < CollectTargets.size(); ++slot) {
    CopyTarget(CollectTargets[slot], live.CollectTargets[slot]);
  }
  for (int kind = 0; kind < kElementCount; ++kind) {
    ElementLayerIndex[kind] = LayerIndexFrom(live, kind);
  }
}

void AutoPlayArea::CopyCells(const GameArea& live) {
  for (int x = 0; x < kBoardColumns; ++x) {
    for (int y = 0; y < kBoardRows; ++y) {
      std::optional<DataItem>& cell = GridDatas[x][y];
      if (!cell) {
        cell = DataItem::CreateOne();
      }
      CopyLayers(*cell, live.GridDatas[x][y]);
    }
  }
}

// Lamp sockets, cup boxes, explode boxes, ice cages, snow, walls, glass boxes and special boxes are left out: the
// scores treat them as absent. The copies belong to no board, so nothing is drawn or set up for them.
void AutoPlayArea::CopyObstacles(const GameArea& live) {
  FlyBombTargets = live.FlyBombTargets;
  SpBoxTargets = live.SpBoxTargets;
  FruitBoxTargets = live.FruitBoxTargets;
  NoteBooks = live.NoteBooks;
  Machines = live.Machines;
  HardMachines = live.HardMachines;
  IceBoxes = live.IceBoxes;
  ChocolateBigs = live.ChocolateBigs;
  Obelisks = live.Obelisks;
  Frames = live.Frames;
  Palettes = live.Palettes;
  FourFlowers = live.FourFlowers;
  ColorMachines = live.ColorMachines;
  Flowers = live.Flowers;
  Curtains = live.Curtains;
  JuiceBoxs = live.JuiceBoxs;
  FruitBoxs = live.FruitBoxs;
  Fridges = live.Fridges;
  ScrollPaintings = live.ScrollPaintings;
  SnowMakers = live.SnowMakers;
  ChocolateMediums = live.ChocolateMediums;
  GrowGrasses = live.GrowGrasses;
  BandTapes = live.BandTapes;
  Ropes = live.Ropes;
  Safeboxes = live.Safeboxes;
  BlueBaskets = live.BlueBaskets;
  Crucibles = live.Crucibles;
  Floors = live.Floors;
}

void AutoPlayArea::CopyTiles(const GameArea& live) {
  for (int x = 0; x < kBoardColumns; ++x) {
    for (int y = 0; y < kBoardRows; ++y) {
      const GameBlock* liveTile = live.GetBlock(x, y);
      if (!liveTile) {
        MakeBlockFree(x, y);
        continue;
      }
      GameBlock* tile = GetBlock(x, y);
      if (!tile) {
        tile = GetFreeCapBlock();
        m_blocks[x][y] = tile;
      }
      tile->Copy(*liveTile);
    }
  }
}

void AutoPlayArea::DetectAreaDir() {
  const int columns = OpenLines(*this, true);
  const int rows = OpenLines(*this, false);
  GameDebug::Log("AutoPlayArea", "XCount = " + std::to_string(columns) + " YCount = " + std::to_string(rows));
  if (rows == columns) {
    m_areaDir = 0;
  } else {
    m_areaDir = rows < columns ? 1 : 2;
  }
}

}  // namespace lh
