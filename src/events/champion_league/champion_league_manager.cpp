/*
 * Runs the league: draws hard levels at random from a pool, counts wins, pays milestones and keeps
 * the state in DB. m_leagueStages holds what is left to play and is rebuilt from the grade table,
 * while the won levels in m_playedStages are stored. LoadStage settles on a real level, whose
 * number stays in m_curRealStageNum until OnStageFinish clears it, so a level not yet won comes
 * back at the next load. DetectActive must run before InitData, which loads or deletes the round
 * by its flag.
 */
#include "events/champion_league/champion_league_manager.h"

#include <algorithm>
#include <string>

#include "events/champion_league/champion_league_config.h"
#include "events/rewards/game_reward_manager.h"
#include "framework/app/app.h"
#include "framework/game_debug.h"
#include "framework/message_center.h"
#include "framework/message_name.h"
#include "home/map_pop_manager.h"
#include "platform/core/format.h"
#include "platform/core/random.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/flags/module_switch.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "stage/dynamic_stage.h"
#include "stage/stage_data.h"

namespace lh {
namespace {

constexpr std::string_view kTag = "ChampionLeagueManager";
constexpr std::string_view kRewardSource = "Champion";
/// The levels hard enough for the league.
constexpr float kLeagueGrade = 2;
/// Won league levels are reported once a day per group of this many.
constexpr int kReportGroup = 10;
/// From this group on, all are reported as one.
constexpr int kLastReportGroup = 10;

/// Every level of the grade table hard enough for the league, in the table's order.
std::vector<int> FullPool() {
  std::vector<int> pool;
  for (const DynamicStage::StageLevel& level : DynamicStage::Instance().GetStageLevelData().StageLevels) {
    if (level.Level >= kLeagueGrade) {
      pool.push_back(level.Stage);
    }
  }
  return pool;
}

bool Contains(const std::vector<int>& stages, int stage) {
  return std::ranges::find(stages, stage) != stages.end();
}

// Returns a reference, so the empty list is static: it has to outlive the call when the settings
// are not there.
const std::vector<ChampionLeagueConfig::PersonalReward>& Milestones() {
  static const std::vector<ChampionLeagueConfig::PersonalReward> kNone;
  return LumenhalleApp::SettingData ? LumenhalleApp::SettingData->Record(championLeagueConfig).personalRewards : kNone;
}

/// The milestones that the round uses: the claimed flags have room for three.
int MilestoneCount() {
  return std::min(static_cast<int>(Milestones().size()), ChampionLeagueManager::kMilestones);
}

/// The name under which a claimed milestone is reported; none past the third.
std::string_view MilestoneEvent(int index) {
  static constexpr std::array<std::string_view, ChampionLeagueManager::kMilestones> kEvents{
      "champion_stage3", "champion_stage9", "champion_stage15"};
  return index >= 0 && index < ChampionLeagueManager::kMilestones ? kEvents[index] : std::string_view();
}

}  // namespace

// The first manager made becomes the shared instance; a later one leaves it in place.
ChampionLeagueManager::ChampionLeagueManager() {
  if (!instance) {
    instance = this;
  }
}

// ---- The gate and the stored round

void ChampionLeagueManager::DetectActive() {
  m_isActive = ModuleSwitch::Instance().Get("ChampionLeague").IsActive() && LocalUser::Current().FinishAllStage;
}

void ChampionLeagueManager::InitData() {
  if (m_isInit) {
    return;
  }
  m_isInit = true;
  // Read outside the branch, and DeleteRound leaves its key alone, so the cups outlast a closed
  // league.
  m_cupCount = DB::GetInt(CUP_COUNT, 0);
  if (m_isActive) {
    LoadRound();
  } else {
    DeleteRound();
  }
}

// Rebuilds the rest of the pool as the grade table less the levels already won: a table of 12, 15
// and 20 with 15 won leaves 12 and 20. A level newly added to the table therefore joins the cycle
// under way.
void ChampionLeagueManager::LoadRound() {
  m_playedStages = DB::GetIntArray(PLAYED_STAGE);
  m_leagueStages.clear();
  for (const int stage : FullPool()) {
    if (!Contains(m_playedStages, stage)) {
      m_leagueStages.push_back(stage);
    }
  }
  // The defaults describe a fresh league: numbering starts at 1, and a real level of 0 means that
  // none is chosen yet.
  m_currentStage = DB::GetInt(CURRENT_STAGE, 1);
  m_curRealStageNum = DB::GetInt(REAL_STAGE, 0);
  m_personalRoundStage = DB::GetInt(PERSONAL_ROUND_STAGE, 0);
  const std::vector<int> flags = DB::GetIntArray(PERSONAL_REWARDS);
  // Cleared first, then filled with no more than fits: a short stored list leaves the rest
  // unclaimed, and a long one is cut.
  hadPersonalRewards.fill(0);
  std::copy_n(flags.begin(), std::min(flags.size(), hadPersonalRewards.size()), hadPersonalRewards.begin());
}

void ChampionLeagueManager::DeleteRound() {
  for (const std::string_view key : {CURRENT_STAGE, PLAYED_STAGE, REAL_STAGE, PERSONAL_REWARDS, PERSONAL_ROUND_STAGE}) {
    if (DB::HasKey(key)) {
      DB::DeleteKey(key);
    }
  }
}

// ---- The next level

bool ChampionLeagueManager::LoadStage() {
  // The pool is empty once every level in it has been won or dropped, so a new cycle begins before
  // a level is chosen.
  if (m_leagueStages.empty()) {
    StartCycle();
  }
  // A level chosen earlier is kept, also across a restart, since its number is stored. The player
  // cannot draw another by leaving.
  if (m_curRealStageNum == 0) {
    ChooseLevel();
  }
  // The current number is the league's own, while CurStageData holds the real level, so the two
  // normally differ.
  GlobalVars::CurStageNum = m_currentStage;
  const std::shared_ptr<StageData>& loaded = GlobalVars::CurStageData;
  // Level data already in memory is reused if it belongs to the chosen level; otherwise
  // LoadChosenLevel runs and may settle on another one.
  const bool ready = (loaded && loaded->StageNum == m_curRealStageNum) || LoadChosenLevel();
  MessageCenter::Instance().SendMessage(MessageName::ON_STAGE_NUMBER_CHANGE);
  return ready;
}

// Empties the played list in memory and in DB together. Otherwise the next LoadRound would take
// the old wins out of the new pool.
void ChampionLeagueManager::StartCycle() {
  m_leagueStages = FullPool();
  m_playedStages.clear();
  DB::DeleteKey(PLAYED_STAGE);
}

void ChampionLeagueManager::ChooseLevel() {
  // An empty pool has no index to draw, so the choice becomes 0, which also ends the loop in
  // LoadChosenLevel.
  if (m_leagueStages.empty()) {
    SetCurRealStageNum(0);
    return;
  }
  const int place = Random::Range(0, static_cast<int>(m_leagueStages.size()));
  SetCurRealStageNum(m_leagueStages[place]);
}

/// Loads the chosen level, choosing again while it is timed or does not load. When the pool runs dry, one new cycle
/// is started; a pool without a single playable level leaves no level chosen.
bool ChampionLeagueManager::LoadChosenLevel() {
  // Allows one refill per call. Each failed pass drops a level, so the loop ends even when nothing
  // in the table can be played.
  bool refilled = false;
  while (m_curRealStageNum != 0) {
    std::shared_ptr<StageData> level = StageData::LoadStage(m_curRealStageNum, 0);
    if (level && level->Type == StageType::Normal) {
      GlobalVars::CurStageData = std::move(level);
      return true;
    }
    // The drop is in memory only. The level is not recorded as played, so LoadRound puts it back
    // in the pool after a restart.
    DropFromPool(m_curRealStageNum);
    if (m_leagueStages.empty() && !refilled) {
      refilled = true;
      StartCycle();
      // m_curRealStageNum still holds the level that just failed, so it is taken out of the fresh
      // pool before the next choice.
      std::erase_if(m_leagueStages, [this](int stage) { return stage == m_curRealStageNum; });
    }
    ChooseLevel();
  }
  GameDebug::LogError(kTag, "the league's pool has no normal level to play");
  return false;
}

void ChampionLeagueManager::DropFromPool(int stage) {
  std::erase(m_leagueStages, stage);
}

// ---- A won level

void ChampionLeagueManager::OnStageFinish() {
  // The numbers move first so that the milestone check below counts this win: with a milestone at
  // 3, the third win makes it due at once.
  SetCurrentStage(m_currentStage + 1);
  SetCupCount(m_cupCount + 1);
  SetPersonalRoundStage(m_personalRoundStage + 1);
  int due = -1;
  // Only whether a box is due matters here; the league window looks up the index again when it
  // shows.
  if (NeedSendPersonalRewards(due)) {
    MapPopManager::PopChampionLeague();
  }
  // Must come before the reset to 0, because it reads the real level's number to know what was
  // won.
  RecordPlayed();
  SetCurRealStageNum(0);
  LogPlayedGroup();
}

void ChampionLeagueManager::RecordPlayed() {
  if (m_curRealStageNum == 0) {
    return;
  }
  DropFromPool(m_curRealStageNum);
  // Keeps a level from being listed twice if it is won again.
  if (!Contains(m_playedStages, m_curRealStageNum)) {
    m_playedStages.push_back(m_curRealStageNum);
  }
  DB::SetIntArray(PLAYED_STAGE, m_playedStages);
}

void ChampionLeagueManager::LogPlayedGroup() const {
  const int group = m_currentStage / kReportGroup;
  // The group is part of the key, so each group has its own daily limit.
  if (!App::StartPerDayLogic("ChampionPlayStage" + std::to_string(group))) {
    return;
  }
  if (group >= kLastReportGroup) {
    GA::LogEvent(Format("ChampionPlayStage:{0:D4}", kLastReportGroup * kReportGroup));
  } else {
    GA::LogEvent(Format("ChampionPlayStage:{0:D4}-{1}", group, group * kReportGroup + kReportGroup));
  }
}

// ---- Milestones

bool ChampionLeagueManager::NeedSendPersonalRewards(int& index) const {
  const auto& milestones = Milestones();
  for (int k = 0; k < MilestoneCount(); ++k) {
    // Looks in list order, so when several milestones are reached the lowest unclaimed one is paid
    // first: with counts 3 and 9 and 9 wins, index 0 comes before index 1.
    if (hadPersonalRewards[k] == 0 && m_personalRoundStage >= milestones[k].passLevel) {
      index = k;
      return true;
    }
  }
  index = -1;
  return false;
}

void ChampionLeagueManager::SendPersonalRewards(int rewardIndex) {
  if (rewardIndex < 0 || rewardIndex >= MilestoneCount()) {
    GameDebug::LogError(kTag, Format("no milestone {0} to pay", rewardIndex));
    return;
  }
  for (const CommonReward& reward : Milestones()[rewardIndex].Rewards) {
    reward.Accept(kRewardSource);
  }
  // Paying the last milestone clears all the flags and the round's count, so its own flag is not
  // set and the boxes can be earned again. The league's level number runs on.
  if (rewardIndex == MilestoneCount() - 1) {
    SetPersonalRoundStage(0);
    hadPersonalRewards.fill(0);
  } else {
    hadPersonalRewards[rewardIndex] = 1;
  }
  StoreRewardFlags();
  const std::string_view event = MilestoneEvent(rewardIndex);
  FireBaseDimension::LogEvent(event);
  GA::LogEvent(event);
  // The rewards have been accepted by now; this only displays them, so a missing reward manager
  // costs no prize.
  if (GameRewardManager::Instance) {
    GameRewardManager::Instance->Show(WindowMode::PopSub);
  }
}

void ChampionLeagueManager::StoreRewardFlags() {
  DB::SetIntArray(PERSONAL_REWARDS, {hadPersonalRewards.begin(), hadPersonalRewards.end()});
}

// ---- Stored numbers

void ChampionLeagueManager::SetCurrentStage(int stage) {
  m_currentStage = stage;
  DB::SetInt(CURRENT_STAGE, stage);
}

void ChampionLeagueManager::SetPersonalRoundStage(int stage) {
  m_personalRoundStage = stage;
  DB::SetInt(PERSONAL_ROUND_STAGE, stage);
}

// Changes memory and DB together. Storing the choice is what brings the same level back after a
// restart; 0 stands for no choice.
void ChampionLeagueManager::SetCurRealStageNum(int stage) {
  m_curRealStageNum = stage;
  DB::SetInt(REAL_STAGE, stage);
}

void ChampionLeagueManager::SetCupCount(int count) {
  m_cupCount = count;
  DB::SetInt(CUP_COUNT, count);
}

}  // namespace lh
