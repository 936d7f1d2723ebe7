/*
 * Mends obstacle records in place, so that a level with odd numbers need not be refused. Values go
 * through `Clamped`, and what cannot be kept is erased or emptied; each change leaves a line in
 * the content log through `Report`.
 */
#include "stage/file/obstacle_mends.h"

#include <algorithm>
#include <string>

#include "platform/core/enum_names.h"
#include "platform/core/log.h"
#include "stage/stage_data.h"

namespace lh {
namespace {

// The list holds just the cells that exist, so a hole and a position off the board both fail here,
// and no position is used as an index.
bool IsCell(const std::vector<Position>& board, Position cell) {
  return std::ranges::find(board, cell) != board.end();
}

void Report(const std::string& what) {
  Log::ContentFault("Stage: " + what);
}

/// The value clamped into [min, max], with a line in the log when it was not there.
int Clamped(const std::string& what, int value, int min, int max) {
  const int clamped = std::clamp(value, min, max);
  if (clamped != value) {
    Report(what + " " + std::to_string(value) + " taken as " + std::to_string(clamped));
  }
  return clamped;
}

/// How many of the tape's cells beyond its anchor lie on the board, up to the first that does not.
int CellsOnBoard(const std::vector<Position>& board, const BandTape& tape) {
  const Footprint cells = tape.Cells();
  int reached = 0;
  while (reached + 1 < static_cast<int>(cells.size()) && IsCell(board, cells[reached + 1])) {
    ++reached;
  }
  return reached;
}

void MendBandTapes(StageData& stage) {
  const std::vector<Position> board = stage.Cells();
  std::erase_if(stage.BandTapes.bandTypes, [&board](const std::shared_ptr<BandTape>& tape) {
    const std::string name = "the band tape at " + tape->point.ToString();
    if (!IsCell(board, tape->point)) {
      Report(name + " lies in a hole, and is left out");
      return true;
    }
    // The length is clamped before `CellsOnBoard` asks for the footprint, so the count below is
    // compared with the length that is kept.
    tape->coverLength = Clamped(name + ": length", tape->coverLength, 1, BandTape::kMaxLength);
    const int onBoard = CellsOnBoard(board, *tape);
    if (onBoard < tape->coverLength) {
      Report(name + " runs off the board after " + std::to_string(onBoard) + " cells");
      tape->coverLength = onBoard;
    }
    // A tape whose first cell beyond the anchor is already missing was cut to 0 above. It has
    // nothing left to cover, so it is dropped.
    return tape->coverLength < 1;
  });
}

/// Clears every layer of the kind whose cell has no record in the dictionary.
template <class Records>
void ForgetUnrecorded(StageData& stage, const Records& records, GameElements kind) {
  for (const Position cell : stage.Cells()) {
    for (GridData& layer : stage.Datas.target(cell.x, cell.y).Grids) {
      if (layer.element == kind && !records.target.Contains(cell.ToInt())) {
        Report("the " + EnumName(kind) + " at " + cell.ToString() + " has no record, and is left out");
        layer = GridData{};
      }
    }
  }
}

template <class Records>
void MendFeeders(StageData& stage, Records& records, GameElements kind) {
  ForgetUnrecorded(stage, records, kind);
  for (const auto& [gridId, record] : records.target) {
    // The dictionary holds pointers, so the record can be changed through the constant binding.
    // Hit points of 0 become 1, and any above `kFullHp` become `kFullHp`.
    record->hp = Clamped("the " + EnumName(kind) + " of cell " + std::to_string(gridId) + ": hit points", record->hp, 1,
                         record->kFullHp);
  }
}

void MendSquares(StageData& stage) {
  for (const auto& machine : stage.ColorMachines.colorMachines) {
    machine->hp =
        Clamped("the colour machine at " + machine->point.ToString() + ": slots", machine->hp, 1, ColorMachine::kSlots);
  }
  for (const auto& box : stage.CupsBoxs.cupsBoxs) {
    box->hp = Clamped("the cups box at " + box->point.ToString() + ": cups", box->hp, 1, CupsBox::kCups);
  }
}

}  // namespace

void MendObstacles(StageData& stage) {
  MendBandTapes(stage);
  MendFeeders(stage, stage.BlueBaskets, GameElements::BlueBasket);
  MendFeeders(stage, stage.Crucibles, GameElements::Crucible);
  MendSquares(stage);
}

}  // namespace lh
