#pragma once

#include <string>
#include <string_view>

namespace lh {

/// A feature's record in the settings asset, named by its member there. The feature declares it beside the record, in
/// its own folder, so that the settings know no feature and a new record rebuilds only what reads it:
///
///     inline constexpr SettingsField<LevelTreasureSetting> levelTreasureSetting{"levelTreasureSetting"};
///     LumenhallSettingData::Current().Record(levelTreasureSetting).m_levelTreasureLevelConfigs
template <class T>
struct SettingsField {
  std::string_view key;
};

struct LumenhallSettingData;

/// A feature's record by its name, with the way to write it back as it was read, so that a check can hold it against
/// the asset. `Recorded<levelTreasureSetting>()` makes one (lumenhall_setting_data.h).
struct SettingsRecord {
  std::string_view key;
  std::string (*written)(const LumenhallSettingData&) = nullptr;
};

}  // namespace lh
