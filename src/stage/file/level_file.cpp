/*
 * Turns the text of a level file into a StageData whose lists have the lengths that board code
 * indexes by. ParseLevelFile parses, upgrades, pads and mends; ReadLevelFile also validates, and
 * throws a LevelError that joins all the faults found. Malformed JSON ends as a LevelError too.
 */
#include "stage/file/level_file.h"

#include "platform/core/format.h"
#include "platform/core/json.h"
#include "stage/file/obstacle_mends.h"
#include "stage/stage_data.h"

namespace lh {
namespace {

template <class List>
void Pad(List& list, size_t size) {
  // Only ever grows the list: entries beyond the wanted size are kept.
  list.resize(std::max(list.size(), size));
}

/// The grid's reader insists on every cell, so missing ones become holes before it sees them.
void PadStoredCells(Json& document) {
  if (!document.is_object()) {
    return;
  }
  Json* grid = document.as_object().if_contains("Datas");
  // A missing grid, or one of another shape, is passed on untouched for ReadJson to judge.
  Json* cells = grid && grid->is_object() ? grid->as_object().if_contains("values") : nullptr;
  if (cells && cells->is_array()) {
    Pad(cells->as_array(), kBoardCells);
  }
}

void PadCellArrays(ListIntArray& arrays, size_t size) {
  Pad(arrays.target, kBoardCells);
  for (IntArray& array : arrays.target) {
    // An empty array stays empty, while one with some entries is filled up, so an index below size
    // is valid whenever the array is not empty.
    if (!array.target.empty()) {
      Pad(array.target, size);
    }
  }
}

void PadLists(StageData& stage) {
  Pad(stage.StarScore, StageData::kStarScores);
  Pad(stage.ElementLayerIndex, kElementCount);
  Pad(stage.dropConfigs, kElementCount);
  PadCellArrays(stage.GridSettings, kGridFlagCount);
  PadCellArrays(stage.Births, kElementCount);
  for (const Position position : stage.Cells()) {
    DataItem& cell = stage.Datas.target(position.x, position.y);
    Pad(cell.Grids, kLayerCount);
    // With path drop on, each cell gets a PathData, so it can be read without a null check.
    if (stage.UsePathDrop && !cell.Path) {
      cell.Path = std::make_shared<PathData>();
    }
  }
}

void ForgetEmptyDropConfigs(StageData& stage) {
  for (auto& config : stage.dropConfigs) {
    if (config && config->IsEmpty()) {
      config.reset();
    }
  }
}

std::shared_ptr<StageData> Parse(std::string_view text) {
  try {
    Json document = ParseJson(text);
    // Has to happen on the raw document, before ReadJson reads the grid.
    PadStoredCells(document);
    auto stage = std::make_shared<StageData>(0);
    ReadJson(document, *stage);
    return stage;
  } catch (const JsonError& error) {
    throw LevelError(error.what());
  }
}

}  // namespace

std::shared_ptr<StageData> ParseLevelFile(std::string_view text) {
  std::shared_ptr<StageData> stage = Parse(text);
  stage->CheckDataUpGrade();
  // Padding precedes the mending, so MendObstacles works on lists of full length.
  PadLists(*stage);
  ForgetEmptyDropConfigs(*stage);
  MendObstacles(*stage);
  return stage;
}

std::shared_ptr<StageData> ReadLevelFile(std::string_view text) {
  std::shared_ptr<StageData> stage = ParseLevelFile(text);
  if (const std::vector<std::string> faults = ValidateStage(*stage); !faults.empty()) {
    throw LevelError(Join(faults, "; "));
  }
  return stage;
}

}  // namespace lh
