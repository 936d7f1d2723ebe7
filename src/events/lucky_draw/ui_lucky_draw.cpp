/*
 * Shows the wheel and runs a spin from payment to prize. Each showing lays out the buttons by
 * whether an ad is ready and starts the idle turn. A paid spin goes through Spin, which locks
 * input, lets the manager draw and credit, and turns the wheel to the drawn slot; ComeToRest then
 * sets the exact angle, and ShowPrize closes the window, opens the rewards and unlocks input. The
 * first edition has its own layout, with a separate gem button for when no ad is ready.
 */
#include "events/lucky_draw/ui_lucky_draw.h"

#include <cmath>
#include <string>

#include "events/lucky_draw/lucky_draw_manager.h"
#include "events/lucky_draw/lucky_draw_reward_setting.h"
#include "events/rewards/game_reward_manager.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/util/animation_speed.h"
#include "framework/util/app_extensions.h"
#include "home/map_pop_manager.h"
#include "platform/anim/clip_player.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "resources/bundles/game_bundle_manager.h"
#include "resources/game_audio_manager.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/time/timer.h"
#include "shop/ads/ads_adapter.h"
#include "shop/shop_window/ui_shop.h"

namespace lh {
namespace {

constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr float kSlotStep = 45;
constexpr float kFirstSlotAngle = -22.5f;
constexpr float kButtonsY = -463;
/// Where the gem button stands beside the ad button; most editions, and the second one.
constexpr float kMoneyBesideAd = 230;
constexpr float kMoneyBesideAdSkin2 = 240.4f;

bool IsFirstEdition() {
  return App::Skin() == AppSkin::Skin1();
}

StateUI& CurrentUI() {
  return App::Instance->CurentState()->UI;
}

/// The wheel's angle as the engine reports Euler angles, in [0, 360).
float EulerAngle(float degrees) {
  // std::fmod keeps the sign of its argument, so -22.5 stays -22.5 here and becomes 337.5 on the
  // next line.
  const float angle = std::fmod(degrees, 360.0f);
  return angle < 0 ? angle + 360 : angle;
}

void SetButtonSprites(const Ref<Button>& button, const std::string& sprite) {
  if (!button) {
    return;
  }
  const std::shared_ptr<Sprite> normal = GameBundleManager::GetSprite(sprite);
  AppExtensions::SetSprite(button->GetNode()->Get<Image>(), sprite);
  // The normal picture stands for the disabled one too.
  button->SetStateSprites(GameBundleManager::GetSprite(sprite + "_1"), normal);
}

}  // namespace

// Keeps every slot's angle below zero: slot 0 gives -22.5, slot 1 gives 22.5 and so -337.5, and
// slot 7 gives 292.5 and so -67.5. Spin subtracts this value, which makes its turn longer and
// never negative.
float UILuckyDraw::SlotAngle(int slot) {
  const float angle = kFirstSlotAngle + kSlotStep * static_cast<float>(slot);
  return angle > 0 ? angle - 360 : angle;
}

// ---- Creation

void UILuckyDraw::OnCreate() {
  for (int slot = 0; slot < LuckyDrawManager::kSlots; ++slot) {
    m_rewardAngle[static_cast<size_t>(slot)] = SlotAngle(slot);
  }
  m_rotationObj = Find<Node>("RotationObj");
  m_drawBoard = Find<Node>("Draw");
  animSpeed = Find<AnimationSpeed>("MainBoard");
  FindButtons();
  AddClickEvent(underBtn, [this] { CurrentUI().ClosePop(); });
  AddClickEvent(closeBtn, [this] { CurrentUI().ClosePop(); });
  AddClickEvent(moneyBtn, [this] { SpinForGems(); });
  AddClickEvent(adsBtn, [this] { WatchAd(); });
  if (IsFirstEdition()) {
    AddClickEvent(skin1MoneyBtn, [this] {
      // SpinForGems disables only moneyBtn, so this button is disabled here; a failed payment
      // enables it again there.
      skin1MoneyBtn->SetInteractable(false);
      SpinForGems();
    });
  }
  const LuckyDrawRewardSetting& tables = LumenhalleApp::SettingData->Record(luckyDrawRewardConfig);
  // The normal and the ad tables give the same prize in each slot: one face shows both.
  FillFaces("Pans", tables.m_normalConfigs);
  FillFaces("PansB", tables.m_bUserConfigs);
}

void UILuckyDraw::FindButtons() {
  underBtn = Find<Button>("UnderBtn");
  closeBtn = Find<Button>("CloseBtn");
  adsBtn = Find<Button>("AdsBtn");
  moneyBtn = Find<Button>("MoneyBtn");
  if (IsFirstEdition()) {
    skin1MoneyBtn = Find<Button>("MidMoneyBtn");
  }
}

// A slot with no entry or no rewards has its face hidden. Only the first reward of a slot is drawn
// on the wheel, though a draw credits all of them.
void UILuckyDraw::FillFaces(std::string_view pans, const std::vector<RandomCommonReward>& table) {
  const Ref<Node> faces = Find<Node>(pans);
  for (int slot = 0; slot < LuckyDrawManager::kSlots; ++slot) {
    const Ref<Node> face = Find("Slot" + std::to_string(slot), faces);
    const bool filled = slot < static_cast<int>(table.size()) && !table[static_cast<size_t>(slot)].rewards.empty();
    AppExtensions::SetActive(face, filled);
    if (!filled) {
      continue;
    }
    const CommonReward& prize = table[static_cast<size_t>(slot)].rewards.front();
    AppExtensions::SetSprite(GetChildComponent<Image>("Icon", face), prize.GetIconStr());
    GetChildComponent<Text>("Count", face)->SetText(prize.GetCountStr());
  }
}

// ---- Showing

void UILuckyDraw::OnPreShow() {
  // Undoes the grey that the last spin left on the buttons. The first edition is never tinted.
  if (!IsFirstEdition()) {
    TintButtons(kWhite);
  }
  m_drawBoard->SetLocalScale({1, 1, 1});
  // Passing true also reports the check for an ad, once for each showing.
  LayOutButtons(LuckyDrawManager::instance->HaveAdsDrawChance(true));
  const bool userB = GlobalVars::IsActivityBUser();
  if (IsFirstEdition()) {
    ShowFirstEditionPrice();
  } else {
    ShowPrice();
  }
  // The two sets of faces share the wheel, and exactly one is shown: the one for the player's
  // group, as in the choice of prize table.
  AppExtensions::SetActive(Find<Node>("PansB"), userB);
  AppExtensions::SetActive(Find<Node>("Pans"), !userB);
  // The idle turn is the clip alone: the speed component's curve is for a spin.
  animSpeed->ResetAnim();
  animSpeed->GetNode()->Get<ClipPlayer>()->Play(kRotationClip);
}

void UILuckyDraw::TintButtons(Color color) {
  const Ref<Node> ad = adsBtn->GetNode();
  const Ref<Node> money = moneyBtn->GetNode();
  // An image or text that the layout lacks is passed over, so one list serves the editions that
  // are tinted.
  for (const Ref<Image>& image : {ad->Get<Image>(), GetChildComponent<Image>("AdsImage", ad), money->Get<Image>(),
                                  GetChildComponent<Image>("MoneyImage", money)}) {
    if (image) {
      image->SetColor(color);
    }
  }
  for (const Ref<Text>& text : {GetChildComponent<Text>("Text", ad), GetChildComponent<Text>("Text1", money),
                                GetChildComponent<Text>("Text2", money)}) {
    if (text) {
      text->SetColor(color);
    }
  }
}

// With an ad ready both ways to pay are shown. Without one the first edition swaps to its single
// middle button and that button's background, while the others move the gem button to the centre,
// at x = 0.
void UILuckyDraw::LayOutButtons(bool adSpin) {
  AppExtensions::SetActive(adsBtn->GetNode(), adSpin);
  if (IsFirstEdition()) {
    AppExtensions::SetActive(moneyBtn->GetNode(), adSpin);
    AppExtensions::SetActive(Find<Node>("TwoBtnBg"), adSpin);
    AppExtensions::SetActive(skin1MoneyBtn->GetNode(), !adSpin);
    AppExtensions::SetActive(Find<Node>("OneBtnBg"), !adSpin);
    return;
  }
  const float beside = App::Skin() == AppSkin::Skin2() ? kMoneyBesideAdSkin2 : kMoneyBesideAd;
  moneyBtn->GetNode()->SetLocalPosition({adSpin ? beside : 0, kButtonsY, 0});
}

void UILuckyDraw::ShowPrice() {
  GetChildComponent<Text>("Text2", moneyBtn->GetNode())->SetText(std::to_string(LuckyDrawManager::Price()));
}

void UILuckyDraw::ShowFirstEditionPrice() {
  // The price is part of the buttons' pictures here.
  AppExtensions::SetActive(Find("Text2", moneyBtn->GetNode()), false);
  AppExtensions::SetActive(Find("MoneyImage", moneyBtn->GetNode()), false);
  const bool userB = GlobalVars::IsActivityBUser();
  SetButtonSprites(moneyBtn, userB ? "a_spin_btn3" : "a_spin_btn2");
  SetButtonSprites(skin1MoneyBtn, userB ? "a_spin_btn4" : "a_spin_btn");
}

// ---- Spinning

void UILuckyDraw::WatchAd() {
  if (!GlobalVars::Ads) {
    return;
  }
  // The adapter calls back only for an ad that was watched; otherwise the wheel stays as it was.
  GlobalVars::Ads->ShowAds(LuckyDrawManager::kAdsPoint, Callback(this, [this] {
                             // Set before Spin, because OnDraw reads it to choose between the ad
                             // and the gem table.
                             LuckyDrawManager::instance->moneyDraw = false;
                             adsBtn->SetInteractable(false);
                             Spin();
                           }));
}

void UILuckyDraw::SpinForGems() {
  const int price = LuckyDrawManager::Price();
  LocalUser& user = LocalUser::Current();
  // The gems are taken before anything is drawn. If that fails the shop opens over the wheel and
  // no spin is counted.
  if (!user.UseMoney(price, LuckyDrawManager::kSource)) {
    if (IsFirstEdition()) {
      skin1MoneyBtn->SetInteractable(true);
    }
    // Set before the shop opens, so that it is in place by the time the shop is created.
    GlobalVars::PurchaseSource = std::string(LuckyDrawManager::kSource);
    CurrentUI().PopSub<UIShop>();
    return;
  }
  user.RefreshUseMoney(price);
  GA::LogEvent("spin:diamonds");
  FireBaseDimension::LogEvent("spin_diamonds");
  LuckyDrawManager::instance->moneyDraw = true;
  moneyBtn->SetInteractable(false);
  Spin();
}

void UILuckyDraw::Spin() {
  GameAudioManager::PlaySound("sound_lottory_spine");
  // Held through the turn and the rest; ShowPrize releases it. A path that ended the spin without
  // reaching ShowPrize would leave the input locked.
  LockEvent();
  if (!IsFirstEdition()) {
    TintButtons(kGrey);
  }
  isDrawing = true;
  // Credits the prizes as well as choosing the slot, so it must run exactly once for each spin.
  const int slot = LuckyDrawManager::instance->OnDraw();
  // The extra 360 gives at least one full turn, and the turn runs towards lower angles. From 90 to
  // slot 1 at -337.5 it is 90 + 337.5 + 360 = 787.5 degrees, ending at -697.5, which is the same
  // position as -337.5. The result lies from 382.5 up to just under 1057.5.
  const float angle = EulerAngle(m_rotationObj->LocalAngles().z) - m_rewardAngle[static_cast<size_t>(slot)] + 360;
  animSpeed->SetDurationByArea(kSpinSpeed, angle).OnAllComplete({this, [this, slot] { ComeToRest(slot); }});
  animSpeed->Play(kRotationClip);
}

/// The turn covers the angle only as closely as the frames sample its speed, and the clip would turn on after it: the
/// wheel is stopped and set on the middle of the slot, where it stays until the window has gone.
void UILuckyDraw::ComeToRest(int slot) {
  animSpeed->Stop();
  m_rotationObj->SetLocalAngles({0, 0, m_rewardAngle[static_cast<size_t>(slot)]});
  Timer::AddDelayFunc(kRestSeconds, Callback(this, &UILuckyDraw::ShowPrize));
}

// The wheel is closed before the reward window is shown. The buttons are enabled again because
// each way to pay disabled its own, and the input lock goes last, once the state is back to idle.
void UILuckyDraw::ShowPrize() {
  CurrentUI().ClosePop();
  if (GameRewardManager::Instance) {
    GameRewardManager::Instance->Show(WindowMode::Pop);
  }
  isDrawing = false;
  SetButtonsInteractable(true);
  UnLockEvent();
}

void UILuckyDraw::SetButtonsInteractable(bool interactable) {
  adsBtn->SetInteractable(interactable);
  moneyBtn->SetInteractable(interactable);
  if (IsFirstEdition()) {
    skin1MoneyBtn->SetInteractable(interactable);
  }
}

// ---- Leaving

void UILuckyDraw::OnBackKey() {
  // Closing during a turn would take the window away before ShowPrize, which closes it itself.
  if (isDrawing) {
    return;
  }
  CurrentUI().ClosePop();
}

void UILuckyDraw::OnHideOver() {
  MapPopManager::RemoveWindow(this);
}

}  // namespace lh
