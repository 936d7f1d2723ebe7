/*
 * Keeps a streak of won levels across two places, the stored value and TmpProgress in memory, and
 * decides whether the event is open. A level's rewards are read from the stored streak, which
 * OnGameStart then sets to 0; OnGameEnd restores it from memory and raises it, or clears both.
 * DetectActive has to run before IsActive can be true. Wins at the full streak are counted in the
 * store and reported at set milestones.
 */
#include "events/rocket_assisted/rocket_assisted_manager.h"

#include <array>
#include <string>

#include "events/common/event_clock.h"
#include "events/common/event_gate.h"
#include "events/common/win_streak.h"
#include "events/rocket_assisted/rocket_assisted_setting.h"
#include "framework/game_debug.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/db.h"
#include "shell/flags/module_switch.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/time/count_down_manager.h"

namespace lh {
namespace {

constexpr std::string_view kTag = "RocketAssistedManager";

/// The event's weeks are counted from a Monday; the even ones are the rocket's, the odd ones the sailing event's.
const DateTime kFirstWeek(2021, 12, 6);

/// Wins in a row at the full streak that are reported, and under which name.
struct FullStreakMilestone {
  int wins;
  std::string_view event;
};
constexpr std::array<FullStreakMilestone, 4> kFullStreakMilestones{{
    {1, "rocket_level_1"},
    {4, "rocket_level_2"},
    {7, "rocket_level_3"},
    {10, "rocket_level_4"},
}};

// A count of 4 weeks opens the event and 5 keeps it shut, as only even counts leave no remainder.
bool InEventWeek() {
  return EventClock::WeeksFrom(kFirstWeek) % 2 == 0;
}

}  // namespace

RocketAssistedManager::RocketAssistedManager() {
  // Only the first manager made becomes the instance and loads the stored streak.
  if (!instance) {
    instance = this;
    Init();
  }
}

void RocketAssistedManager::Init() {
  TmpProgress = Progress();
  needPlayEffectOnUIStage = false;
}

// ---- The gate

void RocketAssistedManager::DetectActive() {
  // Cleared first, so that each early return below leaves the event inactive.
  m_isActive = false;
  if (!LumenhalleApp::SettingData) {
    return;
  }
  const LumenhallSettingData& settings = *LumenhalleApp::SettingData;
  if (!EventGate::IsOpen(ModuleSwitch::Instance().Get("RocketAssisted"), settings.OpenSettingSailLevel,
                         settings.OpenSettingSailLevelUserB)) {
    return;
  }
  if (!InEventWeek()) {
    return;
  }
  const Ref<CountDownManager> countdowns = CountDownManager::Instance;
  const std::string key(ROCKET_ASSISTED_TIME);
  // A countdown already running is left alone, so a repeated check does not start it over.
  if (countdowns && !countdowns->HasCountDown(key, CountDownType::Local)) {
    countdowns->StartCountDown(key, EventClock::WeeklyCountdownSeconds(), CountDownType::Local);
  }
  m_isActive = true;
}

// ---- The stored values

int RocketAssistedManager::Progress() const {
  return DB::GetInt(ROCKET_ASSISTED_PROGRESS, 0);
}

void RocketAssistedManager::SetProgress(int progress) {
  DB::SetInt(ROCKET_ASSISTED_PROGRESS, progress);
}

int RocketAssistedManager::maxEnergyOncePassCount() const {
  return DB::GetInt(KEY_MAX_ENERGY_PASS_COUNT, 0);
}

void RocketAssistedManager::SetMaxEnergyOncePassCount(int count) {
  DB::SetInt(KEY_MAX_ENERGY_PASS_COUNT, count);
}

// ---- A level

std::vector<CommonReward> RocketAssistedManager::GetReward() {
  // Reads the stored streak, so it has to be called before OnGameStart sets that to 0.
  return RewardsOf(Progress());
}

std::vector<CommonReward> RocketAssistedManager::RewardsOf(int streak) {
  if (!LumenhalleApp::SettingData) {
    return {};
  }
  return WinStreak::RewardsOf(LumenhalleApp::SettingData->Record(rocketAssistedSetting).m_configs, streak);
}

void RocketAssistedManager::OnGameStart() {
  SetProgress(0);
}

void RocketAssistedManager::OnGameEnd(bool win) {
  if (!win) {
    // Saved before TmpProgress is cleared, or the streak that was lost would read as 0.
    LosedProgress = TmpProgress;
    SetProgress(0);
    TmpProgress = 0;
    SetMaxEnergyOncePassCount(0);
    return;
  }
  // The stored streak has been 0 since the level began, so it is put back before it is tested and
  // raised. The test comes before the raise: a win that takes the streak from 4 to 5 is not yet
  // counted as one at the full streak, but the next win is.
  SetProgress(TmpProgress);
  if (Progress() == kFullStreak) {
    CountWinAtFullStreak();
  }
  AddProgress();
}

void RocketAssistedManager::CountWinAtFullStreak() {
  const int wins = maxEnergyOncePassCount() + 1;
  SetMaxEnergyOncePassCount(wins);
  for (const FullStreakMilestone& milestone : kFullStreakMilestones) {
    // Matches the exact count, so wins 2 and 3 report nothing and win 4 reports the second
    // milestone.
    if (milestone.wins == wins) {
      GameDebug::Log(kTag, "LogEvent:" + std::string(milestone.event));
      WinStreak::LogEvent(milestone.event);
    }
  }
}

void RocketAssistedManager::AddProgress() {
  const int stored = Progress();
  // At the full streak nothing rises, so neither the effect nor the report is triggered. From 3,
  // the store and TmpProgress both go to 4.
  if (stored < kFullStreak) {
    needPlayEffectOnUIStage = true;
    SetProgress(stored + 1);
    WinStreak::ReportReached(kTag, KEY_RANK_SENT, stored + 1);
  }
  if (TmpProgress < kFullStreak) {
    ++TmpProgress;
  }
}

void RocketAssistedManager::ClearProgress() {
  LosedProgress = TmpProgress;
  SetProgress(0);
  TmpProgress = 0;
}

// ---- Reports

void RocketAssistedManager::StatisticsItem(GameItem item) {
  WinStreak::ReportItem("RocketAssistedItem", item);
}

void RocketAssistedManager::ResetStatistic() {
  WinStreak::ResetReports(KEY_RANK_SENT, kFullStreak);
}

void RocketAssistedManager::TipOnUIStatistic() {
  if (!m_isActive || !ShowTipOnUI) {
    return;
  }
  // Cleared before reporting, so a second call reports nothing until the flag is set again.
  ShowTipOnUI = false;
  GameDebug::Log(kTag, "LogEvent:rocket_continuation");
  WinStreak::LogEvent("rocket_continuation");
}

}  // namespace lh
