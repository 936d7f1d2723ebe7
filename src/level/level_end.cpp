/*
 * Closes a level: it pays for what is left on the board, books a win or a loss, and hands over to
 * the closing windows. A win arrives in StateEnd, which waits for the board to settle, credits the
 * player, queues the windows and hides the board. A loss arrives in EndGameFail, which either
 * offers more steps or goes on to GameReallyFail, whose state books the loss in
 * StateGameRealFaile. The two booking states finish by setting the flow to UnStart, which keeps
 * them from running again on the next frame. Live events are told at fixed points on the way, so
 * the order of those calls matters.
 */
#include "board/game_area.h"
#include "framework/game_debug.h"
#include "framework/util/app_extensions.h"
#include "home/map_pop_manager.h"
#include "home/ui_stage.h"
#include "level/game_logic.h"
#include "level/level_flights.h"
#include "level/level_windows.h"
#include "level_ui/ui_add_step.h"
#include "level_ui/ui_buy_item.h"
#include "level_ui/ui_game_left.h"
#include "level_ui/ui_game_win.h"
#include "level_ui/ui_give_up.h"
#include "level_ui/ui_quick_end.h"
#include "level_ui/ui_step_limit.h"
#include "platform/render/sprite_renderer.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/bundles/game_bundle_manager.h"
#include "resources/effects/effect_manager.h"
#include "resources/game_audio_manager.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/analytics/zuvaz_ozezadez_analytics.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/data/heart_manager.h"
#include "shell/data/local_user.h"
#include "shell/features/live_event.h"
#include "shell/flags/module_switch.h"
#include "shell/game_pop_manager.h"
#include "shop/shop_window/ui_shop.h"
#include "stage/dynamic_stage.h"
#include "stage/fix_stage_step_manager.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

constexpr const char* kCoinSource = "LevelUp";
/// Festival coins that each step left pays when the end is skipped.
constexpr int kFestivalCoinsPerStep = 4;
/// In the after-level pop-up slots, after the events' own.
constexpr int kWinWindowOrder = 5;
/// Losses in a row after which the step tuning of the level starts over.
constexpr int kResetLevelFails = 4;
/// Losses in a row after which a win is reported as helped by the colour weights.
constexpr int kHelpedWinFails = 6;

int LastStage() {
  return GlobalVars::CurrentStageToRoomConfig.MaxStageCount;
}

// The win and the loss paths both come here. Clearing the flag after the report makes one use of a
// recommended booster count for one result.
void ReportRecommendedBooster(bool won) {
  if (!GameLogic::m_useRecommendBooster) {
    return;
  }
  GA::LogEvent(won ? "itemhelp:success" : "itemhelp:fail");
  FireBaseDimension::LogEvent(won ? "itemhelp_success" : "itemhelp_fail");
  GameLogic::m_useRecommendBooster = false;
}

void QueueAfterLevel(Ref<UIWindow> window, int order) {
  if (window) {
    GamePopManager::SetPopWindowOnGameEnd(window, order);
  }
}

/// The coin that flies from a special piece to the counter, from the state's pool.
Ref<Node> CoinToFly() {
  return TakeCollectIcon("c_coin_1");
}

}  // namespace

// ---- Paying the special pieces left at the end

void GameLogic::ProcessRewardCoins(GameElements element, int x, int y, bool playEffect) {
  // Vertical line pieces are looked up under the horizontal entry, so both directions pay the
  // same.
  const GameElements paidAs = element == GameElements::LineVertical ? GameElements::LineHorizontal : element;
  const BombCoinConfig* entry = bombCoinConfig.Find(paidAs);
  // A piece without an entry in the table pays nothing.
  if (!entry) {
    return;
  }
  const int coin = entry->coin;
  // Without the effect the coins count at once and the cell is not read, which is why QuickEnd can
  // pass 0, 0 for a step that has no cell.
  if (!playEffect) {
    AddFinishRewardCoin(coin);
    return;
  }
  const Ref<UIGameLeft> left = LevelWindows::Get<UIGameLeft>();
  const LevelFlight flight{
      .agileName = "CoinFly",
      .object = CoinToFly(),
      .from = GetTransPos(x, y),
      .to = left ? left->GetCoinPosition() : Vec3{},
      .onComplete = ForThisPlay([this, coin] {
        // The coins are added when the flight lands, so the total grows together with the counter.
        // The panel is fetched again here because it may have gone since take-off.
        GameAudioManager::PlaySound("sound_coin");
        AddFinishRewardCoin(coin);
        if (const Ref<UIGameLeft> panel = LevelWindows::Get<UIGameLeft>()) {
          panel->OnGetCoin();
        }
      }),
  };
  flight.Play();
}

// Keeps two totals in step. InitLogic starts the first at the configured base and the second at 0,
// so the second holds just what was earned on top: with a base of 20, payments of 3 and 5 give 28
// and 8.
void GameLogic::AddFinishRewardCoin(int count) {
  m_finishRewardCoin += count;
  m_extraRewardCoin += count;
}

// ---- Skipping the end of a won level

void GameLogic::QuickEnd() {
  // A second call must not pay the same pieces and steps again. The flag stays up until
  // ClearLogic; meanwhile Update leaves the board still and StateEnd no longer waits for it to
  // settle.
  if (m_quickEnd) {
    return;
  }
  m_quickEnd = true;
  if (EffectManager::Instance) {
    EffectManager::Instance->RecoveryEffect();
  }
  AgileManager::StopAll();
  // Read before the count is set to 0 below, since both the step coins and the festival coins are
  // worked out from it.
  const int stepsLeft = gameArea->LeftSteps();
  if (m_gameMode == GameMode::Normal) {
    PayLeftSpecialsAtOnce();
    // Without special pieces to draw from, the steps left pay nothing.
    for (int step = 0; step < stepsLeft && !bombCoinWeight.empty(); ++step) {
      // An element stands in this list as many times as its weight, so an even draw over the
      // indexes is a weighted one: weights 3 and 1 give four entries, three of them for the first
      // element.
      const auto count = static_cast<int32_t>(bombCoinWeight.size());
      ProcessRewardCoins(bombCoinWeight[gameArea->m_gameRandom.Next(0, count)], 0, 0, false);
    }
  }
  // Five steps left add 4 * 5 = 20 festival coins, in either game mode.
  if (m_openFestival) {
    m_festivalCoin += kFestivalCoinsPerStep * stepsLeft;
  }
  gameArea->LeftSteps(0);
  m_stepRewardCount = 0;
  SetGameFlow(TGameFlow::EGameState_End);
}

// Pays for the special pieces without taking them off the board, so a second pass would pay them
// again; the guard in QuickEnd prevents that. Cells without a block, and blocks that cannot drop,
// are passed over.
void GameLogic::PayLeftSpecialsAtOnce() {
  for (int x = BlockXStart; x <= BlockXEnd; ++x) {
    for (int y = BlockYStart; y <= BlockYEnd; ++y) {
      const GameBlock* block = gameArea->GetBlock(x, y);
      if (block && block->IsDropDownAble(x, y) && GameUitil::IsBomb(block->Element())) {
        ProcessRewardCoins(block->Element(), x, y, false);
      }
    }
  }
}

// ---- A won level

namespace {

template <class T>
void CloseIfOpen() {
  if (LevelWindows::IsActive<T>()) {
    LevelWindows::Close<T>();
  }
}

/// The pop-ups that a player may have opened over the board while the winning move played out. Whatever an outside
/// answer put up is left to that answer's own window.
void CloseWindowsOfPlay() {
  // The shop first: the booster's purchase under it comes back, and closes next.
  CloseIfOpen<UIShop>();
  CloseIfOpen<UIBuyItem>();
  CloseIfOpen<UIGiveUp>();
}

}  // namespace

void GameLogic::StateEnd() {
  // This state is entered every frame until the wait is over. A quick end drops the wait for
  // drops, matches and animations, but the stage must still count as finished.
  const bool settling = gameArea->Droping || gameArea->Eating || AgileManager::IsPlaying();
  if ((settling && !m_quickEnd) || !IsStageFinish()) {
    return;
  }
  // A timed stage ends here rather than in the stage check.
  if (HandRunToTester(true)) {
    return;
  }
  LevelWindows::Hide<UIQuickEnd>();
  // Events hear of a win in this order: settled, then the league or normal step, then credited,
  // and last afterWin from QueueWinWindows. Facts() is built anew for each call.
  RunLiveEventSteps(&LiveEvent::onWinSettled, Facts());
  HeartManager::ExitStageRecoverHeart();
  CloseWindowsOfPlay();
  if (m_gameMode == GameMode::League) {
    FinishLeagueLevel();
  } else {
    FinishNormalLevel();
  }
  RunLiveEventSteps(&LiveEvent::onWinCredited, Facts());
  // Must come before the count is cleared below, or the test could not succeed. With the limit at
  // 6, a win after seven losses is the first to be reported.
  if (ModuleSwitch::Instance().Get("ProtectRookies").IsActive() && SameStageFailCount() > kHelpedWinFails &&
      !gameArea->CloseSubWeight) {
    GA::LogEvent("Dynamicweights:success");
    FireBaseDimension::LogEvent("Dynamicweights_success");
  }
  SameStageFailCount(0);
  // Counts the wins since the last loss; StateGameRealFaile sets it back to 0.
  ++LocalUser::Current().passOnceTimeCount;
  QueueWinWindows();
  // The windows are already queued here, but open when the board has finished hiding.
  PlayHideGameZone(true, ForThisPlay([this] {
                     AppExtensions::SetActive(gameAreaPrefab, false);
                     GamePopManager::PopWindowOnGameEnd();
                   }));
  // Set at once, not when the hiding ends: while the flow stayed at End, the next frame would
  // credit the win a second time.
  SetGameFlow(TGameFlow::EGameState_UnStart);
}

LevelFacts GameLogic::Facts() const {
  return {.league = m_gameMode == GameMode::League,
          .hadChest = m_hasSupriseChest,
          .festivalOpen = m_openFestival,
          .festivalCoins = m_festivalCoin};
}

void GameLogic::FinishLeagueLevel() {
  RunLiveEventSteps(&LiveEvent::onLeagueWin, Facts());
  FireBaseDimension::LogEvent("EndChampion");
  GA::LogEvent("EndChampion");
}

void GameLogic::FinishNormalLevel() {
  LocalUser& user = LocalUser::Current();
  const bool timed = gameArea->StageType == StageType::TimeReward;
  // A timed stage pays the coins collected during play and any other stage pays the finish reward;
  // the two are not added together.
  user.AddCoin(timed ? m_stageRewardCoin : m_finishRewardCoin, kCoinSource);
  StaticEndGameDatas();
  if (FixStageStepManager::Instance) {
    FixStageStepManager::Instance->CheckPassSpeed();
  }
  // Tested before AdvanceStage moves the number on. With 100 stages, a win on stage 99 would
  // otherwise step to 100 and be taken for the end of the game.
  if (!user.FinishAllStage && GlobalVars::CurStageNum == LastStage()) {
    user.CompleteAllStage();
  }
  if (GlobalVars::CurStageNum < LastStage()) {
    AdvanceStage();
  } else if (user.FinishAllStage) {
    MapPopManager::PopFinishAllStage();
    RunLiveEventSteps(&LiveEvent::onLastLevelWon, Facts());
  }
  ReportRecommendedBooster(true);
  RunLiveEventSteps(&LiveEvent::onNormalWin, Facts());
  user.LogStageSection();
}

void GameLogic::AdvanceStage() {
  // The played stage is recorded while CurStageNum still names the stage just won. A locked stage
  // keeps its number, and that unchanged number is what gets stored and reported below.
  if (!GlobalVars::LockStage) {
    DynamicStage::Instance().AddPlayedStage();
    ++GlobalVars::CurStageNum;
    GA::LogResource(ResourceFlow::Source, "Level", 1, "Level", "Level");
    GA::LogResource(ResourceFlow::Sink, "Level", 1, "Level", "Level");
  }
  LocalUser::Current().SetAvailabeStage(GlobalVars::CurStageNum);
  ZuvazOzezadezAnalytics::SetUser_curr_level(GlobalVars::CurStageNum);
}

void GameLogic::QueueWinWindows() {
  RunLiveEventSteps(&LiveEvent::afterWin, Facts());
  QueueAfterLevel(LevelWindows::Get<UIGameWin>(), kWinWindowOrder);
}

// ---- A lost level

void GameLogic::EndGameFail() {
  // No more steps are offered when the board could not be shuffled into a playable one, since
  // steps would not help there.
  if (m_failReason == TGameFailReason::CanNotRestore) {
    GameReallyFail();
    return;
  }
  if (m_failReason != TGameFailReason::StepLimit) {
    return;
  }
  // Leaves the failed state before the window opens; otherwise StateGameFaile would come back here
  // on the next frame and open it again.
  SetGameFlow(TGameFlow::EGameState_UnStart);
  if (GlobalVars::IsActivityBUser()) {
    if (const Ref<UIStepLimit> window = LevelWindows::Get<UIStepLimit>()) {
      window->m_showBoard = true;
      LevelWindows::Pop<UIStepLimit>();
    }
  } else {
    LevelWindows::Pop<UIAddStep>();
    RunLiveEventSteps(&LiveEvent::onOutOfMoves, Facts());
  }
  constexpr float kAudioFade = 1;
  GameAudioManager::Pause(kAudioFade);
  GameAudioManager::PlaySound("sound_gamefaild");
}

void GameLogic::GameReallyFail() {
  // Dropping the pause mark along with the clock keeps ResumeRewardTime from starting the clock
  // again after the loss.
  if (gameArea->StageType == StageType::TimeReward) {
    IsTimeRewardPlaying = false;
    m_rewardTimePaused = false;
  }
  SetGameFlow(TGameFlow::EGameState_GameRealFaile);
}

void GameLogic::StateGameRealFaile() {
  ReportRecommendedBooster(false);
  RunLiveEventSteps(&LiveEvent::onLoss, Facts());
  LocalUser::Current().passOnceTimeCount = 0;
  // Raised before the test, so the loss being booked counts too: with the limit at 4, the fifth
  // loss in a row is the first to reset the tuning.
  SameStageFailCount(SameStageFailCount() + 1);
  if (SameStageFailCount() > kResetLevelFails && FixStageStepManager::Instance) {
    FixStageStepManager::Instance->ResetLevel();
  }
  StaticEndGameDatas();
  if (const Ref<UIStage> stage = LevelWindows::Get<UIStage>()) {
    stage->PopStageInfo(true);
  }
  SetGameFlow(TGameFlow::EGameState_UnStart);
  GameDebug::DebugTrace("GameLogic", "EndStage");
}

}  // namespace lh
