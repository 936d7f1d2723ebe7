/*
 * Carries a visit to the home from entry to its running state. It settles pending checks, creates
 * the overlays on the first load, prepares the configuration and profile, and then starts ads,
 * downloads and daily counts once loading is complete. Live events get their own steps at the end
 * of `OnPreLoad`, `PrepareVisit` and `OnLoadComplete`. While the home is active, `OnUpdate` drives
 * the counters and the team managers.
 */
#include "shell/states/home_state.h"

#include "cloud/social_login_manager.h"
#include "devtools/panel/ui_develop.h"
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
#include "shell/features/live_event.h"
#include "shell/flags/cloud_flag.h"
#include "shell/flags/module_switch.h"
#include "shell/states/game_state.h"
#include "shell/states/state_steps.h"
#include "shell/windows/ui_pre_game_tips.h"
#include "shop/ads/ads_adapter.h"
#include "shop/purchases/purchase_manager.h"
#include "stage/dynamic_stage.h"
#include "stage/fix_stage_step_manager.h"
#include "teams/rank/team_rank_manager.h"
#include "teams/team_manager.h"

namespace lh {
namespace {

constexpr int kLowestApiLevelForAds = 23;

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

// Ads start at most once per run, and only with an adapter and a network connection. A visit that
// finds no network leaves `InitAds` unset, so the next completed load asks again. The flag can
// move the lowest Android API level; without it the level is 23.
bool CanStartAds() {
  const int lowestLevel = CloudFlag::Instance().GetIntFlag("AdsInitAndroidLevel", kLowestApiLevelForAds);
  return DeviceInfo::Instance().GetAndroidAPILevel() >= lowestLevel && !GlobalVars::InitAds && GlobalVars::Ads &&
         App::Instance->Net() != App::NetState::None;
}

void StartAds(std::string_view tag) {
  GameDebug::DebugTrace(tag, "ADS Start init");
  // Set before `Init`, so that `CanStartAds` already refuses if it is asked while the start is
  // under way.
  GlobalVars::InitAds = true;
  GlobalVars::Ads->Init();
  GameDebug::DebugTrace(tag, "ADS End init");
}

void CountDailyVisit() {
  // The daily check comes second, so it is not even asked for a player who is not logged in, and a
  // login later that day can still be counted. The team count below works the same way.
  if (SocialLoginManager::Instance->HasLogined() && App::StartPerDayLogic("FacebookDau")) {
    GA::LogEvent("SocialLogin:DAU");
  }
  if (!IsBlank(LocalUser::Current().GetTeamId()) && App::StartPerDayLogic("LogTeamDAU")) {
    GA::LogEvent("Team_DAU");
  }
  if (App::StartPerDayLogic("LogSSDau")) {
    // Both amounts restart from zero with the day's first visit, with or without a login or a
    // team.
    DB::SetFloat("TX_AD_RISE", 0);
    DB::SetFloat("TX_PURCHASE_RISE", 0);
  }
}

}  // namespace

void HomeState::OnPreLoad(State& /*fromState*/) {
  GlobalVars::DetectPopRateUs();
  GlobalVars::DetectAddStepGift();
  GlobalVars::TryLogPlayTimeEvent();
  StoryManager::Instance->DetectActive();
  RunLiveEventSteps(&LiveEvent::onHomeEnter);
}

void HomeState::CreateOverlays() {
  // The overlays live on across states, so later visits use the ones made here.
  if (!isFirstLoad) {
    return;
  }
  HudManager::Create();
  MapManager::Create();
  if (GlobalVars::Ads) {
    // Any purchase at all counts as having removed the ads, not just the purchase made for that.
    GlobalVars::Ads->SetHasBuyRemoveAds(DB::GetInt("RemoveAD") == 1 || PurchaseManager::TotalPurchase > 0);
  }
  FtueManager::Instance->SetFtue(UIWindowManager::Instance->Create<UIFtue>());
}

void HomeState::PrepareVisit() {
  FixStageStepManager::Instance->LoadConfig();
  StateSteps::LoadAvailableStage();
  RefreshProfile();
  RunLiveEventSteps(&LiveEvent::onHomePrepare);
}

void HomeState::OnLoadComplete() {
  if (CanStartAds()) {
    StartAds(ClassName());
  }
  // Only a return from a level queues these; the first start and a change from another state do
  // not.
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
  // On any other connection the home starts no download ahead of need.
  if (App::Instance->Net() == App::NetState::Wifi) {
    GameBundleManager::StartPreDownload({});
  }
  CountDailyVisit();
  RunLiveEventSteps(&LiveEvent::onHomeLoaded);
}

void HomeState::OnUpdate() {
  HudManager::Update();
  TeamManager::Instance->Update();
  TeamRankManager::Instance->Update();
  // The mode is tested first, so outside develop mode the key does nothing.
  if (App::DevelopMode() && Input::WentDown(Key::Q)) {
    ToggleDeveloperPanel();
  }
}

void HomeState::ToggleDeveloperPanel() {
  // Asks the window itself rather than keeping a flag, so the key still works after the panel was
  // closed in another way.
  if (UI.IsActive<UIDevelop>()) {
    UI.ClosePop();
  } else {
    UI.Pop<UIDevelop>();
  }
}

}  // namespace lh
