/*
 * Asks for confirmation before a running level is abandoned. Showing the window hides the level's
 * own panels and raises HasPopUI. Cancelling brings the panels back and closes the pop-up, while
 * confirming works through the streak notices and then fails the level. HasPopUI drops only once
 * the window has finished hiding.
 */
#include "level_ui/ui_give_up.h"

#include "board/game_area.h"
#include "events/infinite_item/infinite_item_manager.h"
#include "framework/localization/localization_manager.h"
#include "framework/util/app_extensions.h"
#include "level/game_logic.h"
#include "level/level_windows.h"
#include "platform/ui/text.h"
#include "resources/game_audio_manager.h"
#include "shell/quit_ui_manager.h"
#include "shell/time/timer.h"

namespace lh {

void UIGiveUp::OnCreate() {
  npc = Find<Node>("NPC1LosePrefab");
  heartBoard = Find<Node>("HeartBoard");
  heartLeft = Find("HeartLeft", heartBoard);
  heartRight = Find("HeartRight", heartBoard);
  collectBoard = Find<Node>("CollectBoard");
  rewardBoard = Find<Node>("RewardBoard");
  m_targets.Bind(*this);
  m_streaks.Bind(*this, {collectBoard, rewardBoard});
  AddClickEvent("ButtonSure", [this] { OnClickSure(); });
  for (const char* cancel : {"UnderBtn", "ButtonCancel", "ButtonClose"}) {
    AddClickEvent(cancel, [this] { OnBackKey(); });
  }
}

void UIGiveUp::OnPreShow() {
  AppExtensions::SetActive(npc, true);
  for (const Ref<Node>& half : {heartLeft, heartRight}) {
    if (half) {
      half->SetLocalAngles({0, 0, 0});
    }
  }
  const Ref<GameLogic> logic = GameLogic::Instance;
  if (logic) {
    logic->HideUI();
  }
  m_targets.Refresh();
  m_streaks.Create();
  m_streaks.Show();
  if (logic) {
    logic->HasPopUI = true;
  }
  ShowLossText();
  // Runs after Show so that the notices start hidden and appear only as OnClickSure asks for them.
  m_streaks.HideNotices();
}

void UIGiveUp::ShowLossText() {
  const Ref<GameLogic> logic = GameLogic::Instance;
  // Without a level or a board this is false, so the ordinary collect layout is the fallback.
  const bool timed = logic && logic->gameArea && logic->gameArea->StageType == StageType::TimeReward;
  const bool infinite = InfiniteItemManager::HasInfiniteItem(GameItem::Item_InfiniteHeart);
  AppExtensions::SetActive(collectBoard, !timed);
  // The heart shows only when one is at stake: an untimed level played with infinite hearts keeps
  // collectBoard but hides heartBoard.
  AppExtensions::SetActive(heartBoard, !timed && !infinite);
  AppExtensions::SetActive(rewardBoard, timed);
  const Ref<Text> tips = GetChildComponent<Text>("TextTips", timed ? rewardBoard : collectBoard);
  if (tips) {
    tips->SetText(
        LocalizationManager::GetLocalizationStr(infinite ? "UIStage_Tip_InfiniteHeart" : "UIGiveUp_LoseHeart"));
  }
}

void UIGiveUp::OnClickSure() {
  // A false result uses up the press, so the level fails only on the press that gets true.
  if (!m_streaks.ShowNextLossNotice()) {
    return;
  }
  const Ref<GameLogic> logic = GameLogic::Instance;
  if (logic) {
    // The reason has to be set before GameReallyFail, so that it is in place when the failure
    // runs.
    logic->SetFailReason(TGameFailReason::QuitBySelf);
    logic->GameReallyFail();
  }
  constexpr float kPauseFade = 1;
  constexpr float kUnpauseFade = 0.5f;
  GameAudioManager::Pause(kPauseFade);
  GameAudioManager::PlaySound("sound_gamefaild");
  // The callback captures nothing of the window, so it can run after the window has gone.
  Timer::AddDelayFunc(kUnpauseDelay, [] { GameAudioManager::UnPause(kUnpauseFade); });
}

void UIGiveUp::OnBackKey() {
  if (GameLogic::Instance) {
    GameLogic::Instance->ShowUI();
  }
  LevelWindows::ClosePop();
}

void UIGiveUp::OnPreHide() {
  m_streaks.PlayHide();
}

void UIGiveUp::OnHideOver() {
  AppExtensions::SetActive(npc, false);
  if (GameLogic::Instance) {
    GameLogic::Instance->HasPopUI = false;
  }
  QuitUIManager::Reset();
}

void UIGiveUp::OnUpdate() {
  m_streaks.UpdateCountdowns();
}

}  // namespace lh
