/*
 * Runs the whole validation of a stage over one `StageCheck`, which gathers the faults in the
 * order of the checks. A failed check does not stop those after it, so each must guard its own
 * lookups rather than count on an earlier one having passed. The goals come last and are compared
 * with what the grid holds and what play may add.
 */
#include <fmt/format.h>

#include <algorithm>
#include <set>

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
  // The entries are colour numbers from 1 on. Unlike in `Color`, 0 is refused here.
  for (const int color : stage.ColorWeight.target) {
    check.In("ColorWeight").InRange("colour", color, 1, static_cast<int>(TBlockColor::Super));
  }
}

void CheckKindTables(StageCheck& check) {
  const StageData& stage = check.Stage();
  check.In("ElementLayerIndex");
  for (const int layer : stage.ElementLayerIndex) {
    // Values below 1 name no layer to test and pass. From 1 on the number is an index, so the last
    // one allowed is `kLayerCount - 1`.
    if (layer >= 1) {
      check.InRange("layer", layer, 1, kLayerCount - 1);
    }
  }
  check.In("dropConfigs").Length(stage.dropConfigs.size(), kElementCount);
  for (const auto& config : stage.dropConfigs) {
    // A kind without drop rules may have a null entry.
    if (config) {
      for (const auto& [kind, relation] : config->relation.target) {
        check.Kind(kind);
      }
    }
  }
}

// There must be one array for each cell of the board, holes included. An array may be empty, but a
// filled one needs the full length, because it is read by index. The caller names the member
// beforehand.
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
  // Without any cell the loop below tests nothing, so an empty board has to be caught here.
  check.In("Datas").Require(!cells.empty(), "the board has no cell");
  for (const Position cell : cells) {
    const std::vector<GridData>& layers = check.Stage().Datas.target(cell.x, cell.y).Grids;
    // The position becomes part of the member's name, so that the faults of the layers below tell
    // which cell they are about.
    check.In("Datas" + cell.ToString()).Length(layers.size(), kLayerCount);
    for (const GridData& layer : layers) {
      check.Kind(layer.element);
      check.Color(layer.color);
    }
  }
}

void CheckMarkedCells(StageCheck& check) {
  const StageData& stage = check.Stage();
  // Dictionaries give their keys, so they can be tested together with the plain lists. Only the
  // range of each number is tested; a mark on a hole passes.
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

/// A kind that only the level's grid puts on the board, one to a cell and each counted once by a goal, unless the
/// kinds beside it make more during play. A goal of more than the board holds could never be reached. The other kinds
/// come with refills, spread, grow or count every hit, so the board at the start says nothing about them.
struct CountedKind {
  GameElements kind;
  GameElements madeBy;
};

// `None` as the maker means that no other kind makes it; empty layers do not put `None` into
// `GetStageElements`.
constexpr CountedKind kCountedKinds[] = {
    {GameElements::Stone, GameElements::SupriseChest},
    {GameElements::Cage, GameElements::SupriseChest},
    {GameElements::Ice, GameElements::IceBox},
    {GameElements::HardIce, GameElements::None},
};

// The result points into the constant table and stays valid; null means that the kind's goals are
// not compared with the board.
const CountedKind* CountedKindOf(GameElements kind) {
  const auto found = std::ranges::find(kCountedKinds, kind, &CountedKind::kind);
  return found == std::end(kCountedKinds) ? nullptr : found;
}

// More can come by drop rules, by births or from the maker. With an ice box in the level, for
// example, a goal of ice is not held against the board. Both tables are tested for length before
// the index is used, as this also runs on a stage whose tables were found too short.
bool MoreMayCome(const StageData& stage, const CountedKind& counted) {
  const size_t index = static_cast<size_t>(counted.kind);
  const bool hasDropRules =
      index < stage.dropConfigs.size() && stage.dropConfigs[index] && !stage.dropConfigs[index]->IsEmpty();
  const bool isBorn = std::ranges::any_of(stage.Births.target, [index](const IntArray& birth) {
    return index < birth.target.size() && birth.target[index] == 1;
  });
  return hasDropRules || isBorn || stage.GetStageElements().contains(counted.madeBy);
}

int CountOnBoard(const StageData& stage, const CollectItem& target) {
  int count = 0;
  for (const Position cell : stage.Cells()) {
    for (const GridData& layer : stage.Datas.target(cell.x, cell.y).Grids) {
      // Counts layers rather than cells, and leaves it to the target which kind and colour match.
      count += target.Counts(layer.element, layer.color) ? 1 : 0;
    }
  }
  return count;
}

void CheckGoalsFitTheBoard(StageCheck& check) {
  const StageData& stage = check.Stage();
  check.In("CollectTargets");
  for (const CollectItem& target : stage.CollectTargets) {
    const CountedKind* counted = CountedKindOf(target.target);
    // A goal is passed over if it asks for nothing, if its kind is not in the table, or if more
    // pieces may come during play.
    if (target.targetNum < 1 || !counted || MoreMayCome(stage, *counted)) {
      continue;
    }
    const int onBoard = CountOnBoard(stage, target);
    // Equal numbers are fine: with 10 stones on the board a goal of 10 passes, and one of 12 is a
    // fault.
    check.Require(target.targetNum <= onBoard, fmt::format("the goal of {} {} asks for more than the {} on the board",
                                                           target.targetNum, EnumName(target.target), onBoard));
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
  CheckGoalsFitTheBoard(check);
  // `Faults` gives a reference into the local `check`; returning by value copies the list before
  // `check` is gone.
  return check.Faults();
}

}  // namespace lh
