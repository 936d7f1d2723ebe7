/*
 * Shows how full the current piggy is and starts its purchase. The controls are looked up once at
 * creation; each showing then lets the manager check for a reset and fills the texts and pictures
 * from the manager and the local user. While the window is open, only the reset time is refreshed.
 * The level threshold that picks the buy button's label also decides whether a tap buys at once or
 * opens the offer.
 */
#include "events/piggy_bank/ui_piggy_bank.h"

#include <string>

#include "events/piggy_bank/piggy_bank_manager.h"
#include "events/piggy_bank/piggy_windows.h"
#include "events/piggy_bank/ui_piggy_buy.h"
#include "events/piggy_bank/ui_piggy_info.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/localization/localization_manager.h"
#include "framework/util/app_extensions.h"
#include "home/map_pop_manager.h"
#include "platform/core/format.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/data/local_user.h"
#include "shop/purchases/purchase_manager.h"

namespace lh {
namespace {

using piggy_windows::SetText;

/// The last piggy is bought from this window; the first two through their offer.
constexpr int kBoughtHereFrom = 2;

PiggyBankManager& Piggy() {
  return *PiggyBankManager::instance;
}

}  // namespace

void UIPiggyBank::OnCreate() {
  m_maxCount = Find<Text>("MaxCount");
  m_buyText = Find<Text>("BuyText");
  m_currentCount = Find<Text>("CurrentCount");
  m_tip = Find<Text>("TextTips");
  m_diamondText = Find<Text>("TextDiamond");
  m_timeText = Find<Text>("TimeText");
  m_btnClose = Find<Button>("ButtonClose");
  m_underBtn = Find<Button>("UnderBtn");
  m_btnInfo = Find<Button>("ButtonInfo");
  m_btnBuy = Find<Button>("ButtonBuy");
  m_imgProgress = Find<Image>("Progress");
  m_midPic = Find<Image>("MidPic");
  m_timeTrans = Find<Node>("TimeImg");
  // Both buttons go through OnBackKey, so every way out ends in the same CloseToExtraSteps.
  AddClickEvent(m_btnClose, [this] { OnBackKey(); });
  AddClickEvent(m_underBtn, [this] { OnBackKey(); });
  AddClickEvent(m_btnInfo, [] { App::Instance->CurentState()->UI.PopSub<UIPiggyInfo>(); });
  AddClickEvent(m_btnBuy, [this] { return OnBuy(); });
}

void UIPiggyBank::OnPreShow() {
  // Runs before anything is read, so that the tip, the price and the counts below show the state
  // as this check leaves it.
  Piggy().CheckReset();
  ShowTip();
  ShowBuyText();
  ShowCounts();
  AppExtensions::SetActive(Find<Node>("UnderFlag"), piggy_windows::InLevel());
  AppExtensions::SetActive(m_timeTrans, PiggyBankManager::OpenResetPiggyBank());
}

void UIPiggyBank::ShowTip() {
  if (Piggy().CanBuy()) {
    SetText(m_tip, LocalizationManager::GetLocalizationStr("UIPiggyBank_Tips2"));
    return;
  }
  // Worked out in float, so a fractional share is not cut to a whole number before the tip is
  // formatted.
  const float buyableFrom = static_cast<float>(piggy_windows::CurrentMax()) * PiggyBankManager::kBuyableShare;
  SetText(m_tip, Format(LocalizationManager::GetLocalizationStr("UIPiggyBank_Tips1"), buyableFrom));
}

void UIPiggyBank::ShowBuyText() {
  // Levels 0 and 1 get a plain label, since their button only leads to the offer; from level 2 it
  // carries the store price. Keep the threshold the same as in OnBuy, or the label and the action
  // part ways.
  if (LocalUser::Current().PiggyLevel < kBoughtHereFrom) {
    SetText(m_buyText, LocalizationManager::GetLocalizationStr("UI_Btn_Open"));
    return;
  }
  const std::optional<int> code = Piggy().CurPurchaseCode();
  SetText(m_buyText, code ? PurchaseManager::GetStorePurchaseString(*code) : std::string());
}

void UIPiggyBank::ShowCounts() {
  const int level = LocalUser::Current().PiggyLevel;
  if (m_imgProgress) {
    m_imgProgress->SetFillAmount(Piggy().CurProgress());
  }
  const int max = piggy_windows::CurrentMax();
  // Sprite names count from 1 and levels from 0, so level 0 shows a_bank_piggy_pic1. Past the last
  // piggy the picture and the capacity text keep what they had, while the gem line below reads its
  // maximum as 0.
  if (level < PiggyBankManager::kPiggies) {
    SetText(m_maxCount, std::to_string(max));
    AppExtensions::SetSprite(m_midPic, "a_bank_piggy_pic" + std::to_string(level + 1));
  }
  const int gems = Piggy().CurDiamondCount();
  SetText(m_currentCount, std::to_string(gems));
  SetText(m_diamondText, Format("{0}/{1}", gems, max));
}

void UIPiggyBank::OnUpdate() {
  // The same condition shows the time node in OnPreShow, so no text is built for a hidden one.
  if (PiggyBankManager::OpenResetPiggyBank()) {
    SetText(m_timeText, Piggy().GetResetTimeStr());
  }
}

bool UIPiggyBank::OnBuy() {
  if (LocalUser::Current().PiggyLevel >= kBoughtHereFrom) {
    return Piggy().BuyPiggyBank();
  }
  App::Instance->CurentState()->UI.Pop<UIPiggyBuy>();
  return true;
}

void UIPiggyBank::OnBackKey() {
  piggy_windows::CloseToExtraSteps();
}

void UIPiggyBank::OnHideOver() {
  MapPopManager::RemoveWindow(Name);
}

}  // namespace lh
