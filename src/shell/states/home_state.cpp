#include "shell/states/home_state.h"

#include "cloud/social_login_manager.h"
#include "devtools/panel/ui_develop.h"
#include "events/battle_pass/battle_pass_manager.h"
#include "events/build_progress/build_progress_manager.h"
#include "events/champion_league/champion_league_manager.h"
#include "events/daily_reward/daily_reward_manager.h"
#include "events/design_quest/design_quest_manager.h"
#include "events/festival/festival_manager.h"
#include "events/level_treasure/level_treasure_manager.h"
#include "events/lucky_draw/lucky_draw_manager.h"
#include "events/piggy_bank/piggy_bank_manager.h"
#include "events/return_reward/return_reward_manager.h"
#include "events/rocket_assisted/rocket_assisted_manager.h"
#include "events/setting_sail/setting_sail_manager.h"
#include "events/stage_race/stage_race_manager.h"
#include "events/suprise_chest/suprise_chest_manager.h"
#include "framework/app/app.h"
#include "framework/app/device_info.h"
#include "framework/game_debug.h"
#include "home/map/map_manager.h"
#include "home/map_pop_manager.h"
#include "home/story/story_manager.h"
#include "home_ui/ftue/ftue_manager.h"
#include "home_ui/ftue/ui_ftue.h"
#include "home_ui/hud_manager.h"
#include "platform/core/text.h"
#include "platform/input/input.h"
#include "resources/bundles/game_bundle_manager.h"
#include "shell/analytics/ga.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/flags/cloud_flag.h"
#include "shell/flags/module_switch.h"
#include "shell/states/game_state.h"
#include "shell/states/state_steps.h"
#include "shell/windows/ui_pre_game_tips.h"
#include "shop/ads/ads_adapter.h"
#include "shop/purchases/purchase_manager.h"
#include "shop/volatile_gift/volatile_gift_manager.h"
#include "stage/dynamic_stage.h"
#include "stage/fix_stage_step_manager.h"
#include "teams/rank/team_rank_manager.h"
#include "teams/team_manager.h"

namespace lh {
namespace {

constexpr int kLowestApiLevelForAds = 23;

void DetectLiveEvents() {
  StoryManager::Instance->DetectActive();
  ReturnRewardManager::instance->DetectActive();
  DailyRewardManager::instance->DetectActive();
  LuckyDrawManager::instance->DetectActive();
  LevelTreasureManager::instance->DetectActive();
  SupriseChestManager::instance->DetectActive();
  RocketAssistedManager::instance->DetectActive();
  SettingSailManager::instance->DetectActive();
  FestivalManager::instance->DetectActive();
  DesignQuestManager::instance->DetectActive();
  BattlePassManager::instance->DetectActive();
  PiggyBankManager::instance->DetectActive();
  ChampionLeagueManager::instance->DetectActive();
}

void DetectVolatileGift() {
  VolatileGiftManager& gifts = *VolatileGiftManager::Instance;
  gifts.DetectActive();
  gifts.RefreshGiftPackage();
}

void RefreshProfile() {
  LocalUser& user = LocalUser::Current();
  // Adding nothing makes the counters show the balances.
  user.RefreshAddCoin(0);
  user.RefreshAddMoney(0);
  user.RefreshFestivalCoin(0);
  user.LogChapterSection();
  user.LogChapterRoomGold();
  user.LogMoneySection();
}

void PrepareEventsAndTeams() {
  DesignQuestManager::instance->InitData();
  ChampionLeagueManager::instance->InitData();
  VolatileGiftManager::Instance->InitData();
  TeamManager::Instance->InitData();
  TeamManager::Instance->RequestData();
  TeamRankManager::Instance->InitData();
  TeamRankManager::Instance->RequestData();
}

bool CanStartAds() {
  const int lowestLevel = CloudFlag::Instance().GetIntFlag("AdsInitAndroidLevel", kLowestApiLevelForAds);
  return DeviceInfo::Instance().GetAndroidAPILevel() >= lowestLevel && !GlobalVars::InitAds && GlobalVars::Ads &&
         App::Instance->Net() != App::NetState::None;
}

void StartAds(std::string_view tag) {
  GameDebug::DebugTrace(tag, "ADS Start init");
  GlobalVars::InitAds = true;
  GlobalVars::Ads->Init();
  GameDebug::DebugTrace(tag, "ADS End init");
}

void CountDailyVisit() {
  if (SocialLoginManager::Instance->HasLogined() && App::StartPerDayLogic("FacebookDau")) {
    GA::LogEvent("SocialLogin:DAU");
  }
  if (!IsBlank(LocalUser::Current().GetTeamId()) && App::StartPerDayLogic("LogTeamDAU")) {
    GA::LogEvent("Team_DAU");
  }
  if (App::StartPerDayLogic("LogSSDau")) {
    DB::SetFloat("TX_AD_RISE", 0);
    DB::SetFloat("TX_PURCHASE_RISE", 0);
  }
}

}  // namespace

void HomeState::OnPreLoad(State& /*fromState*/) {
  GlobalVars::DetectPopRateUs();
  GlobalVars::DetectAddStepGift();
  GlobalVars::TryLogPlayTimeEvent();
  DetectLiveEvents();
  DetectVolatileGift();
  TeamManager::Instance->DetectActive();
  TeamRankManager::Instance->DetectActive();
  StageRaceManager::instance->DetectActive();
}

void HomeState::CreateOverlays() {
  if (!isFirstLoad) {
    return;
  }
  HudManager::Create();
  MapManager::Create();
  if (GlobalVars::Ads) {
    GlobalVars::Ads->SetHasBuyRemoveAds(DB::GetInt("RemoveAD") == 1 || PurchaseManager::TotalPurchase > 0);
  }
  FtueManager::Instance->SetFtue(UIWindowManager::Instance->Create<UIFtue>());
}

void HomeState::PrepareVisit() {
  FixStageStepManager::Instance->LoadConfig();
  StateSteps::LoadAvailableStage();
  RefreshProfile();
  PrepareEventsAndTeams();
}

void HomeState::OnLoadComplete() {
  if (CanStartAds()) {
    StartAds(ClassName());
  }
  if (App::Instance->PreState().As<GameState>()) {
    MapPopManager::PopAfterStage();
  }
  UnLoadAfterChangeState();
  // Both homes report under one name.
  StateSteps::LogLoadTime(*this, "MapState");
  if (isFirstLoad) {
    UIPreGameTips::Instance()->Unload();
  }
  if (DynamicStage::Instance().isOpenUser) {
    App::SetUserType(App::UserType::GoodPlay);
  }
  if (App::Instance->Net() == App::NetState::Wifi) {
    GameBundleManager::StartPreDownload({});
  }
  CountDailyVisit();
  BattlePassManager::instance->TryGetLosedReward();
  BuildProgressManager::instance->ShowRecoveredReward();
}

void HomeState::OnUpdate() {
  HudManager::Update();
  TeamManager::Instance->Update();
  TeamRankManager::Instance->Update();
  if (App::DevelopMode() && Input::WentDown(Key::Q)) {
    ToggleDeveloperPanel();
  }
}

void HomeState::ToggleDeveloperPanel() {
  if (UI.IsActive<UIDevelop>()) {
    UI.ClosePop();
  } else {
    UI.Pop<UIDevelop>();
  }
}

}  // namespace lh
