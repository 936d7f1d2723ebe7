#include "teams/rank/team_rank_config.h"

#include <array>

#include "framework/game_debug.h"
#include "platform/core/text.h"
#include "shell/flags/cloud_flag.h"
#include "shell/settings/lumenhall_setting_data.h"

namespace lh {
namespace {

constexpr std::string_view kTag = "TeamRankConfig";
constexpr std::string_view kRemoteKey = "TeamRankConfig";

/// Every count that a query takes as its limit, or that the boards compare with, must be 1 or more.
void KeepCountsAboveZero(TeamRankConfig& config) {
  const TeamRankConfig builtIn;
  const std::array<int TeamRankConfig::*, 5> counts = {
      &TeamRankConfig::limitCapacity, &TeamRankConfig::teamWorldRankCapacity, &TeamRankConfig::teamLocalRankCapacity,
      &TeamRankConfig::playerWorldRankCapacity, &TeamRankConfig::playerLocalRankCapacity};
  for (int TeamRankConfig::*count : counts) {
    if (config.*count < 1) {
      GameDebug::LogError(kTag, "a count of " + std::to_string(config.*count) + " is below 1; " +
                                    std::to_string(builtIn.*count) + " is taken");
      config.*count = builtIn.*count;
    }
  }
}

TeamRankConfig Load() {
  const TeamRankConfig& shipped = LumenhallSettingData::Current().Record(teamRankConfig);
  const std::string remote = CloudFlag::Instance().GetStringFlag(kRemoteKey);
  TeamRankConfig config = shipped;
  if (!IsBlank(remote)) {
    const std::optional<TeamRankConfig> parsed = TryFromJsonText<TeamRankConfig>(remote);
    if (parsed) {
      config = *parsed;
    } else {
      GameDebug::LogError(kTag, "团队排行榜数据配置错误");
    }
  }
  KeepCountsAboveZero(config);
  return config;
}

}  // namespace

// Chosen once a run: a flag that changes later counts from the next start.
const TeamRankConfig& TeamRankConfig::Instance() {
  static const TeamRankConfig instance = Load();
  return instance;
}

}  // namespace lh
