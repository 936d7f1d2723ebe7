/*
 * Opens the chest: reports the opening, draws a prize from the settings' table, credits it and
 * raises the day's count.
 */
#include "events/rewards/game_reward_manager.h"
#include "events/suprise_chest/suprise_chest_manager.h"
#include "events/suprise_chest/suprise_chest_setting.h"
#include "framework/game_debug.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/settings/lumenhall_setting_data.h"

namespace lh {
namespace {

constexpr std::string_view kSource = "SupriseChest";

void ReportOpening(bool extra) {
  GA::LogEvent(extra ? "levelchest:open2" : "levelchest:open1");
  FireBaseDimension::LogEvent(extra ? "levelchest_open2" : "levelchest_open1");
}

}  // namespace

void SupriseChestManager::GetSupriseChest(bool extra) {
  ReportOpening(extra);
  // Drawn once, so the bigger chest credits the same rewards twice: a prize of 50 pays 100. With
  // an empty table the method returns after the report but before the day's count is raised.
  const std::vector<CommonReward>* prize = GameRewardManager::GetRandomReward(
      LumenhallSettingData::Current().Record(supriseChestSetting).m_supriseChestRewards);
  if (!prize) {
    GameDebug::Log("SupriseChest", "The chest's table is empty: the chest holds nothing");
    return;
  }
  const int times = extra ? 2 : 1;
  for (int time = 0; time < times; ++time) {
    for (const CommonReward& reward : *prize) {
      reward.Accept(kSource);
    }
  }
  SetSpriseCount(GetSpriseCount() + 1);
}

}  // namespace lh
