#include "teams/team_data_state.h"

#include <algorithm>

#include "shell/data/global_vars.h"

namespace lh {

TeamDataState::TeamDataState(int32_t refreshInterval, StateCallback onDataStateChange, Condition refreshCondition)
    : m_refreshInterval(refreshInterval),
      m_refreshCondition(std::move(refreshCondition)),
      m_onDataStateChange(std::move(onDataStateChange)) {}

void TeamDataState::SetState(TeamRequestState state) {
  m_state = state;
  NoteOutcome(state);
  if (const StateCallback told = m_onDataStateChange) {
    told(state);
  }
  // The callback may have moved the state on; only an answer that is still waiting dates the data set.
  if (m_state == TeamRequestState::RequestSuccess) {
    m_refreshTime = GlobalVars::ServerTime();
  }
}

void TeamDataState::NoteOutcome(TeamRequestState state) {
  if (state == TeamRequestState::RequestSuccess) {
    m_failures = 0;
    m_retryTime = DateTime::Min();
  } else if (state == TeamRequestState::RequestFail) {
    // A refused or failed answer is asked for again later and later, never in every frame.
    const int32_t doublings = std::min(m_failures, 16);
    const int64_t wait = std::min<int64_t>(int64_t{kFirstRetrySeconds} << doublings, kLongestRetrySeconds);
    ++m_failures;
    m_retryTime = GlobalVars::ServerTime().AddSeconds(static_cast<double>(wait));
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
  if (GlobalVars::ServerTime() < m_retryTime) {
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
