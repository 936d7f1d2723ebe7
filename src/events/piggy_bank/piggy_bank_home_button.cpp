// The piggy's button on the home's panel: its piggy, its gems, and its shine while full.

#include <string>
#include <utility>

#include "events/piggy_bank/piggy_bank_manager.h"
#include "events/piggy_bank/ui_piggy_bank.h"
#include "framework/util/animation_extensions.h"
#include "home_ui/hud_button_kit.h"
#include "platform/anim/clip_player.h"
#include "platform/ui/image.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/agile_manager/mode2_agile.h"
#include "resources/effects/effect_manager.h"
#include "resources/effects/particle_effect.h"
#include "shell/data/local_user.h"
#include "shell/features/live_event.h"

namespace lh {
namespace {

using namespace hud;

struct PiggyButton {
  Ref<Button> button;
  Ref<Text> countText;
  Ref<Node> fullText;
};

PiggyButton& Handles() {
  static PiggyButton handles;
  return handles;
}

// The piggy's button tells of gems that a won level dropped in, and shines while the piggy is full.
constexpr std::string_view kPiggyFilled = "HUD_PiggyBankAdd";
constexpr std::string_view kPiggyFull = "AniHUDPiggyFull";
constexpr std::string_view kPiggyTurnedFull = "AniHUDPiggyAdd";
constexpr std::string_view kPiggyFullEffect = "Effect_HUDPiggyFull";
constexpr Vec3 kPiggyEffectScale{100, 100, 1};
constexpr float kPiggyEffectDelay = 0.3f;
/// From the effect's start to the full piggy's own shine.
constexpr float kPiggyShineAfterEffect = 3;

/// In the one edition whose piggy has a picture of its own below the frame, that picture; else the frame's icon.
Ref<Image> PiggyIcon(const Ref<Node>& button) {
  const Ref<Image> own = App::Skin() == AppSkin::Skin2() ? FindIn<Image>(button, "PiggyIcon") : nullptr;
  return own ? own : FindIn<Image>(button, "Icon");
}

void PlayPiggyFull(const Ref<ClipPlayer>& clips) {
  if (clips) {
    AnimationExtensions::CustomPlay(clips, std::string(kPiggyFull))->Start();
  }
}

/// The gems go in; once they have, a piggy that is full now says so.
void PlayPiggyFilled(const Ref<Node>& button, const Ref<ClipPlayer>& clips) {
  const Ref<Node> fullLabel = Handles().fullText;
  AgileManager::Mode2(std::string(kPiggyFilled), button)
      .OnAllComplete([fullLabel, clips] {
        if (PiggyBankManager::instance && PiggyBankManager::instance->Full()) {
          AppExtensions::SetActive(fullLabel, true);
          PlayPiggyFull(clips);
        }
      })
      .Play();
}

/// The level that filled the piggy to the top: it bursts with sparks, then shines as a full piggy does.
void PlayPiggyTurnedFull(const Ref<Node>& button, const Ref<ClipPlayer>& clips) {
  AnimationExtensions::CustomPlay(clips, std::string(kPiggyTurnedFull))->Start();
  if (!EffectManager::Instance) {
    PlayPiggyFull(clips);
    return;
  }
  EffectManager::Instance->CreateEffect<ParticleEffect>(std::string(kPiggyFullEffect))
      ->SetTarget(button, true)
      ->SetScale(kPiggyEffectScale)
      ->SetDelay(kPiggyEffectDelay)
      ->SetCallBack([clips] { PlayPiggyFull(clips); }, kPiggyShineAfterEffect)
      ->Play();
}

void FindPiggyBank() {
  PiggyButton& handles = Handles();
  handles.button = FindHiddenButton("PiggyBankBt", [] { CurrentState().UI.Pop<UIPiggyBank>(); });
  handles.countText = FindIn<Text>(NodeOf(handles.button), "PiggyDiamondCount");
  handles.fullText = FindIn<Node>(NodeOf(handles.button), "PiggyDiamondFull");
}

void RefreshPiggyBank() {
  PiggyButton& handles = Handles();
  PiggyBankManager& bank = *PiggyBankManager::instance;
  if (!bank.IsActive()) {
    AppExtensions::SetActive(handles.button, false);
    return;
  }
  AppExtensions::SetActive(handles.button, true);
  const Ref<Node> button = NodeOf(handles.button);
  const Ref<ClipPlayer> clips = button->GetOrAdd<ClipPlayer>();
  AnimationExtensions::ResetAnimation(clips, kPiggyFull);
  AppExtensions::SetSprite(PiggyIcon(button),
                           "c_bank_piggy_icon" + std::to_string(LocalUser::Current().PiggyLevel + 1));
  SetText(handles.countText, std::to_string(bank.CurDiamondCount()));
  if (std::exchange(bank.needPlayAddAnimWhenHudShow, false)) {
    PlayPiggyFilled(button, clips);
    return;
  }
  if (!bank.Full()) {
    return;
  }
  // Only a new piggy empties the label; the panel never does.
  AppExtensions::SetActive(handles.fullText, true);
  if (std::exchange(bank.needPlayFullEffectWhenHudShow, false)) {
    PlayPiggyTurnedFull(button, clips);
  } else {
    PlayPiggyFull(clips);
  }
}

}  // namespace

LiveEvent::HomeButton PiggyBankHomeButton() {
  return {.order = 10,
          .node = "PiggyBankBt",
          .column = HomeColumn::Left,
          .find = FindPiggyBank,
          .refresh = RefreshPiggyBank,
          .texts = {"UIPiggyBank_Title"}};
}

}  // namespace lh
