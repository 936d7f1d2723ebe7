/*
 * Keeps the sailing streak in two copies, one stored through DB and one in TmpProgress, and
 * decides whether the event runs. Rewards are looked up by the stored copy, so GetReward has to be
 * called before OnGameStart sets that copy to 0. OnGameEnd brings the two together again.
 */
#include "events/setting_sail/setting_sail_manager.h"

#include <algorithm>
#include <string>

#include "events/common/event_clock.h"
#include "events/common/event_gate.h"
#include "events/common/win_streak.h"
#include "events/rocket_assisted/rocket_assisted_manager.h"
#include "events/setting_sail/setting_sail_setting.h"
#include "framework/app/app.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/db.h"
#include "shell/flags/module_switch.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/time/count_down_manager.h"

namespace lh {
namespace {

constexpr std::string_view kTag = "SettingSailManager";

bool RocketRuns() {
  return RocketAssistedManager::instance && RocketAssistedManager::instance->IsActive();
}

}  // namespace

SettingSailManager::SettingSailManager() {
  if (!instance) {
    instance = this;
    Init();
  }
}

void SettingSailManager::Init() {
  TmpProgress = Progress();
  needPlayEffectOnUIStage = false;
  needPlayEffectonHUD = false;
}

// ---- The gate

void SettingSailManager::DetectActive() {
  // Cleared first, so that each early return below leaves the event off.
  m_isActive = false;
  if (!LumenhalleApp::SettingData) {
    return;
  }
  const LumenhallSettingData& settings = *LumenhalleApp::SettingData;
  if (!EventGate::IsOpen(ModuleSwitch::Instance().Get("SettingSail"), settings.OpenSettingSailLevel,
                         settings.OpenSettingSailLevelUserB) ||
      RocketRuns()) {
    return;
  }
  const Ref<CountDownManager> countdowns = CountDownManager::Instance;
  const std::string key(SETTING_SAIL_TIME);
  // A countdown already running is kept, so calling this again does not restart the week. A
  // missing countdown manager does not stop the event from becoming active.
  if (countdowns && !countdowns->HasCountDown(key, CountDownType::Local)) {
    countdowns->StartCountDown(key, EventClock::WeeklyCountdownSeconds(), CountDownType::Local);
  }
  m_isActive = true;
}

// ---- The stored streak

int SettingSailManager::Progress() const {
  return DB::GetInt(SETTING_SAIL_PROGRESS, 0);
}

std::string SettingSailManager::BoatSprite(int streak) {
  // Clamped because the number becomes part of a sprite name: a streak of 5 gives
  // "a_sail3_button_icon".
  return "a_sail" + std::to_string(std::clamp(streak, 0, kFullStreak)) + "_button_icon";
}

void SettingSailManager::SetProgress(int progress) {
  DB::SetInt(SETTING_SAIL_PROGRESS, progress);
}

// ---- A level

std::vector<CommonReward> SettingSailManager::GetReward() {
  // While the list is empty each call tries again, so settings that arrive later are still picked
  // up.
  if (m_rewards.empty() && LumenhalleApp::SettingData) {
    m_rewards = LumenhalleApp::SettingData->Record(settingSailSetting).m_configs;
  }
  return WinStreak::RewardsOf(m_rewards, Progress());
}

void SettingSailManager::OnGameStart() {
  SetProgress(0);
}

void SettingSailManager::OnGameEnd(bool win) {
  if (!win) {
    ClearProgress();
    return;
  }
  // Must come before AddProgress, which counts from the stored value. With TmpProgress at 2 the
  // store goes from 0 to 2 and then 3, and TmpProgress ends at 3; without this line the store
  // would end at 1.
  SetProgress(TmpProgress);
  AddProgress();
}

void SettingSailManager::AddProgress() {
  const int stored = Progress();
  // A win at the full streak changes neither copy, sets no effect flag and sends no report.
  if (stored < kFullStreak) {
    needPlayEffectOnUIStage = true;
    needPlayEffectonHUD = App::Skin() != AppSkin::Skin1();
    SetProgress(stored + 1);
    WinStreak::ReportReached(kTag, BOAT_RANK, stored + 1);
  }
  if (TmpProgress < kFullStreak) {
    ++TmpProgress;
  }
}

void SettingSailManager::ClearProgress() {
  SetProgress(0);
  TmpProgress = 0;
}

// ---- Reports

void SettingSailManager::StatisticsItem(GameItem item) {
  WinStreak::ReportItem("SettingSailItem", item);
}

void SettingSailManager::ResetStatistic() {
  WinStreak::ResetReports(BOAT_RANK, kFullStreak);
}

}  // namespace lh
