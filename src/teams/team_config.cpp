/*
 * Builds the team tuning in two stages: a remote text that parses replaces the settings asset, and
 * then three counts are repaired one by one, so one bad count does not discard the rest of the
 * remote tuning.
 */
#include "teams/team_config.h"

#include <optional>

#include "framework/game_debug.h"
#include "platform/core/text.h"
#include "shell/flags/cloud_flag.h"
#include "shell/settings/lumenhall_setting_data.h"

namespace lh {
namespace {

constexpr std::string_view kTag = "TeamConfig";
constexpr std::string_view kRemoteFlag = "TeamConfig";

std::optional<TeamConfig> ReadRemote(std::string_view text) {
  if (IsBlank(text)) {
    return std::nullopt;
  }
  try {
    return FromJsonText<TeamConfig>(text);
  } catch (const JsonError&) {
    GameDebug::LogError(kTag, "团队数据配置错误");
    return std::nullopt;
  }
}

/// A team capacity, a page length or a logo count below 1 would page by nothing or pick from no logos.
void KeepCountUsable(int TeamConfig::*count, std::string_view name, TeamConfig& chosen, const TeamConfig& asset) {
  if (chosen.*count >= 1) {
    return;
  }
  // With an asset capacity of 30, a remote 0 becomes 30; if the asset holds 0 too, the built-in 20
  // is taken.
  const int fallback = asset.*count >= 1 ? asset.*count : TeamConfig().*count;
  GameDebug::LogError(kTag, std::string(name) + " below 1 is taken as " + std::to_string(fallback));
  chosen.*count = fallback;
}

}  // namespace

const TeamConfig& TeamConfig::Instance() {
  // The first call fixes the values: a flag that changes later has no effect until the next run.
  static const TeamConfig config =
      Choose(CloudFlag::Instance().GetStringFlag(kRemoteFlag), LumenhallSettingData::Current().Record(teamConfig));
  return config;
}

TeamConfig TeamConfig::Choose(std::string_view remote, const TeamConfig& asset) {
  TeamConfig chosen = ReadRemote(remote).value_or(asset);
  // DistinctMembersAhead casts this capacity to size_t, where a negative one would become huge.
  KeepCountUsable(&TeamConfig::teamCapacity, "teamCapacity", chosen, asset);
  KeepCountUsable(&TeamConfig::teamListLength, "teamListLength", chosen, asset);
  KeepCountUsable(&TeamConfig::logoCount, "logoCount", chosen, asset);
  return chosen;
}

}  // namespace lh
