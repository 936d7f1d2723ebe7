#include "cloud/cloud_login_manager.h"
#include "cloud/social_login_manager.h"
#include "events/battle_pass/battle_pass_manager.h"
#include "events/champion_league/champion_league_manager.h"
#include "events/daily_reward/daily_reward_manager.h"
#include "events/design_quest/design_quest_manager.h"
#include "events/level_treasure/level_treasure_manager.h"
#include "events/lucky_draw/lucky_draw_manager.h"
#include "events/piggy_bank/piggy_bank_manager.h"
#include "events/return_reward/return_reward_manager.h"
#include "events/rocket_assisted/rocket_assisted_manager.h"
#include "events/setting_sail/setting_sail_manager.h"
#include "events/stage_race/stage_race_manager.h"
#include "events/suprise_chest/suprise_chest_manager.h"
#include "framework/app/app.h"
#include "framework/localization/localization_manager.h"
#include "framework/message_center.h"
#include "home/story/story_manager.h"
#include "home_ui/ftue/ftue_manager.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "resources/bundles/game_bundle_manager.h"
#include "shell/data/global_vars.h"
#include "shell/flags/cloud_flag.h"
#include "shell/flags/module_switch.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/states/home_state.h"
#include "shop/volatile_gift/volatile_gift_manager.h"
#include "teams/team_manager.h"

namespace lh {
namespace {

constexpr const char* kStageBundle = "datas/stage";
constexpr const char* kMyHomeBundle = "ui/ui_myhome";
constexpr const char* kChapterBundle = "ui/ui_chapter";
constexpr const char* kStageRaceBundle = "ui/ui_stagerace";

bool Always() {
  return true;
}

template <class Manager>
bool EventIsOn() {
  return Manager::instance->IsActive();
}

bool StoriesAreOn() {
  return StoryManager::Instance->IsActive();
}

bool TeamsAreOn() {
  return TeamManager::Instance->IsActive();
}

bool SubscriptionIsOn() {
  return ModuleSwitch::Instance().Get("Subscription").IsActive();
}

bool EditionHasStory() {
  return App::Skin() == AppSkin::Starloft();
}

bool RatingIsDue() {
  return GlobalVars::NeedPopRateUsFirst() || GlobalVars::NeedPopRateUsSecond();
}

bool LoginIsOnOffer() {
  return !SocialLoginManager::Instance->HasLogined() && ModuleSwitch::Instance().Get("FBLogin").IsActive();
}

bool MailIsWaiting() {
  const std::string flag = Format("CloudMail_{0}", LocalizationManager::CurLanguage());
  return EventIsOn<ReturnRewardManager>() || CloudLoginManager::Instance->IsLowVersion ||
         !IsBlank(CloudFlag::Instance().GetStringFlag(flag));
}

// These two also tell the gift manager that it may open the window.

bool ClaimChristmasGiftBundle() {
  return VolatileGiftManager::Instance->NeedLoadChristmasGift();
}

bool ClaimVolatileGiftBundle() {
  return VolatileGiftManager::Instance->NeedLoadNormalGift();
}

constexpr bool kAtlasOnDemand = false;

struct HomeBundle {
  const char* name;
  bool (*isWanted)() = Always;
  bool autoLoadAtlas = true;
};

constexpr HomeBundle kHomeBundles[] = {
    {kStageBundle},
    {"effect/effects"},
    {"npc/npc1"},
    {"npc/npc2", StoriesAreOn},
    {"npc/npc3", StoriesAreOn},
    {"npc/npc4", StoriesAreOn},
    {"ui/ui_hud"},
    {"ui/ui_ftue"},
    {"ui/ui_item"},
    {"ui/ui_collect"},
    {kMyHomeBundle, Always, kAtlasOnDemand},
    {"ui/ui_shop", Always, kAtlasOnDemand},
    {kChapterBundle, Always, kAtlasOnDemand},
    {"ui/ui_story", EditionHasStory},
    {"ui/ui_spin", EventIsOn<LuckyDrawManager>},
    {"ui/ui_daily", EventIsOn<DailyRewardManager>},
    {"ui/ui_rateus", RatingIsDue},
    {"ui/ui_leveltreasure", EventIsOn<LevelTreasureManager>},
    {"ui/ui_suprisechest", EventIsOn<SupriseChestManager>},
    {"ui/ui_subscription", SubscriptionIsOn, kAtlasOnDemand},
    {"ui/ui_settingsail", EventIsOn<SettingSailManager>},
    {"ui/ui_champion", EventIsOn<ChampionLeagueManager>},
    {"ui/ui_designquest", EventIsOn<DesignQuestManager>},
    {"ui/ui_team", TeamsAreOn},
    {"ui/ui_loginfacebook", LoginIsOnOffer},
    {"ui/ui_mail", MailIsWaiting},
    {"ui/ui_christmasgift", ClaimChristmasGiftBundle},
    {"ui/ui_volatilegift", ClaimVolatileGiftBundle},
    {"ui/ui_piggybank", EventIsOn<PiggyBankManager>},
    {"ui/ui_battlepass", EventIsOn<BattlePassManager>},
    {kStageRaceBundle, EventIsOn<StageRaceManager>},
    {"ui/ui_rocketassisted", EventIsOn<RocketAssistedManager>},
};

GameBundleManager::PreDownload RemoteBundles() {
  const std::vector<std::string>& bundles = LumenhallSettingData::Current().remoteBundle;
  return {.run = !bundles.empty(), .bundles = bundles};
}

}  // namespace

void HomeState::SubscribeHomeBundles() {
  for (const HomeBundle& bundle : kHomeBundles) {
    SubscribeBundleWitchCondition(bundle.name, bundle.isWanted, bundle.autoLoadAtlas);
  }
  GameBundleManager::RegisterPreDownloadRule(&RemoteBundles);
}

void HomeState::OnSubscribeBundleLoaded(const std::string& bundle, int /*targetCount*/, int /*loadedCount*/) {
  if (bundle == kStageBundle) {
    FtueManager::Instance->LoadStageData();
  }
}

void HomeState::ReleaseHomeBundles() {
  for (const char* bundle : {kChapterBundle, kMyHomeBundle, kStageRaceBundle}) {
    UnLoadSubscribeBundle(bundle, false);
  }
  MessageCenter::Instance().SendMessage(MessageName::ON_STATE_CHANGE_DESTORY_GAMEOBJECT);
}

}  // namespace lh
