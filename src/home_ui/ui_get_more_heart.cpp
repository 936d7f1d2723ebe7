/*
 * Lays the window out for one of three cases, unlimited, full or missing lives, and runs the
 * buttons that bring more lives. OnCreate looks up the nodes and registers RefreshHeartPrice for
 * ON_HEART_CHANGE, so that a change in lives lays the window out again; OnDestroy takes the
 * listener away. The layout leaves the gem price in currentPrice, and the gem button later spends
 * that value as it stands. OnUpdate writes the countdown text and nothing else.
 */
#include "home_ui/ui_get_more_heart.h"

#include <string>

#include "events/infinite_item/infinite_item_manager.h"
#include "framework/app/app.h"
#include "framework/localization/localization_manager.h"
#include "framework/message_center.h"
#include "framework/ui/ui_window_manager.h"
#include "framework/util/app_extensions.h"
#include "home/ui_stage.h"
#include "home_ui/out_of_heart_manager.h"
#include "platform/ui/text.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/data/game_user_item_manager.h"
#include "shell/data/global_vars.h"
#include "shell/data/heart_manager.h"
#include "shell/data/local_user.h"
#include "shell/states/map_state_selector.h"
#include "shop/ads/ads_adapter.h"
#include "shop/ads/ads_play_setting.h"
#include "shop/shop_window/ui_shop.h"
#include "teams/team_manager.h"
#include "teams/windows/ui_team_lives.h"

namespace lh {
namespace {

bool CanShowAd() {
  return AdsPlaySetting::IsActive("AddHeart", true);
}

StateUI& CurrentUI() {
  return App::Instance->CurentState()->UI;
}

std::string Localized(std::string_view key) {
  return LocalizationManager::GetLocalizationStr(key);
}

}  // namespace

void UIGetMoreHeart::OnCreate() {
  buttonAddHeart = Find<Node>("ButtonAddHeart");
  buttonAds = Find<Node>("ButtonAdsAddHeart");
  buttonPlay = Find<Node>("ButtonPlay");
  buttonItemAddHeart = Find<Node>("ButtonItemAddHeart");
  textRecoverTip = Find<Text>("RecoverTime");
  textRecoverTime = Find<Text>("Time");
  textCurHeart = Find<Text>("CurHeart");
  textPrice = Find<Text>("TextPrice");
  textTips = Find<Text>("Tips");
  textItemCount = Find<Text>("ItemCount");
  InfiniteImg = Find<Node>("InfiniteImg");
  AddClickEvent("ButtonAdsAddHeart", [this] { WatchAd(); });
  AddClickEvent("ButtonClose", [this] { Close(); });
  AddClickEvent("ButtonAddHeart", [this] { BuyWithGems(); });
  AddClickEvent("ButtonItemAddHeart", [this] { UseHeartItem(); });
  buttonTeamAddHeart = Find<Node>("ButtonTeamAddHeart");
  // The dot is searched for below the team button, and the count below the dot, so these lookups
  // have to stay in this order.
  teamLivesDot = Find(std::string("TeamLivesDot"), buttonTeamAddHeart);
  teamLivesCount = GetChildComponent<Text>("TeamLivesCount", teamLivesDot);
  AddClickEvent("ButtonTeamAddHeart", [this] { OpenTeamLives(); });
  AddClickEvent("ButtonPlay", [this] { Play(); });
  AddClickEvent("UnderBtn", [this] { Close(); });
  MessageCenter::Instance().AddListener(MessageName::ON_HEART_CHANGE,
                                        Callback(this, &UIGetMoreHeart::RefreshHeartPrice));
}

void UIGetMoreHeart::OnPreShow() {
  RefreshHeartPrice();
  if (HeartManager::GetHeartCount() == 0) {
    OutOfHeartManager::ShowOutOfHeart();
    GA::LogEvent("Heart:UseUp");
    FireBaseDimension::LogEvent("Heart_UseUp");
  }
}

// ---- The layout

bool UIGetMoreHeart::TeamLivesReachable() const {
  // The null test comes first because the rest of the condition goes through the pointer. Callers
  // ask this method before they read ReceivedLivesCount, and take 0 when it says no.
  const Ref<TeamManager> teams = TeamManager::Instance;
  return teams && teams->IsActive() && !teams->NoNetwork() &&
         MapStateSelector::IsMapState(App::Instance->CurentState());
}

// Unlimited lives are tested first and win whatever the life count is. ShowMissing is reached only
// when lives are neither unlimited nor full, which is the one case where a refill is on offer.
void UIGetMoreHeart::RefreshHeartPrice() {
  if (InfiniteItemManager::HasInfiniteItem(GameItem::Item_InfiniteHeart)) {
    ShowInfinite();
  } else if (HeartManager::IsFullHeart()) {
    ShowFull();
  } else {
    ShowMissing();
  }
}

void UIGetMoreHeart::ShowInfinite() {
  for (const Ref<Node>& offer : {buttonAds, buttonAddHeart, buttonItemAddHeart}) {
    AppExtensions::SetActive(offer, false);
  }
  AppExtensions::SetActive(buttonPlay, true);
  AppExtensions::SetActive(textRecoverTip, true);
  AppExtensions::SetActive(InfiniteImg, true);
  AppExtensions::SetActive(textCurHeart, false);
  textRecoverTip->SetText(Localized("UIGetMoreHeart_InfiniteHeartTip"));
  textTips->SetText(Localized("UIGetMoreHeart_HaveInfiniteHeart"));
  const bool team = TeamLivesReachable();
  ShowTeamButton(team, team ? TeamManager::Instance->ReceivedLivesCount() : 0);
}

void UIGetMoreHeart::ShowFull() {
  for (const Ref<Node>& hidden : {InfiniteImg, buttonAds, buttonItemAddHeart, buttonAddHeart}) {
    AppExtensions::SetActive(hidden, false);
  }
  AppExtensions::SetActive(textRecoverTip, false);
  AppExtensions::SetActive(buttonPlay, true);
  AppExtensions::SetActive(textCurHeart, true);
  textCurHeart->SetText(std::to_string(HeartManager::GetHeartCount()));
  textTips->SetText(Localized("UIGetMoreHeart_HeartFull"));
  const bool team = TeamLivesReachable();
  ShowTeamButton(team, team ? TeamManager::Instance->ReceivedLivesCount() : 0);
}

// Picks one or two offers, never none. A heart item is joined by the ad, else by team lives, else
// by gems. Without an item, team lives are joined by the ad, else by gems. With neither, gems are
// offered, along with the ad if there is one. For example, 2 items with team lives and no ad give
// item and team; 0 items with team lives and no ad give team and gems.
UIGetMoreHeart::Offers UIGetMoreHeart::ChooseOffers(int heartItems, bool teamLives, bool ad) {
  if (heartItems >= 1) {
    return {.item = true, .ad = ad, .gems = !ad && !teamLives, .team = !ad && teamLives};
  }
  if (teamLives) {
    return {.ad = ad, .gems = !ad, .team = true};
  }
  return {.ad = ad, .gems = true};
}

void UIGetMoreHeart::ShowMissing() {
  AppExtensions::SetActive(InfiniteImg, false);
  AppExtensions::SetActive(buttonPlay, false);
  AppExtensions::SetActive(textRecoverTip, true);
  AppExtensions::SetActive(textCurHeart, true);
  textRecoverTip->SetText(Localized("UIGetMoreHeart_NextLives"));
  textCurHeart->SetText(std::to_string(HeartManager::GetHeartCount()));
  textTips->SetText(Localized("UIGetMoreHeart_UseDiamonds"));
  const int items = GameUserItemManager::Instance->GetItemCount(GameItem::Item_AddOneHeart);
  const bool reachable = TeamLivesReachable();
  const int teamLives = reachable ? TeamManager::Instance->ReceivedLivesCount() : 0;
  // A team that can be reached but has sent nothing passes false here, so it does not push the gem
  // offer out.
  const Offers offers = ChooseOffers(items, teamLives > 0, CanShowAd());
  AppExtensions::SetActive(buttonItemAddHeart, offers.item);
  textItemCount->SetText(std::to_string(items));
  AppExtensions::SetActive(buttonAds, offers.ad);
  AppExtensions::SetActive(buttonAddHeart, offers.gems);
  // The price is worked out only when the gem button shows. Otherwise currentPrice keeps its older
  // value, so any code that brings the button back has to call ShowGemsPrice as well.
  if (offers.gems) {
    ShowGemsPrice();
  }
  // With nothing else to offer, the team button stays in view without its dot.
  const bool onlyGems = offers.gems && !offers.item && !offers.ad && !offers.team;
  ShowTeamButton(offers.team || (onlyGems && reachable), offers.team ? teamLives : 0);
}

// A count of 0 hides the dot even while the button itself is shown. The count text is tested
// because the lookup in OnCreate may have found none.
void UIGetMoreHeart::ShowTeamButton(bool shown, int count) {
  AppExtensions::SetActive(buttonTeamAddHeart, shown);
  AppExtensions::SetActive(teamLivesDot, shown && count > 0);
  if (teamLivesCount) {
    teamLivesCount->SetText(std::to_string(count));
  }
}

// The price covers the lives missing at this moment: at 40 gems each, three missing lives cost
// 120. BuyWithGems charges the stored number, so the text and the charge agree.
void UIGetMoreHeart::ShowGemsPrice() {
  currentPrice = heartPrice * (HeartManager::MaxHeartCount - HeartManager::GetHeartCount());
  textPrice->SetText(std::to_string(currentPrice));
}

// ---- The offers

// Lives are the player's in the frame that pays for them or counts the ad: the window may be gone by the time the
// ad ends, and it only closes after.

void UIGetMoreHeart::WatchAd() {
  if (!GlobalVars::Ads) {
    return;
  }
  // The answer may come when another window has taken this one's place: the heart is the player's all the same, and
  // only this window closes.
  const Action close = {this, [this] { Close(); }};
  // The credit needs nothing from the window, so it is given first and close() comes last.
  GlobalVars::Ads->ShowAds("AddHeart", [close] {
    HeartManager::AddHeart(1, std::string(EnumName(AddHeartBy::Ads)));
    close();
  });
}

void UIGetMoreHeart::BuyWithGems() {
  LocalUser& user = LocalUser::Current();
  // When the gems do not suffice, no lives are added. The purchase source is set before the shop
  // opens over this window, so that it is in place from the shop's first moment.
  if (!user.UseMoney(currentPrice, "Heart")) {
    GlobalVars::PurchaseSource = "NotMoreHeart";
    CurrentUI().PopSub<UIShop>();
    return;
  }
  user.RefreshUseMoney(currentPrice);
  HeartManager::AddHeart(HeartManager::MaxHeartCount, std::string(EnumName(AddHeartBy::Money)));
  CurrentUI().ClosePop();
}

void UIGetMoreHeart::UseHeartItem() {
  // If the item cannot be used, its button gives way to the gem offer. The price has to be worked
  // out here, since ShowMissing skips it when gems were not among the offers.
  if (!GameUserItemManager::Instance->UseItem(GameItem::Item_AddOneHeart, 1, "PreGame")) {
    AppExtensions::SetActive(buttonItemAddHeart, false);
    AppExtensions::SetActive(buttonAddHeart, true);
    ShowGemsPrice();
    return;
  }
  HeartManager::AddHeart(1, "PreGameItem");
  CurrentUI().ClosePop();
}

void UIGetMoreHeart::OpenTeamLives() {
  // Without a team lives window in the current UI the tap does nothing.
  if (CurrentUI().Get<UITeamLives>()) {
    CurrentUI().Pop<UITeamLives>();
  }
}

/// In a level the window stands over the retry window, which is where play goes on from; starting the level anew
/// from here would take a life in a state that cannot be entered again.
void UIGetMoreHeart::Play() {
  if (GlobalVars::IsInLevel()) {
    CurrentUI().ClosePop();
    return;
  }
  CurrentUI().Get<UIStage>()->PopStageInfo(false);
}

void UIGetMoreHeart::Close() {
  UIWindow::Close();
}

void UIGetMoreHeart::OnBackKey() {
  Close();
}

// ---- The clock, and the end

void UIGetMoreHeart::OnUpdate() {
  // The clock stands still while another window is the active one. With full lives neither branch
  // below runs, as there is nothing to count down.
  if (!CurrentUI().IsActive<UIGetMoreHeart>()) {
    return;
  }
  if (InfiniteItemManager::HasInfiniteItem(GameItem::Item_InfiniteHeart)) {
    textRecoverTime->SetText(InfiniteItemManager::GetInfiniteItemTimeString(GameItem::Item_InfiniteHeart));
  } else if (!HeartManager::IsFullHeart()) {
    textRecoverTime->SetText(HeartManager::GetHeartTimeStr());
  }
}

// The listener is removed with the same object and method that OnCreate registered, so no message
// is sent to a window that is gone.
void UIGetMoreHeart::OnDestroy() {
  MessageCenter::Instance().RemoveListener(MessageName::ON_HEART_CHANGE,
                                           Callback(this, &UIGetMoreHeart::RefreshHeartPrice));
}

}  // namespace lh
