#pragma once

#include <memory>
#include <string>
#include <vector>

#include "events/battle_pass/battle_pass_config.h"
#include "events/battle_pass/battle_pass_exp_config.h"
#include "events/build_progress/build_progress_reward_setting.h"
#include "events/champion_league/champion_league_config.h"
#include "events/daily_reward/daily_reward_setting.h"
#include "events/design_quest/design_quest_config.h"
#include "events/endless_rewards/endless_rewards_setting_data.h"
#include "events/festival/festival_setting.h"
#include "events/level_treasure/level_treasure_setting.h"
#include "events/lucky_draw/lucky_draw_reward_setting.h"
#include "events/return_reward/return_reward_setting.h"
#include "events/rewards/common_reward.h"
#include "events/rocket_assisted/rocket_assisted_setting.h"
#include "events/setting_sail/setting_sail_setting.h"
#include "events/stage_race/stage_race_setting.h"
#include "events/suprise_chest/suprise_chest_setting.h"
#include "framework/records/app_data.h"
#include "shell/data/game_item.h"
#include "shell/flags/module_switch.h"
#include "shell/settings/stage_to_room.h"
#include "shop/ads/ads_limit_config.h"
#include "shop/ads/ads_play_setting.h"
#include "shop/boosters/booster_price_config.h"
#include "shop/purchases/purchase_setting.h"
#include "shop/subscription/subscription_config.h"
#include "stage/config/add_step_draw_setting.h"
#include "teams/rank/team_rank_config.h"
#include "teams/team_config.h"

namespace lh {

/// The asset "AppData": every tuning value of the game, with one record for each feature. It is read only, and
/// `LumenhalleApp::SettingData` holds it. A field whose name ends in "UserB" holds for players of the activity B group.
struct LumenhallSettingData : AppData {
  /// Reads the asset anew from the game data bundle, which must be loaded. Throws if it is missing or malformed.
  static std::shared_ptr<LumenhallSettingData> Load();
  /// What `LumenhalleApp::SettingData` holds. Throws while that is empty.
  static const LumenhallSettingData& Current();

  int DefaultMoney = 1000;  ///< A new player's gems.
  int DefaultCoin = 1000;
  int DefaultFestivalCoin = 0;
  std::vector<int> RoomLevelArray;  ///< Each room's price level, by its position across all chapters.

  StageToRoom DefaultStageToRoom;  ///< The cap until the schedule's first release.
  StageToRoomList StageToRoomConfig;
  StageToRoom DefaultStageToRoom_IOS;
  StageToRoomList StageToRoomConfig_IOS;

  ModuleSwitch moduleSwitch;

  // The level from which each booster can be used, and the boosters in the order shown.
  std::vector<int> PreGameBoosterLevel;
  std::vector<int> PreGameBoosterLevelUserB;
  std::vector<int> InGameBoosterLevel;
  std::vector<GameItem> PreGameBoosters = {GameItem::ItemPreGame_Bomb, GameItem::ItemPreGame_DoubleFly,
                                           GameItem::ItemPreGame_Rainbow};
  std::vector<GameItem> InGameBoosters = {GameItem::ItemInGame_Hammer, GameItem::ItemInGame_CrossHammer,
                                          GameItem::ItemInGame_Switch};

  std::vector<CommonPackage> PackageConfig;
  int MaxHeart = 5;             ///< Without a subscription.
  int GetHeartInterval = 1800;  ///< Seconds to regain a life, unless a remote flag says otherwise.

  // The level from which each feature is open.
  int OpenDailyRewardLevel = 0;
  int OpenDailyRewardLevelUserB = 0;
  int OpenLuckyDrawLevel = 0;
  int OpenLuckyDrawLevelUserB = 0;
  int OpenLevelTreasureLevel = 0;
  int OpenLevelTreasureLevelUserB = 0;
  int OpenSupriseChestLevel = 0;
  int OpenSettingSailLevel = 0;
  int OpenSettingSailLevelUserB = 0;
  int OpenReturnRewardLevel = 0;
  int OpenVolatileGiftLevel = 0;
  int OpenRateUsLevel = 0;
  int OpenPiggyBankLevel = 0;
  int OpenFestivalLevel = 0;
  int OpenBattlePassLevel = 0;
  int OpenStageRaceLevel = 0;
  int OpenCollectRaceLevel = 20;

  float purchaseDely = 0;
  BoosterPriceConfig boosterPriceConfig;
  PurchaseSetting purchaseSetting;
  AdsPlaySetting adsPlaySetting;
  std::string requestContent;
  BuildProgressRewardSetting buildProgressRewardSetting;
  LevelTreasureSetting levelTreasureSetting;
  SupriseChestSetting supriseChestSetting;
  DailyRewardSetting dailyRewardSetting;
  ReturnRewardSetting returnRewardSetting;
  LuckyDrawRewardSetting luckyDrawRewardConfig;
  AddStepDrawSetting addStepDrawConfig;
  SubscriptionConfig subscriptionConfig;
  ChampionLeagueConfig championLeagueConfig;
  SettingSailSetting settingSailSetting;
  DesignQuestConfig designQuestConfig;
  std::vector<FestivalSetting> festivalSetting;
  BattlePassConfig battlePassDefaultConfig;
  BattlePassExpConfig battlePassDefaultExpConfig;
  StageRaceSetting stageRaceSetting;
  std::vector<CommonPackage> collectRaceRewardConfig;
  std::vector<std::string> remoteBundle;  ///< Further bundles that the home screen loads.
  std::vector<int> stepConfigDimension;   ///< The level cohorts that have move tables of their own.
  TeamConfig teamConfig;
  TeamRankConfig teamRankConfig;
  bool OpenMoreLocalization = false;  ///< Whether the optional languages can be chosen.
  RocketAssistedSetting rocketAssistedSetting;
  AdsLimitConfig adsLimitConfig;
  EndlessRewardsSettingData endlessRewardsSettingData;

  LH_JSON_FIELDS_AFTER(AppData, DefaultMoney, DefaultCoin, DefaultFestivalCoin, RoomLevelArray, DefaultStageToRoom,
                       StageToRoomConfig, DefaultStageToRoom_IOS, StageToRoomConfig_IOS, moduleSwitch,
                       PreGameBoosterLevel, PreGameBoosterLevelUserB, InGameBoosterLevel, PreGameBoosters,
                       InGameBoosters, PackageConfig, MaxHeart, GetHeartInterval, OpenDailyRewardLevel,
                       OpenDailyRewardLevelUserB, OpenLuckyDrawLevel, OpenLuckyDrawLevelUserB, OpenLevelTreasureLevel,
                       OpenLevelTreasureLevelUserB, OpenSupriseChestLevel, OpenSettingSailLevel,
                       OpenSettingSailLevelUserB, OpenReturnRewardLevel, OpenVolatileGiftLevel, OpenRateUsLevel,
                       OpenPiggyBankLevel, OpenFestivalLevel, OpenBattlePassLevel, OpenStageRaceLevel,
                       OpenCollectRaceLevel, purchaseDely, boosterPriceConfig, purchaseSetting, adsPlaySetting,
                       requestContent, buildProgressRewardSetting, levelTreasureSetting, supriseChestSetting,
                       dailyRewardSetting, returnRewardSetting, luckyDrawRewardConfig, addStepDrawConfig,
                       subscriptionConfig, championLeagueConfig, settingSailSetting, designQuestConfig, festivalSetting,
                       battlePassDefaultConfig, battlePassDefaultExpConfig, stageRaceSetting, collectRaceRewardConfig,
                       remoteBundle, stepConfigDimension, teamConfig, teamRankConfig, OpenMoreLocalization,
                       rocketAssistedSetting, adsLimitConfig, endlessRewardsSettingData);
};

}  // namespace lh
