/*
 * Keeps the pass's running state during play: whether it is open, what a win earns, which rewards
 * are taken and how the ticket is bought. A win goes through OnGameWin, which credits the record,
 * raises levels while the experience lasts and saves; it leaves lastAddExp, tmp_exp and LevelUp
 * behind for the home button and the pass window to play later. A purchase runs from BuyTicket
 * through OnTicketOrderEnded to OnTicketBought. DetectActive reads the season and the record's id,
 * so InitData has to come before it.
 */
#include "events/battle_pass/battle_pass_manager.h"

#include <algorithm>

#include "events/common/event_clock.h"
#include "events/common/event_gate.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/message_center.h"
#include "framework/message_name.h"
#include "home_ui/hud_manager.h"
#include "level/game_logic.h"
#include "shell/analytics/debug_switch.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/analytics/zuvaz_ozezadez_analytics.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/flags/cloud_flag.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shop/purchases/order_outcome.h"
#include "shop/purchases/purchase_manager.h"
#include "shop/purchases/purchase_order.h"
#include "stage/config/add_step_config.h"

namespace lh {
namespace {

/// The ticket for players who have spent this much sells at the other price, when the test is on.
constexpr float kSpenderTotal = 4.99f;
constexpr int kSpenderTicketItem = 9;
constexpr int kTicketItem = 18;
constexpr int kTicketSteps = 5;
constexpr int kMonthHalf = 15;

/// 3 for a first try at the level, 2 for a second, 1 after that.
int ExpOfThisStage() {
  const int fails = GameLogic::SameStageFailCount();
  if (fails < 1) {
    return 3;
  }
  return fails == 1 ? 2 : 1;
}

void AddTicketSteps() {
  if (GameLogic::Instance) {
    // The steps come at price 0, as part of the ticket. The windows are cleared even when no
    // GameLogic is there.
    GameLogic::Instance->AddStepExtras({.price = 0, .step = kTicketSteps}, true);
  }
  HudManager::HideUserInfo();
  App::Instance->CurentState()->UI.ClearWindowStack();
}

}  // namespace

// The flag drops to false first, so an early return leaves the pass off. Config is tested before
// its members are read.
void BattlePassManager::DetectActive() {
  m_isActive = false;
  if (!EventGate::IsOpen(ModuleSwitch::Instance().Get("BattlePass"),
                         LumenhallSettingData::Current().OpenBattlePassLevel) ||
      DebugSwitch::EditStageMode()) {
    return;
  }
  m_isActive = Config && Config->IsAvailable() && m_currentData.id >= 0;
}

int BattlePassManager::GetCurrentID() const {
  return Config ? Config->id : -1;
}

std::string BattlePassManager::GetDeltaTime(bool showDay) const {
  if (!Config) {
    return {};
  }
  return EventClock::CountdownText(endTime, showDay ? EventClock::DaysText::WithBlank : EventClock::DaysText::Hidden);
}

std::string BattlePassManager::GetThisStageExpStr() const {
  return std::to_string(ExpOfThisStage());
}

// ---- Winning and taking

void BattlePassManager::OnGameWin() {
  const int gained = ExpOfThisStage();
  m_currentData.exp += gained;
  lastAddExp = gained;
  // Taken before the loop below, since rising spends experience. If a level costs 10 and a win
  // lifts 8 to 11, tmp_exp stays 11 while the record goes on with 1.
  tmp_exp = m_currentData.exp;
  // A loop, because one win can pay for more than one level.
  while (m_currentData.CanLevelUp(ExpTable())) {
    m_currentData.LevelUp(ExpTable());
    LevelUp = true;
  }
  // This holds for every win from the last level on; the stored flag in OnFinishPass keeps the
  // event to one per season.
  if (FinishPass()) {
    OnFinishPass();
  }
  m_currentData.Save();
}

void BattlePassManager::OnFinishPass() {
  const std::string key = "LogBattlePassFinish" + std::to_string(GetCurrentID());
  if (DB::GetInt(key) != 0) {
    return;
  }
  DB::SetInt(key, 1);
  // Folds the day of the month into halves: 15 stays 15, 16 becomes 1 and 31 becomes 16.
  int day = EventClock::Now().Day();
  if (day > kMonthHalf) {
    day -= kMonthHalf;
  }
  GA::LogEvent("battlepass:FinishPassDay:" + std::to_string(day));
  FireBaseDimension::LogEvent("battlepass_FinishPassDay" + std::to_string(day));
}

bool BattlePassManager::AcceptReward(int level, bool free) {
  if (!m_currentData.IsCanCollectReward(level, free, false) || !Config) {
    return false;
  }
  // Looked up before anything is recorded, so a level without a reward on this track is not marked
  // as taken.
  const CommonReward* reward = Config->InvokeReward(level, free);
  if (!reward) {
    return false;
  }
  // The record is saved before the credit, so a stop between the two cannot lead to a second
  // hand-out.
  m_currentData.SetCollectData(level, free);
  reward->Accept(free ? "BattlePass" : "BattlePass_VIP");
  return true;
}

// ---- The ticket

int BattlePassManager::TicketShopItem() {
  // The flag is asked only for spenders and counts as 0 when unset, so both conditions must hold
  // to get item 9; everybody else gets 18.
  const bool spender = PurchaseManager::TotalPurchase >= kSpenderTotal;
  return spender && CloudFlag::Instance().GetIntFlag("BattlePassPurchaseABTest", 0) != 0 ? kSpenderTicketItem
                                                                                         : kTicketItem;
}

void BattlePassManager::BuyTicket(Action onComplete) {
  GlobalVars::PurchaseSource = GlobalVars::IsInLevel() ? "BattlePassInGame" : "BattlePass";
  const auto done = [this, onComplete](const PurchaseOrder& order) { OnTicketOrderEnded(order, onComplete); };
  PurchaseManager::BuyBattlePass(TicketShopItem()).OnComplete(Callback<void(const PurchaseOrder&)>(this, done)).Start();
}

void BattlePassManager::OnTicketOrderEnded(const PurchaseOrder& order, const Action& onComplete) {
  if (order.state == OrderState::Complete) {
    // The record turns paid before onComplete runs, so what the callback redraws already shows the
    // bought state.
    OnTicketBought();
    onComplete();
    return;
  }
  // The ticket window goes first, so that the box of a cancelled or failed order is not left under its opener.
  onComplete();
  IsOrderComplete(order);
}

void BattlePassManager::OnTicketBought() {
  m_currentData.GetVip();
  App::AddHighValueUserScore("BattlePass");
  if (GlobalVars::IsInLevel()) {
    AddTicketSteps();
  }
  // Sent after the record has changed, so that listeners who ask IsPaidUser get true.
  MessageCenter::Instance().SendMessage(MessageName::ON_BUY_BATTLE_PASS);
  ZuvazOzezadezAnalytics::Track_bp_progress("Buy", m_currentData.level);
}

// ---- The developer panel

void BattlePassManager::DevAddLevel(int level) {
  // The argument is the level to set, not an amount to add: 45 becomes 30 with no experience, and
  // -2 becomes 1.
  if (level > BattlePassData::kLevels) {
    level = BattlePassData::kLevels;
    m_currentData.exp = 0;
  }
  m_currentData.level = std::max(level, 1);
  if (level > 1) {
    LevelUp = true;
  }
  m_currentData.Save();
}

void BattlePassManager::DevClearExp() {
  // Only level and experience go back; the ticket and the rewards already taken stay in the
  // record.
  m_currentData.level = 1;
  m_currentData.exp = 0;
  m_currentData.Save();
}

}  // namespace lh
