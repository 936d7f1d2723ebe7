// The pass's button on the home's panel: its time, its count of rewards to take, and the experience a won level
// brought flying in.

#include <string>
#include <utility>

#include "events/battle_pass/battle_pass_manager.h"
#include "events/battle_pass/ui_battle_pass.h"
#include "framework/util/animation_extensions.h"
#include "home_ui/hud_button_kit.h"
#include "platform/anim/clip_player.h"
#include "resources/effects/animation_effect.h"
#include "resources/effects/effect_manager.h"
#include "resources/game_audio_manager.h"
#include "shell/features/live_event.h"
#include "shell/remind_dot_manager.h"

namespace lh {
namespace {

using namespace hud;

Ref<Button> button;
Ref<Text> timeText;
Ref<Node> dot;
Ref<Text> countText;

// The experience of a won level rises over the pass's button as "+N"; as it fades, the button takes it in.
constexpr std::string_view kPassExpEffect = "Effect_BattlePassAdd";
constexpr std::string_view kPassExpTakenIn = "ItemFly_IconSmall";
constexpr float kPassExpTakenInAfter = 1.25f;

void PlayPassExpTakenIn(const Ref<Node>& target) {
  if (target) {
    AnimationExtensions::CustomPlay(target->GetOrAdd<ClipPlayer>(), std::string(kPassExpTakenIn))->Start();
  }
  GameAudioManager::PlaySound("sound_collect");
}

void PlayPassExpFlight(const Ref<Node>& target, int exp) {
  if (!EffectManager::Instance || !target) {
    return;
  }
  const auto effect = EffectManager::Instance->CreateEffect<AnimationEffect>(std::string(kPassExpEffect));
  SetText(FindIn<Text>(effect->EffectObj(), "Num"), "+" + std::to_string(exp));
  effect->SetTarget(target, true)
      ->SetLocalPosition({0, 0, 0})
      ->SetCallBack([target] { PlayPassExpTakenIn(target); }, kPassExpTakenInAfter)
      ->Play();
}

void FindBattlePass() {
  button = FindHiddenButton("BattlePassBt", [] { CurrentState().UI.Pop<UIBattlePass>(); });
  timeText = FindIn<Text>(NodeOf(button), "TimeText");
  dot = HudManager::Find("BattlePassDot");
  countText = FindOnPanel<Text>("BattlePassCount");
}

void RefreshBattlePass() {
  BattlePassManager& pass = *BattlePassManager::instance;
  if (!pass.IsActive()) {
    AppExtensions::SetActive(button, false);
    return;
  }
  AppExtensions::SetActive(button, true);
  const Ref<RemindDotManager> dots = RemindDotManager::Instance();
  const int rewards = dots ? dots->BattlePassRewardCount() : 0;
  // An empty badge hides, and keeps its last number.
  if (rewards >= 1) {
    SetText(countText, std::to_string(rewards));
  }
  AppExtensions::SetActive(dot, rewards >= 1);
  if (pass.lastAddExp >= 1) {
    PlayPassExpFlight(NodeOf(button), std::exchange(pass.lastAddExp, 0));
  }
}

void WriteBattlePassTime() {
  constexpr bool kWithDays = true;
  SetCountdown(button, timeText, BattlePassManager::instance->GetDeltaTime(kWithDays));
}

}  // namespace

LiveEvent::HomeButton BattlePassHomeButton() {
  return {.order = 50,
          .node = "BattlePassBt",
          .column = HomeColumn::Left,
          .find = FindBattlePass,
          .refresh = RefreshBattlePass,
          .countdown = WriteBattlePassTime,
          .texts = {"UIBattlePass_Title"}};
}

}  // namespace lh
