/*
 * Moves a `TeamDataState` through its states by hand and asks after each step whether it is due.
 * The wall clock is pinned, so intervals and waits are tested to the second or half second without
 * real waiting. `Note` records the states told to the callback, which lets a test also show when a
 * change is made silently.
 */
#include <gtest/gtest.h>

#include <vector>

#include "cloud/cloud_login_manager.h"
#include "cloud/cloud_test.h"
#include "platform/core/wall_clock.h"
#include "teams/team_data_state.h"

namespace lh {
namespace {

/// Server time is the cloud user's; with no answer of the backend yet it is the wall clock's.
class TeamDataStates : public CloudTest, public Tracked {
 protected:
  TeamDataStates() { SetTime(12, 0, 0); }
  // The clock is set for the whole process, so a pinned time would carry over into later tests
  // without this.
  ~TeamDataStates() override { WallClock::Reset(); }

  static void SetTime(int hour, int minute, int second) {
    WallClock::Set(DateTime(2026, 1, 31, hour, minute, second).AsUtc());
  }

  TeamDataState::StateCallback Note() {
    return {this, [this](TeamRequestState state) { m_told.push_back(state); }};
  }

  CloudLoginManager m_login;
  std::vector<TeamRequestState> m_told;
};

// The success is at 12:00:00 and the interval is 300 seconds, so the poller is not due at 12:04:59
// and due at 12:05:00. While a request runs or its answer waits for the check, it is not due at
// all.
TEST_F(TeamDataStates, AnIntervalCountsFromTheLastSuccessByServerTime) {
  TeamDataState poller(300, Note(), {});
  EXPECT_TRUE(poller.NeedRefresh()) << "never fetched: due at once";
  poller.SetState(TeamRequestState::Requesting);
  EXPECT_FALSE(poller.NeedRefresh());
  poller.SetState(TeamRequestState::RequestSuccess);
  EXPECT_FALSE(poller.NeedRefresh()) << "waits for its check";
  poller.SetState(TeamRequestState::Checked);
  SetTime(12, 4, 59);
  EXPECT_FALSE(poller.NeedRefresh());
  SetTime(12, 5, 0);
  EXPECT_TRUE(poller.NeedRefresh());
  poller.SetState(TeamRequestState::RequestFail);
  EXPECT_EQ(poller.RefreshTime(), DateTime(2026, 1, 31, 12, 0, 0).AsUtc()) << "only a success dates it";
  EXPECT_EQ(m_told, (std::vector{TeamRequestState::Requesting, TeamRequestState::RequestSuccess,
                                 TeamRequestState::Checked, TeamRequestState::RequestFail}));
}

TEST_F(TeamDataStates, WithoutAnIntervalOnlyWhatIsNotCheckedIsDue) {
  TeamDataState poller(0, {}, {});
  poller.SetState(TeamRequestState::RequestSuccess);
  EXPECT_EQ(poller.RefreshTime(), DateTime(2026, 1, 31, 12, 0, 0).AsUtc()) << "dated without a callback too";
  poller.SetState(TeamRequestState::Checked);
  EXPECT_FALSE(poller.NeedRefresh());
  // With an interval of 0 a checked data set does not fall due by time. This flag is what makes it
  // due again.
  poller.SetIgnoreInterval(true);
  EXPECT_TRUE(poller.NeedRefresh());
  poller.SetIgnoreInterval(false);
  // A failure is asked for again after a wait that doubles with each failure in a row, up to five minutes.
  for (const int wait : {5, 10, 20, 40, 80, 160, 300, 300}) {
    poller.SetState(TeamRequestState::RequestFail);
    WallClock::Advance(TimeSpan::FromSeconds(wait - 0.5));
    EXPECT_FALSE(poller.NeedRefresh()) << wait;
    WallClock::Advance(TimeSpan::FromSeconds(0.5));
    EXPECT_TRUE(poller.NeedRefresh()) << wait;
  }
  // The success clears the count of failures, so the next one waits 5 seconds and not 300.
  poller.SetState(TeamRequestState::RequestSuccess);
  poller.SetState(TeamRequestState::RequestFail);
  WallClock::Advance(TimeSpan::FromSeconds(5));
  EXPECT_TRUE(poller.NeedRefresh()) << "a success starts the waits again";
  poller.SetState(TeamRequestState::Checked);
  // Two separate resets: this one returns the state to `None`, the next one clears the date of the
  // last success.
  poller.ResetState();
  poller.ResetRefreshTime();
  EXPECT_EQ(poller.GetState(), TeamRequestState::None);
  EXPECT_EQ(poller.RefreshTime(), DateTime::Min());
  EXPECT_TRUE(poller.NeedRefresh());
}

TEST_F(TeamDataStates, ADataSetThatIsNotWantedIsCheckedSilentlyWhateverTheFlag) {
  bool wanted = false;
  TeamDataState poller(0, Note(), {this, [&wanted] { return wanted; }});
  poller.SetIgnoreInterval(true);
  // The question itself has an effect: when the data set is not wanted, `NeedRefresh` moves the
  // state to `Checked` without telling the callback.
  EXPECT_FALSE(poller.NeedRefresh());
  EXPECT_EQ(poller.GetState(), TeamRequestState::Checked);
  EXPECT_TRUE(m_told.empty());
  wanted = true;
  EXPECT_TRUE(poller.NeedRefresh()) << "ignoring the interval, a checked data set is due";
  poller.SetState(TeamRequestState::Requesting);
  wanted = false;
  EXPECT_FALSE(poller.NeedRefresh());
  EXPECT_EQ(poller.GetState(), TeamRequestState::Requesting) << "a running request is left alone";
}

// The joinable teams need no check: their owner moves an answer straight on from inside the callback.
TEST_F(TeamDataStates, AnAnswerMovedOnByItsCallbackIsNotDated) {
  // The callback needs the poller, which does not exist yet while its constructor arguments are
  // built. The pointer is filled in before the first `SetState`, which is the first time the
  // callback runs.
  TeamDataState* self = nullptr;
  TeamDataState poller(0,
                       {this,
                        [&self](TeamRequestState state) {
                          if (state == TeamRequestState::RequestSuccess) {
                            self->SetState(TeamRequestState::Checked);
                          }
                        }},
                       {});
  self = &poller;
  poller.SetState(TeamRequestState::RequestSuccess);
  EXPECT_EQ(poller.GetState(), TeamRequestState::Checked);
  // The success is dated after the callback returns, and only if the state is still
  // `RequestSuccess`. Here it is already `Checked`, so the time stays at its minimum.
  EXPECT_EQ(poller.RefreshTime(), DateTime::Min());
}

}  // namespace
}  // namespace lh
