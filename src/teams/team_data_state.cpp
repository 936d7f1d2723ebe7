#include "teams/team_data_state.h"

#include "shell/data/global_vars.h"

namespace lh {

TeamDataState::TeamDataState(int32_t refreshInterval, StateCallback onDataStateChange, Condition refreshCondition)
    : m_refreshInterval(refreshInterval),
      m_refreshCondition(std::move(refreshCondition)),
      m_onDataStateChange(std::move(onDataStateChange)) {}

void TeamDataState::SetState(TeamRequestState state) {
  m_state = state;
  if (const StateCallback told = m_onDataStateChange) {
    told(state);
  }
  // The callback may have moved the state on; only an answer that is still waiting dates the data set.
  if (m_state == TeamRequestState::RequestSuccess) {
    m_refreshTime = GlobalVars::ServerTime();
  }
}

bool TeamDataState::NeedRefresh() {
  if (m_state == TeamRequestState::Requesting || m_state == TeamRequestState::RequestSuccess) {
    return false;
  }
  if (const Condition wanted = m_refreshCondition; wanted && !wanted()) {
    m_state = TeamRequestState::Checked;
    return false;
  }
  if (m_ignoreInterval) {
    return true;
  }
  if (m_refreshInterval <= 0) {
    return m_state != TeamRequestState::Checked;
  }
  return IntervalHasPassed();
}

bool TeamDataState::IntervalHasPassed() const {
  return m_refreshTime.AddSeconds(m_refreshInterval) <= GlobalVars::ServerTime();
}

}  // namespace lh
