/*
 * Drives the team service one step at a time against a test backend and checks which queries
 * leave, when they leave, and how their answers move each data set from asked to checked. The
 * fixture counts the service's three notifications, while each test sets up the clock, the
 * player's level, the login or a refused route. RequestData sends what is due, Settle lets the
 * answers arrive, and the next Update runs the checks, so the order of these calls decides which
 * stage a test sees. TakeRequests hands over the requests recorded so far and starts afresh, which
 * is why tests call it just before the step they measure.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/message_center.h"
#include "platform/core/json.h"
#include "platform/store/prefs.h"
#include "shell/data/local_user.h"
#include "teams/team_manager_probe.h"
#include "teams/team_test.h"

namespace lh {
namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

using Probe = TeamManagerProbe;
using State = TeamRequestState;

// The routes are written as TakeRequests reports them, method first, so that whole entries can be
// compared.
constexpr const char* kTeamQuery = "POST /buckets/TeamDataTable/query";
constexpr const char* kMemberQuery = "POST /buckets/TeamMemberTable/query";
constexpr const char* kTeamMessageQuery = "POST /buckets/TeamMessageTable/query";
constexpr const char* kPersonalQuery = "POST /buckets/PersonalMessageTable/query";

class TeamPolling : public TeamTest {
 protected:
  // The listeners are added before a test starts the service, so the counts include its very first
  // round of requests.
  TeamPolling() {
    m_teams.AddOnDataRequesting({this, [this] { ++m_requesting; }});
    m_teams.AddOnDataChecked({this, [this] { ++m_checked; }});
    m_teams.AddOnDataRequestFail({this, [this] { ++m_failed; }});
  }

  /// A team of two led by another player, with the player as a member and one chat line; the player's team id.
  std::string JoinSeededTeam() {
    // The team has to be written before the other records, because the id the backend gives it
    // goes into each of them.
    m_leader = SignUp("bo-device");
    // The score is the sum of the two levels seeded below, 40 + 30 = 70. The level test relies on
    // that sum, so change the three numbers together.
    m_teamId = Seed(m_leader, team_tables::kTeams,
                    R"({"teamName":"Lanterns","teamType":true,"memberCount":2,"teamScore":70,"language":10})");
    Seed(m_leader, team_tables::kMembers,
         R"({"teamId":")" + m_teamId + R"(","userId":"bo-device","memberType":1,"userLevel":40})");
    Seed(m_player, team_tables::kMembers,
         R"({"teamId":")" + m_teamId + R"(","userId":"ana-device","memberType":0,"userLevel":30})");
    Seed(m_leader, team_tables::kTeamMessages,
         R"({"teamId":")" + m_teamId + R"(","userId":"bo-device","messageType":0,"content":"hi"})");
    // The device learns of the team only here. The records above are on the backend, and this id
    // is what makes the service ask for that team's data.
    LocalUser::Current().teamId = m_teamId;
    return m_teamId;
  }

  /// Without a team the one query of "TeamDataTable" is the joinable teams': what the player asks for besides.
  std::vector<std::string> TakeOwnRequests() {
    // Removes each query of the team table, whatever it was for. With a team the player's own team
    // record is asked over the same route and would vanish as well, so use this only for a player
    // without one.
    std::vector<std::string> asked = TakeRequests();
    std::erase(asked, kTeamQuery);
    return asked;
  }

  // Tests compare this list by position: team, members, received team messages, received personal
  // messages, sent team messages, sent personal messages. The joinable teams' state is not in it
  // and is read through the probe where it matters.
  std::vector<State> States() {
    return {Probe::TeamState(m_teams).GetState(),
            Probe::MemberState(m_teams).GetState(),
            Probe::ReceiveTeamMessageState(m_teams).GetState(),
            Probe::ReceivePersonalMessageState(m_teams).GetState(),
            Probe::SendTeamMessageState(m_teams).GetState(),
            Probe::SendPersonalMessageState(m_teams).GetState()};
  }

  Account m_leader;
  std::string m_teamId;
  int m_requesting = 0;
  int m_checked = 0;
  int m_failed = 0;
};

TEST_F(TeamPolling, NothingRunsWhileTeamsAreClosedOrBeforeTheServiceStarts) {
  struct Case {
    const char* name;
    int level;
    int switchOn;
    bool active;
  };
  // The first two cases each break one condition, the level or the switch, and the last meets
  // both. They run on one service in this order, so the open case also shows that a closed one can
  // open.
  const Case cases[] = {
      {"below the opening level", 5, 1, false},
      {"switched off", 30, 0, false},
      {"open", 30, 1, true},
  };
  for (const Case& each : cases) {
    LocalUser::Current().AvailabeStage = each.level;
    Prefs::Set("FirebaseFlagCloudSwitchTeam", each.switchOn);
    m_teams.DetectActive();
    EXPECT_EQ(m_teams.IsActive(), each.active) << each.name;
    // Only the closed cases are initialised, to show that InitData does not start a closed
    // service. The open case skips it, so that being active alone is shown to send nothing either.
    if (!each.active) {
      m_teams.InitData();
    }
    m_teams.RequestData();
    m_teams.Update();
    Settle();
    EXPECT_THAT(TakeRequests(), IsEmpty()) << each.name << ": not started";
  }
  // Neither counter ever goes down, so a sum of 0 means that both are 0.
  EXPECT_EQ(m_requesting + m_checked, 0);

  m_teams.InitData();
  m_teams.RequestData();
  Settle();
  EXPECT_THAT(TakeRequests(), Not(IsEmpty()));
  // Now the service has started and already sent queries, so this covers the other direction: a
  // level back at 5 has to stop a running service once DetectActive has looked at it.
  LocalUser::Current().AvailabeStage = 5;
  m_teams.DetectActive();
  EXPECT_FALSE(m_teams.IsActive());
  m_teams.RequestData();
  EXPECT_THAT(TakeRequests(), IsEmpty()) << "closed again";
}

TEST_F(TeamPolling, APlayerWithoutATeamPollsOnlyTheirOwnMessagesAndIsOfferedTeamsOnceAllIsChecked) {
  StartService();
  const std::vector<std::string> asked = TakeRequests();
  EXPECT_EQ(std::count(asked.begin(), asked.end(), kMemberQuery), 1) << "the player's own memberships";
  EXPECT_EQ(std::count(asked.begin(), asked.end(), kPersonalQuery), 2) << "to the player, and from the player";
  EXPECT_EQ(std::count(asked.begin(), asked.end(), kTeamMessageQuery), 1) << "the player's own";
  // With no team to fetch, the three team-bound sets are already checked. The other three have
  // their answers and wait at RequestSuccess for the next Update.
  EXPECT_THAT(States(), ElementsAre(State::Checked, State::Checked, State::Checked, State::RequestSuccess,
                                    State::RequestSuccess, State::RequestSuccess));
  EXPECT_EQ(m_requesting, 1);
  EXPECT_FALSE(m_teams.NeedPopTeam()) << "not before every data set is checked";

  m_teams.Update();
  EXPECT_THAT(States(), Each(State::Checked));
  EXPECT_EQ(m_checked, 1);
  EXPECT_TRUE(m_teams.NeedPopTeam());
  m_teams.Update();
  EXPECT_EQ(m_checked, 1) << "told once";

  m_teams.RequestData();
  Settle();
  EXPECT_THAT(TakeRequests(), IsEmpty()) << "nothing is due";
  // The count rises although nothing was sent: a request that finds nothing due still tells the
  // listeners that the data is there.
  EXPECT_EQ(m_checked, 2);

  // The interval is five minutes from the answers, which came just after 9:00. At 9:04:59 it has
  // not run out, and at 9:05:01 it has.
  WallClock::Set(DateTime(2026, 1, 28, 9, 4, 59).AsUtc());
  m_teams.RequestData();
  EXPECT_THAT(TakeRequests(), IsEmpty());
  WallClock::Set(DateTime(2026, 1, 28, 9, 5, 1).AsUtc());  // the answers came some frames after 9:00
  m_teams.RequestData();
  Settle();
  // The first round had two personal queries and this one has a single one, so the other personal
  // set has an interval longer than five minutes.
  EXPECT_THAT(TakeOwnRequests(), ElementsAre(kPersonalQuery, kTeamMessageQuery)) << "five minutes on";
  EXPECT_EQ(m_requesting, 2);
  // The new answers are in but no Update has run, so the refreshed sets count as unchecked again
  // and the offer is withheld.
  EXPECT_FALSE(m_teams.NeedPopTeam());
}

// A slow login finishes after the home asked for the team's data: asked without the account, the player's own
// messages would come back empty and pass as checked.
TEST_F(TeamPolling, NothingIsAskedBeforeTheLoginAndAllOnceItIsDone) {
  const std::string teamId = JoinSeededTeam();
  Seed(m_player, team_tables::kTeamMessages,
       R"({"teamId":")" + teamId + R"(","userId":"ana-device","messageType":7,"fromMessage":"gift-1"})");
  // Puts the device in the time between its start and the end of the login: no account yet, and a
  // login under way.
  m_login.Account.clear();
  m_login.CurrLoginState = CloudLoginState::Logining;
  StartService();
  m_teams.Update();
  EXPECT_THAT(TakeRequests(), IsEmpty());
  EXPECT_EQ(m_failed, 1) << "the windows show what the service holds";

  LogIn(m_player);
  // No RequestData follows the login. Update itself has to notice that the account is there and
  // send what was held back; the second Update below then checks the answers.
  m_teams.Update();
  Settle();
  EXPECT_THAT(TakeRequests(), Contains(kTeamMessageQuery));
  m_teams.Update();
  ASSERT_EQ(m_teams.SendTeamMessages().size(), 1u);
  EXPECT_EQ(m_teams.SendTeamMessages()[0]->fromMessage(), "gift-1");
}

TEST_F(TeamPolling, ATeamsDataSetsAreFetchedIntoTheListsAndTheMemberCheckWaitsForTheTeam) {
  JoinSeededTeam();
  // Refuses the team table alone, so the members and the messages arrive while the team they
  // belong to does not.
  m_refused = "/buckets/TeamDataTable/";
  StartService();
  EXPECT_EQ(m_failed, 2) << "the team record and the joinable teams";
  EXPECT_EQ(Probe::TeamState(m_teams).GetState(), State::RequestFail);
  EXPECT_EQ(m_teams.GetTeamMembers().size(), 2);
  EXPECT_EQ(Probe::MembersTeamId(m_teams), m_teamId);
  ASSERT_EQ(m_teams.ReceiveTeamMessage().size(), 1);
  EXPECT_EQ(m_teams.ReceiveTeamMessage()[0]->content(), "hi");
  EXPECT_FALSE(m_teams.GetCurrentTeam());
  TakeErrors();

  // The checks form a chain: members wait for the team, and team messages wait for the members.
  // One failed set at the head therefore holds both at RequestSuccess, however often Update runs.
  m_teams.Update();
  EXPECT_EQ(Probe::MemberState(m_teams).GetState(), State::RequestSuccess) << "the team is not checked";
  EXPECT_EQ(Probe::ReceiveTeamMessageState(m_teams).GetState(), State::RequestSuccess) << "the members are not";
  EXPECT_EQ(m_checked, 0);

  m_refused.clear();
  TakeRequests();
  // A failed set comes due after its short retry delay, not after its full interval. Moving the
  // clock by just that delay leaves the sets that succeeded not yet due.
  WallClock::Advance(TimeSpan::FromSeconds(TeamDataState::kFirstRetrySeconds));
  m_teams.RequestData();
  Settle();
  // The team record, and the joinable teams' count and page.
  EXPECT_THAT(TakeRequests(), ElementsAre(kTeamQuery, kTeamQuery, kTeamQuery)) << "only the failed ones are due";
  ASSERT_TRUE(m_teams.GetCurrentTeam());
  EXPECT_EQ(m_teams.GetCurrentTeam()->teamName(), "Lanterns");
  m_teams.Update();
  EXPECT_THAT(States(), Each(State::Checked)) << "all in one frame, in their order";
  EXPECT_EQ(m_checked, 1);
  EXPECT_FALSE(m_teams.NeedPopTeam()) << "the player has a team";
}

TEST_F(TeamPolling, ARefreshOfTheTeamReplacesTheCurrentTeamOnlyWithARecordFound) {
  JoinSeededTeam();
  m_teams.DetectActive();
  m_teams.InitData();
  // An empty team put in by hand serves as a marker. Comparing pointers later tells whether a
  // refresh replaced the object or left it alone.
  const auto looked = std::make_shared<TeamInfo>();
  m_teams.SetCurrentTeam(looked);
  std::vector<TeamResult> results;
  const TeamManager::Completion note = {this, [&results](TeamResult result) { results.push_back(result); }};

  m_teams.RefreshTeam("no-such-team", note);
  EXPECT_THAT(results, IsEmpty()) << "answered later";
  Settle();
  m_refused = "/buckets/TeamDataTable/";
  m_teams.RefreshTeam(m_teamId, note);
  Settle();
  EXPECT_EQ(m_teams.GetCurrentTeam(), looked);
  m_refused.clear();
  m_teams.RefreshTeam(m_teamId, note);
  Settle();
  EXPECT_THAT(results, ElementsAre(TeamResult::NotFindTeam, TeamResult::NetworkError, TeamResult::Success));
  ASSERT_NE(m_teams.GetCurrentTeam(), looked);
  EXPECT_EQ(m_teams.GetCurrentTeam()->Id(), m_teamId);
  EXPECT_EQ(m_teams.GetCurrentTeam()->memberCount(), 2);
  // Of the three refreshes only the refused one reaches the failure listeners. A team not found is
  // told to the caller's completion alone.
  EXPECT_EQ(m_failed, 1);
  TakeErrors();
}

TEST_F(TeamPolling, PersonalMessagesToThePlayerAreSortedByKindAndKeptWhenARefreshFails) {
  m_leader = SignUp("bo-device");
  // Type 0 lands in the lives and type 1 in the blacklist, while type 7 goes into neither. The
  // last record is a life for someone else and must not be counted.
  Seed(m_leader, team_tables::kPersonalMessages, R"({"addressee":"ana-device","messageType":0,"fromMessage":"r1"})");
  Seed(m_leader, team_tables::kPersonalMessages, R"({"addressee":"ana-device","messageType":1,"content":"t1"})");
  Seed(m_leader, team_tables::kPersonalMessages, R"({"addressee":"ana-device","messageType":7})");
  Seed(m_leader, team_tables::kPersonalMessages, R"({"addressee":"cy-device","messageType":0})");
  StartService();
  ASSERT_EQ(m_teams.ReceiveLivesMessages().size(), 1);
  EXPECT_EQ(m_teams.ReceiveLivesMessages()[0]->fromMessage(), "r1");
  EXPECT_EQ(m_teams.ReceivedLivesCount(), 1);
  ASSERT_EQ(Probe::ReceivedBlacklist(m_teams).size(), 1);
  EXPECT_EQ(Probe::ReceivedBlacklist(m_teams)[0]->content(), "t1");

  // A refused refresh must leave both lists as they were; clearing them before the answer came
  // would lose what the player already sees.
  m_refused = "/buckets/PersonalMessageTable/";
  std::optional<TeamResult> result;
  m_teams.RefreshReceivePersonalMessage({this, [&result](TeamResult told) { result = told; }});
  Settle();
  EXPECT_EQ(result, TeamResult::NetworkError);
  EXPECT_EQ(m_teams.ReceiveLivesMessages().size(), 1);
  EXPECT_EQ(Probe::ReceivedBlacklist(m_teams).size(), 1);
  TakeErrors();
}

// A window that asks while nothing is due but a data set has failed is told of the failure: a loading it showed
// for a query that never starts would never end.
TEST_F(TeamPolling, ARequestWithNothingToAskAfterAFailureTellsOfTheFailure) {
  StartService();
  m_teams.Update();
  m_refused = "/buckets/PersonalMessageTable/";
  m_teams.RefreshReceivePersonalMessage();
  Settle();
  m_teams.Update();
  TakeRequests();
  // The earlier steps have raised both counters, so the test compares with these values and not
  // with fixed numbers.
  const int requesting = m_requesting;
  const int failed = m_failed;
  // The refused set is still inside its retry delay and the others inside their intervals, so this
  // request has nothing to send.
  m_teams.RequestData();
  EXPECT_THAT(TakeOwnRequests(), IsEmpty());
  EXPECT_EQ(m_requesting, requesting);
  EXPECT_EQ(m_failed, failed + 1);
  TakeErrors();
}

TEST_F(TeamPolling, AJoinWaitingForItsDataFailsInTheFrameAfterAFailedFetch) {
  JoinSeededTeam();
  m_refused = "/buckets/TeamMemberTable/";
  m_teams.DetectActive();
  m_teams.InitData();
  std::vector<TeamResult> results;
  // The waiting join is set up by hand, so that only its end is tested and not the steps that lead
  // to it.
  Probe::HasJoinRequest(m_teams) = true;
  Probe::OnJoinTeam(m_teams) = {this, [&results](TeamResult result) { results.push_back(result); }};
  m_teams.RequestData();
  m_teams.Update();
  EXPECT_THAT(results, IsEmpty()) << "still fetching";
  Settle();
  m_teams.Update();
  // The second Update shows that the failure is told once: the first has already dropped the
  // waiting join.
  m_teams.Update();
  EXPECT_THAT(results, ElementsAre(TeamResult::NetworkError));
  EXPECT_FALSE(Probe::HasJoinRequest(m_teams));
  TakeErrors();
}

TEST_F(TeamPolling, AResetMakesEveryWantedDataSetDueAndTheLanguageSwitchRefetchesTheJoinableTeams) {
  StartService();
  m_teams.Update();
  TakeRequests();
  m_teams.SetIgnoreRefreshInterval(true);
  m_teams.RequestData();
  Settle();
  EXPECT_THAT(TakeOwnRequests(), ElementsAre(kPersonalQuery, kTeamMessageQuery, kPersonalQuery))
      << "each wanted one, whatever its interval";
  EXPECT_TRUE(m_teams.GetIgnoreRefreshInterval());
  // The flag does not clear itself after a round. Left on, it would make every set due and hide
  // whether the reset below does so.
  m_teams.SetIgnoreRefreshInterval(false);
  m_teams.Update();

  m_teams.ResetRefreshTime();
  EXPECT_THAT(States(), Each(State::None));
  EXPECT_EQ(Probe::JoinTeamsState(m_teams).GetState(), State::None);
  // The earliest possible time as the last refresh makes the set due at any clock reading.
  EXPECT_EQ(Probe::ReceivePersonalMessageState(m_teams).RefreshTime(), DateTime::Min());
  m_teams.RequestData();
  Settle();
  EXPECT_THAT(TakeOwnRequests(), ElementsAre(kPersonalQuery, kTeamMessageQuery, kPersonalQuery));
  m_teams.Update();
  EXPECT_THAT(States(), Each(State::Checked));

  m_teams.SetJoinIgnoreLanguage(true);
  EXPECT_TRUE(m_teams.GetJoinIgnoreLanguage());
  EXPECT_EQ(Probe::JoinTeamsState(m_teams).GetState(), State::None);
  EXPECT_EQ(Probe::ReceivePersonalMessageState(m_teams).GetState(), State::Checked) << "the others are left alone";
}

TEST_F(TeamPolling, ALevelGainedMovesThePlayersMemberUpTheListAndTheTeamsScoreWithoutAWrite) {
  JoinSeededTeam();
  StartService();
  m_teams.Update();
  const auto own = std::find_if(m_teams.GetTeamMembers().begin(), m_teams.GetTeamMembers().end(),
                                [](const auto& member) { return member->userId() == "ana-device"; });
  ASSERT_NE(own, m_teams.GetTeamMembers().end());
  // The service's current member is set by hand to the very object in the list, so a change to one
  // shows in the other.
  Probe::CurrentMember(m_teams) = *own;
  Settle();  // the member check's own writes
  TakeRequests();

  // The player goes from 30 to 45, past the leader's 40, and so to the front of the list. The team
  // gains the same 15: 70 + 15 = 85.
  LocalUser::Current().AvailabeStage = 45;
  // The message is handled before this call returns, so the new order and score can be read
  // without a Settle.
  MessageCenter::Instance().SendMessage(MessageName::ON_STAGE_NUMBER_CHANGE);
  EXPECT_EQ(m_teams.GetTeamMembers()[0]->userId(), "ana-device");
  EXPECT_EQ(m_teams.GetTeamMembers()[0]->userLevel(), 45);
  EXPECT_EQ(m_teams.GetCurrentTeam()->teamScore(), 85);
  EXPECT_EQ(m_teams.GetChangeStage(), 0);
  Settle();
  EXPECT_THAT(TakeRequests(), IsEmpty());
}

TEST_F(TeamPolling, ANewNameReachesThePlayersMembershipOnly) {
  JoinSeededTeam();
  StartService();
  m_teams.Update();
  for (const auto& member : m_teams.GetTeamMembers()) {
    if (m_teams.IsPlayersRecord(*member, member->userId())) {
      Probe::CurrentMember(m_teams) = member;
    }
  }
  ASSERT_TRUE(m_teams.GetCurrentMember());
  LocalUser::Current().NickName = "Ana Lee";
  MessageCenter::Instance().SendMessage(MessageName::ON_NAME_CHANGE);
  Settle();
  const Json stored = Stored(m_player, team_tables::kMembers, m_teams.GetCurrentMember()->Id());
  EXPECT_EQ(MemberOr<std::string>(stored, "userName"), "Ana Lee");

  // The service still holds the old membership while the local team id names another team. The
  // mismatch has to stop the write.
  LocalUser::Current().teamId = "another-team";
  LocalUser::Current().NickName = "Ana B";
  TakeRequests();
  MessageCenter::Instance().SendMessage(MessageName::ON_NAME_CHANGE);
  Settle();
  EXPECT_THAT(TakeRequests(), IsEmpty()) << "a membership of a team the player has left";
}

}  // namespace
}  // namespace lh
