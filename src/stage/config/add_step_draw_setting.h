#pragma once

#include <vector>

#include "events/rewards/common_reward.h"
#include "platform/core/json_record.h"
#include "shell/settings/settings_field.h"

namespace lh {

/// The prize wheels offered to a player who is out of moves: one paid with gems, and one with an ad.
struct AddStepDrawSetting {
  /// Settled on first use: a remote flag that changes later counts from the next start.
  static const AddStepDrawSetting& Instance();
  /// Takes the tables from the remote flag, or else from the settings.
  static void Init();

  std::vector<RandomCommonReward> m_configs;
  std::vector<RandomCommonReward> m_adsConfigs;

  LH_JSON_FIELDS(m_configs, m_adsConfigs);
};

/// Read from the settings' member "addStepDrawConfig".
inline constexpr SettingsField<AddStepDrawSetting> addStepDrawConfig{"addStepDrawConfig"};

}  // namespace lh
