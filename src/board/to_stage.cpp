/*
 * Copies the state of a board in play back into the shared stage record, so that the level can be
 * described as it now stands. ConvertDataToStage makes the record if there is none, then fills it
 * in groups: rules, targets, cells, per-cell records and obstacles. The same record is reused from
 * call to call, so each group overwrites what the previous call left there. A board field that no
 * group copies keeps its old value in the stage.
 */
#include "board/game_area.h"
#include "shell/data/global_vars.h"

namespace lh {
namespace {

// The board keeps these cell ids in sets while the stage wants vectors; the ids come out in the
// set's own iteration order.
template <class Set>
std::vector<int> ListOf(const Set& gridIds) {
  return std::vector<int>(gridIds.begin(), gridIds.end());
}

void WriteRules(const GameArea& board, StageData& stage) {
  stage.Type = board.StageType;
  stage.StageNum = board.StageNum;
  stage.StageDuration = board.StageDuration;
  stage.RewardCoin = board.RewardCoin;
  stage.TotalStep = board.TotalStep;
  stage.ColorCount = board.ColorCount;
  stage.Seed = board.Seed;
  stage.StartWithoutDrop = board.StartWithoutDrop;
  stage.HoldingStage = board.HoldingStage;
  stage.RecommendedBoosterIndex = board.RecommendedBoosterIndex;
  stage.SuperBlockLevel = board.SuperBlockLevel;
  stage.UsePathDrop = board.UsePathDrop;
  stage.CloseSubWeight = board.CloseSubWeight;
  stage.CloseColorBottleChangeColor = board.CloseColorBottleChangeColor;
}

void WriteTargets(const GameArea& board, StageData& stage) {
  stage.CollectTargets = board.CollectTargets;
  // Replaces the whole list, so a longer one from an earlier call leaves no tail behind.
  stage.StarScore.assign(board.StarScore.begin(), board.StarScore.end());
  stage.ColorWeight.target = board.ColorWeight;
  stage.ElementLayerIndex.assign(board.ElementLayerIndex.begin(), board.ElementLayerIndex.end());
}

/// Fresh layers, but the board's own path records: path gravity keeps its progress in them.
void WriteCells(const GameArea& board, StageData& stage) {
  for (int x = 0; x < kBoardColumns; ++x) {
    for (int y = 0; y < kBoardRows; ++y) {
      DataItem& cell = stage.Datas.target(x, y);
      const std::optional<DataItem>& played = board.GridDatas[x][y];
      if (!played) {
        // The reused stage may still hold layers at this place from an earlier call; a cell that
        // the board lacks has to be blanked, not skipped.
        cell = DataItem();
        continue;
      }
      cell = DataItem{played->Grids, played->Path};
    }
  }
}

// Whole containers are assigned, so entries that the board has since dropped vanish from the stage
// too.
void WriteCellRecords(const GameArea& board, StageData& stage) {
  stage.GridSettings = board.GridSettings;
  stage.Births = board.Births;
  stage.dropConfigs = board.DropConfigs;
  stage.PortalMap = board.PortalMap;
  stage.FlyBombTargets = board.FlyBombTargets;
  stage.SpBoxTargets = board.SpBoxTargets;
  stage.FruitBoxTargets = board.FruitBoxTargets;
  stage.FruitExitMap = board.FruitExitMap;
  stage.BlueBasketsLine = board.BlueBasketLine;
  stage.CrucibleLine = board.CrucibleLine;
}

// Containers copy their records, so the stage and the board hold none in common.
void WriteObstacles(const GameArea& board, StageData& stage) {
  stage.NoteBooks = board.NoteBooks;
  stage.ChocolateBigs = board.ChocolateBigs;
  stage.Machines = board.Machines;
  stage.IceBoxes = board.IceBoxes;
  stage.ColorMachines = board.ColorMachines;
  stage.LampSockets = board.LampSockets;
  stage.HardMachines = board.HardMachines;
  stage.JuiceBoxs = board.JuiceBoxs;
  stage.CupsBoxs = board.CupsBoxs;
  stage.FruitBoxs = board.FruitBoxs;
  stage.Fridges = board.Fridges;
  stage.ScrollPaintings = board.ScrollPaintings;
  stage.Obelisks = board.Obelisks;
  stage.Frames = board.Frames;
  stage.Palettes = board.Palettes;
  stage.ExplodeBoxs = board.ExplodeBoxs;
  stage.Curtains = board.Curtains;
  stage.FourFlowers = board.FourFlowers;
  stage.SnowMakers = board.SnowMakers;
  stage.GrowGrasses = board.GrowGrasses;
  stage.BandTapes = board.BandTapes;
  stage.Ropes = board.Ropes;
  stage.Safeboxes = board.Safeboxes;
  stage.BlueBaskets = board.BlueBaskets;
  stage.Flowers = board.Flowers;
  stage.Floors = board.Floors;
  stage.IceCages = board.IceCages;
  stage.Walls = board.Walls;
  stage.SpBoxes = board.SpBoxes;
  stage.Crucibles = board.Crucibles;
  stage.GlassBoxes = ListOf(board.GlassBoxes);
  stage.Snows = ListOf(board.Snows);
}

}  // namespace

// Const for the board, but it writes to GlobalVars::CurStageData. Callers share that one object: a
// second call changes the stage that an earlier caller still holds, so anyone who needs a snapshot
// must copy it.
std::shared_ptr<StageData> GameArea::ConvertDataToStage() const {
  // StageNum matters to the constructor only when no stage exists; for an existing one WriteRules
  // sets the number, so a record made for another level is taken over.
  if (!GlobalVars::CurStageData) {
    GlobalVars::CurStageData = std::make_shared<StageData>(StageNum);
  }
  StageData& stage = *GlobalVars::CurStageData;
  WriteRules(*this, stage);
  WriteTargets(*this, stage);
  WriteCells(*this, stage);
  WriteCellRecords(*this, stage);
  WriteObstacles(*this, stage);
  return GlobalVars::CurStageData;
}

}  // namespace lh
