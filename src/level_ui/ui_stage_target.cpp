/*
 * Fills the goal banner from the board's targets before it shows, and arranges the sound around
 * it: audio pauses first, the start sound follows, and music returns once the banner has hidden.
 * Neither a tap nor an automatic test closes the window directly; both set the level's
 * startEffectDuration to 0.
 */
#include "level_ui/ui_stage_target.h"

#include <string>

#include "board/game_area.h"
#include "framework/app/app.h"
#include "framework/util/app_extensions.h"
#include "level/game_logic.h"
#include "platform/ui/box.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "resources/game_audio_manager.h"
#include "shell/analytics/debug_switch.h"
#include "shell/time/timer.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

constexpr float kSideHeight = 265;

}  // namespace

void UIStageTarget::OnCreate() {
  collectBoard = Find<Node>("LayoutCollect");
  timeRewardBoard = Find<Node>("TimeReward");
  for (int i = 0; i < kGoalSlots; ++i) {
    // Node names count from 1 and slots from 0, so slot 0 takes CollectTarget1 and slot 3 takes
    // CollectTarget4.
    const Ref<Node> icon = Find<Node>("CollectTarget" + std::to_string(i + 1));
    m_collectImg[static_cast<size_t>(i)] = icon ? icon->Get<Image>() : Ref<Image>();
    m_targetCountNum[static_cast<size_t>(i)] = GetChildComponent<Text>("CollectNum", icon);
  }
  AddClickEvent("ButtonQuickClose", [] {
    if (GameLogic::Instance) {
      GameLogic::Instance->startEffectDuration = 0;
    }
  });
  if (App::Skin() == AppSkin::Skin1()) {
    FitSides();
  }
}

/// The two halves of the ground meet in the middle, whatever the banner's width.
void UIStageTarget::FitSides() {
  const float width = Find<Box>("ImageBG")->Size().x;
  for (const char* side : {"BgRight", "BgLeft"}) {
    // A ground 700 wide gives each side 350; the height stays fixed.
    Find<Box>(side)->SetExtraSize({width * 0.5f, kSideHeight});
  }
}

void UIStageTarget::OnPreShow() {
  GameAudioManager::Pause(kSoundFade);
  // Waits as long as the pause takes to fade, so the start sound comes in after it.
  Timer::AddDelayFunc(kSoundFade, [] { GameAudioManager::PlaySound("sound_gamestart"); });
  RefreshTargetInfo();
}

void UIStageTarget::RefreshTargetInfo() {
  // Without a level or a board the banner keeps whatever it showed before.
  const GameArea* board = GameLogic::Instance ? GameLogic::Instance->gameArea.get() : nullptr;
  if (!board) {
    return;
  }
  const bool timed = board->StageType == StageType::TimeReward;
  AppExtensions::SetActive(timeRewardBoard, timed);
  AppExtensions::SetActive(collectBoard, !timed);
  // A timed level shows its reward board instead, so the goal slots are left untouched.
  if (timed) {
    return;
  }
  for (int i = 0; i < kGoalSlots; ++i) {
    const CollectItem& goal = board->CollectTargets[static_cast<size_t>(i)];
    const Ref<Image>& icon = m_collectImg[static_cast<size_t>(i)];
    // A slot whose target is None hides its icon: with goals in slots 0 and 1 only, slots 2 and 3
    // disappear.
    const bool used = goal.target != GameElements::None;
    AppExtensions::SetActive(icon, used);
    if (used) {
      AppExtensions::SetSprite(icon, GameUitil::GetCollectIcon(goal.target, goal.color));
      AppExtensions::SetActive(m_targetCountNum[static_cast<size_t>(i)], true);
      m_targetCountNum[static_cast<size_t>(i)]->SetText(std::to_string(goal.targetNum));
    }
  }
}

void UIStageTarget::OnShowOver() {
  if (DebugSwitch::Instance && DebugSwitch::Instance->AutoTest && GameLogic::Instance) {
    GameLogic::Instance->startEffectDuration = 0;
  }
}

void UIStageTarget::OnPreHide() {
  if (GameLogic::Instance) {
    GameLogic::Instance->ShowUI();
  }
}

void UIStageTarget::OnHideOver() {
  GameAudioManager::UnPause(kSoundReturn);
  GameAudioManager::AutoPlayMusic();
}

}  // namespace lh
