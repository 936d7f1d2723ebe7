#include "stage/file/level_file.h"
#include "stage/file/stage_check.h"

namespace lh {
namespace {

void CheckRules(StageCheck& check) {
  const StageData& stage = check.Stage();
  check.In("Type").Require(IsEnumMember(stage.Type), EnumName(stage.Type) + " is no stage type");
  check.In("ColorCount").InRange("count", stage.ColorCount, 1, kPieceColorCount);
  check.In("StarScore").Length(stage.StarScore.size(), StageData::kStarScores);
  for (const CollectItem& target : stage.CollectTargets) {
    check.In("CollectTargets").Target(target);
  }
  for (const int color : stage.ColorWeight.target) {
    check.In("ColorWeight").InRange("colour", color, 1, static_cast<int>(TBlockColor::Super));
  }
}

void CheckKindTables(StageCheck& check) {
  const StageData& stage = check.Stage();
  check.In("ElementLayerIndex");
  for (const int layer : stage.ElementLayerIndex) {
    if (layer >= 1) {
      check.InRange("layer", layer, 1, kLayerCount - 1);
    }
  }
  check.In("dropConfigs").Length(stage.dropConfigs.size(), kElementCount);
  for (const auto& config : stage.dropConfigs) {
    if (config) {
      for (const auto& [kind, relation] : config->relation.target) {
        check.Kind(kind);
      }
    }
  }
}

void CheckCellArrays(StageCheck& check, const ListIntArray& arrays, size_t length) {
  check.Length(arrays.target.size(), kBoardCells);
  for (const IntArray& array : arrays.target) {
    if (!array.target.empty()) {
      check.Length(array.target.size(), length);
    }
  }
}

void CheckCells(StageCheck& check) {
  const std::vector<Position> cells = check.Stage().Cells();
  check.In("Datas").Require(!cells.empty(), "the board has no cell");
  for (const Position cell : cells) {
    const std::vector<GridData>& layers = check.Stage().Datas.target(cell.x, cell.y).Grids;
    check.In("Datas" + cell.ToString()).Length(layers.size(), kLayerCount);
    for (const GridData& layer : layers) {
      check.Kind(layer.element);
      check.Color(layer.color);
    }
  }
}

void CheckMarkedCells(StageCheck& check) {
  const StageData& stage = check.Stage();
  const std::pair<const char*, StageData::GridIds> marks[] = {
      {"FruitExitMap", stage.FruitExitMap},
      {"FlyBombTargets", stage.FlyBombTargets.target.Keys()},
      {"SpBoxTargets", stage.SpBoxTargets.target.Keys()},
      {"FruitBoxTargets", stage.FruitBoxTargets.target.Keys()},
      {"Snows", stage.Snows},
      {"BlueBasketsLine", stage.BlueBasketsLine},
      {"CrucibleLine", stage.CrucibleLine},
      {"GlassBoxes", stage.GlassBoxes},
  };
  for (const auto& [member, gridIds] : marks) {
    for (const int gridId : gridIds) {
      check.In(member).GridId(gridId);
    }
  }
}

}  // namespace

std::vector<std::string> ValidateStage(const StageData& stage) {
  StageCheck check(stage);
  CheckRules(check);
  CheckKindTables(check);
  CheckCellArrays(check.In("GridSettings"), stage.GridSettings, kGridFlagCount);
  CheckCellArrays(check.In("Births"), stage.Births, kElementCount);
  CheckCells(check);
  CheckMarkedCells(check);
  CheckLinks(check);
  CheckObstacles(check);
  return check.Faults();
}

}  // namespace lh
