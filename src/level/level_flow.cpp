/*
 * Drives a level frame by frame, from the opening animation through play to its win or loss.
 * Update first waits out the opening, then runs the stage clock, the handler of the current state,
 * the board and the input checks, in that order. States change through SetGameFlow, which also
 * stamps the time that the handlers measure their waits from. Some handlers pass control to a
 * window or an effect and go on from its callback, so a flag or the state itself must keep them
 * from starting it twice.
 */
#include <utility>

#include "board/game_area.h"
#include "framework/util/app_extensions.h"
#include "home_ui/ftue/ftue_manager.h"
#include "level/game_logic.h"
#include "level/level_windows.h"
#include "level_ui/ui_game_left.h"
#include "level_ui/ui_game_right.h"
#include "level_ui/ui_give_up.h"
#include "level_ui/ui_level_pass_effect.h"
#include "level_ui/ui_quick_end.h"
#include "level_ui/ui_stage_target.h"
#include "platform/input/input.h"
#include "resources/agile_manager/agile_manager.h"
#include "shell/analytics/debug_switch.h"
#include "shell/analytics/torvinex_tracker.h"

namespace lh {
namespace {

/// The back key is taken at most this often, in seconds of the engine clock.
constexpr float kBackKeyDebounce = 0.5f;

// The clock for state, help and start times. The back key uses the system clock instead, so times
// from the two must not be compared.
float Now() {
  return Timer::s_currentGameTime;
}

void StartTutorial() {
  if (FtueManager::Instance) {
    FtueManager::Instance->Start(FtueTriggerType::GameStart);
  }
}

bool TutorialWorking() {
  return FtueManager::Instance && FtueManager::Instance->Working();
}

}  // namespace

// ---- The start of a level

void GameLogic::PlayStartEffect() {
  if (IsRefused("PlayStartEffect")) {
    return;
  }
  if (LevelWindows::IsActive<UIStageTarget>()) {
    LevelWindows::ClosePop();
  }
  startEffectDuration = Config().defaultStartDuration;
  AppExtensions::SetActive(m_gridPanel, true);
  // Goes from 0 after Init to 1 while the opening plays and to 2 once play has started. At 1,
  // Update does nothing but wait.
  m_bReadyToStart = 1;
  m_readyToStartTime = Now();
  m_effectStep = TSpecialEffectStep::UnStart;
  m_effectStateDuration = 0;
  LevelWindows::Show<UIStageTarget>();
  PlayShowGameZone(ForThisPlay([this] {
    // Until the board has been shown, StatePlaying holds back the boosters chosen before the
    // level.
    m_showFinish = true;
    PlayDoubleFlyArrival();
  }));
}

void GameLogic::ProcessStartWait() {
  if (Now() - m_readyToStartTime > startEffectDuration) {
    m_bReadyToStart = 2;
    StartGame();
  }
}

void GameLogic::StartGame() {
  m_gameStartTimeReal = Now();
  // Idle help and the path effect count from the start of play, so the time spent on the opening
  // does not bring them on early.
  m_lastHelpTime = Now();
  m_lastPathEffectTime = Now();
  m_hasStatic = false;
  m_failReason = TGameFailReason::None;
  if (m_gameMode == GameMode::Normal) {
    ReportStageStart();
  }
  if (const Ref<UIGameRight> right = LevelWindows::Get<UIGameRight>()) {
    right->OnPlayingState();
  }
  if (LevelWindows::IsActive<UIStageTarget>()) {
    // With the target window open, the tutorial waits until that window has gone; without it, the
    // tutorial starts at once.
    LevelWindows::Hide<UIStageTarget>(ForThisPlay([] { StartTutorial(); }));
  } else {
    StartTutorial();
  }
  TorvinexTracker::OnceStepTracker("PlayGame");
}

// ---- The frame

void GameLogic::Update() {
  // Init raises this flag and ClearGame lowers it, so no frame runs on a board that has been torn
  // down.
  if (!m_bAvailable) {
    return;
  }
  if (m_bReadyToStart == 1) {
    ProcessStartWait();
    return;
  }
  // Runs before the states, so a clock that runs out is handled by StateRewardTimeEnd within the
  // same frame.
  ProcessStageDuration();
  ProcessState();
  PlayPathEffect();
  PlayIdleHelpAnimation();
  gameArea->CurTime = Now();
  ProcessMoveBlock();
  // After a quick end the board stands still, while the states above go on and carry the level
  // through StateEnd.
  if (!m_quickEnd) {
    gameArea->Update();
  }
  DrawGraphics();
  // The request stays up until nothing moves, so the stage is judged on a board at rest.
  if (needCheckStage && IsNothingMoving(true)) {
    CheckStageFinish();
    needCheckStage = false;
  }
  ProcessAutoResort();
  ProcessBackKey();
  RunTesterFrame();
}

void GameLogic::ProcessAutoResort() {
  // Help is asked last, when the cheaper tests have shown that a move could be made now. If it
  // finds none, the board is shuffled. A hint already found, or a tutorial at work, keeps the
  // shuffle away.
  if (!m_help.result && IsMoveAble() && IsNothingMoving(true) && !TutorialWorking() && !Help(true)) {
    SetGameFlow(TGameFlow::EGameState_ResortAnim);
  }
}

void GameLogic::ProcessBackKey() {
  // A key press taken at 10.0 makes one at 10.4 go unheard, while one at 10.6 is taken. Ignored
  // presses do not move the stored time, so they do not lengthen the pause.
  if (!Input::WentDown(Key::Back) || m_gameFlow == TGameFlow::EGameState_UnStart || TutorialWorking() ||
      IsStageFinish() || Timer::GetSysTimeSinceStartUp() - m_backKeyTime <= kBackKeyDebounce) {
    return;
  }
  m_backKeyTime = Timer::GetSysTimeSinceStartUp();
  // A booster in hand is put away first; it takes another press to reach the give-up window. With
  // a pop-up open the press has no effect here.
  if (UsingItem != GameItem::None) {
    if (const Ref<UIGameRight> right = LevelWindows::Get<UIGameRight>()) {
      right->OnUseItem(false);
    }
  } else if (!LevelWindows::HasCurrentPop()) {
    LevelWindows::Pop<UIGiveUp>();
  }
}

// Stamps the start time even if the flow is already the one asked for, so setting a state again
// restarts its wait.
void GameLogic::SetGameFlow(TGameFlow flow) {
  m_gameFlow = flow;
  m_curStateStartTime = Now();
  // The steps left are recorded on the first entry alone. Later entries in the same level find the
  // flag up and keep those numbers; InitLogic lowers it.
  if (flow == TGameFlow::EGameState_EndStepRewarding && !m_hasSetStep) {
    m_stepCount = gameArea->LeftSteps();
    m_leftSteps = m_stepCount;
    m_hasSetStep = true;
  }
}

// ---- The states

void GameLogic::ProcessState() {
  using enum TGameFlow;
  // What each state does in a frame; the states not listed wait for a call from outside.
  static constexpr std::pair<TGameFlow, void (GameLogic::*)()> kStates[] = {
      {EGameState_ResortAnim, &GameLogic::StateResortAnim},
      {EGameState_Playing, &GameLogic::StatePlaying},
      {EGameState_EffectTime, &GameLogic::StateEffectTime},
      {EGameState_SugarCrushAnim, &GameLogic::StateSugarCrushAnim},
      {EGameState_EndEatingSpecial, &GameLogic::StateEndEatingSpecial},
      {EGameState_EndStepRewarding, &GameLogic::StateEndStepRewarding},
      {EGameState_End, &GameLogic::StateEnd},
      {EGameState_GameFaile, &GameLogic::StateGameFaile},
      {EGameState_GameRealFaile, &GameLogic::StateGameRealFaile},
      {EGameState_PrePlaying, &GameLogic::StatePrePlaying},
      {EGameState_RewardTimeEnd, &GameLogic::StateRewardTimeEnd},
  };
  // One handler runs per call. If it changes the flow, the new state's handler waits for the next
  // frame.
  for (const auto& [flow, handler] : kStates) {
    if (flow == m_gameFlow) {
      return (this->*handler)();
    }
  }
}

void GameLogic::StateResortAnim() {
  // The notice stays up for the configured time. After it the shuffle runs as a special effect
  // with no duration of its own, so it ends soon after its step is done.
  if (Now() - m_curStateStartTime > Config().ShowNoPossibleExhangeTextTime) {
    SetGameFlow(TGameFlow::EGameState_EffectTime);
    m_curSpecialEffect = TSpecialEffect::EResortEffect;
    m_effectStep = TSpecialEffectStep::UnStart;
    m_effectStateDuration = 0;
  }
}

void GameLogic::StatePlaying() {
  // The boosters need a calm board: shown in full, no tutorial, nothing dropping or matching, and
  // no swap under way. If they cannot be placed, control falls through and the next frame tries
  // again.
  if (!m_prePlayingItem.empty() && m_showFinish && !TutorialWorking() && !gameArea->Droping && !gameArea->Eating &&
      timerMoveBlock.GetState() == TimerEnum::EStop) {
    if (TryStartPrePlayingItems()) {
      return;
    }
  }
  if (m_hasProgressFinished) {
    SetGameFlow(TGameFlow::EGameState_EndEatingSpecial);
  }
}

bool GameLogic::TryStartPrePlayingItems() {
  // The cells are worked out once and kept until the flag asks for them again, so frames spent
  // waiting do not repeat the search.
  if (m_needRefreshPrePlayingItemValidatePos) {
    m_PrePlayingItemValidatePos = GetItemCanUsePos();
    m_needRefreshPrePlayingItemValidatePos = false;
  }
  // There must be a cell for every booster: two cells for three boosters start none of them.
  if (m_PrePlayingItemValidatePos.size() < m_prePlayingItem.size()) {
    return false;
  }
  PlayPrePlayingItemAnim();
  SetGameFlow(TGameFlow::EGameState_PrePlaying);
  return true;
}

void GameLogic::SetSpecialEffectState(TSpecialEffect effect, float duration, float delay) {
  // Delay and duration are both measured from the stamp made here, so the delay is part of the
  // duration and not added to it.
  SetGameFlow(TGameFlow::EGameState_EffectTime);
  m_curSpecialEffect = effect;
  m_effectStep = TSpecialEffectStep::UnStart;
  m_effectStateDuration = duration;
  m_effectStartDelay = delay;
}

// Leaves the second position as it was; the effects that need two cells use the other overload.
void GameLogic::SetSpecialEffectColorAndPos(TBlockColor color, Position cell) {
  m_curSpecialEffectColor = color;
  m_curSpecialEffectPos1 = cell;
}

void GameLogic::SetSpecialEffectColorAndPos(TBlockColor color, Position cell1, Position cell2) {
  SetSpecialEffectColorAndPos(color, cell1);
  m_curSpecialEffectPos2 = cell2;
}

void GameLogic::StateEffectTime() {
  const float elapsed = Now() - m_curStateStartTime;
  // An effect has two phases. Its own function runs until it marks the step as waiting to end;
  // from the following frame on, this method finishes it once the duration has passed.
  if (m_effectStep != TSpecialEffectStep::WaittingToEnd) {
    switch (m_curSpecialEffect) {
      case TSpecialEffect::EAllDirBig:
        EffectStateDirBig(elapsed);
        break;
      case TSpecialEffect::EEatAColor:
        EffectRainbow(elapsed);
        break;
      case TSpecialEffect::EResortEffect:
        EffectStateResort();
        break;
      default:
        break;
    }
    return;
  }
  if (elapsed > m_effectStateDuration) {
    FinishEffect(elapsed);
  }
}

void GameLogic::EffectStateDirBig(float elapsed) {
  if (elapsed <= m_effectStartDelay) {
    return;
  }
  const MatchConfig& config = Config();
  const float halfDuration = m_effectStateDuration / 2;
  // Both sweeps are ordered in one go, the column sweep later by half the duration. With a delay
  // of 0.2 and a duration of 1.0, the order goes out just after 0.2, the step turns to waiting
  // after 0.7, and the effect finishes after 1.0.
  if (m_effectStep == TSpecialEffectStep::UnStart) {
    const auto row = static_cast<int>(GameElements::LineHorizontal);
    const auto column = static_cast<int>(GameElements::LineVertical);
    gameArea->EatALLDirLine(m_curSpecialEffectPos1, true, config.Line_Bomb_EffectStartDelay,
                            config.Line_Bomb_EffectInterval, row);
    gameArea->EatALLDirLine(m_curSpecialEffectPos1, true, config.Line_Bomb_EffectStartDelay + halfDuration,
                            config.Line_Bomb_EffectInterval, column);
    m_effectStep = TSpecialEffectStep::Step1;
  }
  if (m_effectStep == TSpecialEffectStep::Step1 && elapsed > m_effectStartDelay + halfDuration) {
    m_effectStep = TSpecialEffectStep::WaittingToEnd;
  }
}

void GameLogic::EffectRainbow(float elapsed) {
  if (elapsed <= m_effectStateDuration) {
    return;
  }
  // Once the whole duration is over, the drop flags in the play area are reset, and the effect
  // ends on the next frame.
  for (int x = BlockXStart; x <= BlockXEnd; ++x) {
    for (int y = BlockYStart; y <= BlockYEnd; ++y) {
      gameArea->OnDropEndResetLogicFlag(x, y);
    }
  }
  m_effectStep = TSpecialEffectStep::WaittingToEnd;
}

void GameLogic::FinishEffect(float elapsed) {
  const bool resort = m_curSpecialEffect == TSpecialEffect::EResortEffect;
  // A shuffle that found no playable board loses the level, with a reason that makes EndGameFail
  // skip the offer of steps.
  if (resort && !m_resortSuccess) {
    m_failReason = TGameFailReason::CanNotRestore;
    SetGameFlow(TGameFlow::EGameState_GameFaile);
  } else {
    SetGameFlow(TGameFlow::EGameState_Playing);
    if (resort) {
      // A shuffle can leave matches lying on the board, and these are cleared now.
      gameArea->MatchGameZone();
    }
  }
  gameArea->DropDown(elapsed);
  m_curSpecialEffect = TSpecialEffect::ENone;
}

void GameLogic::StateSugarCrushAnim() {
  // The flow stays in this state while the effect is open, so the flag is what keeps it from
  // opening again each frame.
  if (AgileManager::IsPlaying() || m_shownLevelPassEffect) {
    return;
  }
  m_shownLevelPassEffect = true;
  if (m_gameMode == GameMode::Normal) {
    if (const Ref<UIGameLeft> left = LevelWindows::Get<UIGameLeft>()) {
      left->SwitchCoinAndTarget(true);
    }
  }
  // The effect closes itself: an answer may have put another window over it, or closed it, by now.
  LevelWindows::Pop<UILevelPassEffect>(ForThisPlay([this] {
    LevelWindows::Close<UILevelPassEffect>(ForThisPlay([this] {
      SetGameFlow(TGameFlow::EGameState_EndStepRewarding);
      LevelWindows::Show<UIQuickEnd>();
    }));
  }));
}

void GameLogic::StateGameFaile() {
  constexpr float kFailDelay = 0.6f;
  if (HandRunToTester(false)) {
    return;
  }
  // The failed board stays in view for 0.6 seconds before the windows take over.
  if (Now() - m_curStateStartTime >= kFailDelay) {
    EndGameFail();
    HideUI();
  }
}

void GameLogic::StatePrePlaying() {
  // The list is emptied elsewhere as the boosters land; play resumes after that. A timed stage
  // also waits for its clock to run.
  if (!m_prePlayingItem.empty()) {
    return;
  }
  if (gameArea->StageType == StageType::TimeReward && !IsTimeRewardPlaying) {
    return;
  }
  SetGameFlow(TGameFlow::EGameState_Playing);
  m_usedPrePlayingItemPos.clear();
  if (DebugSwitch::Instance && DebugSwitch::Instance->AutoPass) {
    needCheckStage = true;
    AutoPassMode = true;
  }
  // The boosters just placed may have completed matches.
  gameArea->MatchGameZone();
}

void GameLogic::StateRewardTimeEnd() {
  IsTimeRewardPlaying = false;
  // Time can run out while the player is in a window, buying or holding a booster. The end waits
  // until that is over, and playTimeEndEffect then makes it start once.
  if (LevelWindows::HasCurrentPop() || HasPopUI || IsBuyItem || UsingItem != GameItem::None || playTimeEndEffect) {
    return;
  }
  playTimeEndEffect = true;
  const Action toEnd = ForThisPlay([this] { SetGameFlow(TGameFlow::EGameState_End); });
  if (const Ref<UIGameLeft> left = LevelWindows::Get<UIGameLeft>()) {
    left->PlayTimeEndEffect(toEnd);
  } else {
    toEnd();
  }
}

// ---- The clock of a timed stage

void GameLogic::ProcessStageDuration() {
  if (gameArea->StageType != StageType::TimeReward || !IsTimeRewardPlaying) {
    return;
  }
  // With 0.01 seconds left and a frame of 0.02, the remainder is held at 0 rather than going
  // below. StateRewardTimeEnd stops the clock, so this branch is not taken again.
  TimeStageDuration -= Timer::s_deltaTime;
  if (TimeStageDuration <= 0) {
    TimeStageDuration = 0;
    SetGameFlow(TGameFlow::EGameState_RewardTimeEnd);
  }
}

void GameLogic::StartRewardGame() {
  if (gameArea->StageType == StageType::TimeReward) {
    IsTimeRewardPlaying = true;
    IsStartTimeReward = true;
  }
}

void GameLogic::PauseRewardTime() {
  // A clock that is not running gets no pause mark; otherwise ResumeRewardTime could start one
  // that had not begun.
  if (gameArea->StageType == StageType::TimeReward && m_gameFlow != TGameFlow::EGameState_RewardTimeEnd &&
      IsTimeRewardPlaying) {
    IsTimeRewardPlaying = false;
    m_rewardTimePaused = true;
  }
}

void GameLogic::ResumeRewardTime() {
  // Only a clock that the shop stopped runs again: one that the loss stopped stays stopped.
  if (gameArea->StageType == StageType::TimeReward && m_gameFlow != TGameFlow::EGameState_RewardTimeEnd &&
      m_rewardTimePaused) {
    IsTimeRewardPlaying = true;
    m_rewardTimePaused = false;
  }
}

}  // namespace lh
