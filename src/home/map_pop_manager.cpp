#include "home/map_pop_manager.h"

#include <utility>

#include "cloud/cloud_login_manager.h"
#include "events/battle_pass/battle_pass_manager.h"
#include "events/battle_pass/ui_battle_pass.h"
#include "events/battle_pass/ui_battle_pass_end.h"
#include "events/champion_league/champion_league_manager.h"
#include "events/champion_league/ui_champion_league.h"
#include "events/champion_league/ui_champion_tips.h"
#include "events/daily_reward/daily_reward_manager.h"
#include "events/daily_reward/ui_daily_reward.h"
#include "events/design_quest/design_quest_manager.h"
#include "events/design_quest/ui_design_quest.h"
#include "events/endless_rewards/endless_rewards_manager.h"
#include "events/endless_rewards/ui_endless_rewards.h"
#include "events/level_treasure/level_treasure_manager.h"
#include "events/level_treasure/ui_level_treasure.h"
#include "events/lucky_draw/lucky_draw_manager.h"
#include "events/lucky_draw/ui_lucky_draw.h"
#include "events/mail/mail_manager.h"
#include "events/mail/ui_mail.h"
#include "events/piggy_bank/piggy_bank_manager.h"
#include "events/piggy_bank/ui_piggy_bank.h"
#include "events/return_reward/return_reward_manager.h"
#include "events/return_reward/ui_return_reward.h"
#include "events/rewards/game_reward_manager.h"
#include "events/setting_sail/setting_sail_manager.h"
#include "events/setting_sail/ui_setting_sail.h"
#include "events/stage_race/stage_race_manager.h"
#include "events/stage_race/ui_stage_race.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/localization/localization_manager.h"
#include "framework/ui/ui_window_manager.h"
#include "home/map/map_manager.h"
#include "home/story/story_manager.h"
#include "home/windows/ui_next_room.h"
#include "home_ui/ftue/ftue_manager.h"
#include "home_ui/ui_new_item.h"
#include "home_ui/ui_not_enough_coins.h"
#include "home_ui/ui_privacy_policy.h"
#include "home_ui/ui_rate_us.h"
#include "level_ui/ui_unlock_item.h"
#include "platform/core/format.h"
#include "platform/core/json_record.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "shell/analytics/debug_switch.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/flags/cloud_flag.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/windows/ui_game_tips.h"
#include "shell/windows/ui_loading.h"
#include "shop/ads/ads_adapter.h"
#include "shop/subscription/subscribe_manager.h"
#include "shop/subscription/ui_subscription_daily_reward.h"
#include "shop/volatile_gift/volatile_gift_manager.h"
#include "teams/team_manager.h"
#include "teams/windows/ui_team_help.h"

namespace lh {
namespace {

constexpr float kMapTipSeconds = 2;
constexpr const char* kDaySuffix = "PopDay";
constexpr const char* kLogSuffix = "LogEventToday";

template <class T>
bool Active(const Ref<T>& manager) {
  return manager && manager->IsActive();
}

bool AutoTesting() {
  return DebugSwitch::Instance && DebugSwitch::Instance->AutoTest;
}

std::string Localized(std::string_view key) {
  return LocalizationManager::GetLocalizationStr(key);
}

}  // namespace

MapPopManager::Queue& MapPopManager::TheQueue() {
  static Queue queue;
  return queue;
}

// ---- The queue

int MapPopManager::Today() {
  return GlobalVars::TimeNow().DayOfYear();
}

void MapPopManager::MarkPoped(std::string_view name) {
  DB::SetInt(std::string(name) + kDaySuffix, Today());
}

bool MapPopManager::PopedToday(std::string_view name) {
  return DB::GetInt(std::string(name) + kDaySuffix) == Today();
}

bool MapPopManager::SetPopWindowInMap(Entry entry, int order, bool onlyOnce, bool forcePop) {
  if (onlyOnce && PopedToday(entry.name)) {
    return false;
  }
  if (order < 0 || order >= kSlots) {
    Log::Error("Too more pop ui in map please check again!" + std::to_string(order));
    return false;
  }
  Queue& queue = TheQueue();
  bool queued = false;
  if (!HasWindow(entry.name)) {
    Entry& slot = queue.m_inMapNeedPopWindows[static_cast<size_t>(order)];
    if (!slot.name.empty()) {
      return SetPopWindowInMap(std::move(entry), order + 1, onlyOnce, forcePop);
    }
    slot = entry;
    queued = true;
  }
  if (forcePop) {
    queue.m_forcePopWindows.Add(entry.name);
  }
  return queued;
}

bool MapPopManager::HasWindow(std::string_view name) {
  for (const Entry& slot : TheQueue().m_inMapNeedPopWindows) {
    if (!name.empty() && slot.name == name) {
      return true;
    }
  }
  return false;
}

bool MapPopManager::MayPop(const Entry& entry) {
  const Queue& queue = TheQueue();
  return !entry.name.empty() && (!queue.m_hadPopInMap || queue.m_forcePopWindows.Contains(entry.name));
}

bool MapPopManager::SomethingCovers(bool checkInWindow) {
  if (FtueManager::Instance && FtueManager::Instance->Working()) {
    return true;
  }
  if (StoryManager::Instance && !StoryManager::Instance->CurrentStoryName().empty()) {
    return true;
  }
  const Ref<State> state = App::Instance ? App::Instance->CurentState() : Ref<State>();
  if (state && state->UI.CurrentPop() && !checkInWindow) {
    return true;
  }
  const Ref<UIWindow> curtain = UIWindowManager::Instance ? UIWindowManager::Instance->Get("UILoading") : nullptr;
  if (curtain && curtain->State != UIWindowState::Hide && curtain->State != UIWindowState::None) {
    return true;
  }
  const Ref<UIWindow> rewards = UIWindowManager::Instance ? UIWindowManager::Instance->Get("UINewItem") : nullptr;
  if (rewards && rewards->Activite()) {
    return true;
  }
  return MapManager::CurrentMode() == MapMode::FurnitureSelector;
}

bool MapPopManager::NeedPopWindowInMap(bool checkInWindow) {
  if (SomethingCovers(checkInWindow)) {
    return false;
  }
  return std::ranges::any_of(TheQueue().m_inMapNeedPopWindows, MayPop);
}

/// A window that cannot be had any more (its layout is missing) gives its turn to the next.
void MapPopManager::PopWindowInMap() {
  Queue& queue = TheQueue();
  for (Entry& slot : queue.m_inMapNeedPopWindows) {
    if (!MayPop(slot)) {
      continue;
    }
    const Entry entry = std::exchange(slot, {});
    MarkPoped(entry.name);
    queue.m_forcePopWindows.Remove(entry.name);
    const Ref<UIWindow> window = entry.fetch ? entry.fetch() : Ref<UIWindow>();
    if (!window) {
      Log::Error("MapPopManager: the window " + entry.name + " could not be had, and does not pop");
      continue;
    }
    queue.m_hadPopInMap = true;
    if (entry.setUp) {
      entry.setUp(*window);
    }
    App::Instance->CurentState()->UI.Pop(window);
    return;
  }
}

void MapPopManager::ResetPopTime() {
  TheQueue().m_hadPopInMap = false;
}

bool MapPopManager::RemoveWindow(std::string_view name) {
  if (name.empty()) {
    return false;
  }
  Queue& queue = TheQueue();
  if (queue.m_forcePopWindows.Remove(std::string(name))) {
    MarkPoped(name);
  }
  for (Entry& slot : queue.m_inMapNeedPopWindows) {
    if (slot.name == name) {
      slot = {};
      MarkPoped(name);
      return true;
    }
  }
  return false;
}

bool MapPopManager::LogEventToday(Ref<UIWindow> window) {
  const std::string key = window->Name + kLogSuffix;
  if (DB::GetInt(key) == Today()) {
    return true;
  }
  DB::SetInt(key, Today());
  return false;
}

void MapPopManager::Clear() {
  TheQueue() = {};
}

// ---- The producers of a visit

void MapPopManager::PopOnToMapState() {
  if (AutoTesting()) {
    return;
  }
  PopUnlockItem();
  PopSubscribeDailyReward();
  SetLowVersionTip();
  SetCloudMail();
  PopMail();
  PopUILevelTreasure();
  PopSettingSail();
  PopChampionTips();
  PopDesignQuest();
  PopVolatileGift();
  PopTeamWindow();
  PopUIReturnReward();
  PopUIStageRace();
  PopEndlessReward();
}

void MapPopManager::PopAfterStage() {
  if (AutoTesting()) {
    return;
  }
  PopRateUs();
  PopUIDailyReward();
  PopLuckyDraw();
  PopBattlePass();
  PopPiggyBank();
}

void MapPopManager::PopUnlockItem() {
  if (!GlobalVars::IsActivityBUser()) {
    return;
  }
  const std::vector<int>& levels = LumenhalleApp::SettingData->PreGameBoosterLevelUserB;
  const auto found = std::ranges::find(levels, LocalUser::Current().AvailabeStage);
  if (found == levels.end()) {
    return;
  }
  const int index = static_cast<int>(found - levels.begin());
  const Ref<UIUnlockItem> window = LevelWindows::Get<UIUnlockItem>();
  if (window && window->PrepareItem(index)) {
    SetPopWindowInMap<UIUnlockItem>(1, false, true, [index](UIUnlockItem& made) { made.PrepareItem(index); });
  }
}

void MapPopManager::PopSubscribeDailyReward() {
  if (SubscribeManager::Instance && SubscribeManager::Instance->NeedSendDailyReward()) {
    SetPopWindowInMap<UISubscriptionDailyReward>(2, true, true);
  }
}

/// The mail is a plain notice: a mail that opens an address would need one, and never shows without it.
void MapPopManager::SetLowVersionTip() {
  const Ref<CloudLoginManager> cloud = CloudLoginManager::Instance;
  if (!cloud || !cloud->IsLowVersion) {
    return;
  }
  UIMailData mail;
  mail.id = "LowVersionTip";
  mail.type = UIMailData::NoticeType::Normal;
  mail.title = Localized("UILowVersion_Title");
  mail.content = Format(Localized("UILowVersion_Tip"), cloud->CurrentUser->AppVer());
  MailManager::SetConfig(mail);
}

/// A remote mail that is not a valid record is left out, and the visit goes on.
void MapPopManager::SetCloudMail() {
  const std::string key = Format("CloudMail_{0}", LocalizationManager::CurLanguage());
  const std::string text = CloudFlag::Instance().GetStringFlag(key);
  if (IsBlank(text)) {
    return;
  }
  UIMailData mail;
  try {
    ReadJsonText(text, mail);
  } catch (const std::exception& error) {
    Log::Warning("MapPopManager: the remote mail " + key + " is not a mail, and is left out: " + error.what());
    return;
  }
  MailManager::SetConfig(mail);
}

void MapPopManager::PopMail() {
  if (MailManager::WaitingPop()) {
    SetPopWindowInMap<UIMail>(5, false, false);
  }
}

void MapPopManager::PopUILevelTreasure() {
  if (Active(LevelTreasureManager::instance)) {
    SetPopWindowInMap<UILevelTreasure>(4, true, true);
  }
}

void MapPopManager::PopSettingSail() {
  if (Active(SettingSailManager::instance) && !GlobalVars::SettingSailAlwaysOpen()) {
    SetPopWindowInMap<UISettingSail>(5, true, true);
  }
}

void MapPopManager::PopChampionTips() {
  if (Active(ChampionLeagueManager::instance)) {
    SetPopWindowInMap<UIChampionTips>(2, true, true);
  }
}

void MapPopManager::PopDesignQuest() {
  if (Active(DesignQuestManager::instance)) {
    SetPopWindowInMap<UIDesignQuest>(5, true, false);
  }
}

void MapPopManager::PopVolatileGift() {
  const Ref<VolatileGiftManager> gifts = VolatileGiftManager::Instance;
  const Ref<UIWindow> window = gifts ? gifts->GetPackageWindow() : Ref<UIWindow>();
  if (!window) {
    return;
  }
  const int slot = window->Name == "UIFirstDayGift" ? 1 : 5;
  Entry entry{.name = window->Name, .fetch = [] {
                return VolatileGiftManager::Instance ? VolatileGiftManager::Instance->GetPackageWindow()
                                                     : Ref<UIWindow>();
              }};
  SetPopWindowInMap(std::move(entry), slot, true, false);
}

void MapPopManager::PopTeamWindow() {
  if (TeamManager::Instance && TeamManager::Instance->NeedPopTeam()) {
    SetPopWindowInMap<UITeamHelp>(5, true, false);
  }
}

void MapPopManager::PopUIReturnReward() {
  if (Active(ReturnRewardManager::instance)) {
    SetPopWindowInMap<UIReturnReward>(1, true, true);
  }
}

void MapPopManager::PopUIStageRace() {
  const Ref<StageRaceManager> race = StageRaceManager::instance;
  if (!race) {
    return;
  }
  if (race->IsShowReward()) {
    SetPopWindowInMap<UIStageRaceReward>(1, false, true);
  } else if (race->CanPopUp()) {
    SetPopWindowInMap<UIStageRace>(8, true, true);
  }
}

void MapPopManager::PopEndlessReward() {
  if (EndlessRewardsManager::Instance && EndlessRewardsManager::Instance->NeedPop()) {
    SetPopWindowInMap<UIEndlessRewards>(5, true, true);
  }
}

// ---- The producers after a level

void MapPopManager::PopRateUs() {
  if (GlobalVars::NeedPopRateUsFirst() || GlobalVars::NeedPopRateUsSecond()) {
    SetPopWindowInMap<UIRateUs>(8, false, true);
  }
}

void MapPopManager::PopUIDailyReward() {
  if (Active(DailyRewardManager::instance)) {
    SetPopWindowInMap<UIDailyReward>(8, true, true);
  }
}

void MapPopManager::PopLuckyDraw() {
  const Ref<LuckyDrawManager> draw = LuckyDrawManager::instance;
  if (!Active(draw)) {
    return;
  }
  if (draw->HaveAdsDrawChance(true)) {
    SetPopWindowInMap<UILuckyDraw>(7, true, false);
  } else {
    RemoveWindow(TypeName<UILuckyDraw>());
  }
}

void MapPopManager::PopBattlePass() {
  BattlePassManager* pass = BattlePassManager::instance.Get();
  if (!Active(BattlePassManager::instance)) {
    return;
  }
  const BattlePassData& record = pass->CurrentData();
  if (std::exchange(pass->LevelUp, false)) {
    SetPopWindowInMap<UIBattlePass>(2, false, false, [](UIBattlePass& window) { window.SetLevelUpEffect(); });
  } else if (record.level == 1 && record.exp == 0 && DB::GetInt("PopBattlePass") == 0) {
    DB::SetInt("PopBattlePass", 1);
    SetPopWindowInMap<UIBattlePass>(2, false, false);
  }
}

void MapPopManager::PopPiggyBank() {
  const Ref<PiggyBankManager> piggy = PiggyBankManager::instance;
  if (!Active(piggy)) {
    return;
  }
  if (DB::GetInt("PopedPiggy", 0) == 0) {
    DB::SetInt("PopedPiggy", 1);
    SetPopWindowInMap<UIPiggyBank>(3, true, false);
    return;
  }
  const std::string fullKey = "PopedFullTip" + std::to_string(LocalUser::Current().PiggyLevel);
  if (DB::GetInt(fullKey, 0) == 0 && piggy->Full()) {
    SetPopWindowInMap<UIPiggyBank>(3, true, false);
    DB::SetInt(fullKey, 1);
  }
}

// ---- The producers that features call

/// The window belongs to the window manager, not to a state, so that it lasts from the level to the home.
void MapPopManager::PopFinishAllStage() {
  if (DB::GetInt("PopedFinishAllStage") == 0) {
    Entry entry{.name = TypeName<UIFinishAllStage>(),
                .fetch = [] { return Ref<UIWindow>(UIWindowManager::Instance->Get<UIFinishAllStage>()); }};
    SetPopWindowInMap(std::move(entry), 1, true, true);
    DB::SetInt("PopedFinishAllStage", 1);
    return;
  }
  const std::string date = CloudFlag::Instance().GetStringFlag("PreUpdateDate");
  UIWindowManager::Instance->Get<UIGameTips>()->SetMapPopTips(Format(Localized("Tip_NextUpdateTime"), date),
                                                              kMapTipSeconds, false);
}

void MapPopManager::PopQuestFinish() {
  SetPopWindowInMap<UIDesignQuest>(1, false, true);
}

/// Consent is asked for in the window, and only given there: without the window nothing is stored or sent, and the
/// next visit asks again.
void MapPopManager::PopGdprWindow() {
  if (!LevelWindows::Get<UIPrivacyPolicy>()) {
    Log::Warning("MapPopManager: the consent window could not be made; consent is asked for again later");
    return;
  }
  SetPopWindowInMap<UIPrivacyPolicy>(1, true, false, [](UIPrivacyPolicy& window) {
    window.SetPrivacyPolicy(true, App::Skin().Url_UserService, App::Skin().Url_PrivacyPolicy);
  });
}

void MapPopManager::PopUnlockNewStage() {
  SetPopWindowInMap<UINextRoom>(5, true, false);
}

void MapPopManager::PopChampionLeague() {
  SetPopWindowInMap<UIChampionLeague>(1, false, true);
}

void MapPopManager::PopBattlePassEnd() {
  SetPopWindowInMap<UIBattlePassEnd>(1, false, true);
}

void MapPopManager::PopLoginRewardCoins(int coins, const std::string& source) {
  const Ref<GameRewardManager> rewards = GameRewardManager::Instance;
  if (!rewards) {
    return;
  }
  rewards->AppendCoins(coins, source);
  const Ref<UIWindow> window = rewards->GetRewardWindow();
  if (!window) {
    return;
  }
  Entry entry{.name = window->Name, .fetch = [] {
                return GameRewardManager::Instance ? GameRewardManager::Instance->GetRewardWindow() : Ref<UIWindow>();
              }};
  SetPopWindowInMap(std::move(entry), 1, false, true);
}

}  // namespace lh
