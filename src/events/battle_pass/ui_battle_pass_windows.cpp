// The pass's small windows: the ticket, its two explanations, and the end of a season.

#include "events/battle_pass/battle_pass_manager.h"
#include "events/battle_pass/ui_battle_pass_end.h"
#include "events/battle_pass/ui_battle_pass_help.h"
#include "events/battle_pass/ui_battle_pass_info.h"
#include "events/battle_pass/ui_battle_pass_ticket.h"
#include "events/rewards/game_reward_manager.h"
#include "framework/app/app.h"
#include "framework/app/app_skin.h"
#include "framework/app/state.h"
#include "framework/localization/localization_manager.h"
#include "framework/util/app_extensions.h"
#include "level/level_windows.h"
#include "level_ui/ui_add_step.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/game_audio_manager.h"
#include "shell/data/global_vars.h"
#include "shop/ads/ads_adapter.h"
#include "shop/purchases/purchase_manager.h"
#include "shop/purchases/purchase_setting.h"
#include "teams/team_manager.h"

namespace lh {
namespace {

constexpr int kSpenderTicketItem = 9;
constexpr float kSpenderDiscount = 0.3333f;
constexpr float kTicketDiscount = 0.1666f;

constexpr float kHelpSoundStart = 0.15f;
constexpr float kHelpSoundGap = 0.25f;
constexpr int kHelpSounds = 3;

StateUI& CurrentUI() {
  return App::Instance->CurentState()->UI;
}

bool IsSkin1() {
  return App::Skin() == AppSkin::Skin1();
}

// Without an ads adapter the answer is no, so the ticket then still advertises the removal of ads.
bool AdsRemoved() {
  return GlobalVars::Ads && GlobalVars::Ads->HasBuyRemoveAds();
}

void SetText(const Ref<Text>& text, const std::string& value) {
  if (text) {
    text->SetText(value);
  }
}

}  // namespace

// ---- The ticket

float UIBattlePassTicket::DiscountOf(int shopItemId) {
  return shopItemId == kSpenderTicketItem ? kSpenderDiscount : kTicketDiscount;
}

// Finds and wires only. Whatever can differ between two showings (prices, ads, team, level) is set
// in OnPreShow.
void UIBattlePassTicket::OnCreate() {
  btnBuy = Find<Button>("ButtonBuy");
  backBtn = Find<Button>("UnderBtn");
  infoBtn = Find<Button>("ButtonHelp");
  closeBtn = Find<Button>("ButtonClose");
  m_fakeCost = Find<Text>("TextFake");
  m_realCost = Find<Text>("TextReal");
  AddClickEvent(btnBuy, [this] { Buy(); });
  // The back and close buttons share the back key's path, so in a level each of them leads to
  // UIAddStep.
  AddClickEvent(backBtn, [this] { OnBackKey(); });
  AddClickEvent(closeBtn, [this] { OnBackKey(); });
  AddClickEvent(infoBtn, [] { CurrentUI().PopSub<UIBattlePassInfo>(); });
}

void UIBattlePassTicket::OnPreShow() {
  const int shopItem = BattlePassManager::TicketShopItem();
  const PurchaseSetting::ShopItem* item = PurchaseSetting::Instance().GetShopItem(shopItem);
  // An id that the shop settings do not list is used as the purchase code itself, so the price
  // lookups still have a code to ask for.
  const int code = item ? item->purchaseCode : shopItem;
  SetText(m_realCost, PurchaseManager::GetStorePurchaseString(code));
  SetText(m_fakeCost, PurchaseManager::GetStoreBeforeDiscountString(code, DiscountOf(shopItem)));
  // Skin 1 has a tip whose words change: UI_Tip_SuperReward once ads are removed, UI_Tip_RemoveAds
  // until then. Other skins have a fixed flag, which is hidden once ads are removed.
  if (IsSkin1()) {
    const Ref<Text> tip = Find<Text>("RemoveAdsTip");
    SetText(tip, LocalizationManager::GetLocalizationStr(AdsRemoved() ? "UI_Tip_SuperReward" : "UI_Tip_RemoveAds"));
    AppExtensions::SetActive(Find<Node>("TeamVipTag"), TeamManager::Instance && TeamManager::Instance->IsActive());
  } else {
    AppExtensions::SetActive(Find<Node>("RemoveAdsFlag"), !AdsRemoved());
  }
  AppExtensions::SetActive(Find<Node>("UnderFlag"), GlobalVars::IsInLevel());
}

void UIBattlePassTicket::OnPreHide() {
  // Switches the tag off whatever OnPreShow chose; the next showing decides it afresh from the
  // team's state.
  if (IsSkin1()) {
    AppExtensions::SetActive(Find<Node>("TeamVipTag"), false);
  }
}

void UIBattlePassTicket::OnBackKey() {
  // The return skips ClosePop: in a level UIAddStep is popped instead, and only outside one is the
  // ticket simply closed.
  if (GlobalVars::IsInLevel()) {
    LevelWindows::Pop<UIAddStep>();
    return;
  }
  CurrentUI().ClosePop();
}

void UIBattlePassTicket::Buy() {
  BattlePassManager::instance->BuyTicket(Callback(this, [this] { OnBought(); }));
}

/// The answer may come late: a window that is no longer the current pop-up is left alone. Unbought, it goes back
/// as its back key does, so that a level gets its out-of-moves window again.
void UIBattlePassTicket::OnBought() {
  if (CurrentUI().CurrentPop().Get() != this) {
    return;
  }
  // The callback carries no result, so the pass itself is asked. A paid user's ticket closes even
  // in a level, without UIAddStep; otherwise OnBackKey picks the way out.
  if (BattlePassManager::instance->IsPaidUser()) {
    CurrentUI().ClosePop();
  } else {
    OnBackKey();
  }
}

// ---- The explanations

void UIBattlePassInfo::OnCreate() {
  m_underBtn = Find<Button>("UnderBtn");
  m_continueObj = Find<Node>("Continue");
  AddClickEvent(m_underBtn, [this] { OnBackKey(); });
}

void UIBattlePassInfo::OnPreShow() {
  if (m_continueObj) {
    AgileManager::Mode2("UIGameWin_TextAlpha", m_continueObj).Play();
  }
  // The loop makes its three calls at once, so their spacing rests on the second argument alone:
  // 0.15, 0.40 and 0.65.
  for (int i = 0; i < kHelpSounds; ++i) {
    GameAudioManager::PlaySound("sound_show_help", kHelpSoundStart + kHelpSoundGap * static_cast<float>(i));
  }
  // Only these users get another picture; for the rest the layout's own sprite stays.
  if (GlobalVars::IsBlockBUser()) {
    AppExtensions::SetSprite(GetChildComponent<Image>("Image", Find<Node>("Info1")), "c_game_tip_b");
  }
}

void UIBattlePassInfo::OnBackKey() {
  CurrentUI().ClosePop();
}

void UIBattlePassHelp::OnCreate() {
  btnClose = Find<Button>("CloseBtn");
  underBtn = Find<Button>("UnderBtn");
  AddClickEvent(btnClose, [this] { OnBackKey(); });
  AddClickEvent(underBtn, [this] { OnBackKey(); });
}

void UIBattlePassHelp::OnPreShow() {
  if (GlobalVars::IsBlockBUser()) {
    AppExtensions::SetSprite(Find<Image>("MinImg"), "a_pass_help_3_b");
  }
}

void UIBattlePassHelp::OnBackKey() {
  CurrentUI().ClosePop();
}

// ---- The end of a season

void UIBattlePassEnd::OnCreate() {
  btnCollect = Find<Button>("CollectBtn");
  // Collecting and going back are the same act. Nothing is credited here: OnBackKey only has the
  // reward manager show what it already holds.
  AddClickEvent(btnCollect, [this] { OnBackKey(); });
}

/// The reward window takes this one's place; with nothing held, as after the rewards were shown elsewhere, it only
/// closes.
void UIBattlePassEnd::OnBackKey() {
  if (GameRewardManager::Instance->HasReward()) {
    GameRewardManager::Instance->Show(WindowMode::Pop);
    return;
  }
  CurrentUI().ClosePop();
}

}  // namespace lh
