/*
 * Loads a stage onto the board and clears the board's running state. RefreshStageData works
 * through settings and steps, seed, rules, cells and last the obstacles, because the obstacles
 * write themselves into cells that must already be there. Copying the cells also records where
 * drop paths start and end, and InitPathDropEffectData later turns those starts into lists of
 * world points. ClearArea empties the eat stacks and draws a new column order from the board's
 * random generator, so the order follows the stage's seed if that was set beforehand. ClearLogic
 * goes further and empties the cells themselves.
 */
#include <algorithm>
#include <any>
#include <cmath>

#include "board/element_counter.h"
#include "board/game_area.h"
#include "board/grid_eating.h"
#include "framework/app/app.h"
#include "framework/message_center.h"
#include "framework/message_name.h"
#include "level/game_logic.h"
#include "platform/scene/time.h"
#include "shell/analytics/debug_switch.h"
#include "shell/data/global_vars.h"
#include "stage/dynamic_stage.h"
#include "stage/fix_stage_step_manager.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

/// Stages from this number on give high-value players a tenth fewer steps.
constexpr int kLastStageWithFullStepsForHighValue = 30;
// The share is cut down to a whole number before it is taken off, so 35 steps lose 3 and become
// 32, while 9 steps lose nothing.
constexpr float kHighValueStepShare = 0.1f;
/// A seed taken from the clock is a whole number of seconds times this.
constexpr int kClockSeedFactor = 1000;

int TunedByTables(int stageNum, int totalStep) {
  const Ref<FixStageStepManager> steps = FixStageStepManager::Instance;
  if (!steps) {
    return totalStep;
  }
  // A table entry below 1 counts as no entry and leaves the stage's own total in place. The
  // pass-speed reduction is then worked out from the value chosen here, not from the stage's
  // total.
  const int fixed = steps->GetFixStageStep(stageNum, GlobalVars::CurStageDimension);
  int tuned = fixed >= 1 ? fixed : totalStep;
  if (steps->IsCheckPassSpeedActive()) {
    tuned -= steps->GetReduceStep(tuned);
  }
  return tuned;
}

// League mode uses its own step rule whatever isOpenUser says; the flag matters in Normal mode
// alone. Other modes return the total unchanged.
int TunedByMode(int stageNum, int totalStep) {
  if (GameLogic::m_gameMode == GameLogic::GameMode::League) {
    return DynamicStage::Instance().GetLeagueStep(stageNum, totalStep);
  }
  if (GameLogic::m_gameMode == GameLogic::GameMode::Normal && DynamicStage::Instance().isOpenUser) {
    return DynamicStage::Instance().GetVanguardUserStep(stageNum, totalStep);
  }
  return totalStep;
}

int TunedForHighValue(int stageNum, int totalStep) {
  // The comparison includes the limit itself, so stage 30 keeps its full count and stage 31 is the
  // first to be reduced.
  if (stageNum <= kLastStageWithFullStepsForHighValue || !App::IsUserType(App::UserType::HighValue)) {
    return totalStep;
  }
  const float share = static_cast<float>(totalStep) * kHighValueStepShare;
  return totalStep - static_cast<int>(share);
}

/// The board's own copy of a cell; the drop path stays the stage's.
DataItem CopyCell(const DataItem& cell) {
  DataItem copy = DataItem::CreateOne();
  // Bounded by the shorter of the two lists, so a stage cell with fewer layers leaves the
  // remaining ones as CreateOne made them, and extra layers are dropped instead of written past
  // the end.
  const size_t layers = std::min(copy.Grids.size(), cell.Grids.size());
  std::copy_n(cell.Grids.begin(), layers, copy.Grids.begin());
  copy.Path = cell.Path;
  return copy;
}

template <class List>
void CopyList(List& field, const List& staged, GameArea& area) {
  // InitData runs on the board's copy after the assignment, so what it sets in the list stays out
  // of the stage data. It also receives the area, whose cells have to be filled by then.
  field = staged;
  field.InitData(area);
}

OrderedSet<int> ToSet(const StageData::GridIds& gridIds) {
  OrderedSet<int> set;
  for (const int gridId : gridIds) {
    set.Add(gridId);
  }
  return set;
}

}  // namespace

void GameArea::RefreshStageData(const StageData& data, int seed) {
  StageType = data.Type;
  StageNum = data.StageNum;
  StageDuration = data.StageDuration;
  TotalStep = data.TotalStep;
  // Editing keeps the total exactly as the stage gives it, as do stage types other than Normal.
  if (StageType == StageType::Normal && !DebugSwitch::EditStageMode()) {
    TuneSteps();
  }
  // Needs StageType and the tuned TotalStep set first: LeftSteps decides by the type whether to
  // announce the change, and it announces the value given here.
  LeftSteps(TotalStep);
  UseSteps = 0;
  ColorCount = data.ColorCount;
  SeedFromStage(data, seed);
  CopyStageRules(data);
  CopyStageCells(data);
  CopyStageObstacles(data);
}

// Each step takes the result of the one before, so the order changes the outcome: the high-value
// cut applies to what the tables and the mode have left.
void GameArea::TuneSteps() {
  TotalStep = TunedByTables(StageNum, TotalStep);
  TotalStep = TunedByMode(StageNum, TotalStep);
  TotalStep = TunedForHighValue(StageNum, TotalStep);
}

// A negative seed means "use the stage's", and a final 0 means "take one from the clock". Passing
// 0 therefore overrides a stage seed with a clock seed. With seed -1, a stage seed of 0 and a
// clock at 12.7, the generator gets 12 * 1000 = 12000.
void GameArea::SeedFromStage(const StageData& data, int seed) {
  int chosen = seed < 0 ? data.Seed : seed;
  // Stored before the clock is consulted, so Seed stays 0 for a clock-seeded board and does not
  // hold the number actually used.
  Seed = chosen;
  if (chosen == 0) {
    chosen = static_cast<int>(std::trunc(Time::Now())) * kClockSeedFactor;
  }
  SetSeed(chosen);
}

void GameArea::SetSeed(int seed) {
  m_gameRandom.SetSeed(seed);
}

void GameArea::CopyStageRules(const StageData& data) {
  RewardCoin = data.RewardCoin;
  StartWithoutDrop = data.StartWithoutDrop;
  HoldingStage = data.HoldingStage;
  SuperBlockLevel = data.SuperBlockLevel;
  UsePathDrop = data.UsePathDrop;
  CloseSubWeight = data.CloseSubWeight;
  CloseColorBottleChangeColor = data.CloseColorBottleChangeColor;
  RecommendedBoosterIndex = data.RecommendedBoosterIndex;
  // Runs over the board's own slots, so the stage must supply at least as many targets.
  for (size_t i = 0; i < CollectTargets.size(); ++i) {
    CollectTargets[i] = CollectItem(data.CollectTargets[i]);
  }
  // Cleared first so that a stage with fewer star scores does not keep those of the stage loaded
  // before.
  StarScore = {};
  std::copy_n(data.StarScore.begin(), std::min(data.StarScore.size(), StarScore.size()), StarScore.begin());
  ColorWeight = data.ColorWeight.target;
  for (int kind = 0; kind < kElementCount; ++kind) {
    // A stored layer counts from 1 up. A 0, or a kind beyond the end of a shorter stage list,
    // falls back to the kind's default layer.
    const bool stored = static_cast<size_t>(kind) < data.ElementLayerIndex.size() && data.ElementLayerIndex[kind] >= 1;
    ElementLayerIndex[kind] =
        stored ? data.ElementLayerIndex[kind] : GameUitil::GetElementLayer(static_cast<GameElements>(kind));
  }
}

void GameArea::CopyStageCells(const StageData& data) {
  for (int x = 0; x < kBoardColumns; ++x) {
    for (int y = 0; y < kBoardRows; ++y) {
      const DataItem& cell = data.Datas.target(x, y);
      // A hole becomes an empty optional, so code reading GridDatas must test the cell before
      // using it.
      GridDatas[x][y] = cell.IsHole() ? std::nullopt : std::optional(CopyCell(cell));
    }
  }
  // Reads the paths from GridDatas, so it has to follow the loop that fills them.
  ListDropPaths();
  GridSettings = data.GridSettings;
  Births = data.Births;
  DropConfigs = data.dropConfigs;
  PortalMap = data.PortalMap;
  FruitExitMap = data.FruitExitMap;
  BlueBasketLine = data.BlueBasketsLine;
  CrucibleLine = data.CrucibleLine;
  FlyBombTargets = data.FlyBombTargets;
  SpBoxTargets = data.SpBoxTargets;
  FruitBoxTargets = data.FruitBoxTargets;
}

// A cell whose path both starts and ends there goes into both lists. The lists are cleared first,
// so loading another stage does not add to the old ones.
void GameArea::ListDropPaths() {
  m_dropPathStarts.clear();
  m_dropPathEnds.clear();
  for (int x = 0; x < kBoardColumns; ++x) {
    for (int y = 0; y < kBoardRows; ++y) {
      const std::shared_ptr<PathData> path = GridDatas[x][y] ? GridDatas[x][y]->Path : nullptr;
      if (path && path->IsStart()) {
        m_dropPathStarts.emplace_back(x, y);
      }
      if (path && path->IsEnd()) {
        m_dropPathEnds.emplace_back(x, y);
      }
    }
  }
}

// Each kind writes itself into the cells as its list is copied; where two kinds share a layer of a cell, the later
// one wins, so the order matters.
void GameArea::CopyStageObstacles(const StageData& data) {
  CopyList(IceBoxes, data.IceBoxes, *this);
  CopyList(NoteBooks, data.NoteBooks, *this);
  CopyList(Machines, data.Machines, *this);
  CopyList(ColorMachines, data.ColorMachines, *this);
  CopyList(LampSockets, data.LampSockets, *this);
  CopyList(HardMachines, data.HardMachines, *this);
  CopyList(ChocolateBigs, data.ChocolateBigs, *this);
  // Not taken from the stage data: a fresh list replaces the old one, so nothing of an earlier
  // stage remains when InitData runs.
  ChocolateMediums = ListChocolateMedium();
  ChocolateMediums.InitData(*this);
  CopyList(JuiceBoxs, data.JuiceBoxs, *this);
  CopyList(CupsBoxs, data.CupsBoxs, *this);
  CopyList(FruitBoxs, data.FruitBoxs, *this);
  CopyList(Fridges, data.Fridges, *this);
  CopyList(ScrollPaintings, data.ScrollPaintings, *this);
  CopyList(Obelisks, data.Obelisks, *this);
  CopyList(Frames, data.Frames, *this);
  CopyList(Palettes, data.Palettes, *this);
  CopyList(FourFlowers, data.FourFlowers, *this);
  CopyList(ExplodeBoxs, data.ExplodeBoxs, *this);
  // Assigned without an InitData call, unlike its neighbours, so this copy puts nothing into the
  // cells. The same goes for the plain assignments further down.
  Flowers = data.Flowers;
  CopyList(Curtains, data.Curtains, *this);
  CopyList(SnowMakers, data.SnowMakers, *this);
  CopyList(GrowGrasses, data.GrowGrasses, *this);
  CopyList(BandTapes, data.BandTapes, *this);
  Ropes = data.Ropes;
  Safeboxes = data.Safeboxes;
  BlueBaskets = data.BlueBaskets;
  Floors = data.Floors;
  IceCages = data.IceCages;
  Walls = data.Walls;
  GlassBoxes = ToSet(data.GlassBoxes);
  SpBoxes = data.SpBoxes;
  Snows = ToSet(data.Snows);
  Crucibles = data.Crucibles;
}

// The count is stored for every stage type, but the check request and the message are for Normal
// stages. At 0 or below, needCheckStage is set before the message goes out, so receivers already
// find it raised. The message carries an int in a std::any and has to be read back as an int.
void GameArea::LeftSteps(int value) {
  leftSteps = value;
  if (StageType != StageType::Normal) {
    return;
  }
  if (value < 1) {
    if (const Ref<GameLogic> controller = GameLogic::Instance) {
      controller->needCheckStage = true;
    }
  }
  MessageCenter::Instance().SendMessage(MessageName::ON_STEPS_CHANGE, {std::any(value)});
}

// Depends on the starts gathered by ListDropPaths, so a stage must be loaded first. maxPathLength
// counts points, including the last cell of a path, and is taken before the list is moved into the
// map.
void GameArea::InitPathDropEffectData() {
  m_pathEffectData.clear();
  maxPathLength = 0;
  for (const Position start : m_dropPathStarts) {
    std::vector<Vec3> points = PathEffectPoints(start);
    maxPathLength = std::max(maxPathLength, static_cast<int>(points.size()));
    m_pathEffectData[start.ToInt()] = std::move(points);
  }
}

// The loop adds each cell that has a successor and the line after it adds the last one, so a path
// A to B to C gives three points and a start without a successor gives one. A path that loops
// stops at kBoardCells + 1 points.
std::vector<Vec3> GameArea::PathEffectPoints(Position start) const {
  std::vector<Vec3> points;
  Position cell = start;
  // A path visits each cell once at most; the bound keeps a looping path from hanging the board.
  for (int steps = 0; steps < kBoardCells; ++steps) {
    const Position next = PathNext(cell).value_or(Position::UnAvailablePos);
    if (next == Position::UnAvailablePos) {
      break;
    }
    points.push_back(CellWorldPosition(cell));
    cell = next;
  }
  points.push_back(CellWorldPosition(cell));
  return points;
}

Vec3 GameArea::CellWorldPosition(Position cell) const {
  if (const Ref<GameLogic> controller = GameLogic::Instance) {
    return controller->GetTransPos(cell.x, cell.y);
  }
  // Without a controller the position comes from the static grid formulas; y is negated because
  // rows count downwards while world y points up.
  return {GameLogic::GetXPos(cell.x), -GameLogic::GetYPos(cell.y), 0};
}

// The used rectangle of GameLogic must be set before this runs, since its bounds, both inclusive,
// decide which columns are listed and which cells are emptied.
void GameArea::ClearArea() {
  m_randomColunms.clear();
  for (const GameElements kind : GameUitil::SpecialDropPrioritylevel) {
    GetElementCounter(kind).Reset();
  }
  for (int x = GameLogic::BlockXStart; x <= GameLogic::BlockXEnd; ++x) {
    m_randomColunms.push_back(x);
    for (int y = GameLogic::BlockYStart; y <= GameLogic::BlockYEnd; ++y) {
      ReturnEatItems(x, y);
    }
  }
  m_bDropFromLeft = true;
  m_needProcessDropDownEnd = false;
  StopDropping = false;
  hasAteCandle = false;
  // Has to follow the loop above, which refills the column list in plain order.
  ShuffleColumns();
  changeAgileUsingPosList.clear();
  m_colorChangePosList.clear();
}

void GameArea::ReturnEatItems(int x, int y) {
  GridEating& eating = GetGridEating(x, y);
  for (auto* stack : {&eating.blockEatings, &eating.gridEatings}) {
    for (GridEatingItem* item : stack->TakeAll()) {
      MakeEatingItemFree(item);
    }
  }
}

// Gives each column a random key and sorts by it: columns 2, 3, 4 with keys 50, 10, 30 become 3,
// 4, 2. One number is drawn per column, and the stable sort keeps equal keys in their old order,
// so the same generator state gives the same result.
void GameArea::ShuffleColumns() {
  std::vector<std::pair<int, int>> keyed;
  for (const int column : m_randomColunms) {
    keyed.emplace_back(m_gameRandom.Next(), column);
  }
  std::ranges::stable_sort(keyed, {}, &std::pair<int, int>::first);
  m_randomColunms.clear();
  for (const auto& [key, column] : keyed) {
    m_randomColunms.push_back(column);
  }
}

// Leaves every cell empty, so RefreshStageData has to fill the board again before it can be used.
void GameArea::ClearLogic() {
  for (int x = 0; x < kBoardColumns; ++x) {
    for (int y = 0; y < kBoardRows; ++y) {
      m_sameEatBlocks[x][y] = 0;
      GridDatas[x][y] = std::nullopt;
    }
  }
  m_processingGrid.clear();
  m_needProcessDropDownEnd = false;
  m_needGenDuckPos.clear();
  m_needMoveRobots.clear();
  m_robotMovingRoads.clear();
  m_robotsDir.clear();
  explodingBoxCount = 0;
  m_magicAgileCount = 0;
}

void GameArea::ClearProcessingGrid() {
  m_processingGrid.clear();
}

}  // namespace lh
