/*
 * Runs the weekend chest from the player's stage number, two stored values and one local
 * countdown. DetectActive checks the gate and lets StartActive record the starting stage when no
 * countdown runs; progress is then the distance from that stage to the present one, so no win has
 * to be counted. GetTreasure pays the chest and stores that it was taken, which the next
 * DetectActive reads to close the event.
 */
#include "events/level_treasure/level_treasure_manager.h"

#include <string>

#include "events/common/event_clock.h"
#include "events/common/event_gate.h"
#include "events/level_treasure/level_treasure_setting.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/flags/module_switch.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/time/count_down_manager.h"

namespace lh {
namespace {

constexpr std::string_view kRewardSource = "LevelTreasure";
constexpr int kFriday = 5;
constexpr int kSaturday = 6;
/// Sunday to the coming Sunday's midnight, counted back by the day from Sunday.
constexpr int kSecondsToWeekendEnd = 6 * EventClock::kSecondsPerDay;

/// The rest of today and of the days up to the coming Sunday's midnight: on a Saturday only the rest of today.
int SecondsToWeekendEnd() {
  // On a Friday at 18:00, 21600 seconds are left today; minus 5 days plus 6 days adds 86400,
  // giving 108000 seconds, or 30 hours. On a Saturday the days cancel out.
  return EventClock::SecondsLeftToday() - EventClock::DayFromSunday() * EventClock::kSecondsPerDay +
         kSecondsToWeekendEnd;
}

int AvailabeStage() {
  return LocalUser::Current().AvailabeStage;
}

}  // namespace

// ---- The gate

void LevelTreasureManager::DetectActive() {
  m_isActive = false;
  if (!LumenhalleApp::SettingData || !IsWeekend()) {
    return;
  }
  const LumenhallSettingData& settings = *LumenhalleApp::SettingData;
  if (!EventGate::IsOpen(ModuleSwitch::Instance().Get("LevelTreasure"), settings.OpenLevelTreasureLevel,
                         settings.OpenLevelTreasureLevelUserB) ||
      !EnoughLevelsLeft()) {
    return;
  }
  StartActive();
  // Read after StartActive, which clears the taken mark for a new weekend; read before it, last
  // weekend's chest would keep the new event closed.
  m_isActive = !CollectedAll();
}

bool LevelTreasureManager::IsWeekend() {
  const int day = EventClock::DayFromSunday();
  return day == kFriday || day == kSaturday;
}

bool LevelTreasureManager::EnoughLevelsLeft() {
  // With 500 stages, a player at stage 490 has 10 left and passes; at 491 there are 9 and the
  // event stays shut.
  return GlobalVars::CurrentStageToRoomConfig.MaxStageCount - AvailabeStage() >= kLevelsLeftToOpen;
}

void LevelTreasureManager::StartActive() {
  const Ref<CountDownManager> countdowns = CountDownManager::Instance;
  const std::string key(TREASURE_TIME);
  // A running countdown means that this weekend has begun, so a later home entry must not
  // overwrite the start level and wipe the progress.
  if (!countdowns || countdowns->HasCountDown(key, CountDownType::Local)) {
    return;
  }
  DB::SetInt(START_LEVEL, AvailabeStage());
  DB::SetInt(COLLECTED_REWARD, 0);
  countdowns->StartCountDown(key, SecondsToWeekendEnd(), CountDownType::Local);
}

// ---- The chest

const LevelTreasureSetting* LevelTreasureManager::Setting() {
  return LumenhalleApp::SettingData ? &LumenhalleApp::SettingData->Record(levelTreasureSetting) : nullptr;
}

int LevelTreasureManager::NeedPassLevel() {
  const LevelTreasureSetting* setting = Setting();
  return setting ? setting->m_levelTreasureLevelConfigs.needPassLevel : 0;
}

int LevelTreasureManager::PassedCount() const {
  const int start = DB::GetInt(START_LEVEL, 0);
  // A start at stage 120 and a present stage of 127 give 7. A start of 0 means that none was
  // stored, and without this case the whole stage number would count as progress.
  return start == 0 ? 0 : AvailabeStage() - start;
}

bool LevelTreasureManager::CanGetReward() const {
  return PassedCount() >= NeedPassLevel() && DB::GetInt(COLLECTED_REWARD, 0) == 0;
}

bool LevelTreasureManager::CollectedAll() const {
  return DB::GetInt(COLLECTED_REWARD, 0) == 1;
}

void LevelTreasureManager::GetTreasure() {
  const LevelTreasureSetting* setting = Setting();
  if (!setting || DB::GetInt(COLLECTED_REWARD, 0) != 0 ||
      AvailabeStage() - DB::GetInt(START_LEVEL, 0) < NeedPassLevel()) {
    return;
  }
  // Marked before the rewards are credited, so a second call finds the mark and pays nothing.
  DB::SetInt(COLLECTED_REWARD, 1);
  for (const CommonReward& reward : setting->m_levelTreasureLevelConfigs.rewardList) {
    reward.Accept(kRewardSource);
  }
  GA::LogEvent("tenbox:complete");
  FireBaseDimension::LogEvent("tenbox_complete");
}

}  // namespace lh
