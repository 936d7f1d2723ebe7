/*
 * One stored number, the days away, both marks that a gift waits and feeds the reports.
 * OnLoginDayChange writes it, DetectActive turns its presence into the active flag, and
 * AcceptReward pays the gift and removes it.
 */
#include "events/return_reward/return_reward_manager.h"

#include "events/common/event_gate.h"
#include "events/return_reward/return_reward_setting.h"
#include "framework/game_debug.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/data/db.h"
#include "shell/settings/lumenhall_setting_data.h"

namespace lh {

ReturnRewardManager::ReturnRewardManager() {
  if (!instance) {
    instance = this;
  }
}

void ReturnRewardManager::DetectActive() {
  // A snapshot: taking the gift deletes the key but leaves this flag until the next call.
  m_isActive = EventGate::IsOpen(ModuleSwitch::Instance().Get("ReturnReward"),
                                 LumenhallSettingData::Current().OpenReturnRewardLevel) &&
               DB::HasKey(NEED_GETREWARD);
}

void ReturnRewardManager::OnLoginDayChange(int spaceDays) {
  // With m_days at 7, an absence of 6 days changes nothing, not even a gift already waiting, and 7
  // days store one.
  if (spaceDays < LumenhallSettingData::Current().Record(returnRewardSetting).m_days) {
    return;
  }
  DB::SetInt(NEED_GETREWARD, spaceDays);
  Analytics("SetFlag");
}

const std::vector<CommonReward>& ReturnRewardManager::GetReward() const {
  return LumenhallSettingData::Current().Record(returnRewardSetting).m_rewards;
}

bool ReturnRewardManager::AcceptReward() {
  if (!DB::HasKey(NEED_GETREWARD)) {
    GameDebug::Log("ReturnReward", "No return gift waits: nothing is credited");
    return false;
  }
  for (const CommonReward& reward : GetReward()) {
    reward.Accept(kSource);
  }
  // Logged while the key still exists, because Analytics reads the days away from it.
  Analytics("Finish");
  DB::DeleteKey(NEED_GETREWARD);
  return true;
}

void ReturnRewardManager::Analytics(const std::string& state) const {
  const int days = DB::GetInt(NEED_GETREWARD);
  GA::LogEvent("ReturnReward:" + state);
  FireBaseDimension::LogEvent("ReturnReward", {{"state", state}, {"day", int64_t{days}}});
}

}  // namespace lh
