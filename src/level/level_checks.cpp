/*
 * Decides when a level is won or lost, and whether the board is quiet enough for that or for a
 * player's move. When a drop ends, OnGameDropFinish resets the hint state and, if nothing moves or
 * plays, calls CheckStageFinish. That sets m_hasProgressFinished, so a run gets one outcome, and
 * changes the game flow. With the tester running, a win is stored in m_testerRunEnd instead and
 * passed on by RunTesterFrame.
 */
#include <optional>
#include <utility>

#include "board/game_area.h"
#include "devtools/tester/auto_play_area.h"
#include "home_ui/ftue/ftue_manager.h"
#include "level/game_logic.h"
#include "level/level_windows.h"
#include "level_ui/ui_game_left.h"
#include "level_ui/ui_game_right.h"
#include "resources/agile_manager/agile_manager.h"

namespace lh {
namespace {

/// The low-moves warning shows once, at this many steps left.
constexpr int kHurrySteps = 5;

// An empty slot or a goal below 1 counts as done, so it can't hold up the win.
bool TargetDone(const CollectItem& target) {
  return target.target == GameElements::None || target.targetNum < 1 || target.IsFinished();
}

bool TutorialPlaying() {
  return FtueManager::Instance && FtueManager::Instance->GetState() == FtueManager::FtueState::Playing;
}

}  // namespace

bool GameLogic::IsStageFinish() const {
  if (gameArea->StageType == StageType::TimeReward) {
    return UsingItem == GameItem::None && TimeStageDuration <= 0;
  }
  if (AutoPassMode) {
    // Although the method is const, this fills the targets' counts on the board, so in
    // AutoPassMode merely asking changes what is collected.
    for (CollectItem& target : gameArea->CollectTargets) {
      if (target.target != GameElements::None) {
        target.currentNum = target.targetNum;
      }
    }
    return true;
  }
  return std::ranges::all_of(gameArea->CollectTargets, TargetDone);
}

int GameLogic::FindUnFinishedCollectIndex(GameElements element, TBlockColor color) const {
  const auto& targets = gameArea->CollectTargets;
  for (size_t i = 0; i < targets.size(); ++i) {
    const CollectItem& target = targets[i];
    // TBlockColor::None as the argument matches a target of whatever colour.
    const bool counts = target.target == element && (color == TBlockColor::None || target.color == color);
    if (counts && !target.IsFinished()) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void GameLogic::CheckStageFinish() {
  if (m_hasProgressFinished || m_gameFlow != TGameFlow::EGameState_Playing) {
    return;
  }
  // The win is tested before the steps, so a last move that completes the targets wins with 0
  // steps left.
  if (IsStageFinish()) {
    m_hasProgressFinished = true;
    if (HandRunToTester(true)) {
      return;
    }
    gameArea->OnStageFinished();
    if (const Ref<UIGameRight> right = LevelWindows::Get<UIGameRight>()) {
      right->OnNotPlayingState();
    }
    SetGameFlow(TGameFlow::EGameState_SugarCrushAnim);
  } else if (gameArea->StageType == StageType::Normal && gameArea->LeftSteps() <= 0) {
    m_failReason = TGameFailReason::StepLimit;
    m_hasProgressFinished = true;
    SetGameFlow(TGameFlow::EGameState_GameFaile);
  }
}

bool GameLogic::IsNothingMoving(bool checkFlyCount) const {
  const bool boardQuiet = m_gameFlow == TGameFlow::EGameState_Playing &&
                          timerMoveBlock.GetState() == TimerEnum::EStop && !gameArea->LockFrame && !gameArea->Eating &&
                          !gameArea->Droping && !gameArea->IsProcessingGrid();
  // With checkFlyCount, animations still playing in AgileManager also count as movement.
  return boardQuiet && (!checkFlyCount || !AgileManager::IsPlaying());
}

bool GameLogic::IsMoveAble() const {
  using enum TGameFlow;
  const bool flowAllows =
      m_gameFlow == EGameState_Playing || (m_gameFlow == EGameState_RewardTimeEnd && UsingItem != GameItem::None);
  const bool stepsLeft = gameArea->StageType != StageType::Normal || gameArea->LeftSteps() > 0;
  return GameSpeed != 0 && flowAllows && timerMoveBlock.GetState() == TimerEnum::EStop && stepsLeft &&
         !TutorialPlaying();
}

void GameLogic::OnGameDropFinish() {
  if (gameArea->StageType == StageType::Normal && m_gameFlow == TGameFlow::EGameState_Playing &&
      gameArea->LeftSteps() == kHurrySteps && !bHurryAnimPlayed) {
    bHurryAnimPlayed = true;
    if (const Ref<UIGameLeft> left = LevelWindows::Get<UIGameLeft>()) {
      left->PlayLowMovesAgile();
    }
  }
  ClearHelpPoint();
  // Set back by one interval, so that the interval already counts as elapsed: at time 100 with an
  // interval of 5 this stores 95.
  m_lastHelpTime = Timer::s_currentGameTime - Config().ShowHelpTimeInterval;
  m_PrePlayingItemValidatePos.clear();
  m_needRefreshPrePlayingItemValidatePos = true;
  if (IsNothingMoving(true)) {
    CheckStageFinish();
  }
}

// The tester records the run and starts the next one: no leftover bonus, offer, reward or advance, so that progress
// and lives stay as they were.
bool GameLogic::HandRunToTester(bool won) {
  if (!AutoPlayArea::Running()) {
    return false;
  }
  m_testerRunEnd = won;
  SetGameFlow(TGameFlow::EGameState_UnStart);
  return true;
}

// At the end of the frame, since the tester may set the level up again.
void GameLogic::RunTesterFrame() {
  AutoPlayArea* tester = AutoPlayArea::Running();
  if (!tester) {
    return;
  }
  // The exchange empties the result before ContinuePlay runs, so each end is reported once. It is
  // optional because false is a result too, distinct from no end.
  if (const std::optional<bool> won = std::exchange(m_testerRunEnd, std::nullopt)) {
    tester->ContinuePlay(*won);
    return;
  }
  tester->Update();
}

}  // namespace lh
