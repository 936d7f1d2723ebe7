#pragma once

#include <cstdint>

#include "platform/core/callback.h"
#include "platform/core/date_time.h"
#include "platform/core/enum_names.h"

namespace lh {

/// Where the fetch of one data set stands. `RequestSuccess`: the answer is stored, but its owner has not checked it
/// yet. `Checked`: the data set is up to date and consistent.
LH_ENUM(TeamRequestState, None = 0, Requesting = 1, RequestSuccess = 2, RequestFail = 3, Checked = 4);

/// The poller of one data set that the team service or the leaderboards keep in memory: where its last request
/// stands, when it last succeeded by server time, and whether it is due for another. A data set whose condition is
/// false is not wanted at all, and counts as checked.
class TeamDataState {
 public:
  using StateCallback = Callback<void(TeamRequestState)>;
  using Condition = Callback<bool()>;

  /// `refreshInterval` in seconds; 0 or less: due whenever it is not checked. Both callbacks may be empty.
  TeamDataState(int32_t refreshInterval, StateCallback onDataStateChange, Condition refreshCondition);

  TeamRequestState GetState() const { return m_state; }
  /// Tells the callback, and then, when the state is still `RequestSuccess`, takes the server time as the refresh time.
  void SetState(TeamRequestState state);
  void SetIgnoreInterval(bool ignore) { m_ignoreInterval = ignore; }
  bool IgnoresInterval() const { return m_ignoreInterval; }
  /// Back to the earliest time, without the callback. The wait after a failure stays: a reset asks again only once it
  /// has passed.
  void ResetRefreshTime() { m_refreshTime = DateTime::Min(); }
  /// Back to `None`, without the callback.
  void ResetState() { m_state = TeamRequestState::None; }
  DateTime RefreshTime() const { return m_refreshTime; }
  int32_t RefreshInterval() const { return m_refreshInterval; }

  /// Whether a request should start now. Never while one runs or its answer waits for its check, nor before the wait
  /// after a failure has passed; a data set that is not wanted becomes `Checked` here, silently.
  bool NeedRefresh();
  /// Server time before which a failed data set is not asked for again; the earliest time when none failed.
  DateTime RetryTime() const { return m_retryTime; }

  /// The wait after the first failure in a row, doubled after each further one up to the longest.
  static constexpr int32_t kFirstRetrySeconds = 5;
  static constexpr int32_t kLongestRetrySeconds = 300;

 private:
  bool IntervalHasPassed() const;
  void NoteOutcome(TeamRequestState state);

  TeamRequestState m_state = TeamRequestState::None;
  DateTime m_refreshTime;
  /// Failures in a row, and when the next try may start.
  int32_t m_failures = 0;
  DateTime m_retryTime = DateTime::Min();
  int32_t m_refreshInterval;
  bool m_ignoreInterval = false;
  Condition m_refreshCondition;
  StateCallback m_onDataStateChange;
};

}  // namespace lh
