/*
 * Runs the window that opens a surprise chest. Before showing, it lays out the panel with or
 * without the offer of a bigger chest, depending on whether an ad is available, and flies the
 * chest in. The ad's callback switches the choice to the bigger chest. Opening credits the prize
 * first, then plays an animation whose timed steps take the lid off and bring up the reward
 * window; when the rewards are done, this window closes. The flags m_bigSuprise and noAds steer
 * those later steps.
 */
#include "events/suprise_chest/ui_suprise_chest.h"

#include "events/rewards/game_reward_manager.h"
#include "events/suprise_chest/suprise_chest_manager.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/localization/localization_manager.h"
#include "framework/util/app_extensions.h"
#include "level/game_logic.h"
#include "level_ui/ui_game_right.h"
#include "platform/anim/clip_player.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "resources/agile/ui_agile_object.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/effects/effect_manager.h"
#include "resources/effects/particle_effect.h"
#include "resources/game_audio_manager.h"
#include "shell/data/global_vars.h"
#include "shell/time/timer.h"
#include "shop/ads/ads_adapter.h"
#include "shop/ads/ads_play_setting.h"

namespace lh {
namespace {

constexpr const char* kChest = "a_surprise_gift1";
constexpr const char* kChestOpen = "a_surprise_gift1_open";
constexpr const char* kBigChest = "a_surprise_gift2";
constexpr const char* kBigChestOpen = "a_surprise_gift2_open";
constexpr Vec3 kOpenEffectScale{100, 100, 100};

// Where things stand on the panel, with and without the offer of the bigger chest. Once the bigger chest is taken,
// the open button rises to where it stands alone.
constexpr Vec3 kChestBesideBig{-282, 106, 0};
constexpr Vec3 kBigChestAt{300, 106, 0};
constexpr Vec3 kUpgradeAt{0, -200, 0};
constexpr Vec3 kOpenBesideUpgrade{0, -365, 0};
constexpr Vec3 kChestAlone{0, 106, 0};
// Alone, the button stands 82 units higher than under the upgrade button: -283 against -365.
constexpr Vec3 kOpenAlone{0, -283, 0};

std::string Localized(std::string_view key) {
  return LocalizationManager::GetLocalizationStr(key);
}

void ShowChest(const Ref<Image>& chest, const char* sprite, Vec3 at) {
  AppExtensions::SetSprite(chest, sprite);
  // FadeAway may have faded this chest in an earlier showing, so its colour is put back to opaque
  // white.
  chest->SetColor(Color(1, 1, 1, 1));
  chest->GetNode()->SetActive(true);
  chest->GetNode()->SetLocalPosition(at);
}

/// The chest not taken, or the arrow, fades as the chests slide, so that it never hangs over the panel's edge.
void FadeAway(const Ref<Node>& node) {
  AgileManager::Mode2("UISupriseChest_ChestAway", node).Play();
}

// Does nothing when the node or its player is missing.
void StopPlayer(const Ref<Node>& node) {
  if (const Ref<UIAgileObject> player = node ? node->Get<UIAgileObject>() : Ref<UIAgileObject>()) {
    player->Stop(false);
  }
}

}  // namespace

void UISupriseChest::OnCreate() {
  upgradeBtn = Find<Button>("UpgradeBtn");
  openBtn = Find<Button>("OpenBtn");
  openText = GetChildComponent<Text>("Text", openBtn->GetNode());
  boxImg = Find<Image>("Box");
  boxImg2 = Find<Image>("Box2");
  arrow = Find<Node>("Arrow");
  m_chests = Find<Node>("Chests");
  m_legacy = m_chests->Get<ClipPlayer>();
  m_box2Effect = Find<Node>("Effect_UISupriseChest_Box2Idle");
  m_box2Effect->SetActive(false);
  AddClickEvent(upgradeBtn, Callback(this, [this] { OnUpgrade(); }));
  AddClickEvent(openBtn, Callback(this, [this] { OnOpen(); }));
}

void UISupriseChest::OnPreShow() {
  // Taking or declining the bigger chest slides this node, so each showing first puts it back to
  // zero.
  m_chests->SetLocalPosition(Vec3(0));
  m_clickUpgrade = false;
  m_bigSuprise = false;
  m_legacy->Play("UISurpriseChestShow");
  ShowChest(boxImg, kChest, kChestAlone);
  // Decided once per showing: the layout, the glow and the way OnOpen plays all follow this value.
  noAds = !AdsPlaySetting::IsActive(kAdPoint, true);
  if (noAds) {
    PlaceWithoutAd();
  } else {
    PlaceWithAd();
  }
  if (GameLogic::Instance) {
    GameLogic::Instance->HideUI();
  }
  // Comes after the placing, because the flight's end point is the chest's world position as it
  // stands now.
  FlyInFromTheBoard();
}

void UISupriseChest::PlaceWithAd() {
  upgradeBtn->GetNode()->SetActive(true);
  upgradeBtn->GetNode()->SetLocalPosition(kUpgradeAt);
  arrow->SetActive(true);
  arrow->Get<Image>()->SetColor(Color(1, 1, 1, 1));
  ShowChest(boxImg2, kBigChest, kBigChestAt);
  // Overrides the middle position that OnPreShow has just given the normal chest, to make room for
  // the bigger one.
  boxImg->GetNode()->SetLocalPosition(kChestBesideBig);
  openText->SetText(Localized("UI_Btn_NoThanks"));
  openBtn->GetNode()->SetLocalPosition(kOpenBesideUpgrade);
}

void UISupriseChest::PlaceWithoutAd() {
  upgradeBtn->GetNode()->SetActive(false);
  arrow->SetActive(false);
  boxImg2->GetNode()->SetActive(false);
  openText->SetText(Localized("UI_Btn_Open"));
  openBtn->GetNode()->SetLocalPosition(kOpenAlone);
}

void UISupriseChest::FlyInFromTheBoard() {
  BaseMode& flight = AgileManager::Mode2("UISupriseChest_ShowBox", boxImg->GetNode());
  // The board's box position is the start of the flight; without UIGameRight the animation plays
  // with no end points set here.
  if (UIGameRight::Instance) {
    flight.MoveFromTo(DVec3(UIGameRight::Instance->boxPos()), boxImg->GetNode()->WorldPosition());
  }
  flight.Play();
  // The glow belongs to the bigger chest, so it is lit only when that chest is offered, 1.1
  // seconds from now.
  if (!noAds) {
    Timer::AddDelayFunc(kGlowAfter, Callback(this, [this] { m_box2Effect->SetActive(true); }));
  }
}

void UISupriseChest::OnUpgrade() {
  if (m_clickUpgrade) {
    return;
  }
  // The press itself does not set m_clickUpgrade; only OnUpgraded does. When no ad could be shown,
  // the player can therefore press again or open the normal chest.
  if (!GlobalVars::Ads || !GlobalVars::Ads->ShowAds(kAdPoint, Callback(this, [this] { OnUpgraded(); }))) {
    Log("no ad could be shown; the normal chest stays on offer");
  }
}

void UISupriseChest::OnUpgraded() {
  // Lets the upgrade happen once per showing, even if the callback arrives again.
  if (m_clickUpgrade) {
    return;
  }
  // Input stays locked through two stages: the chests slide first, and when that is complete the
  // open button moves; the end of its move unlocks input.
  LockEvent();
  m_bigSuprise = true;
  m_clickUpgrade = true;
  StopPlayer(m_chests);
  boxImg2->GetNode()->SetLocalAngles(Vec3(0));
  openText->SetText(Localized("UI_Btn_Open"));
  FadeAway(boxImg->GetNode());
  FadeAway(arrow);
  AgileManager::Mode2("UISupriseChest_Move", m_chests)
      .OnAllComplete({this,
                      [this] {
                        AgileManager::Mode2("UISupriseChest_UpgradeBtn_Hide", upgradeBtn->GetNode())
                            .OnAllComplete({this, [this] { upgradeBtn->GetNode()->SetActive(false); }})
                            .Play();
                        AgileManager::Mode2("UISupriseChest_OpenBtn_Move", openBtn->GetNode())
                            .OnAllComplete({this, [this] { UnLockEvent(); }})
                            .Play();
                        m_legacy->Play("UISurpriseChestIdle");
                        arrow->SetActive(false);
                      }})
      .Play();
}

// The chest that will be opened. It depends on m_bigSuprise alone, so the effect, the lid and the
// prize's starting point agree on one chest.
Ref<Image> UISupriseChest::Target() const {
  return m_bigSuprise ? boxImg2 : boxImg;
}

void UISupriseChest::OnOpen() {
  // Held through the whole opening and released only in the callback at the end of this method,
  // once the rewards are done.
  LockEvent();
  // The prize is credited before any animation runs, and the flag decides whether it pays once or
  // twice.
  SupriseChestManager::instance->GetSupriseChest(m_bigSuprise);
  m_legacy->Stop();
  if (upgradeBtn->GetNode()->IsActive()) {
    AgileManager::Mode2("UISupriseChest_OpenBtn_Hide", upgradeBtn->GetNode()).Play();
  }
  AgileManager::Mode2("UISupriseChest_OpenBtn_Hide", openBtn->GetNode()).Play();
  // With the bigger chest taken, or none offered, no other chest has to be moved away, so the
  // opening starts at once.
  if (m_bigSuprise || noAds) {
    PlayOpen();
  } else {
    // The bigger chest was declined: it goes, and the normal one comes to the middle.
    StopPlayer(m_chests);
    m_box2Effect->SetActive(false);
    FadeAway(boxImg2->GetNode());
    FadeAway(arrow);
    AgileManager::Mode2("UISupriseChest_MoveNormal", m_chests).OnAllComplete({this, [this] { PlayOpen(); }}).Play();
  }
  // Registered now although the reward window comes later, from the timer in OnOpenStarted, so the
  // unlock and the closing are already in place when it finishes.
  GameRewardManager::Instance->OnAllComplete(Callback(this, [this] {
    UnLockEvent();
    App::Instance->CurentState()->UI.ClosePop();
  }));
}

void UISupriseChest::PlayOpen() {
  AgileManager::Mode2("UISupriseChest_Open", Target()->GetNode())
      .OnStart({this, [this](Ref<Node>) { OnOpenStarted(); }})
      .TimeAction(kLidOffAt, {this, [this](Ref<Node>) { TakeLid(); }})
      .Play();
}

void UISupriseChest::OnOpenStarted() {
  const Ref<Node> target = Target()->GetNode();
  EffectManager::Instance->CreateEffect<ParticleEffect>("Effect_UISupriseChest_Open")
      ->SetTarget(target, true)
      ->SetLocalPosition(Vec3(0))
      ->SetScale(kOpenEffectScale)
      ->SetDelay(kOpenEffectDelay)
      ->Play();
  // The prize's window dims the chest's panel below it, as it does over any other window.
  Timer::AddDelayFunc(kOpenEffectDelay + kPrizeAfter, Callback(this, [this] {
                        // Due 0.75 seconds after the opening starts (0.55 + 0.2), a tenth of a
                        // second after the lid comes off at 0.65. The prize starts from where the
                        // opened chest stands at that moment.
                        GameRewardManager::Instance->FromPos(Vec3(Target()->GetNode()->WorldPosition()))
                            .Mask(true)
                            .RefreshResources(false)
                            .Show(WindowMode::Normal);
                      }));
}

void UISupriseChest::TakeLid() {
  GameAudioManager::PlaySound("sound_openbox");
  if (m_bigSuprise) {
    AppExtensions::SetSprite(boxImg2, kBigChestOpen);
    m_box2Effect->SetActive(false);
  } else {
    AppExtensions::SetSprite(boxImg, kChestOpen);
  }
}

}  // namespace lh
