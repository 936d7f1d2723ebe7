/*
 * Draws the manager's links in three rows and passes taps back to it. OnCreate binds the nodes
 * once, OnPreShow copies the chain into the rows through RefreshView, and OnUpdate follows the
 * time left and the ad cool-down. A tap goes from a row to Claim, on to the manager's
 * ClaimRewards, and returns through OnClaimed. OnClaimed does not redraw the rows: they show the
 * old chain until the next OnPreShow.
 */
#include "events/endless_rewards/ui_endless_rewards.h"

#include <string_view>
#include <utility>

#include "events/endless_rewards/endless_rewards_manager.h"
#include "events/rewards/game_reward_manager.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/localization/localization_manager.h"
#include "framework/util/app_extensions.h"
#include "home/map_pop_manager.h"
#include "home_ui/home_toast.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shop/ads/ads_play_setting.h"
#include "shop/purchases/purchase_manager.h"
#include "shop/purchases/purchase_order.h"

namespace lh {
namespace {

using ClaimType = EndlessRewardsSettingData::ClaimType;

// Dereferences Instance without a check, so the manager must exist before this window is shown and
// as long as it updates.
EndlessRewardsManager& Manager() {
  return *EndlessRewardsManager::Instance;
}

// Passes a missing component on as a null node instead of dereferencing it.
template <class T>
Ref<Node> NodeOf(const Ref<T>& component) {
  return component ? component->GetNode() : nullptr;
}

std::string AdsCountDown() {
  return Manager().GetAdsCountDown();
}

}  // namespace

// ---- A link

void UIEndlessRewards::UIItem::Bind(UIEndlessRewards& window, const Ref<Node>& row, int index) {
  m_index = index;
  m_imageBg = GetChildComponent<Image>("ImageBg", row);
  for (size_t slot = 0; slot < m_rewards.size(); ++slot) {
    UIReward& reward = m_rewards[slot];
    // Node names count from 1, so slot 0 is "Reward1".
    reward.m_transform = Find("Reward" + std::to_string(slot + 1), row);
    reward.m_imageIcon = GetChildComponent<Image>("ImageIcon", reward.m_transform);
    reward.m_textCount = GetChildComponent<Text>("TextCount", reward.m_transform);
  }
  m_buttonClaim = GetChildComponent<Button>("ButtonClaim", row);
  m_textPrice = GetChildComponent<Text>("TextPrice", row);
  m_imageLocked = Find("ImageLocked", row);
  m_imageAds = Find("ImageAds", row);
  m_buttonCountDown = GetChildComponent<Button>("ButtonCountDown", row);
  m_textCountDown = GetChildComponent<Text>("TextCountDown", NodeOf(m_buttonCountDown));
  m_textAdsDisable = Find("TextAdsDisable", NodeOf(m_buttonCountDown));
  // The handlers keep the addresses of the window and of this row, which stay valid because the
  // rows sit in the window's own fixed array. The count-down button claims as well, so that a tap
  // on it reaches the toast that explains the refusal.
  window.AddClickEvent(m_buttonClaim, [&window, this] { window.Claim(m_index); });
  window.AddClickEvent(m_buttonCountDown, [&window, this] { window.Claim(m_index); });
}

void UIEndlessRewards::UIItem::Refresh(const EndlessRewardsSettingData::RewardItem& item, int index, bool report) {
  // A fresh showing may ask again whether an ad is available.
  m_refreshedAds = false;
  m_index = index;
  // A copy, since the manager's list moves on at a claim while Update and Claim still read the
  // link this row shows.
  m_rewardItem = item;
  AppExtensions::SetSprite(m_imageBg, index == 0 ? "endless_bg1" : "endless_bg2");
  ShowRewards();
  switch (item.type) {
    case ClaimType::Purchase:
      ShowPrice(PurchaseManager::GetStorePurchaseString(item.purchaseCode));
      break;
    case ClaimType::Ads:
      ShowAdState(report);
      break;
    case ClaimType::Free:
      ShowPrice(LocalizationManager::GetLocalizationStr("UI_Free"));
      break;
  }
  AppExtensions::SetActive(m_imageLocked, index != 0);
}

void UIEndlessRewards::UIItem::ShowRewards() {
  // A link with two rewards fills slots 0 and 1 and hides slot 2. Rewards past the third are not
  // drawn, though the manager credits them all.
  for (size_t slot = 0; slot < m_rewards.size(); ++slot) {
    const UIReward& shown = m_rewards[slot];
    const bool has = slot < m_rewardItem.rewards.size();
    AppExtensions::SetActive(shown.m_transform, has);
    if (!has) {
      continue;
    }
    const CommonReward& reward = m_rewardItem.rewards[slot];
    AppExtensions::SetSprite(shown.m_imageIcon, reward.GetIconStr());
    shown.m_textCount->SetText(reward.GetCountStr());
  }
}

// A row is reused for links of other types as the chain moves, so the nodes that an ad link
// switched are set back here.
void UIEndlessRewards::UIItem::ShowPrice(const std::string& price) {
  AppExtensions::SetActive(NodeOf(m_buttonCountDown), false);
  AppExtensions::SetActive(NodeOf(m_buttonClaim), true);
  AppExtensions::SetActive(m_imageAds, false);
  AppExtensions::SetActive(NodeOf(m_textPrice), true);
  m_textPrice->SetText(price);
}

void UIEndlessRewards::UIItem::ShowAdState(bool report) {
  const std::string coolDown = AdsCountDown();
  // The cool-down goes before availability. Returning here leaves m_refreshedAds false, which
  // makes Update ask once when the cool-down is over.
  if (!coolDown.empty()) {
    ShowCoolDown(coolDown);
    return;
  }
  ShowAdAvailability(AdsPlaySetting::IsActive(m_rewardItem.adsPoint, report));
  m_refreshedAds = true;
}

// The count-down button doubles as the notice that no ad is available, with TextAdsDisable in
// place of the time.
void UIEndlessRewards::UIItem::ShowAdAvailability(bool available) {
  AppExtensions::SetActive(NodeOf(m_buttonClaim), available);
  AppExtensions::SetActive(m_imageAds, available);
  AppExtensions::SetActive(NodeOf(m_textPrice), false);
  AppExtensions::SetActive(NodeOf(m_buttonCountDown), !available);
  AppExtensions::SetActive(NodeOf(m_textCountDown), false);
  // Not seen when an ad is available, because this node lies under the count-down button that was
  // just hidden.
  AppExtensions::SetActive(m_textAdsDisable, true);
}

void UIEndlessRewards::UIItem::ShowCoolDown(const std::string& text) {
  AppExtensions::SetActive(NodeOf(m_buttonClaim), false);
  AppExtensions::SetActive(NodeOf(m_buttonCountDown), true);
  AppExtensions::SetActive(NodeOf(m_textCountDown), true);
  AppExtensions::SetActive(m_textAdsDisable, false);
  m_textCountDown->SetText(text);
}

void UIEndlessRewards::UIItem::Update() {
  if (m_rewardItem.type != ClaimType::Ads) {
    return;
  }
  const std::string coolDown = AdsCountDown();
  if (!coolDown.empty()) {
    ShowCoolDown(coolDown);
    return;
  }
  // Whether an ad may show is settled once a showing; it is not asked again while the window stays open.
  if (std::exchange(m_refreshedAds, true)) {
    return;
  }
  // Never reported from here: only a refresh passes the report flag on.
  ShowAdAvailability(AdsPlaySetting::IsActive(m_rewardItem.adsPoint, false));
}

// ---- The window

void UIEndlessRewards::OnCreate() {
  m_buttonMask = Find<Button>("ButtonMask");
  m_buttonClose = Find<Button>("ButtonClose");
  AddClickEvent(m_buttonMask, [this] { Close(); });
  AddClickEvent(m_buttonClose, [this] { Close(); });
  m_textCd = Find<Text>("TextCd");
  const Ref<Node> panel = Find<Node>("PanelItem");
  for (size_t index = 0; index < m_items.size(); ++index) {
    const Ref<Node> row = Find("Item" + std::to_string(index + 1), panel);
    m_items[index].Bind(*this, row, static_cast<int>(index));
  }
}

void UIEndlessRewards::OnPreShow() {
  RefreshView();
}

void UIEndlessRewards::RefreshView() {
  const std::vector<EndlessRewardsSettingData::RewardItem>& chain = Manager().GetRewardItems();
  for (size_t index = 0; index < m_items.size() && index < chain.size(); ++index) {
    const EndlessRewardsSettingData::RewardItem& item = chain[index];
    // The insert succeeds only for a point not yet in the set, and the type test before it keeps
    // other links out. If rows one and three share a point, only row one reports it.
    const bool report = item.type == ClaimType::Ads && m_adsTracks.insert(item.adsPoint).second;
    m_items[index].Refresh(item, static_cast<int>(index), report);
  }
  m_textCd->SetText(Manager().GetCdStr());
}

void UIEndlessRewards::OnUpdate() {
  m_textCd->SetText(Manager().GetCdStr());
  for (UIItem& item : m_items) {
    item.Update();
  }
}

// The manager tests neither the cool-down nor availability before it shows an ad, so these checks
// are what hold a tap back. They run in the order in which the row draws its state, so the toast
// matches what the player sees.
void UIEndlessRewards::Claim(int index) {
  if (index != 0) {
    ShowHomeToast("UI_EndlessRewards_CantClaim");
    return;
  }
  const EndlessRewardsSettingData::RewardItem& item = m_items[0].m_rewardItem;
  if (item.type == ClaimType::Ads) {
    if (!AdsCountDown().empty()) {
      ShowHomeToast("UI_WatchVideo_CD_2");
      return;
    }
    if (!AdsPlaySetting::IsActive(item.adsPoint, false)) {
      ShowHomeToast("UI_WatchVideo_Disable");
      return;
    }
  }
  Manager().ClaimRewards(0, Callback(this, [this](OrderState state) { OnClaimed(state); }));
}

void UIEndlessRewards::OnClaimed(OrderState state) {
  // A cancelled or failed order has shown its own message; the chain has not moved.
  if (state != OrderState::Complete || !GameRewardManager::Instance) {
    return;
  }
  // The manager has already credited the rewards and moved the chain by now.
  GameRewardManager::Instance->Show(WindowMode::PopSub);
}

void UIEndlessRewards::Close() {
  // OnBackKey alone does not clear the set, so points already reported stay so when the window is
  // left that way.
  m_adsTracks.clear();
  OnBackKey();
}

void UIEndlessRewards::OnBackKey() {
  App::Instance->CurentState()->UI.ClosePop();
}

void UIEndlessRewards::OnHideOver() {
  // Not tied to how the window was opened: one from the home button is removed here just like one
  // from PopEndlessReward.
  MapPopManager::RemoveWindow(this);
}

}  // namespace lh
