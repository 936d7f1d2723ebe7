/*
 * Decides whether the weekly window is open, keeps the player's chain of links and credits what is
 * claimed. DetectActive is the gate: it sets m_isActive and, for a new window, wipes the stored
 * chain and its type before LoadData builds them afresh. The stored positions in m_rewardConfig
 * and the links in m_rewards are parallel lists that must change together. A claim runs from
 * ClaimRewards through the free, ad or purchase path to GrantAndMoveOn, which credits it and
 * stores the moved chain. Update can end a window but not open one, because it calls DetectActive
 * only while m_isActive is set.
 */
#include "events/endless_rewards/endless_rewards_manager.h"

#include <stdexcept>

#include "events/common/event_clock.h"
#include "events/common/event_gate.h"
#include "events/endless_rewards/endless_rewards_setting_data.h"
#include "framework/app/app.h"
#include "framework/game_debug.h"
#include "framework/util/app_extensions.h"
#include "platform/core/text.h"
#include "shell/analytics/debug_switch.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/flags/module_switch.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shop/ads/ads_adapter.h"
#include "shop/purchases/order_outcome.h"
#include "shop/purchases/purchase_manager.h"

namespace lh {
namespace {

constexpr std::string_view kTag = "EndlessRewardsManager";

using RewardItem = EndlessRewardsSettingData::RewardItem;
using RewardConfig = EndlessRewardsManager::RewardConfig;

// Settings returns a reference, so its fallback has to outlive the call. Both chains in it are
// empty, which BuildChain answers with an empty chain and a logged error.
const EndlessRewardsSettingData kNoSettings;

bool SwitchIsOn() {
  return ModuleSwitch::Instance().Get("EndlessReward").IsActive();
}

/// The developers' forced chain: 1 with ads, 2 with purchases; 0 when not forced.
int DebugConfigType() {
  if (!App::DevelopMode() || !DebugSwitch::Instance) {
    return 0;
  }
  return DebugSwitch::Instance->OpenEndless;
}

// Any group other than kNormal, the default 0 included, reads the loop links.
const std::vector<RewardItem>& ListOf(const EndlessRewardsSettingData::RewardData& data, int group) {
  return group == RewardConfig::kNormal ? data.normalRewards : data.loopRewards;
}

/// The link after `last`: the normal links once, then the loop links round and round.
RewardConfig NextLink(const RewardConfig& last, const EndlessRewardsSettingData::RewardData& data) {
  // With five normal links and three loop links, {1, 3} leads to {1, 4}, {1, 4} to {2, 0}, and {2,
  // 2} back to {2, 0}. The wrapped index 0 is not checked against an empty loop list; the caller
  // must do that.
  const int next = last.index + 1;
  if (next < static_cast<int>(ListOf(data, last.group).size())) {
    return {.group = last.group == RewardConfig::kNormal ? RewardConfig::kNormal : RewardConfig::kLoop, .index = next};
  }
  return {.group = RewardConfig::kLoop, .index = 0};
}

}  // namespace

EndlessRewardsManager::EndlessRewardsManager() {
  if (Instance) {
    throw std::logic_error("重复的单例：EndlessRewardsManager");
  }
  Instance = this;
  Init();
}

const EndlessRewardsSettingData& EndlessRewardsManager::Settings() const {
  return LumenhalleApp::SettingData ? LumenhalleApp::SettingData->Record(endlessRewardsSettingData) : kNoSettings;
}

// With the switch off nothing is read and m_loaded stays false, which tells DetectActive to load
// if the switch comes on later.
void EndlessRewardsManager::Init() {
  if (!SwitchIsOn()) {
    return;
  }
  // The date of the last ad belongs to no window: DetectActive's reset leaves it alone, so a
  // cool-down runs on into a new window.
  m_lastAdsDate = DateTime(DB::GetLong(KEY_ADS_DATE, 0));
  LoadData();
}

// ---- The stored flags

void EndlessRewardsManager::SetIsFirstOpen(bool value) {
  // These setters change the field and its key together. LoadData overwrites the fields from the
  // store, so a value set in the field alone would be lost at the next load.
  m_isFirstOpen = value;
  DB::SetInt(KEY_FIRST_OPEN, value ? 1 : 0);
}

void EndlessRewardsManager::SetLastEndDate(int64_t ticks) {
  m_lastEndDate = ticks;
  DB::SetLong(KEY_LAST_END_DATE, ticks);
}

void EndlessRewardsManager::SetConfigType(int type) {
  m_configType = type;
  DB::SetInt(KEY_CONFIG_TYPE, type);
}

void EndlessRewardsManager::SetLastAdsDate(DateTime date) {
  m_lastAdsDate = date;
  DB::SetLong(KEY_ADS_DATE, date.Ticks());
}

// ---- The chain

void EndlessRewardsManager::LoadData() {
  m_isFirstOpen = DB::GetInt(KEY_FIRST_OPEN, 1) == 1;
  m_lastEndDate = DB::GetLong(KEY_LAST_END_DATE, 0);
  m_configType = DB::GetInt(KEY_CONFIG_TYPE, kConfigUnchosen);
  m_needPop = true;
  m_loaded = true;
  const std::string stored = DB::GetString(KEY_REWARDS);
  // Called for its effect: it settles and stores the chain's type. It reads m_isFirstOpen and
  // m_configType, so both must be loaded before it.
  GetActiveRewardData();
  if (IsBlank(stored)) {
    BuildChain(RewardConfig::kNormal);
    return;
  }
  // Text that does not parse ends here too. The fallback is the loop because a restart on the
  // normal links would offer their one-time rewards again.
  if (!ReadChain(stored)) {
    GameDebug::LogError(kTag, "the stored chain " + stored + " points past the settings' links: it starts on the loop");
    BuildChain(RewardConfig::kLoop);
  }
}

const EndlessRewardsSettingData::RewardData& EndlessRewardsManager::GetActiveRewardData() {
  // A forced type is stored like a chosen one, so it outlasts the forcing until a new window or
  // ResetData clears it.
  if (const int forced = DebugConfigType(); forced > 0) {
    SetConfigType(forced);
  }
  if (m_configType == kConfigUnchosen) {
    const bool payer = PurchaseManager::TotalPurchase > 0 || m_isFirstOpen;
    SetConfigType(payer ? kConfigPurchase : kConfigAds);
  }
  return m_configType == kConfigAds ? Settings().adsData : Settings().purchaseData;
}

// Starts the chain with the first three links of one list. A list of two gives a chain of two: it
// is not filled up from the other list, and the chain does not grow later, since each claim drops
// one link and appends at most one.
void EndlessRewardsManager::BuildChain(int group) {
  const std::vector<RewardItem>& links = ListOf(GetActiveRewardData(), group);
  m_rewardConfig.target.clear();
  m_rewards.clear();
  for (int i = 0; i < m_rewardListCount && i < static_cast<int>(links.size()); ++i) {
    m_rewardConfig.target.push_back({.group = group, .index = i});
    m_rewards.push_back(links[i]);
  }
  if (static_cast<int>(m_rewards.size()) < m_rewardListCount) {
    GameDebug::LogError(kTag, "the settings have fewer than three links to start a chain with");
  }
  StoreChain();
}

// Only positions are stored, so the links are looked up again in the current settings. If the
// normal links shrink from six to four, a stored {1, 5} fails the range check. Members are
// assigned only after every link has passed, so a failed read leaves the chain in memory
// untouched.
bool EndlessRewardsManager::ReadChain(const std::string& stored) {
  const std::optional<Chain> chain = TryFromJsonText<Chain>(stored);
  if (!chain) {
    return false;
  }
  const EndlessRewardsSettingData::RewardData& data = GetActiveRewardData();
  std::vector<RewardItem> rewards;
  for (const RewardConfig& link : chain->target) {
    const std::vector<RewardItem>& links = ListOf(data, link.group);
    if (link.index < 0 || link.index >= static_cast<int>(links.size())) {
      return false;
    }
    rewards.push_back(links[link.index]);
  }
  m_rewardConfig = *chain;
  m_rewards = std::move(rewards);
  return true;
}

void EndlessRewardsManager::StoreChain() const {
  DB::SetString(KEY_REWARDS, ToJsonText(m_rewardConfig));
}

// With four normal links, {1, 1}, {1, 2}, {1, 3} becomes {1, 2}, {1, 3}, {2, 0}. The first link
// goes whichever one was claimed.
void EndlessRewardsManager::AddNewRewardItem() {
  if (m_rewardConfig.target.empty()) {
    GameDebug::LogError(kTag, "there is no chain to move on");
    return;
  }
  m_rewardConfig.target.erase(m_rewardConfig.target.begin());
  m_rewards.erase(m_rewards.begin());
  const EndlessRewardsSettingData::RewardData& data = GetActiveRewardData();
  // An emptied chain starts again from the loop's first link.
  const RewardConfig last = m_rewardConfig.target.empty() ? RewardConfig{.group = RewardConfig::kLoop, .index = -1}
                                                          : m_rewardConfig.target.back();
  const RewardConfig next = NextLink(last, data);
  const std::vector<RewardItem>& links = ListOf(data, next.group);
  // Only an empty loop list gets here, because NextLink has checked any other index. The chain
  // then shrinks by one link a claim, and it is still stored so that the claimed link does not
  // return after a restart.
  if (next.index >= static_cast<int>(links.size())) {
    GameDebug::LogError(kTag, "the settings have no loop links to go on with");
    StoreChain();
    return;
  }
  m_rewardConfig.target.push_back(next);
  m_rewards.push_back(links[next.index]);
  StoreChain();
}

// ---- The window

bool EndlessRewardsManager::IsInWindow() {
  // Also sets m_endDate, inside the window or not, so DetectActive must call this before it
  // compares end dates. Both ends count as inside: with Saturday and 48 hours, the window runs
  // from Saturday 00:00 up to and including Monday 00:00.
  const EndlessRewardsSettingData& settings = Settings();
  const DateTime start = EventClock::LatestDay(settings.openWeek);
  m_endDate = start.AddHours(settings.duration);
  const DateTime now = EventClock::Now();
  return now >= start && now <= m_endDate;
}

void EndlessRewardsManager::DetectActive() {
  // Cleared first, so that each early return below leaves the event inactive.
  m_isActive = false;
  if (!SwitchIsOn()) {
    return;
  }
  if (DebugConfigType() >= 1) {
    m_isActive = true;
    return;
  }
  if (!EventGate::IsOpen(ModuleSwitch::Instance().Get("EndlessReward"), Settings().openLevel)) {
    return;
  }
  if (!IsInWindow()) {
    if (DB::HasKey(KEY_REWARDS)) {
      DB::DeleteKey(KEY_REWARDS);
    }
    return;
  }
  // The end date identifies the window: the same end keeps the chain, another one starts afresh. A
  // changed duration therefore also counts as a new window, even on the same open day.
  if (m_endDate.Ticks() != m_lastEndDate) {
    // Zero means that no window has been recorded, so the first one keeps m_isFirstOpen and gets
    // the purchase chain.
    if (m_lastEndDate != 0) {
      SetIsFirstOpen(false);
    }
    // All of this must reach the store before LoadData, which reads the flags and the chain back
    // from there.
    SetLastEndDate(m_endDate.Ticks());
    DB::DeleteKey(KEY_REWARDS);
    SetConfigType(kConfigUnchosen);
    LoadData();
  } else if (!m_loaded) {
    // The switch came on after the start.
    LoadData();
  }
  m_isActive = true;
}

void EndlessRewardsManager::Update() {
  m_timeSpan = m_endDate - EventClock::Now();
  // Strictly below zero, to agree with IsInWindow, which still counts the end itself as open.
  if (m_isActive && m_timeSpan < TimeSpan()) {
    DetectActive();
  }
}

std::string EndlessRewardsManager::GetCdStr() const {
  return AppExtensions::GetCountdownStr(m_timeSpan);
}

bool EndlessRewardsManager::NeedPop() {
  // An inactive event returns before the mark is cleared, so the pop-up stays due until the window
  // opens.
  if (!m_isActive || !m_needPop) {
    return false;
  }
  m_needPop = false;
  DB::SetInt(KEY_POP_DAY, EventClock::Now().Day());
  return true;
}

// ---- Claims

void EndlessRewardsManager::GrantAndMoveOn(const std::vector<CommonReward>& rewards) {
  for (const CommonReward& reward : rewards) {
    reward.Accept(kRewardSource);
  }
  AddNewRewardItem();
}

// GrantAndMoveOn drops the first link whatever the index, so only 0 makes the granted link and the
// dropped one the same. An index out of range is logged and onComplete is not called.
void EndlessRewardsManager::ClaimRewards(int index, Callback<void(OrderState)> onComplete) {
  if (index < 0 || index >= static_cast<int>(m_rewards.size())) {
    GameDebug::LogError(kTag, "no link " + std::to_string(index) + " to claim");
    return;
  }
  // A copy, because the claim erases the front of m_rewards and a reference would then point at
  // another link.
  const RewardItem item = m_rewards[index];
  switch (item.type) {
    case EndlessRewardsSettingData::ClaimType::Free:
      GrantAndMoveOn(item.rewards);
      if (onComplete) {
        onComplete(OrderState::Complete);
      }
      break;
    case EndlessRewardsSettingData::ClaimType::Ads:
      ClaimByAd(item, std::move(onComplete));
      break;
    case EndlessRewardsSettingData::ClaimType::Purchase:
      ClaimByPurchase(item, std::move(onComplete));
      break;
  }
}

void EndlessRewardsManager::ClaimByAd(const RewardItem& item, Callback<void(OrderState)> onComplete) {
  if (!GlobalVars::Ads) {
    return;
  }
  // The manager lives as long as the game: the credit does not wait on the window that asked for it.
  GlobalVars::Ads->ShowAds(item.adsPoint, Callback(this, [this, item, onComplete]() mutable {
                             // The link is captured by value: ClaimRewards' own copy is gone if
                             // the ad ends after that call has returned.
                             GrantAndMoveOn(item.rewards);
                             AdsEndlessRewards(item.adsPoint);
                             // Before the caller hears of it, so that what it draws shows the cool-down.
                             SetLastAdsDate(EventClock::Now());
                             if (onComplete) {
                               onComplete(OrderState::Complete);
                             }
                           }));
}

void EndlessRewardsManager::ClaimByPurchase(const RewardItem& item, Callback<void(OrderState)> onComplete) {
  // One order at a time. A second tap is dropped without calling its onComplete, and
  // OnPurchaseComplete lifts the block whatever the order's state.
  if (m_isBuying) {
    return;
  }
  m_isBuying = true;
  PurchaseManager::BuyEndlessReward(item.purchaseCode, item.rewards, std::string(kRewardSource))
      .OnComplete(
          Callback(this, [this, onComplete](const PurchaseOrder& order) { OnPurchaseComplete(order, onComplete); }))
      .Start();
}

void EndlessRewardsManager::OnPurchaseComplete(const PurchaseOrder& order, Callback<void(OrderState)> onComplete) {
  m_isBuying = false;
  if (IsOrderComplete(order)) {
    // Credits what the order carries, not the link now in front, which a new window may have
    // replaced while the order was pending.
    GrantAndMoveOn(order.gives);
    BuyEndlessRewards(order.title);
  }
  if (onComplete) {
    onComplete(order.state);
  }
}

void EndlessRewardsManager::Supplement(const PurchaseOrder& order) {
  // When a window ends, DetectActive deletes the stored chain; moving on then would write the one
  // still in memory back. The purchase is logged either way.
  if (m_isActive) {
    AddNewRewardItem();
  }
  BuyEndlessRewards(order.title);
}

void EndlessRewardsManager::BuyEndlessRewards(const std::string& orderTitle) {
  const std::string event = "Endless:" + orderTitle;
  GA::LogEvent(event);
  FireBaseDimension::LogEvent(event);
}

void EndlessRewardsManager::AdsEndlessRewards(const std::string& point) {
  const std::string event = "EndlessAds:" + point;
  GA::LogEvent(event);
  FireBaseDimension::LogEvent(event);
}

std::string EndlessRewardsManager::GetAdsCountDown() {
  // With an interval of 30 and an ad watched at 12:00, 12:10 leaves 20 minutes and 12:31 gives the
  // empty text that callers read as ready. With no ad watched yet, the date is tick 0 and the
  // cool-down is long over.
  m_adsTimeSpan = m_lastAdsDate.AddMinutes(Settings().adsInterval) - EventClock::Now();
  if (m_adsTimeSpan < TimeSpan()) {
    return {};
  }
  return AppExtensions::GetCountdownStr(m_adsTimeSpan);
}

void EndlessRewardsManager::ResetData() {
  // Set rather than deleted with the other keys, because LoadData does not read this date and the
  // field would keep its old value.
  SetLastAdsDate(DateTime::Min());
  for (const std::string_view key : {KEY_REWARDS, KEY_POP_DAY, KEY_FIRST_OPEN, KEY_LAST_END_DATE, KEY_CONFIG_TYPE}) {
    DB::DeleteKey(key);
  }
  LoadData();
}

}  // namespace lh
