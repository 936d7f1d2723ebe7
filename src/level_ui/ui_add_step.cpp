/*
 * Runs the window that offers more moves when a level has run out of them. Each showing works out
 * the offer and turns on the matching buttons; the player then pays with money or an item, watches
 * an ad, spins the wheel or gives up. AddStep only charges and sets m_useMoney or m_useItem, and
 * OnHideOver hands out the moves once the window has gone. The ad for moves grants them straight
 * from its completion instead, and a spin passes control to UIAddStepDraw. currentConfig is the
 * offer shared by the display, the charge and the grant.
 */
#include "level_ui/ui_add_step.h"

#include <cmath>

#include "events/infinite_item/infinite_item_manager.h"
#include "events/rocket_assisted/rocket_assisted_manager.h"
#include "framework/app/app.h"
#include "framework/ui/ui_window_manager.h"
#include "framework/util/app_extensions.h"
#include "home_ui/hud_manager.h"
#include "level/game_logic.h"
#include "level/level_windows.h"
#include "level_ui/ui_add_step_draw.h"
#include "level_ui/ui_step_limit.h"
#include "platform/core/format.h"
#include "platform/ui/box.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/agile_manager/base_mode.h"
#include "resources/game_audio_manager.h"
#include "shell/analytics/ga.h"
#include "shell/data/db.h"
#include "shell/data/game_user_item_manager.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/flags/cloud_flag.h"
#include "shell/quit_ui_manager.h"
#include "shell/time/timer.h"
#include "shop/ads/ads_adapter.h"
#include "shop/ads/ads_play_setting.h"
#include "shop/shop_window/ui_shop.h"
#include "shop/subscription/subscribe_manager.h"

namespace lh {
namespace {

// These keys name stored player data; changing one loses the count or value saved under it.
constexpr const char* kSubscribeDrawKey = "SubscribeDraw";
constexpr const char* kTotalAddStepKey = "TotalAddStepTime";
constexpr const char* kLastShowTypeKey = "AddStepLastShowType";
// The prices and step counts here are defaults for the cloud flags read below, used where a flag
// gives no value of its own.
constexpr int kSecondPrice = 120;
constexpr int kSecondSteps = 10;
constexpr int kDrawCost = 40;
/// The purchase of moves that marks a player as worth more.
constexpr int kHighValuePurchase = 2;
constexpr float kUnpauseDelay = 3;
constexpr float kAudioFade = 0.5f;
constexpr Vec2 kPriceAlone{7, 0};
constexpr Vec2 kPriceUnderDiscount{7, -20};

constexpr const char* kAdsPlacement = "AddStep";
constexpr int kAdSteps = 5;

/// Once an ad gave moves or a spin in a level attempt, none is offered again in it.
bool CanUseAds(bool trace) {
  if (GameLogic::Instance && GameLogic::Instance->m_WatchAdsTimes > 0) {
    return false;
  }
  return AdsPlaySetting::IsActive(kAdsPlacement, trace);
}

/// Each ad of the level attempt may give more moves than the one before. Before the ad and in its completion, which
/// comes after the ad was counted, this names the same offer.
AddStepConfig CurrentAdsConfig(bool adsPlayed) {
  // Before the first ad the count is 0 and the flag is AddStepValue0; in the completion the count
  // is 1, less 1 gives AddStepValue0 again.
  const int watched = AdsPlaySetting::GetAdPlayData(kAdsPlacement).perStagePlayCount - (adsPlayed ? 1 : 0);
  return {.price = 0, .step = CloudFlag::Instance().GetIntFlag("AddStepValue" + ToText(watched), kAdSteps)};
}

void CountWatchedAd() {
  if (GameLogic::Instance) {
    ++GameLogic::Instance->m_WatchAdsTimes;
  }
}

// Without an ads adapter this returns false and `onWatched` is dropped without running.
bool ShowAd(Action onWatched) {
  return GlobalVars::Ads && GlobalVars::Ads->ShowAds(kAdsPlacement, std::move(onWatched));
}

SubscribeManager* Subscription() {
  return SubscribeManager::Instance.Get();
}

// True implies that a subscription manager exists, so callers may use Subscription() unchecked
// after it.
bool HasDiscount() {
  return Subscription() && Subscription()->CanUseAddStepDiscount();
}

void SetText(const Ref<Text>& text, const std::string& value) {
  if (text) {
    text->SetText(value);
  }
}

void SetAnchored(const Ref<Text>& text, Vec2 at) {
  const Ref<Box> box = text ? text->GetNode()->Get<Box>() : Ref<Box>();
  if (box) {
    box->SetAnchoredPosition(at);
  }
}

}  // namespace

// ---- The offer's numbers

AddStepConfig UIAddStep::OfferFor(int addStepTimes) {
  // `addStepTimes` is how often moves were already added in this level. The first offer is fixed
  // in code; later ones can be tuned by cloud flags and fall back to 10 moves for 120.
  if (addStepTimes > 0) {
    const auto& flags = CloudFlag::Instance();
    return {.price = flags.GetIntFlag("AddStepSecondPrice", kSecondPrice),
            .step = flags.GetIntFlag("AddStepSecondStep", kSecondSteps)};
  }
  return {.price = kFirstPrice, .step = kFirstSteps};
}

int UIAddStep::DiscountedPrice(int price) {
  // Dividing by 2.0 keeps the half, which the default rounding mode sends to the even neighbour:
  // 25 becomes 12.5 and then 12, 27 becomes 13.5 and then 14.
  return static_cast<int>(std::nearbyint(price / 2.0));
}

std::string UIAddStep::MovesIcon(int steps) {
  switch (steps) {
    case 3:
      return "c_moves_add3";
    case 5:
      return "c_moves_add5";
    case 20:
      return "c_moves_add20";
    // Ten moves land here too, along with any count that has no case above.
    default:
      return "c_moves_add10";
  }
}

int UIAddStep::AddStepDrawCost() {
  return CloudFlag::Instance().GetIntFlag("AddStepDrawCost", kDrawCost);
}

// ---- Creating and showing

void UIAddStep::OnCreate() {
  npc = Find<Node>("NPC1LosePrefab");
  reduceHeartTip = Find<Node>("HeartBg");
  heartLeft = Find<Node>("HeartLeft");
  heartRight = Find<Node>("HeartRight");
  failTip = Find<Node>("FalidTip");
  collectBoard = Find<Node>("CollectBoard");
  backToStepLimitBtn = Find<Node>("BackToStepLimitBtn");
  m_add5stepBtn = Find<Node>("Add5StepBtn");
  // "GoldText" exists under both this button and ExtraBtn, so the search has to start at the
  // parent.
  m_goldText = GetChildComponent<Text>("GoldText", m_add5stepBtn);
  m_discountGoldText = GetChildComponent<Text>("DiscountGoldText", m_add5stepBtn);
  m_subscribeDiscount = Find("ImageSubscribeDiscount", m_add5stepBtn);
  m_moneyAddStepTrans = Find<Node>("AddStepText");
  m_itemAddStepTrans = Find<Node>("Add5StepItemText");
  m_itemCount = Find<Text>("StoveItem");
  m_addStepDrawTrans = Find<Node>("AddStepDrawBtn");
  m_addStepDrawBtn = Find("Btn", m_addStepDrawTrans);
  m_drawDiamondCount = GetChildComponent<Text>("AddStepDrawCount", m_addStepDrawTrans);
  m_drawDiamondSubscriteCount = GetChildComponent<Text>("AddStepDrawDiscountCount", m_addStepDrawTrans);
  m_extraBtn = Find<Node>("ExtraBtn");
  m_extraGoldText = GetChildComponent<Text>("GoldText", m_extraBtn);
  m_extraIcon = GetChildComponent<Image>("ExtraStepIcon", m_extraBtn);
  m_add5AdsBtn = Find<Node>("Add5StepAdsBtn");
  m_adsIcon = GetChildComponent<Image>("AdsAddStepIcon", m_add5AdsBtn);
  m_targets.Bind(*this);
  // A loss notice hides these two nodes, so they must have been looked up before this call.
  m_streaks.Bind(*this, {collectBoard, failTip});
  // Comes last because it uses m_addStepDrawBtn, found above.
  BindButtons();
}

void UIAddStep::BindButtons() {
  AddClickEvent("Add5StepBtn", [this] { AddStep(); });
  // Both buttons share one handler: only one of them is shown at a time, and currentConfig already
  // holds the offer it displays.
  AddClickEvent("ExtraBtn", [this] { AddStep(); });
  AddClickEvent(m_addStepDrawBtn ? m_addStepDrawBtn->Get<Button>() : Ref<Button>(), [this] { GetAddStepDraw(); });
  AddClickEvent("Add5StepAdsBtn", [this] { AddStepByVideo(); });
  AddClickEvent("CloseBtn", [this] { OnBackKey(); });
  AddClickEvent("BackToStepLimitBtn", [] {
    if (const Ref<UIStepLimit> limit = LevelWindows::Get<UIStepLimit>()) {
      // Set before the pop, so that the window opens with the board off.
      limit->m_showBoard = false;
      LevelWindows::Pop<UIStepLimit>();
    }
  });
}

void UIAddStep::OnPreShow() {
  // Must run before RefreshAddStep, whose wheel entry chooses its look by m_hasSubscribeDraw.
  RefreshSubscribeDraw();
  RefreshType();
  InitSubBoards();
  RefreshSubBoardsView();
  m_targets.Refresh();
  RefreshAddStep();
  for (const Ref<Node>& half : {heartLeft, heartRight}) {
    if (half) {
      half->SetLocalAngles({0, 0, 0});
    }
  }
  AppExtensions::SetActive(reduceHeartTip, !InfiniteItemManager::HasInfiniteItem(GameItem::Item_InfiniteHeart));
  // The loss notices of an earlier showing may have hidden these two boards, so every showing
  // turns them back on.
  AppExtensions::SetActive(collectBoard, true);
  AppExtensions::SetActive(failTip, true);
  m_streaks.HideNotices();
  // Cleared here and not on hiding, because OnHideOver still has to read it after a spin was
  // opened.
  m_useDraw = false;
  AppExtensions::SetActive(npc, true);
  // The controller paused the music when the moves ran out; it comes back even if the window has gone by then.
  Timer::AddDelayFunc(kUnpauseDelay, [] { GameAudioManager::UnPause(kAudioFade); });
  HudManager::ShowUserInfo(ShowInfoType::Money, true);
  // Other players keep the button in whatever state it already has.
  if (!GlobalVars::IsActivityBUser()) {
    AppExtensions::SetActive(backToStepLimitBtn, false);
  }
}

void UIAddStep::RefreshSubscribeDraw() {
  SubscribeManager* subscription = Subscription();
  if (!subscription || !subscription->IsSubscribed() || GlobalVars::SubscribeRewardBUser()) {
    return;
  }
  // The count of used spins has to go back to 0 before it is compared below, or a new day would
  // still see the old total.
  if (App::StartPerDayLogic("RefreshSubscribeDraw")) {
    DB::SetInt(kSubscribeDrawKey, 0);
  }
  if (DB::GetInt(kSubscribeDrawKey) < kSubscriberFreeSpins) {
    m_hasSubscribeDraw = true;
  }
}

void UIAddStep::OnPreHide() {
  // Where the bought moves fly from, before the hide moves the button.
  AddStepBtnPos = Vec3(m_add5stepBtn->WorldPosition());
  GameAudioManager::PlaySound("sound_changefurniture");
  m_streaks.PlayHide();
  HideSubBoards();
  QuitUIManager::Reset();
}

void UIAddStep::OnHideOver() {
  const Ref<GameLogic> logic = GameLogic::Instance;
  // The flags come from AddStep and are cleared before the moves are granted, so one payment is
  // honoured once. With neither set, as after giving up or an ad for moves, nothing is granted
  // here.
  if (m_useMoney) {
    m_useMoney = false;
    HudManager::HideUserInfo();
    if (logic) {
      logic->AddStepExtras(currentConfig, false);
    }
  } else if (m_useItem) {
    m_useItem = false;
    HudManager::HideUserInfo();
    if (logic) {
      // An item is worth the first offer's moves at no price, whatever currentConfig says; `true`
      // is passed for items alone.
      logic->AddStepExtras({.price = 0, .step = kFirstSteps}, true);
    }
  } else if (!m_useDraw) {
    // The wheel keeps the gem counter.
    HudManager::HideUserInfo();
  }
  AppExtensions::SetActive(npc, false);
}

void UIAddStep::OnUpdate() {
  m_streaks.UpdateCountdowns();
}

// ---- The offer

void UIAddStep::HideOfferParts() {
  // Everything the offer can show goes off first, so the methods that follow only turn on what
  // applies and nothing lingers from the previous offer.
  for (const Ref<Node>& part : {m_add5stepBtn, m_addStepDrawBtn, m_extraBtn, m_addStepDrawTrans, m_moneyAddStepTrans,
                                m_itemAddStepTrans, m_subscribeDiscount, m_add5AdsBtn}) {
    AppExtensions::SetActive(part, false);
  }
  AppExtensions::SetActive(m_discountGoldText ? m_discountGoldText->GetNode() : Ref<Node>(), false);
  for (const char* part : {"AdsPart", "MoneyPart", "SubscribePart"}) {
    AppExtensions::SetActive(Find(part, m_addStepDrawTrans), false);
  }
}

void UIAddStep::RefreshAddStep() {
  HideOfferParts();
  const Ref<GameLogic> logic = GameLogic::Instance;
  // Has to be set before ShowMovesButton, which prints its price and icon. Without a running level
  // the first offer is used.
  currentConfig = OfferFor(logic ? logic->m_addStepTimes : 0);
  ShowWheelEntry();
  ShowMovesButton();
}

void UIAddStep::ShowWheelEntry() {
  // Three outcomes: with no ad available the wheel shows its cost, or its subscriber part for a
  // free spin; with an ad and the flag at 1, a button gives moves for the ad and the wheel stays
  // hidden; otherwise the wheel itself is offered for an ad.
  if (!CanUseAds(true)) {
    AppExtensions::SetActive(m_addStepDrawTrans, true);
    AppExtensions::SetActive(m_addStepDrawBtn, true);
    SetText(m_hasSubscribeDraw ? m_drawDiamondSubscriteCount : m_drawDiamondCount, ToText(AddStepDrawCost()));
    AppExtensions::SetActive(Find(m_hasSubscribeDraw ? "SubscribePart" : "MoneyPart", m_addStepDrawTrans), true);
    return;
  }
  if (CloudFlag::Instance().GetIntFlag("OpenAdsAddStep", 0) == 1) {
    AppExtensions::SetActive(m_add5AdsBtn, true);
    AppExtensions::SetSprite(m_adsIcon, MovesIcon(CurrentAdsConfig(false).step));
    AgileManager::Mode2("Common_Btn_Idle", m_add5AdsBtn).Play();
    return;
  }
  AppExtensions::SetActive(m_addStepDrawTrans, true);
  AppExtensions::SetActive(m_addStepDrawBtn, true);
  AppExtensions::SetActive(Find("AdsPart", m_addStepDrawTrans), true);
}

void UIAddStep::ShowMovesButton() {
  const Ref<GameLogic> logic = GameLogic::Instance;
  // Once moves were added in this level, neither items nor the discount count any more, which
  // matches what AddStep charges.
  if (logic && logic->m_addStepTimes > 0) {
    AppExtensions::SetActive(m_extraBtn, true);
    SetText(m_extraGoldText, ToText(currentConfig.price));
    AppExtensions::SetSprite(m_extraIcon, MovesIcon(currentConfig.step));
    return;
  }
  AppExtensions::SetActive(m_add5stepBtn, true);
  const int items =
      GameUserItemManager::Instance ? GameUserItemManager::Instance->GetItemCount(GameItem::Item_Add5Step) : 0;
  // An owned item goes before money, in the same order as AddStep tries them.
  if (items >= 1) {
    SetText(m_itemCount, ToText(items));
    AppExtensions::SetActive(m_itemAddStepTrans, true);
    return;
  }
  AppExtensions::SetActive(m_moneyAddStepTrans, true);
  if (HasDiscount()) {
    AppExtensions::SetActive(m_subscribeDiscount, true);
    AppExtensions::SetActive(m_discountGoldText->GetNode(), true);
    // Despite its name, m_discountGoldText takes the full price, while m_goldText shows what is
    // really charged. At a price of 120 they would read 120 and 60.
    SetText(m_discountGoldText, ToText(currentConfig.price));
    SetAnchored(m_goldText, kPriceUnderDiscount);
    SetText(m_goldText, ToText(DiscountedPrice(currentConfig.price)));
    return;
  }
  // The label may still stand lower from an earlier showing with a discount, so its place is set
  // again.
  SetAnchored(m_goldText, kPriceAlone);
  SetText(m_goldText, ToText(currentConfig.price));
}

// ---- Buying

void UIAddStep::AddStep() {
  const Ref<GameLogic> logic = GameLogic::Instance;
  int cost = currentConfig.price;
  // Items and the discount apply to the first offer only. A later one at 120 costs the full 120,
  // even for a subscriber with a discount left.
  if (logic && logic->m_addStepTimes == 0) {
    // UseItem both checks for and spends the item; when it returns false, the purchase goes on
    // with money.
    if (GameUserItemManager::Instance && GameUserItemManager::Instance->UseItem(GameItem::Item_Add5Step, 1, "InGame")) {
      if (RocketAssistedManager::instance) {
        RocketAssistedManager::instance->TipOnUIStatistic();
      }
      // Has to be set before the window closes, since OnHideOver decides by it what to grant.
      m_useItem = true;
      LevelWindows::ClosePop();
      return;
    }
    if (HasDiscount()) {
      cost = DiscountedPrice(cost);
    }
  }
  LocalUser& user = LocalUser::Current();
  // On failure the window stays open behind the shop with no flag set, so the player can try again
  // after buying.
  if (!user.UseMoney(cost, "AddStep")) {
    OpenShop("AddStep");
    return;
  }
  if (RocketAssistedManager::instance) {
    RocketAssistedManager::instance->TipOnUIStatistic();
  }
  user.RefreshUseMoney(cost);
  m_useMoney = true;
  // Today's discount is spent by this purchase, even by one at full price.
  if (HasDiscount()) {
    Subscription()->SetCanUseAddStepDiscount(false);
  }
  LevelWindows::ClosePop();
  const int purchases = DB::GetInt(kTotalAddStepKey) + 1;
  DB::SetInt(kTotalAddStepKey, purchases);
  // Compared for equality, so the score is added at the second paid purchase and not again at the
  // third. Item uses return earlier and are not counted.
  if (purchases == kHighValuePurchase) {
    App::AddHighValueUserScore("AddStep");
  }
}

void UIAddStep::OpenShop(const char* source) {
  // Recorded before the shop opens, so that the source is already known there.
  GlobalVars::PurchaseSource = source;
  if (lh::State* state = LevelWindows::CurrentState()) {
    state->UI.PopSub<UIShop>();
  }
}

void UIAddStep::GetAddStepDraw() {
  const bool ads = CanUseAds(false);
  // The ways to pay are tried in a fixed order: a subscriber's free spin, then an ad, then money.
  // Only one is used up for each press.
  if (m_hasSubscribeDraw) {
    OpenDraw(false);
    m_hasSubscribeDraw = false;
    // The stored count limits free spins across showings; RefreshSubscribeDraw compares it with
    // kSubscriberFreeSpins.
    DB::SetInt(kSubscribeDrawKey, DB::GetInt(kSubscribeDrawKey) + 1);
    return;
  }
  if (ads) {
    ShowAd(Callback(this, [this] {
      // Counted before the check below, so the ad uses up this attempt's allowance even when the
      // wheel is no longer opened.
      CountWatchedAd();
      // The spin belongs to this offer: once it is closing or gone (a loss, the level left), nothing is to spin for.
      if (IsCurrentOffer()) {
        OpenDraw(true);
      }
    }));
    return;
  }
  const int cost = AddStepDrawCost();
  LocalUser& user = LocalUser::Current();
  if (!user.UseMoney(cost, "StepDraw")) {
    OpenShop("StepDraw");
    return;
  }
  if (RocketAssistedManager::instance) {
    RocketAssistedManager::instance->TipOnUIStatistic();
  }
  user.RefreshUseMoney(cost);
  OpenDraw(false);
}

void UIAddStep::AddStepByVideo() {
  // The moves are the player's once the ad was watched, whatever became of this window.
  ShowAd([] {
    // Must come first: from here on CanUseAds refuses another ad in this attempt.
    CountWatchedAd();
    // Another window may be up by now, such as the loss that the back key chose under the ad.
    LevelWindows::Close<UIAddStep>();
    // Granted directly, because an ad sets neither m_useMoney nor m_useItem and OnHideOver would
    // give nothing. `true` takes the ad just played off the count, so the moves are those shown on
    // the button.
    if (GameLogic::Instance) {
      GameLogic::Instance->AddStepExtras(CurrentAdsConfig(true), false);
    }
  });
}

bool UIAddStep::IsCurrentOffer() const {
  const lh::State* state = LevelWindows::CurrentState();
  // Being the current pop-up is not enough, as a closing window may still be it; Activite() has to
  // hold as well.
  return state && state->UI.CurrentPop().Get() == this && Activite();
}

void UIAddStep::OpenDraw(bool adsMode) {
  // Set before the wheel opens, so that OnHideOver leaves the user info up for it.
  m_useDraw = true;
  if (const Ref<UIAddStepDraw> wheel = LevelWindows::Get<UIAddStepDraw>()) {
    // The mode has to be in place before the pop shows the wheel.
    wheel->adsMode = adsMode;
  }
  LevelWindows::Pop<UIAddStepDraw>();
  GA::LogEvent("StepDraw");
}

// ---- Giving up

void UIAddStep::OnBackKey() {
  // Called exactly once per press, since each call moves the cursor on. With two notices to show,
  // the first two presses show them and the third gives up. It also comes before the check below,
  // which reads the activity as it stands after that move.
  const bool giveUp = m_streaks.ShowNextLossNotice();
  if (QuitUIManager::GetCurrentActivity() == QuitUIManager::LossAcitvity::RocketAssistedManager &&
      RocketAssistedManager::instance) {
    RocketAssistedManager::instance->ShowTipOnUI = true;
  }
  if (!giveUp) {
    return;
  }
  // A loss does not wait for the delayed unpause that OnPreShow set up.
  GameAudioManager::UnPause(kAudioFade);
  DB::SetInt(kLastShowTypeKey, static_cast<int>(m_curType));
  if (GameLogic::Instance) {
    GameLogic::Instance->GameReallyFail();
  }
}

}  // namespace lh
