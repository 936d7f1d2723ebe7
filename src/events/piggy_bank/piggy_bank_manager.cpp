/*
 * Keeps the player's place in a row of three piggies and derives everything else from two numbers,
 * the level and the wins counted into it. Both live in LocalUser and are saved to DB by the
 * setters here; gem counts, progress and the shop item are worked out anew at each call.
 * DetectActive decides whether the event is open and may restart the row. A purchase runs from
 * BuyPiggyBank through OnOrder to OnBuySuccess, which moves on to the next piggy and detects
 * again.
 */
#include "events/piggy_bank/piggy_bank_manager.h"

#include <algorithm>

#include "events/common/event_clock.h"
#include "events/common/event_gate.h"
#include "events/piggy_bank/ui_piggy_upgrade.h"
#include "events/rewards/common_reward.h"
#include "events/rewards/game_reward_manager.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/game_debug.h"
#include "framework/ui/ui_window_manager.h"
#include "home_ui/hud_manager.h"
#include "level/game_logic.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/flags/cloud_flag.h"
#include "shell/flags/module_switch.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/time/count_down_manager.h"
#include "shell/windows/ui_game_tips.h"
#include "shop/purchases/order_outcome.h"
#include "shop/purchases/purchase_manager.h"
#include "shop/purchases/purchase_setting.h"
#include "stage/config/add_step_config.h"

namespace lh {
namespace {

constexpr std::string_view kTag = "PiggyBankManager";
constexpr std::string_view kLevelKey = "PiggyLevel";
constexpr std::string_view kPassStageKey = "PiggyPassStage";
constexpr int kFirstShopItem = 15;
constexpr int kDefaultResetWeeks = 2;
constexpr float kTipSeconds = 2;
/// The moves that a piggy bought during a level adds.
constexpr int kBoughtInLevelSteps = 5;

int PiggyLevel() {
  return LocalUser::Current().PiggyLevel;
}

// Guards every index into needLevel and maxReward. Level 3 is a normal value, reached once the
// third piggy is bought.
bool InRow(int level) {
  return level >= 0 && level < PiggyBankManager::kPiggies;
}

/// The reset's period in weeks; a flag below one week would empty the piggy at every detection.
int ResetWeeks() {
  const int weeks = CloudFlag::Instance().GetIntFlag("PiggyBankWeekCount", kDefaultResetWeeks);
  if (weeks >= 1) {
    return weeks;
  }
  GameDebug::LogError(kTag, "a reset period of " + std::to_string(weeks) + " weeks is taken as 2");
  return kDefaultResetWeeks;
}

const PurchaseSetting::ShopItem* ShopItemOf(int shopItemId) {
  return PurchaseSetting::Instance().GetShopItem(shopItemId);
}

void ShowPiggyTip() {
  if (UIWindowManager::Instance) {
    UIWindowManager::Instance->Get<UIGameTips>()->ShowLocalizationTips("UIPiggyBank_Tipspop", kTipSeconds, false);
  }
}

void AddBoughtSteps() {
  if (GameLogic::Instance) {
    GameLogic::Instance->AddStepExtras({.price = 0, .step = kBoughtInLevelSteps}, false);
  }
  HudManager::HideUserInfo();
}

void PopUpgrade() {
  App::Instance->CurentState()->UI.Pop<UIPiggyUpgrade>();
}

}  // namespace

// ---- The gate and the reset

void PiggyBankManager::DetectActive() {
  m_isActive = false;
  if (!EventGate::IsOpen(ModuleSwitch::Instance().Get("PiggyBank"),
                         LumenhallSettingData::Current().OpenPiggyBankLevel)) {
    return;
  }
  // The reset comes before the level is tested, since it can bring a finished row from 3 back to 0
  // and so open the event again. While the gate is closed no reset runs.
  CheckReset();
  m_isActive = PiggyLevel() < kPiggies;
}

bool PiggyBankManager::OpenResetPiggyBank() {
  return CloudFlag::Instance().GetIntFlag("OpenResetPiggyBank", 0) == 1;
}

void PiggyBankManager::CheckReset() {
  CountDownManager* countDowns = CountDownManager::Instance.Get();
  // A running countdown means the period is not over. The first run with the flag on finds none
  // either, so it also starts a period and empties the piggy.
  if (!OpenResetPiggyBank() || !countDowns || countDowns->HasCountDown(kResetCountDown, CountDownType::Local)) {
    return;
  }
  const DateTime now = EventClock::Now();
  // Periods end at a week's start, so the first may be shorter than the full count: with 2 weeks,
  // three days into the week, 14 - 3 = 11 days are left, or 950400 seconds.
  const DateTime resetAt = EventClock::StartOfWeek(now).AddDays(ResetWeeks() * EventClock::kDaysPerWeek);
  const int seconds = static_cast<int>((resetAt - now).TotalSeconds());
  // Before the countdowns are read nothing can start, and the piggy must not be emptied for it.
  if (!countDowns->StartCountDown(kResetCountDown, seconds, CountDownType::Local)) {
    return;
  }
  SetPiggyPassStage(0);
  SetPiggyLevel(0);
}

std::string PiggyBankManager::GetResetTimeStr() const {
  const CountDownManager* countDowns = CountDownManager::Instance.Get();
  return countDowns ? countDowns->GetCountDownStr(kResetCountDown, CountDownType::Local, true) : std::string();
}

// ---- The player's piggy

void PiggyBankManager::SetPiggyPassStage(int stage) {
  DB::SetInt(kPassStageKey, stage);
  LocalUser::Current().PiggyPassStage = stage;
}

// Writes the saved and the live value together. m_isActive does not follow until DetectActive runs
// again.
void PiggyBankManager::SetPiggyLevel(int level) {
  DB::SetInt(kLevelKey, level);
  LocalUser::Current().PiggyLevel = level;
}

void PiggyBankManager::Reset() {
  SetPiggyPassStage(0);
  SetPiggyLevel(0);
}

void PiggyBankManager::DevelopFullPiggy() {
  const int level = PiggyLevel();
  // Past the row the last piggy's 40 wins are used, as there is no entry for level 3.
  SetPiggyPassStage(InRow(level) ? needLevel[level] : needLevel.back());
}

// ---- Its gems

std::array<int, PiggyBankManager::kPiggies> PiggyBankManager::maxReward() {
  const bool biggerSecond = CloudFlag::Instance().GetIntFlag("PiggyBankLV2ABTest", 0) != 0;
  // Each capacity divides evenly by its wins in needLevel: 1000 / 20 = 50, 2000 / 25 = 80 or 4000
  // / 25 = 160, and 6000 / 40 = 150. With a remainder, the integer division in CurAddCount would
  // leave the piggy short of full after its last counted win.
  return {1000, biggerSecond ? 4000 : 2000, 6000};
}

int PiggyBankManager::CurAddCount() const {
  const int level = PiggyLevel();
  return InRow(level) ? maxReward()[level] / needLevel[level] : 0;
}

int PiggyBankManager::CurDiamondCount() const {
  const int level = PiggyLevel();
  if (!InRow(level)) {
    return 0;
  }
  // Multiplied in 64 bits so that a large stage cannot overflow before the clamp. In the first
  // piggy 13 wins give 650 gems, and 25 give 1250, cut to 1000.
  const int64_t gems = static_cast<int64_t>(LocalUser::Current().PiggyPassStage) * CurAddCount();
  return static_cast<int>(std::clamp<int64_t>(gems, 0, maxReward()[level]));
}

int PiggyBankManager::PiggyGameDiamondCount() const {
  const int level = PiggyLevel();
  if (!InRow(level)) {
    return 0;
  }
  // The stage must already include the last win, as it does when the level's end is queued: at
  // stage 13 the count starts from 12 * 50 = 600. Stage 0 would give -50 and is raised to 0.
  const int64_t before = static_cast<int64_t>(LocalUser::Current().PiggyPassStage - 1) * CurAddCount();
  return static_cast<int>(std::clamp<int64_t>(before, 0, maxReward()[level]));
}

bool PiggyBankManager::NeedPlayFullEffect() const {
  const int level = PiggyLevel();
  // In the first piggy this is false at stage 20, the win that fills it (950 before), and true
  // from stage 21. Full is true in both cases.
  return InRow(level) && PiggyGameDiamondCount() == maxReward()[level];
}

bool PiggyBankManager::Full() const {
  const int level = PiggyLevel();
  return InRow(level) && CurDiamondCount() == maxReward()[level];
}

float PiggyBankManager::CurProgress() const {
  const int level = PiggyLevel();
  if (!InRow(level)) {
    return 0;
  }
  return static_cast<float>(CurDiamondCount()) / static_cast<float>(maxReward()[level]);
}

int PiggyBankManager::CurShopItemId() const {
  // The three piggies take items 15 to 17. A finished row would give 18, but BuyPiggyBank stops
  // earlier because its progress is 0.
  return PiggyLevel() + kFirstShopItem;
}

std::optional<int> PiggyBankManager::CurPurchaseCode() const {
  const PurchaseSetting::ShopItem* item = ShopItemOf(CurShopItemId());
  return item ? std::optional<int>(item->purchaseCode) : std::nullopt;
}

// ---- Buying it

bool PiggyBankManager::BuyPiggyBank() {
  // In the first piggy 12 wins, 600 of 1000, are just enough; 11 bring the tip.
  if (CurProgress() < kBuyableShare) {
    ShowPiggyTip();
    return false;
  }
  GlobalVars::PurchaseSource = GlobalVars::IsInLevel() ? "PiggyBankInGame" : "PiggyBank";
  if (!ShopItemOf(CurShopItemId())) {
    GameDebug::LogError(kTag, "the shop has no item " + std::to_string(CurShopItemId()) + " for the piggy");
    ShowPurchaseError();
    return false;
  }
  // The manager lives as long as the game, so the grant does not depend on the window that asked for it.
  const Ref<PiggyBankManager> self = this;
  PurchaseManager::BuyPiggyBank(CurShopItemId())
      .OnComplete([self](const PurchaseOrder& order) {
        if (self) {
          self->OnOrder(order);
        }
      })
      .Start();
  // True means that the order was started, not that it was paid; the gems come in OnOrder.
  return true;
}

void PiggyBankManager::OnOrder(const PurchaseOrder& order) {
  if (!IsOrderComplete(order)) {
    return;
  }
  CommonReward gems;
  gems.type = ResType::Money;
  // Read before OnBuySuccess, which empties the piggy: afterwards the count would be 0.
  gems.count = CurDiamondCount();
  OnBuySuccess();
  gems.Accept(order.purchaseSource);
  GameRewardManager* rewards = GameRewardManager::Instance.Get();
  if (GlobalVars::IsInLevel()) {
    App::Instance->CurentState()->UI.ClearWindowStack();
    // In a level the extra moves wait until the rewards have been shown; with no reward manager
    // they are added at once.
    if (rewards) {
      rewards->OnAllComplete(Action(&AddBoughtSteps)).Show(WindowMode::Pop);
    } else {
      AddBoughtSteps();
    }
    return;
  }
  if (!rewards) {
    return;
  }
  // The level has already moved on, so the upgrade window follows when there is a next piggy to
  // present, not after the third unless a reset has just restarted the row.
  if (InRow(PiggyLevel())) {
    rewards->OnAllComplete(Action(&PopUpgrade));
  }
  rewards->Show(WindowMode::Pop);
}

void PiggyBankManager::OnBuySuccess() {
  SetPiggyLevel(PiggyLevel() + 1);
  SetPiggyPassStage(0);
  // Must follow the new level, which it reads: after the third piggy it closes the event, or
  // restarts the row if a reset is due.
  DetectActive();
}

}  // namespace lh
