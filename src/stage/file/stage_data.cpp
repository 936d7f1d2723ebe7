/*
 * Brings a stage's tables to the current sizes and answers questions about its cells and kinds.
 * `CheckDataUpGrade` changes the stage, and the other methods only read it. Code that uses kinds,
 * layers or flags as indexes counts on the lengths set there.
 */
#include "stage/stage_data.h"

#include <algorithm>

namespace lh {
namespace {

/// An empty array stands for a cell without flags or births, and stays so.
void ResizeFilledArrays(ListIntArray& arrays, int size) {
  // New entries are 0, so flags {1, 0} brought to size 4 become {1, 0, 0, 0}. A longer array is
  // cut.
  for (IntArray& array : arrays.target) {
    if (!array.target.empty()) {
      array.target.resize(size);
    }
  }
}

/// The first birth array shows how many kinds the writer knew; without one there is no telling.
bool HasCurrentKinds(const StageData& stage) {
  const auto& births = stage.Births.target;
  const auto first = std::ranges::find_if(births, [](const IntArray& birth) { return !birth.target.empty(); });
  return first != births.end() && stage.MaxGameElementCount == kElementCount && first->target.size() == kElementCount;
}

void AddBornKinds(const StageData& stage, std::set<GameElements>& kinds) {
  for (const IntArray& birth : stage.Births.target) {
    for (size_t kind = 0; kind < birth.target.size(); ++kind) {
      // The place in the array is the kind's number, and only the value 1 marks a birth: a 1 at
      // index 7 adds kind 7.
      if (birth.target[kind] == 1) {
        kinds.insert(static_cast<GameElements>(kind));
      }
    }
  }
}

/// The obstacles that have records, and what comes out of them.
void AddObstacleKinds(const StageData& stage, std::set<GameElements>& kinds) {
  using Kind = GameElements;
  // Adds the whole group as soon as one record exists. Kinds that appear only during play must be
  // in the group too, or they would be missing from `GetStageElements` until they lie on the
  // board.
  const auto addIfAny = [&kinds](const auto& records, std::initializer_list<Kind> needed) {
    if (!records.empty()) {
      kinds.insert(needed);
    }
  };
  addIfAny(stage.Machines.machines, {Kind::Machine, Kind::Foam});
  addIfAny(stage.HardMachines.hardMachines, {Kind::HardMachine});
  addIfAny(stage.IceBoxes.IceBoxs, {Kind::IceBox, Kind::Ice, Kind::NoteBook});
  addIfAny(stage.ColorMachines.colorMachines, {Kind::ColorMachine});
  addIfAny(stage.LampSockets.lampSockets, {Kind::LampSocket});
  addIfAny(stage.NoteBooks.books, {Kind::NoteBook});
  addIfAny(stage.JuiceBoxs.juiceBoxs, {Kind::JuiceBox});
  addIfAny(stage.CupsBoxs.cupsBoxs, {Kind::CupsBox});
  addIfAny(stage.FruitBoxs.fruitBoxs, {Kind::FruitBox, Kind::Fruit});
  addIfAny(stage.Fridges.fridges, {Kind::Fridge});
  addIfAny(stage.ScrollPaintings.scrollPaintings, {Kind::ScrollPainting});
  addIfAny(stage.Curtains.curtains, {Kind::Curtain});
  addIfAny(stage.Frames.frames, {Kind::Frame});
  addIfAny(stage.Obelisks.obelisks, {Kind::Obelisk});
  addIfAny(stage.GrowGrasses.growGrasses, {Kind::GrowGrass});
  addIfAny(stage.SnowMakers.snowMakers, {Kind::SnowMaker});
  addIfAny(stage.BandTapes.bandTypes, {Kind::BandTape});
  addIfAny(stage.ChocolateBigs.chocolateBig, {Kind::ChocolateBig, Kind::ChocolateMedium, Kind::ChocolateSmall});
  addIfAny(stage.ExplodeBoxs.explodeBoxs, {Kind::ExplodeBox});
  addIfAny(stage.FourFlowers.fourFlowers, {Kind::FourFlower});
  // A crucible brews pumpkins out of plain pieces.
  addIfAny(stage.Crucibles.target, {Kind::Crucible, Kind::Pumpkin});
  // What a box holds differs from box to box, so each one is read, unlike the fixed groups above.
  for (const auto& [gridId, box] : stage.SpBoxes.target) {
    kinds.insert({Kind::SpBox, box->element});
  }
}

}  // namespace

// Goes column by column and leaves out holes, so the result can be empty.
std::vector<Position> StageData::Cells() const {
  std::vector<Position> cells;
  for (int x = 0; x < kBoardColumns; ++x) {
    for (int y = 0; y < kBoardRows; ++y) {
      if (HasCell({x, y})) {
        cells.emplace_back(x, y);
      }
    }
  }
  return cells;
}

void StageData::CheckDataUpGrade() {
  // These tables are indexed by the kind's number and have to grow together. Added `dropConfigs`
  // entries are null, which readers must take as a kind without drop rules.
  if (!HasCurrentKinds(*this)) {
    MaxGameElementCount = kElementCount;
    ElementLayerIndex.resize(kElementCount);
    dropConfigs.resize(kElementCount);
    ResizeFilledArrays(Births, kElementCount);
  }
  // Only the stored count is compared. Layer lists that are short although the count is current
  // stay short, and `ValidateStage` reports them. Cells that are holes are not resized.
  if (MaxLayerCount != kLayerCount) {
    MaxLayerCount = kLayerCount;
    for (const Position cell : Cells()) {
      Datas.target(cell.x, cell.y).Grids.resize(kLayerCount);
    }
  }
  if (MaxGridFlagCount != kGridFlagCount) {
    MaxGridFlagCount = kGridFlagCount;
    ResizeFilledArrays(GridSettings, kGridFlagCount);
  }
}

std::set<GameElements> StageData::GetStageElements() const {
  std::set<GameElements> kinds;
  // Layers of holes do not count, and empty layers add nothing. Births and obstacle records are
  // added afterwards, since their kinds need not lie on the board at the start.
  for (const Position cell : Cells()) {
    for (const GridData& layer : Datas.target(cell.x, cell.y).Grids) {
      if (layer.element != GameElements::None) {
        kinds.insert(layer.element);
      }
    }
  }
  AddBornKinds(*this, kinds);
  AddObstacleKinds(*this, kinds);
  return kinds;
}

// Counts the arrays with at least one flag above 0; an empty array is not counted.
int StageData::GetValidGridCount() const {
  return static_cast<int>(std::ranges::count_if(GridSettings.target, [](const IntArray& flags) {
    return std::ranges::any_of(flags.target, [](int flag) { return flag > 0; });
  }));
}

}  // namespace lh
