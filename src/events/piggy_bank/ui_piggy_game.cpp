/*
 * Plays a short scene, a full piggy or gems going in, and then closes itself. OnPreShow resets the
 * timer, writes the starting number and picks the scene by NeedPlayFullEffect; each scene starts
 * its own effect and sounds and sets its own flag on the manager. The close timer waits for
 * OnShowOver, so the time the window takes to appear does not count.
 */
#include "events/piggy_bank/ui_piggy_game.h"

#include <string>

#include "events/piggy_bank/piggy_bank_manager.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/util/app_extensions.h"
#include "level/game_logic.h"
#include "platform/anim/clip_player.h"
#include "platform/render/particles.h"
#include "platform/scene/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/effects/effect_manager.h"
#include "resources/effects/particle_effect.h"
#include "resources/game_audio_manager.h"
#include "shell/data/game_extensions.h"
#include "shell/data/local_user.h"

namespace lh {
namespace {

constexpr Vec3 kEffectScale{100, 100, 1};
constexpr Vec3 kFullEffectAt{12.3f, -4.3f, 0};
constexpr Vec3 kGemsEffectAt{16.7f, -11, 0};
/// When the piggy rejoices, in the happy animation and in the full one.
constexpr float kShakeAt = 1.67f;
constexpr int kGemChimes = 10;
constexpr float kGemChimesFrom = 0.75f;
constexpr float kGemChimeGap = 0.11f;
constexpr float kCountUpSeconds = 0.5f;
constexpr float kShownSeconds = 1;
/// The first two piggies have a happy face.
constexpr int kHappyPiggies = 2;

PiggyBankManager& Piggy() {
  return *PiggyBankManager::instance;
}

std::string BigPiggy() {
  // Levels count from 0 and sprite names from 1: level 0 gives a_bank_piggy_big1.
  return "a_bank_piggy_big" + std::to_string(LocalUser::Current().PiggyLevel + 1);
}

}  // namespace

void UIPiggyGame::OnCreate() {
  m_text = Find<Text>("Count");
  m_mainImg = Find<Image>("Piggy");
}

void UIPiggyGame::OnPreShow() {
  // The timer starts off and at zero on each showing; until OnShowOver turns it on, OnUpdate does
  // nothing.
  hang = false;
  m_time = 0;
  LockEvent();
  if (GameLogic::Instance) {
    GameLogic::Instance->HideUI();
  }
  AppExtensions::SetSprite(m_mainImg, BigPiggy());
  if (m_mainImg) {
    m_mainImg->SetNativeSize();
  }
  if (m_text) {
    // The number starts from PiggyGameDiamondCount; in the gems scene OnShowOver then runs it to
    // CurDiamondCount.
    m_text->SetText(std::to_string(Piggy().PiggyGameDiamondCount()));
  }
  if (Piggy().NeedPlayFullEffect()) {
    PlayFull();
  } else {
    PlayGemsIn();
  }
}

void UIPiggyGame::PlayEffect(const char* name, Vec3 position) {
  if (!EffectManager::Instance) {
    return;
  }
  EffectManager::Instance->CreateEffect<ParticleEffect>(name)
      ->SetTarget(transform, true)
      ->SetScale(kEffectScale)
      ->SetLocalPosition(position)
      ->Play();
}

void UIPiggyGame::PlayFull() {
  PlayEffect("Effect_UIPiggyGameFull", kFullEffectAt);
  GameAudioManager::PlaySound("sound_piggy_shake", kShakeAt);
  // Set whether or not the clip player and the particles below are found; each of those is
  // optional, and the scene goes on without it.
  Piggy().needPlayFullEffectWhenHudShow = true;
  if (const Ref<ClipPlayer> clips = transform ? transform->Get<ClipPlayer>() : nullptr) {
    clips->Play("AniUIPiggyGameFullShow");
  }
  const Ref<Node> sparks = Find<Node>("FullPigParticles");
  if (const Ref<Particles> particles = sparks ? sparks->Get<Particles>() : nullptr) {
    particles->Play();
  }
}

void UIPiggyGame::PlayGemsIn() {
  for (int i = 0; i < kGemChimes; ++i) {
    // All ten chimes are scheduled now, each with its own delay: the first at 0.75 s, the second
    // at 0.86 s, the last at 0.75 + 9 * 0.11 = 1.74 s.
    GameAudioManager::PlaySound("sound_diamond", kGemChimesFrom + kGemChimeGap * static_cast<float>(i));
  }
  PlayEffect("Effect_UIPiggyGame", kGemsEffectAt);
  Piggy().needPlayAddAnimWhenHudShow = true;
  // The callback captures this copy instead of the window, so it touches no member if it runs
  // after the window is gone.
  const Ref<Image> piggy = m_mainImg;
  AgileManager::Mode2("UIPiggyGameHappy", transform)
      .TimeAction(kShakeAt,
                  [piggy](Ref<Node>) {
                    // The window may have gone with its level by now.
                    if (piggy && LocalUser::Current().PiggyLevel < kHappyPiggies) {
                      // At level 0 the sprite becomes a_bank_piggy_big1_happy. From level 2 the
                      // face stays as it is and only the sound below plays.
                      AppExtensions::SetSprite(piggy, BigPiggy() + "_happy");
                    }
                    GameAudioManager::PlaySound("sound_piggy_shake");
                  })
      .Play();
}

void UIPiggyGame::OnShowOver() {
  hang = true;
  // Has to agree with the scene chosen in OnPreShow: the gems scene counts up, the full piggy
  // keeps the number written there.
  if (!Piggy().NeedPlayFullEffect()) {
    GameExtensions::DONumber(m_text, static_cast<float>(Piggy().CurDiamondCount()), kCountUpSeconds);
  }
}

void UIPiggyGame::OnUpdate() {
  if (!hang) {
    return;
  }
  m_time += Time::Delta();
  if (m_time >= kShownSeconds) {
    m_time = 0;
    // Turned off before the close, so that updates arriving while the window closes do not ask for
    // a second one.
    hang = false;
    App::Instance->CurentState()->UI.ClosePop();
  }
}

}  // namespace lh
