// The sailing streak on the home's panel. The first edition gives it a button with the streak's time; the others
// show the boat at its place on the way, and light the start button after a level won in the streak.

#include <string>

#include "events/setting_sail/setting_sail_manager.h"
#include "events/setting_sail/ui_setting_sail.h"
#include "home/map_pop_manager.h"
#include "home_ui/hud_button_kit.h"
#include "platform/ui/image.h"
#include "resources/effects/effect_manager.h"
#include "resources/effects/particle_effect.h"
#include "shell/data/global_vars.h"
#include "shell/features/live_event.h"
#include "stage/stage_data.h"

namespace lh {
namespace {

using namespace hud;

Ref<Button> button;
Ref<Text> timeText;
Ref<Image> boat;

bool HasButton() {
  return App::Skin() == AppSkin::Skin1();
}

bool IsRewardStage() {
  return GlobalVars::CurStageData && GlobalVars::CurStageData->Type == StageType::TimeReward;
}

// A level won in a sailing streak lights the start button once the home is clear.
constexpr std::string_view kStartGlow = "Effect_StartBtnGlow";
constexpr float kStartGlowDelay = 0.2f;
constexpr Vec3 kStartGlowScale{100, 100, 1};

void PlayStartGlow() {
  if (!EffectManager::Instance) {
    return;
  }
  EffectManager::Instance->CreateEffect<ParticleEffect>(std::string(kStartGlow))
      ->SetTarget(NodeOf(FindOnPanel<Button>("ButtonStart")), true)
      ->SetDelay(kStartGlowDelay)
      ->SetScale(kStartGlowScale)
      ->Play();
}

void FindSettingSail() {
  if (HasButton()) {
    button = FindHiddenButton("SettingSailBt", [] { CurrentState().UI.Pop<UISettingSail>(); });
    timeText = FindOnPanel<Text>("SettingSailTimeText");
  } else {
    boat = FindOnPanel<Image>("SS_Boat");
  }
}

void RefreshBoat(SettingSailManager& sail) {
  if (!boat) {
    return;
  }
  if (IsRewardStage() || !sail.IsActive()) {
    AppExtensions::SetActive(boat, false);
    return;
  }
  AppExtensions::SetSprite(boat, SettingSailManager::BoatSprite(sail.TmpProgress));
  AppExtensions::SetActive(boat, true);
  if (sail.needPlayEffectonHUD && !MapPopManager::NeedPopWindowInMap(false)) {
    sail.needPlayEffectonHUD = false;
    PlayStartGlow();
  }
}

void RefreshSettingSailIcon() {
  SettingSailManager& sail = *SettingSailManager::instance;
  if (HasButton()) {
    AppExtensions::SetActive(button, !GlobalVars::SettingSailAlwaysOpen() && sail.IsActive());
  } else {
    RefreshBoat(sail);
  }
}

void WriteSettingSailTime() {
  if (HasButton()) {
    SetLocalCountdown(button, timeText, "SettingSailTime");
  }
}

}  // namespace

LiveEvent::HomeButton SettingSailHomeButton() {
  return {.order = 30,
          .node = "SettingSailBt",
          .column = HomeColumn::Right,
          .find = FindSettingSail,
          .refresh = RefreshSettingSailIcon,
          .countdown = WriteSettingSailTime,
          .texts = {"UISettingSail_Title"}};
}

}  // namespace lh
