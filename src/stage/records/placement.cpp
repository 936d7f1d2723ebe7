// The level editor's placement of the obstacles that a stage's lists hold: each goes where its cells exist and no
// other of its kind lies.

#include <algorithm>

#include "stage/stage_data.h"

namespace lh {
namespace {

/// Every cell of the square exists on the stage, and none lies in an obstacle of the list.
template <class List>
bool SquareIsFree(const StageData& stage, Position topLeft, const List& list) {
  const Footprint cells = BlockOfCells(topLeft, 2, 2);
  return std::ranges::all_of(cells,
                             [&](Position cell) { return stage.HasCell(cell) && !list.InRange(cell.x, cell.y); });
}

}  // namespace

bool BandTape::SetData(const StageData& stage, int x, int y, int length, TDirection dir) {
  if (!stage.HasCell(Position(x, y)) || std::ranges::any_of(stage.BandTapes.bandTypes, [x, y](const auto& tape) {
        return tape->point == Position(x, y);
      })) {
    return false;
  }
  point = Position(x, y);
  growDir = dir;
  coverLength = length;
  return true;
}

bool ChocolateBig::SetData(const StageData& stage, int x, int y, int hitPoints) {
  if (!SquareIsFree(stage, Position(x, y), stage.ChocolateBigs)) {
    return false;
  }
  point = Position(x, y);
  hp = hitPoints;
  return true;
}

bool CupsBox::SetData(const StageData& stage, int x, int y, int cups) {
  if (!SquareIsFree(stage, Position(x, y), stage.CupsBoxs)) {
    return false;
  }
  point = Position(x, y);
  hp = cups;
  return true;
}

bool ColorMachine::SetData(const StageData& stage, int x, int y, int slots,
                           const std::array<TBlockColor, kSlots>& colors) {
  if (!SquareIsFree(stage, Position(x, y), stage.ColorMachines)) {
    return false;
  }
  point = Position(x, y);
  hp = slots;
  dataColors = colors;
  return true;
}

bool ExplodeBox::SetData(const StageData& stage, int x, int y, int /*hp*/) {
  if (!SquareIsFree(stage, Position(x, y), stage.ExplodeBoxs)) {
    return false;
  }
  point = Position(x, y);
  return true;
}

}  // namespace lh
