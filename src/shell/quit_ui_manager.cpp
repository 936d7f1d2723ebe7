/*
 * Steps a shared cursor through the loss warnings, looking only past its current value in enum
 * order. With just the rocket event at stake, one call goes from None to RocketAssistedManager and
 * the next returns to None.
 */
#include "shell/quit_ui_manager.h"

#include "events/rocket_assisted/rocket_assisted_manager.h"
#include "events/setting_sail/setting_sail_manager.h"

namespace lh {
namespace {

template <class Manager>
bool HasProgressAtStake() {
  return Manager::instance && Manager::instance->IsActive() && Manager::instance->TmpProgress >= 1;
}

}  // namespace

void QuitUIManager::FindNextActivity() {
  if (m_curActivity < LossAcitvity::SettingSail && HasProgressAtStake<SettingSailManager>()) {
    m_curActivity = LossAcitvity::SettingSail;
  } else if (m_curActivity < LossAcitvity::RocketAssistedManager && HasProgressAtStake<RocketAssistedManager>()) {
    m_curActivity = LossAcitvity::RocketAssistedManager;
  } else {
    Reset();
  }
}

}  // namespace lh
