/*
 * Runs the life of the one race held in CurrentData, from its making to its prize. DetectActive
 * decides whether a race is on: it settles one whose time is over, keeps the one of this week, or
 * makes a new one. While the race is open, won levels and time away move the racers, with the
 * places worked out again after each opponent's move. A finished race stays in the store until its
 * prize has been handed out, and clearing it runs the detection again, so the next race can start
 * at once.
 */
#include "events/stage_race/stage_race_manager.h"

#include <cmath>

#include "events/common/event_clock.h"
#include "events/common/event_gate.h"
#include "events/stage_race/stage_race_setting.h"
#include "framework/game_debug.h"
#include "home_ui/hud_manager.h"
#include "platform/net/http.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/flags/module_switch.h"
#include "shell/settings/lumenhall_setting_data.h"

namespace lh {
namespace {

/// Two week starts closer than this are the same week.
constexpr float kSameWeekSeconds = 10;

const StageRaceSetting& Setting() {
  return LumenhallSettingData::Current().Record(stageRaceSetting);
}

int AvailabeStage() {
  return LocalUser::Current().AvailabeStage;
}

void LogBoth(std::string_view event) {
  GA::LogEvent(event);
  FireBaseDimension::LogEvent(event);
}

}  // namespace

StageRaceManager::StageRaceManager() {
  if (instance) {
    return;
  }
  InitData();
  instance = this;
}

void StageRaceManager::InitData() {
  CurrentData = StageRaceData::Load();
}

// ---- The race week

DateTime StageRaceManager::GetStartTime() const {
  // Worked out from the clock at each call, so it moves on with the calendar; the start of the
  // race being held is in CurrentData and may lie a week or more back.
  return EventClock::LatestDay(Setting().m_startDay);
}

DateTime StageRaceManager::GetEndTime() const {
  return GetStartTime().AddDays(Setting().m_totalDays);
}

DateTime StageRaceManager::GetNoRewardEndTime() const {
  return GetStartTime().AddDays(Setting().m_totalDays + 1);
}

bool StageRaceManager::IsOpenTime() const {
  // Only the end is tested, because the latest start day cannot lie in the future. With three open
  // days from Monday 00:00, the period is over at Thursday 00:00 sharp.
  return EventClock::Now() < GetEndTime();
}

bool StageRaceManager::IsThisWeek(const StageRaceData& race) const {
  // The difference may have either sign, hence the absolute value below. A race from the week
  // before is about 604,800 seconds apart, far beyond the tolerance.
  const auto apart = static_cast<float>((race.GetStartTime() - GetStartTime()).TotalSeconds());
  return std::fabs(apart) < kSameWeekSeconds;
}

std::string StageRaceManager::GetDeltaTime(bool showDay) const {
  return EventClock::CountdownText(GetEndTime(), showDay ? EventClock::DaysText::Joined : EventClock::DaysText::Hidden);
}

// ---- The gate, the making and the end of a race

void StageRaceManager::DetectActive() {
  m_isActive = false;
  const LumenhallSettingData& settings = LumenhallSettingData::Current();
  if (!EventGate::IsOpen(ModuleSwitch::Instance().Get("StageRace"), settings.OpenStageRaceLevel)) {
    return;
  }
  m_isActive = CheckOpen();
}

bool StageRaceManager::CheckOpen() {
  if (CheckExpire()) {
    // The finished race may have been paid and cleared on the way; only a race that is still there is open.
    return CurrentData != nullptr;
  }
  if (!IsOpenTime()) {
    return false;
  }
  // A race whose prize was taken early also counts here, which keeps the player from getting a
  // second race in the same week.
  if (CurrentData && IsThisWeek(*CurrentData)) {
    return true;
  }
  const int levelsLeft = GlobalVars::CurrentStageToRoomConfig.MaxStageCount - AvailabeStage();
  // The player needs enough levels ahead to reach the end: for a race of 30 levels, 30 left will
  // do and 29 will not.
  if (levelsLeft < Setting().m_totalStages) {
    return false;
  }
  MakeRace();
  return true;
}

void StageRaceManager::MakeRace() {
  // The order matters. Init gives the racers their end, so it needs them in place, and the first
  // ranking must come before OnTodayLogin, where one opponent takes its level from the leader of
  // the standings.
  CurrentData = std::make_shared<StageRaceData>(GetStartTime(), AvailabeStage(), Setting().m_totalStages);
  CurrentData->userDatas = CreateNewUserData();
  CurrentData->Init();
  CalRank(false);
  OnTodayLogin();
  CurrentData->Save();
  LogBoth("StageRace_Open");
}

// Answers true when the old race has been dealt with and CheckOpen need only see whether a race is
// there, and false when CheckOpen should go on with its usual tests.
bool StageRaceManager::CheckExpire() {
  if (!CurrentData || (IsOpenTime() && IsThisWeek(*CurrentData))) {
    return false;
  }
  if (CurrentData->hasGetReward) {
    ClearOldData();
    return true;
  }
  if (!CurrentData->IsFinished) {
    CalRank(true);
  }
  // The fourth and fifth places earn nothing, so the race is dropped at once. ClearOldData may
  // already have made this week's race; the false answer sends CheckOpen on, and it finds that
  // race there.
  if (Player().final_rank >= 4) {
    ClearOldData();
    return false;
  }
  CurrentData->IsFinished = true;
  // Counted from the race's own start, since GetStartTime may already mean a newer week. With
  // three open days from Monday, the player can still claim through Thursday, and after Friday
  // 00:00 the prize is handed out unasked.
  const DateTime autoRewardFrom = CurrentData->GetStartTime().AddDays(Setting().m_totalDays + 1);
  if (EventClock::Now() > autoRewardFrom) {
    CurrentData->IsAutoReward = true;
  }
  // Kept at once, so that a restart neither settles the places again nor reports the finish twice.
  CurrentData->Save();
  return true;
}

void StageRaceManager::ClearOldData() {
  ClearRace();
  // CheckExpire may be running further up the call chain. The nested detection cannot come back
  // here, because the race is null by now.
  DetectActive();
}

void StageRaceManager::ClearRace() {
  CurrentData = nullptr;
  DB::DeleteKey(StageRaceData::kStoreKey);
}

// ---- What the panel, the windows and the pop-up queue read

bool StageRaceManager::IsShowInHUD() const {
  return m_isActive && CurrentData && !CurrentData->IsAutoReward;
}

bool StageRaceManager::IsShowReward() const {
  return CurrentData && CurrentData->IsAutoReward;
}

bool StageRaceManager::CanPopUp() const {
  return IsOpenTime() && m_isActive && Http::GetReachability() != Reachability::None;
}

const std::vector<StageRaceUserData>* StageRaceManager::GetUserDatas() const {
  return CurrentData ? &CurrentData->userDatas : nullptr;
}

std::shared_ptr<StageRaceUserData> StageRaceManager::GetUserData(int i) const {
  return ShareRacer(CurrentData, i);
}

StageRaceUserData& StageRaceManager::Player() const {
  return CurrentData->userDatas[0];
}

int StageRaceManager::GetStartStage() const {
  return CurrentData ? CurrentData->start_stage : 0;
}

int StageRaceManager::GetEndStage() const {
  return CurrentData->EndStage();
}

float StageRaceManager::GetProgress(float stage) const {
  // The share of the race covered, not clamped: in a race of 30 levels from level 100, level 115
  // gives 0.5. It needs a race to be there.
  return (stage - static_cast<float>(CurrentData->start_stage)) / static_cast<float>(CurrentData->total_stage);
}

std::shared_ptr<StageRaceUserData> StageRaceManager::GetUserDataByRank(int rank) const {
  if (!CurrentData || rank < 1 || rank > static_cast<int>(CurrentData->allRank.size())) {
    return nullptr;
  }
  return ShareRacer(CurrentData, CurrentData->allRank[rank - 1]);
}

int StageRaceManager::GetUserRank() const {
  return CurrentData ? CurrentData->GetUserRank(0) : 0;
}

int StageRaceManager::GetUserOldRank() const {
  return CurrentData ? CurrentData->userOldRank : 0;
}

void StageRaceManager::SyncUserRank() {
  CurrentData->userOldRank = GetUserRank();
  CurrentData->Save();
}

void StageRaceManager::SyncAllRank() {
  if (!m_isActive || !CurrentData || CurrentData->IsAutoReward) {
    return;
  }
  // Keeps the order just shown, so that the next showing can move the rows from their old places
  // to the new ones.
  CurrentData->allRankOld = CurrentData->allRank;
  CurrentData->Save();
}

// ---- The hooks

void StageRaceManager::OnGameWin() {
  if (!CurrentData || CurrentData->IsFinished) {
    return;
  }
  // The gain is what the player really moved, cut off at the end of the race, and it drives the
  // opponent that counts the player's wins.
  const int gain = Player().SetStage(AvailabeStage());
  for (int strategy = 1; strategy <= kRobotsPerRace; ++strategy) {
    UpdateStrategyByStage(GetUserDataByStrategy(strategy), Player().stage, gain);
    // Ranked again after every opponent, because the last one takes its level from whoever leads
    // at that moment.
    CalRank(false);
  }
  CurrentData->Save();
  IsShowHudAdd = true;
}

void StageRaceManager::OnTodayLogin() {
  if (!CurrentData || CurrentData->IsFinished) {
    return;
  }
  // Measured once, before lastLoginTime is set anew below, so all opponents get the same time away
  // and no hour counts twice.
  const double passHours = GetPassHours();
  for (int strategy = 1; strategy <= kRobotsPerRace; ++strategy) {
    UpdateStrategyByLoginTime(GetUserDataByStrategy(strategy), Player().stage, passHours);
    CalRank(false);
  }
  CurrentData->lastLoginTime = EventClock::Now().Ticks();
  CurrentData->Save();
}

// ---- The prizes

const std::vector<CommonReward>& StageRaceManager::GetRewardByRank(int rank) const {
  switch (rank) {
    case 1:
      return Setting().m_rewards_1;
    case 2:
      return Setting().m_rewards_2;
    // Every rank other than 1 and 2 gets this list; whether the place earns a prize is not judged
    // here.
    default:
      return Setting().m_rewards_3;
  }
}

bool StageRaceManager::AcceptReward() {
  if (!CurrentData || CurrentData->hasGetReward) {
    GameDebug::Log(kAnalyticsTag, "the race's prize is already taken");
    return false;
  }
  // Marked and kept with the credit, so that neither a second claim nor a restart before the window ends pays again.
  CurrentData->hasGetReward = true;
  CurrentData->Save();
  for (const CommonReward& reward : GetRewardByRank(Player().final_rank)) {
    reward.Accept("StageRace");
  }
  return true;
}

void StageRaceManager::OnFinishAcceptReward() {
  if (!CurrentData) {
    return;
  }
  // A finished race is cleared, which may bring in the next one, so the panel is refreshed. A race
  // still open stays in the store, marked as paid, until its time is over.
  if (CurrentData->IsFinished) {
    ClearOldData();
    // The panel lives only on the home screen.
    if (HudManager::Root()) {
      HudManager::RefreshData();
    }
    return;
  }
  CurrentData->hasGetReward = true;
  CurrentData->Save();
}

// ---- Analytics

void StageRaceManager::AnalyticsClick() {
  LogBoth("StageRace_Click");
}

void StageRaceManager::LogFinish(bool overTime, int rank) const {
  const std::string event = overTime ? "StageRace_FinishOverTime" : "StageRace_FinishStage";
  // The rank is part of the name for one service, as in "StageRace_FinishStage:2", and a parameter
  // for the other.
  GA::LogEvent(event + ":" + std::to_string(rank));
  FireBaseDimension::LogEvent(event, {{"rank", rank}});
}

}  // namespace lh
