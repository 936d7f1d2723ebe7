#pragma once

#include <string>

#include "platform/core/json_record.h"

namespace lh {

/// Which features are on. The settings asset gives each switch its default, and a remote flag may overrule it:
/// `ModuleSwitch::Instance().Ads.IsActive()`.
struct ModuleSwitch {
  struct SwitchItem {
    /// The remote flag must be exactly 1. Always off without a cloud key, and while the game plays by itself.
    bool IsActive() const;

    std::string cloudKey;  ///< The remote flag is "CloudSwitch" and this.
    bool state = false;    ///< Holds while there is no such flag.

    LH_JSON_FIELDS(cloudKey, state);
  };

  /// The settings' switches. Throws before the settings are loaded.
  static const ModuleSwitch& Instance();

  SwitchItem Story;
  SwitchItem Ftue;
  SwitchItem Ads;
  SwitchItem LevelTreasure;
  SwitchItem SupriseChest;
  SwitchItem Subscription;
  SwitchItem DailyReward;
  SwitchItem ReturnReward;
  SwitchItem LuckyDraw;
  SwitchItem RecommendedBooster;
  SwitchItem RateUs;
  SwitchItem GoldRate;
  SwitchItem SettingSail;
  SwitchItem FBLogin;
  SwitchItem ChampionLeague;
  SwitchItem RemindRoom;
  SwitchItem DynamicStage;
  SwitchItem DynamicWeight;
  SwitchItem ScreenShot;
  SwitchItem DesignQuest;
  SwitchItem TaxCoin;
  SwitchItem IDFATips;
  SwitchItem ReduceStep;
  SwitchItem PiggyBank;
  SwitchItem AddStepGift;
  SwitchItem VolatileGift;
  SwitchItem Festival;
  SwitchItem BattlePass;
  SwitchItem ProtectRookies;
  SwitchItem ChangeGameBg;
  SwitchItem ShopBSystem;
  SwitchItem Team;
  SwitchItem StageRace;
  SwitchItem RocketAssisted;
  SwitchItem MenuMode_Android;
  SwitchItem MenuMode_IOS;
  SwitchItem Adjust;
  SwitchItem ThinkingAnalytics;
  SwitchItem EndlessReward;

  LH_JSON_FIELDS(Story, Ftue, Ads, LevelTreasure, SupriseChest, Subscription, DailyReward, ReturnReward, LuckyDraw,
                 RecommendedBooster, RateUs, GoldRate, SettingSail, FBLogin, ChampionLeague, RemindRoom, DynamicStage,
                 DynamicWeight, ScreenShot, DesignQuest, TaxCoin, IDFATips, ReduceStep, PiggyBank, AddStepGift,
                 VolatileGift, Festival, BattlePass, ProtectRookies, ChangeGameBg, ShopBSystem, Team, StageRace,
                 RocketAssisted, MenuMode_Android, MenuMode_IOS, Adjust, ThinkingAnalytics, EndlessReward);
};

}  // namespace lh
