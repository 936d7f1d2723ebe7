#pragma once

#include <array>
#include <memory>
#include <vector>

#include "framework/serialization.h"
#include "stage/board_enums.h"
#include "stage/position.h"

namespace lh {

/// What lies in one layer of a cell.
struct GridData {
  GridData Copy() const { return *this; }
  bool operator==(const GridData&) const = default;

  GameElements element = GameElements::None;
  TBlockColor color = TBlockColor::None;
  int hp = 0;
  LH_JSON_FIELDS(element, color, hp);
};

/// A cell's place on a drop path. The links are grid ids. The board shares the record with the stage, and its path
/// gravity keeps the progress of the current fall here.
struct PathData {
  static constexpr int kNoLink = -1;

  bool IsStart() const { return fromGrids[0] == kNoLink && toGrid != kNoLink; }
  bool IsEnd() const { return fromGrids[0] != kNoLink && toGrid == kNoLink; }

  /// Forgets the fall, but not whose turn is next.
  void ResetDropData() {
    DropStartPos = Position::UnAvailablePos;
    DropCurPos = Position::UnAvailablePos;
    DropType = PathDropType::None;
    DropOffset = 0;
  }

  /// The cells that feed this one.
  std::array<int, 4> fromGrids = {kNoLink, kNoLink, kNoLink, kNoLink};
  /// The cell that this one feeds.
  int toGrid = kNoLink;
  LH_JSON_FIELDS(fromGrids, toGrid);

  Position DropStartPos = Position::UnAvailablePos;
  Position DropCurPos = Position::UnAvailablePos;
  float DropOffset = 0;
  PathDropType DropType = PathDropType::None;
  int CurFromIndex = 0;
  int CurSlantIndex = 0;
};

/// One cell. Without layers it is a hole, and no part of the board.
struct DataItem {
  /// With all its layers, empty, and no path.
  static DataItem CreateOne() { return {std::vector<GridData>(kLayerCount), nullptr}; }

  bool IsHole() const { return Grids.empty(); }

  /// By layer.
  std::vector<GridData> Grids;
  std::shared_ptr<PathData> Path;
  LH_JSON_FIELDS(Grids, Path);
};

/// The cells, as `target(x, y)`. The file stores them column by column, at y + 9x, and so not by grid id.
using ArrayDataItem = SerializationArray<DataItem>;

}  // namespace lh
