#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "framework/records/app_data.h"
#include "shell/data/game_item.h"
#include "shell/flags/module_switch.h"
#include "shell/settings/settings_field.h"
#include "shell/settings/stage_to_room.h"

namespace lh {

/// The asset "AppData": every tuning value of the game. It is read only, and `LumenhalleApp::SettingData` holds it. A
/// field whose name ends in "UserB" holds for players of the activity B group.
///
/// The values that the whole game shares are its fields. A feature's own record is named in the feature's folder by a
/// `SettingsField`, and read from the asset's member of that name on first use, so that no feature is included here.
struct LumenhallSettingData : AppData {
  /// Reads the asset anew from the game data bundle, which must be loaded. Throws if it is missing or malformed.
  static std::shared_ptr<LumenhallSettingData> Load();
  /// What `LumenhalleApp::SettingData` holds. Throws while that is empty.
  static const LumenhallSettingData& Current();

  /// A feature's record: what the asset holds under its name, or a default record where it holds nothing. Throws
  /// `JsonError` when the member does not fit the record. Tests may change it through a settings object they own.
  template <class T>
  const T& Record(const SettingsField<T>& field) const {
    return *static_cast<const T*>(Section(field.key, typeid(T), &ReadRecord<T>));
  }
  template <class T>
  T& Record(const SettingsField<T>& field) {
    return *static_cast<T*>(Section(field.key, typeid(T), &ReadRecord<T>));
  }
  /// Whether the asset has a member of that name.
  bool HasMember(std::string_view key) const;
  /// The names of the asset's members, in their order; empty for settings that were not loaded.
  std::vector<std::string> MemberNames() const;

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
  std::string requestContent;
  std::vector<std::string> remoteBundle;  ///< Further bundles that the home screen loads.
  std::vector<int> stepConfigDimension;   ///< The level cohorts that have move tables of their own.
  bool OpenMoreLocalization = false;      ///< Whether the optional languages can be chosen.

  LH_JSON_FIELDS_AFTER(AppData, DefaultMoney, DefaultCoin, DefaultFestivalCoin, RoomLevelArray, DefaultStageToRoom,
                       StageToRoomConfig, DefaultStageToRoom_IOS, StageToRoomConfig_IOS, moduleSwitch,
                       PreGameBoosterLevel, PreGameBoosterLevelUserB, InGameBoosterLevel, PreGameBoosters,
                       InGameBoosters, MaxHeart, GetHeartInterval, OpenDailyRewardLevel, OpenDailyRewardLevelUserB,
                       OpenLuckyDrawLevel, OpenLuckyDrawLevelUserB, OpenLevelTreasureLevel, OpenLevelTreasureLevelUserB,
                       OpenSupriseChestLevel, OpenSettingSailLevel, OpenSettingSailLevelUserB, OpenReturnRewardLevel,
                       OpenVolatileGiftLevel, OpenRateUsLevel, OpenPiggyBankLevel, OpenFestivalLevel,
                       OpenBattlePassLevel, OpenStageRaceLevel, OpenCollectRaceLevel, purchaseDely, requestContent,
                       remoteBundle, stepConfigDimension, OpenMoreLocalization);

 private:
  using RecordReader = std::shared_ptr<void> (*)(const Json* member);

  template <class T>
  static std::shared_ptr<void> ReadRecord(const Json* member) {
    auto record = std::make_shared<T>();
    if (member) {
      ReadJson(*member, *record);
    }
    return record;
  }
  void* Section(std::string_view key, std::type_index type, RecordReader read) const;

  struct FeatureRecord {
    std::type_index type;
    std::shared_ptr<void> record;
  };
  /// The whole asset, from which the features' records are read.
  std::shared_ptr<const Json> m_asset;
  mutable std::map<std::string, FeatureRecord, std::less<>> m_records;
};

/// A feature's record as the settings hold it, for the table of live events.
template <const auto& Field>
SettingsRecord Recorded() {
  return {Field.key, [](const LumenhallSettingData& settings) { return ToJsonText(settings.Record(Field)); }};
}

}  // namespace lh
