// The tester's series of runs: it starts each run, plays a move whenever the board has rested long enough, starts a
// run again that stopped getting anywhere, and records every run as it ends.

#include <memory>

#include "board/game_area.h"
#include "devtools/tester/auto_play_area.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/game_debug.h"
#include "framework/ui/ui_window_manager.h"
#include "home_ui/ftue/ftue_manager.h"
#include "level/game_logic.h"
#include "level/level_windows.h"
#include "level_ui/ui_game_left.h"
#include "level_ui/ui_game_right.h"
#include "platform/core/random.h"
#include "platform/device/device.h"
#include "platform/scene/time.h"
#include "shell/data/global_vars.h"
#include "shell/flags/module_switch.h"
#include "shell/states/game_state.h"
#include "shell/states/map_state_selector.h"
#include "shell/windows/ui_message_box.h"
#include "stage/stage_data.h"

namespace lh {
namespace {

/// Seconds of game time at rest before the next move, and without a move before a run starts again.
constexpr float kSecondsPerMove = 10;
constexpr float kSecondsBeforeRestart = 20;
/// The stage records as the level editor stores them; the tester plays them as shipped.
constexpr int kEditDimension = 0;
/// A seed of 0 draws the board from the clock, so that each run of a stage meets another board.
constexpr int kFreshSeed = 0;

/// The tester whose series is under way, if any; the level controller asks without making a tester.
AutoPlayArea* g_running = nullptr;

GameLogic* Controller() {
  return GameLogic::Instance.Get();
}

bool BoardBusy(const GameArea& area) {
  return area.Droping || area.Eating;
}

void CloseCurrentPopUp() {
  if (LevelWindows::HasCurrentPop()) {
    LevelWindows::ClosePop();
  }
}

template <class Panel>
void HideAtOnce() {
  if (LevelWindows::Get<Panel>()) {
    LevelWindows::CurrentState()->UI.HideWithoutAnim<Panel>();
  }
}

template <class Panel>
void ShowPanel(bool animated) {
  if (!LevelWindows::Get<Panel>()) {
    return;
  }
  if (animated) {
    LevelWindows::Show<Panel>();
  } else {
    LevelWindows::CurrentState()->UI.ShowWithoutAnim<Panel>();
  }
}

void HidePanelsAtOnce() {
  HideAtOnce<UIGameRight>();
  HideAtOnce<UIGameLeft>();
}

void ShowPanels(bool animated) {
  ShowPanel<UIGameRight>(animated);
  ShowPanel<UIGameLeft>(animated);
  if (const Ref<UIGameLeft> left = LevelWindows::Get<UIGameLeft>()) {
    left->RefreshGameInfo();
  }
}

/// Sets the level up again on the same controller and shows its start.
void StartLevelAgain(GameLogic& logic, bool animatedPanels) {
  logic.Init(kFreshSeed);
  logic.PlayStartEffect();
  ShowPanels(animatedPanels);
}

void LeaveForHome() {
  App::Instance->ChangeState(MapStateSelector::GetMapState());
}

}  // namespace

AutoPlayArea* AutoPlayArea::Running() {
  return g_running;
}

bool AutoPlayArea::AutoPlay() const {
  return App::DevelopMode() && autoPlay;
}

void AutoPlayArea::AutoPlay(bool value) {
  autoPlay = value;
  if (value) {
    Play();
  }
}

void AutoPlayArea::StartAutoPlay(int start, int end, int times, float timeScale) {
  std::shared_ptr<StageData> stage = StageData::LoadStage(start, kEditDimension);
  if (!stage) {
    GameDebug::LogError("AutoPlayArea", "no stage " + std::to_string(start) + " to play");
    return;
  }
  startStage = start;
  endStage = end;
  playTimes = times;
  Time::SetScale(timeScale);
  // A level's tutorial would refuse every move but the one it teaches.
  FtueManager::IsOpen = false;
  stageStatistics.Statisticses.clear();
  autoPlay = true;
  loopMode = true;
  g_running = this;
  currentPlayTimes = 0;
  ResetTimers();
  GlobalVars::CurStageNum = start;
  GlobalVars::CurStageData = std::move(stage);
  App::Instance->ChangeState(std::make_shared<GameState>());
}

void AutoPlayArea::Update() {
  const GameLogic* logic = Controller();
  if (!logic || !logic->gameArea || BoardBusy(*logic->gameArea)) {
    return;
  }
  replayTime += Timer::s_deltaTime;
  if (replayTime > kSecondsPerMove) {
    replayTime = 0;
    Play();
  }
  restartTime += Timer::s_deltaTime;
  if (restartTime > kSecondsBeforeRestart) {
    restartTime = 0;
    Restart();
  }
}

void AutoPlayArea::Play() {
  GameLogic* logic = Controller();
  if (!logic || !logic->gameArea || !WaitsForMove(*logic)) {
    return;
  }
  StartTimedStage(*logic);
  FindBestMatchByScore();
  if (targetPositions.empty()) {
    GameDebug::LogError("AutoPlayArea", "没有找到最佳消除点！");
    return;
  }
  const int chosen = Random::Range(0, static_cast<int32_t>(targetPositions.size()));
  const TargetPositions move = targetPositions[chosen];
  if (move.targetPos == Position::UnAvailablePos) {
    logic->DoubleClick(move.currentPos);
  } else {
    logic->MoveSelected(move.currentPos, move.targetPos);
  }
  ResetTimers();
}

bool AutoPlayArea::WaitsForMove(const GameLogic& logic) const {
  const GameArea& area = *logic.gameArea;
  const bool playing = logic.m_gameFlow == TGameFlow::EGameState_Playing && area.LeftSteps() >= 1;
  return playing && !logic.IsStageFinish() && !BoardBusy(area) && !area.IsProcessingGrid();
}

void AutoPlayArea::StartTimedStage(GameLogic& logic) {
  // A player starts the clock of a timed stage with a button; without it the run would never end.
  if (logic.gameArea->StageType == StageType::TimeReward && !logic.IsStartTimeReward) {
    logic.StartRewardGame();
  }
}

void AutoPlayArea::Restart() {
  GameLogic* logic = Controller();
  if (!logic) {
    return;
  }
  CloseCurrentPopUp();
  HidePanelsAtOnce();
  logic->ClearGame();
  StartLevelAgain(*logic, true);
  ResetTimers();
}

void AutoPlayArea::ContinuePlay(bool isWin) {
  GameLogic* logic = Controller();
  if (!logic) {
    return;
  }
  RecordRun(*logic->gameArea, isWin);
  ++currentPlayTimes;
  if (currentPlayTimes >= playTimes && GlobalVars::CurStageNum >= endStage) {
    FinishSeries(*logic);
    return;
  }
  CloseCurrentPopUp();
  HidePanelsAtOnce();
  logic->ClearGame();
  if (currentPlayTimes >= playTimes && !MoveToNextStage()) {
    FinishSeries(*logic);
    return;
  }
  StartLevelAgain(*logic, false);
  ResetTimers();
}

void AutoPlayArea::RecordRun(const GameArea& live, bool isWin) {
  const int left = live.LeftSteps();
  stageStatistics.Statisticses.push_back({GlobalVars::CurStageNum, isWin, live.TotalStep - left, left});
}

bool AutoPlayArea::MoveToNextStage() {
  currentPlayTimes = 0;
  const int next = GlobalVars::CurStageNum + 1;
  std::shared_ptr<StageData> stage = StageData::LoadStage(next, kEditDimension);
  if (!stage) {
    GameDebug::LogError("AutoPlayArea", "no stage " + std::to_string(next) + " to play; the series ends here");
    return false;
  }
  GlobalVars::CurStageNum = next;
  GlobalVars::CurStageData = std::move(stage);
  return true;
}

void AutoPlayArea::FinishSeries(GameLogic& logic) {
  Time::SetScale(1);
  FtueManager::IsOpen = ModuleSwitch::Instance().Get("Ftue").IsActive();
  autoPlay = false;
  loopMode = false;
  g_running = nullptr;
  logic.SetGameFlow(TGameFlow::EGameState_UnStart);
  Device::SetClipboard(StatisticsJson(stageStatistics));
  CreateStatisticsTable();
  UIWindowManager::Instance->Get<UIMessageBox>()
      ->SetTitle({})
      .SetTips("自动玩已经完成！")
      .SetCenterButton(Action(LeaveForHome))
      .ShowMessage();
}

void AutoPlayArea::ResetTimers() {
  restartTime = 0;
  replayTime = 0;
}

}  // namespace lh
