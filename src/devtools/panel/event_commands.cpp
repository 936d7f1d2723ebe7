#include "devtools/panel/ui_develop.h"
#include "events/battle_pass/battle_pass_manager.h"
#include "events/battle_pass/ui_battle_pass.h"
#include "events/champion_league/champion_league_manager.h"
#include "events/daily_reward/ui_daily_reward.h"
#include "events/design_quest/design_quest_manager.h"
#include "events/endless_rewards/endless_rewards_manager.h"
#include "events/piggy_bank/piggy_bank_manager.h"
#include "events/return_reward/ui_return_reward.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "platform/core/date_time.h"
#include "platform/core/text.h"
#include "platform/ui/input_field.h"
#include "shell/analytics/debug_switch.h"

namespace lh {
namespace {

/// The league's personal round goes through this many stages.
constexpr int kRoundStages = 15;

StateUI& CurrentUI() {
  return App::Instance->CurentState()->UI;
}

/// The day of the year of the date typed, or 0 (the quest's own next seed) for a blank or a text that is no date.
int TaskSeed(const std::string& text) {
  if (IsBlank(text)) {
    return 0;
  }
  const std::optional<DateTime> date = DateTime::TryParse(Trim(text));
  return date ? date->DayOfYear() : 0;
}

}  // namespace

void UIDevelop::AddBattlePassExp() {
  BattlePassManager::instance->DevAddLevel(InputInt(m_inputBattlePassNum, 0));
  CurrentUI().Get<UIBattlePass>()->SetLevelUpEffect();
  ClosePanel();
}

void UIDevelop::ClearBattlePass() {
  BattlePassManager::instance->DevClearExp();
}

void UIDevelop::BattlePassLT() {
  DebugSwitch::Instance->debugLT = InputInt(m_inputBattlePassLT, 0);
  ClosePanel();
}

void UIDevelop::ResetPiggy() {
  PiggyBankManager::instance->Reset();
  ClosePanel();
}

void UIDevelop::FullPiggy() {
  PiggyBankManager::instance->DevelopFullPiggy();
  ClosePanel();
}

void UIDevelop::DailyReward() {
  CurrentUI().Pop<UIDailyReward>();
}

void UIDevelop::ReturnReward() {
  CurrentUI().Pop<UIReturnReward>();
}

// A stage below the first would give the round a negative stage: refused, and the panel stays.
void UIDevelop::ChampionStage() {
  const int stage = InputInt(m_inputChampionStage, 0);
  if (stage < 1) {
    return;
  }
  ChampionLeagueManager& league = *ChampionLeagueManager::instance;
  league.SetCurrentStage(stage);
  league.SetPersonalRoundStage((stage - 1) % kRoundStages);
  ClosePanel();
}

void UIDevelop::SetTaskTarget(int task) {
  DesignQuestManager::instance->SetCurrentCollectCount(task, InputInt(m_inputTaskTarget, 0));
}

void UIDevelop::RefreshTask() {
  DesignQuestManager::instance->RefreshTasks(TaskSeed(m_inputTaskDate ? m_inputTaskDate->Value() : std::string()));
  ClosePanel();
}

void UIDevelop::SwitchEndless(int value) {
  DebugSwitch::Instance->OpenEndless = value;
  EndlessRewardsManager::Instance->DetectActive();
  EndlessRewardsManager::Instance->ResetData();
  ClosePanel();
}

void UIDevelop::ResetEndless() {
  EndlessRewardsManager::Instance->ResetData();
  ClosePanel();
}

}  // namespace lh
