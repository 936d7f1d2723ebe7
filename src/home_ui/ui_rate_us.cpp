/*
 * Asks for a rating in two steps, and GlobalVars decides before each show which of the two boards
 * is seen. On the first board a tap on a star sets m_currentStar and wakes the rate button, which
 * stores the result and closes. On the second the rate button opens the store's page and may pay
 * coins. The answers live in DB under "RateStar", "RatedUser" and "FirstRateStage", so they
 * outlast the window.
 */
#include "home_ui/ui_rate_us.h"

#include <string>

#include "events/rewards/game_reward_manager.h"
#include "framework/app/app.h"
#include "framework/app/app_skin.h"
#include "framework/app/state.h"
#include "framework/util/app_extensions.h"
#include "platform/device/device.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/flags/module_switch.h"
#include "shop/ads/ads_play_setting.h"

namespace lh {
namespace {

constexpr std::string_view kFullStar = "a_rate_star";
constexpr std::string_view kEmptyStar = "a_rate_star_empty";
constexpr Color kDisabledTint{0.5f, 0.5f, 0.5f, 1};
constexpr Color kEnabledTint{1, 1, 1, 1};

// Three stars read "3/5".
std::string CountText(int stars) {
  return std::to_string(stars) + "/" + std::to_string(UIRateUs::kStarCount);
}

}  // namespace

void UIRateUs::OnCreate() {
  closeBtn1 = Find<Button>("CloseBtn1");
  closeBtn2 = Find<Button>("CloseBtn2");
  rateBtn1 = Find<Button>("RateBtn1");
  rateBtn2 = Find<Button>("RateBtn2");
  firstBoard = Find<Node>("FirstBoard");
  secondBoard = Find<Node>("SecondBoard");
  starCount = Find<Text>("StarCount");
  moneyTip = Find<Node>("MoneyTipBg");
  Find<Text>("MoneyTip")->SetText("+" + std::to_string(kGoldRateCoins));
  for (int index = 0; index < kStarCount; ++index) {
    const std::string name = "Star" + std::to_string(index);
    // One node carries both the button and the picture, so the same name finds each of them.
    starBtns.at(index) = Find<Button>(name);
    starImgs.at(index) = Find<Image>(name);
    // Each handler keeps its own copy of the index, counted from 0.
    AddClickEvent(starBtns.at(index), Callback(this, [this, index] { OnClickStar(index); }));
  }
  AddClickEvent(rateBtn1, {this, &UIRateUs::OnFirstClickRate});
  AddClickEvent(closeBtn1, {this, &UIRateUs::OnFirstClickRate});
  AddClickEvent(rateBtn2, {this, &UIRateUs::OnSecondClickRate});
  AddClickEvent(closeBtn2, [] { ClosePop(); });
  AppExtensions::SetActive(closeBtn1, false);
}

void UIRateUs::OnPreShow() {
  const bool isFirstStep = GlobalVars::NeedPopRateUsFirst();
  // Stars from an earlier show are wiped only when the first board is about to appear.
  if (isFirstStep) {
    InitStar();
  }
  AppExtensions::SetActive(firstBoard, isFirstStep);
  AppExtensions::SetActive(secondBoard, !isFirstStep);
  const ModuleSwitch& switches = ModuleSwitch::Instance();
  // Both switches must be on. The answer is kept for OnSecondClickRate, so the coins are paid
  // exactly when the tip promised them.
  goldRate = switches.Get("RateUs").IsActive() && switches.Get("GoldRate").IsActive();
  AppExtensions::SetActive(moneyTip, goldRate);
}

/// Leaving by the back key stores nothing, so the window may come again.
void UIRateUs::OnBackKey() {
  ClosePop();
}

// The first step: stars.

void UIRateUs::InitStar() {
  for (const Ref<Image>& star : starImgs) {
    AppExtensions::SetSprite(star, std::string(kEmptyStar));
  }
  m_currentStar = 0;
  starCount->SetText(CountText(m_currentStar));
  // No stars means nothing to send, so the button stays off until OnClickStar turns it on.
  SetRateButtonEnabled(false);
}

void UIRateUs::OnClickStar(int index) {
  SetRateButtonEnabled(true);
  for (int star = 0; star < kStarCount; ++star) {
    // Every star is redrawn, so a lower choice also empties the ones above it: a tap on index 2
    // fills stars 0 to 2, empties 3 and 4, and the count reads "3/5".
    AppExtensions::SetSprite(starImgs.at(star), std::string(star <= index ? kFullStar : kEmptyStar));
  }
  m_currentStar = index + 1;
  starCount->SetText(CountText(m_currentStar));
}

void UIRateUs::SetRateButtonEnabled(bool enabled) {
  const Color tint = enabled ? kEnabledTint : kDisabledTint;
  // The tint goes on the button's picture and its label separately, as each has its own colour.
  rateBtn1->SetInteractable(enabled);
  rateBtn1->GetNode()->Get<Image>()->SetColor(tint);
  Find<Text>("RateText1")->SetColor(tint);
}

void UIRateUs::OnFirstClickRate() {
  DB::SetInt("RateStar", m_currentStar);
  // Five stars leave "RatedUser" alone, which keeps the second step possible; one to four set it
  // at once.
  if (m_currentStar == kStarCount) {
    RecordFiveStars();
  } else {
    DB::SetInt("RatedUser", 1);
  }
  LogRateEvent("rate:firstrate", "rate_firstrate");
  ClosePop();
}

/// The second step comes some levels later.
void UIRateUs::RecordFiveStars() {
  AdsPlaySetting::Pause(kAdsPauseSeconds);
  // The level reached now is stored as the mark from which the later step can be counted.
  DB::SetInt("FirstRateStage", LocalUser::Current().AvailabeStage);
  LogRateEvent("rate:5star", "rate_5star");
}

// The second step: the store.

void UIRateUs::OnSecondClickRate() {
  // The test only picks the event's name; what follows is the same for both.
  if (GlobalVars::PopRateUsByLevel()) {
    LogRateEvent("rate:thirdrate", "rate_thirdrate");
  } else {
    LogRateEvent("rate:secondrate", "rate_secondrate");
  }
  // Stored before the store opens, since the player leaves the game there and may not come back to
  // this session.
  DB::SetInt("RatedUser", 1);
  Device::OpenUrl(App::Skin().Url_RateUs);
  if (goldRate) {
    // The reward window is popped on this path; ClosePop is called only when there are no coins to
    // show.
    GameRewardManager::Instance->AppendCoins(kGoldRateCoins, "GoldRate").Show(WindowMode::Pop);
  } else {
    ClosePop();
  }
}

/// Each step goes to both analytics.
void UIRateUs::LogRateEvent(std::string_view designEvent, std::string_view firebaseEvent) {
  GA::LogEvent(designEvent);
  FireBaseDimension::LogEvent(firebaseEvent);
}

void UIRateUs::ClosePop() {
  App::Instance->CurentState()->UI.ClosePop();
}

}  // namespace lh
