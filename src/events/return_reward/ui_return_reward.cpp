/*
 * Shows the return gift and credits it on leaving. The cells are filled at the first showing only,
 * while the closing flag starts afresh at each.
 */
#include "events/return_reward/ui_return_reward.h"

#include "events/mail/reward_cells.h"
#include "events/return_reward/return_reward_manager.h"
#include "events/rewards/game_reward_manager.h"
#include "framework/app/app.h"
#include "framework/app/state.h"

namespace lh {

// Defined here, not in the header, because the unique_ptr's deleter needs the full RewardCells
// type.
UIReturnReward::UIReturnReward() = default;
UIReturnReward::~UIReturnReward() = default;

void UIReturnReward::OnCreate() {
  AddClickEvent("UnderBtn", [this] { OnBackKey(); });
  AddClickEvent("ButtonClose", [this] { OnBackKey(); });
  m_cells = std::make_unique<RewardCells>(Find<Node>("RewardObj"));
}

void UIReturnReward::OnPreShow() {
  m_closing = false;
  if (hasInit) {
    return;
  }
  m_cells->Show(ReturnRewardManager::instance->GetReward(), false);
  hasInit = true;
}

void UIReturnReward::OnBackKey() {
  UIWindow::OnBackKey();
  // Sets the flag and reads its old value in one step, so a second tap returns here.
  if (std::exchange(m_closing, true)) {
    return;
  }
  if (!ReturnRewardManager::instance->AcceptReward()) {
    App::Instance->CurentState()->UI.ClosePop();
    return;
  }
  GameRewardManager::Instance->Show(WindowMode::Pop);
}

}  // namespace lh
