/*
 * Runs the service's checks of members and messages against the backend and compares what the
 * service then shows with what is stored. Most tests start from `JoinLeadersTeam`, which leaves
 * the player and the leader in one loaded team, then alter records and let a check run. A refresh
 * only starts a request, so `Settle` has to bring the answer in before a check can read it, and
 * again after the check before its writes can be read back. The message tests mostly skip the
 * fetch: they put records into the service through the probe and call the check themselves.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "teams/team_config.h"
#include "teams/team_member_fixture.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// 604,800,000 milliseconds. Subtracted from last Sunday it dates a record clearly before the
// current week.
constexpr int64_t kWeekMs = 7 * 24 * 3600 * 1000LL;

class TeamChecks : public TeamMemberFixture {
 protected:
  /// The members of that team, fetched, with `change` made to the records before their check.
  void CheckMembersOf(const std::string& teamId,
                      const std::function<void(TeamRecords<TeamMember>&)>& change = nullptr) {
    // The order matters: the answer fills the member list, so a change made before the first
    // `Settle` would be lost to it, and one made after `CheckMembers` would not be judged. The
    // last `Settle` carries the check's own writes to the backend.
    m_teams.RefreshMembers(teamId);
    Settle();
    if (change) {
      change(Probe::Members(m_teams));
    }
    m_teams.CheckMembers();
    Settle();
  }

  // A record that exists only in memory. The enum goes in as its number, as the backend stores it.
  // Neither an id nor a team id is set, so a test that needs them loads them on top, as the crowd
  // of made-up members below does.
  static std::shared_ptr<TeamMember> Member(const std::string& userId, MemberType type, int level) {
    return Local<TeamMember>(R"({"userId":")" + userId + R"(","memberType":)" + std::to_string(static_cast<int>(type)) +
                                 R"(,"userLevel":)" + std::to_string(level) + "}",
                             team_tables::kMembers);
  }

  /// Milliseconds since 1970 of `lastSunday` moved by `offsetMs`.
  int64_t AroundSunday(int64_t offsetMs) {
    // A tick is 100 nanoseconds, so 10,000 ticks make a millisecond. An offset of -1000 gives the
    // last second before the week began, 1000 the first second within it.
    return (Probe::LastSunday(m_teams) - DateTime::UnixEpoch()).Ticks() / 10000 + offsetMs;
  }

  // Keeps the order of the service's list, so one comparison covers both which messages are shown
  // and how they are sorted.
  std::vector<std::string> ShownIds() {
    std::vector<std::string> ids;
    for (const std::shared_ptr<TeamMessage>& message : m_teams.ReceiveTeamMessage()) {
      ids.push_back(message->Id());
    }
    return ids;
  }
};

// Both sides of two limits. 500 helps on a record changed one second before the week count for
// nothing and give Low. One second into the week, 99 helps give Medium and 100 give High.
TEST_F(TeamChecks, ActivityCountsOnlyTheHelpsOfMembersChangedThisWeek) {
  const std::string teamId = JoinLeadersTeam();
  struct Case {
    int64_t modifiedOffsetMs;
    int64_t helps;
    TeamActivity expected;
  };
  for (const Case& each : {Case{-1000, 500, TeamActivity::Low}, Case{1000, 99, TeamActivity::Medium},
                           Case{1000, 100, TeamActivity::High}}) {
    // The records as stored: the backend counts the totals from them as the check does.
    for (const std::shared_ptr<TeamMember>& member : m_teams.GetTeamMembers()) {
      // Each pass first moves both members back before the week, which also undoes the leader's
      // date from the pass before. After that the leader's record alone can add to the activity.
      ChangeStored(team_tables::kMembers, member->Id(), {{team_tables::kModified, AroundSunday(-kWeekMs)}});
    }
    ChangeStored(
        team_tables::kMembers, m_leaderMember,
        {{team_tables::kModified, AroundSunday(each.modifiedOffsetMs)}, {team_tables::kHelpTimes, each.helps}});
    m_teams.RefreshMembers(teamId);
    Settle();
    m_teams.CheckMembers();
    // Read before `Settle` on purpose: the check sets the activity on the loaded team at once,
    // while the stored value follows with the answer to its write.
    EXPECT_EQ(m_teams.GetCurrentTeam()->activity(), each.expected) << "as the check counts it, " << each.helps;
    Settle();
    EXPECT_EQ(MemberOr<int64_t>(Stored(m_player, team_tables::kTeams, teamId), "activity"),
              static_cast<int>(each.expected));
  }
  EXPECT_EQ(m_teams.GetCurrentTeam()->memberCount(), 2);
  // The levels the fixture seeds, 40 for the leader and 30 for the player, add up to 70.
  EXPECT_EQ(m_teams.GetCurrentTeam()->teamScore(), 70);
}

// A member list that arrives for another team than the one loaded, say one looked at before.
TEST_F(TeamChecks, AListOfAnotherTeamChangesNothingOfTheTeamLoaded) {
  const std::string ownId = JoinLeadersTeam();
  // The score of 999 differs from the 70 of the player's own team, so a mix-up of the two teams
  // would show in the assertions below.
  const std::string otherId = SeedTeam("Other", R"(,"teamScore":999)");
  ASSERT_EQ(m_teams.GetCurrentTeam()->Id(), ownId);
  // The whole stored record as text, so that a write to any of its keys would break the comparison
  // after the check.
  const std::string before = WriteJson(Stored(m_player, team_tables::kTeams, ownId));
  CheckMembersOf(otherId);
  EXPECT_EQ(m_teams.GetCurrentTeam()->memberCount(), 2);
  EXPECT_EQ(m_teams.GetCurrentTeam()->teamScore(), 70);
  EXPECT_EQ(WriteJson(Stored(m_player, team_tables::kTeams, ownId)), before);
  EXPECT_EQ(LocalUser::Current().GetTeamId(), ownId);
}

TEST_F(TeamChecks, ALeaderlessTeamIsLedByItsLastCoLeaderElseByTheFirstListed) {
  const std::string teamId = JoinLeadersTeam();
  const Account cleo = SignUp("cleo-device");
  // Level 10 ranks cleo below the leader's 40 and the player's 30, so being chosen as leader
  // cannot come from rank.
  const std::string cleoMember = AddMember(cleo, teamId, MemberType::CoLeader, 10);
  // The leader, first as received, is a co-leader now: the later co-leader leads.
  ChangeStored(team_tables::kMembers, m_leaderMember,
               {{team_tables::kMemberType, static_cast<int64_t>(MemberType::CoLeader)}});
  CheckMembersOf(teamId);
  EXPECT_EQ(MemberOr<int64_t>(Stored(cleo, team_tables::kMembers, cleoMember), "memberType"),
            static_cast<int>(MemberType::Leader));
  // The list is sorted by level from the top, so index 0 is the former leader at level 40, who
  // must not get the lead back.
  EXPECT_EQ(m_teams.GetTeamMembers()[0]->memberType(), MemberType::CoLeader);

  // Without a co-leader the first record as received leads, before the list is sorted by level; a visitor repairs it.
  const std::string plainId = Seed(m_leader, team_tables::kTeams, R"({"teamName":"Plain","teamType":true})");
  // Seeded before the level 90 member, so this record is first as received but second once sorted.
  // That is why the assertions look at index 1.
  const std::string lowMember = AddMember(SignUp("low"), plainId, MemberType::Member, 5);
  AddMember(SignUp("high"), plainId, MemberType::Member, 90);
  CheckMembersOf(plainId);
  EXPECT_EQ(m_teams.GetTeamMembers()[1]->userId(), "low");
  EXPECT_EQ(m_teams.GetTeamMembers()[1]->memberType(), MemberType::Leader);
  EXPECT_EQ(MemberOr<int64_t>(Stored(m_player, team_tables::kMembers, lowMember), "memberType"),
            static_cast<int>(MemberType::Leader));
}

// Leaving takes two steps: the check sets `NeedLeaveTeam`, and a later `Update` acts on it. The
// parts below cover a crowd that is not stored, one that is, and a co-leader in the last place.
TEST_F(TeamChecks, APlainMemberBeyondTheCapacityLeavesForStoredMembersOnlyALeaderNever) {
  const int capacity = TeamConfig::Instance().teamCapacity;
  const std::string teamId = JoinLeadersTeam();
  // Taken now because the stored record is looked up by this id after the player has left and
  // there is no current member to ask.
  const std::string memberId = m_teams.GetCurrentMember()->Id();
  // A members answer that ranks made-up records ahead of the player: none of them reads by its own address.
  const auto madeUp = [&](TeamRecords<TeamMember>& members) {
    for (int i = 0; i < capacity; ++i) {
      // Levels from 100 up outrank the player's 30, so the made-up records alone fill the capacity
      // and push the player past it.
      std::shared_ptr<TeamMember> member = Member("m" + std::to_string(i), MemberType::Member, 100 + i);
      member->LoadFromJObject(
          JsonObject{{team_tables::kId, "made-up-" + std::to_string(i)}, {team_tables::kTeamId, teamId}});
      members.push_back(member);
    }
  };
  CheckMembersOf(teamId, madeUp);
  // The flag is set even for the made-up crowd. It is the `Update` that follows which must leave
  // the team id and the stored membership as they are.
  EXPECT_TRUE(Probe::NeedLeaveTeam(m_teams));
  m_teams.Update();
  Settle();
  EXPECT_EQ(LocalUser::Current().GetTeamId(), teamId);
  EXPECT_FALSE(Stored(m_player, team_tables::kMembers, memberId).is_null());

  // The same crowd stored: the player, ranked last, gives up the seat when no pop-up is open.
  for (int i = 1; i < capacity; ++i) {
    AddMember(SignUp("m" + std::to_string(i)), teamId, MemberType::Member, 100 + i);
  }
  CheckMembersOf(teamId);
  EXPECT_TRUE(Probe::NeedLeaveTeam(m_teams));
  m_teams.Update();
  Settle();
  EXPECT_FALSE(Probe::NeedLeaveTeam(m_teams));
  EXPECT_EQ(LocalUser::Current().GetTeamId(), "");
  EXPECT_TRUE(Stored(m_player, team_tables::kMembers, memberId).is_null());

  // A co-leader placed last stays.
  LocalUser::Current().teamId = teamId;
  // Level 1 is the lowest in the team, so the player is again the one beyond the capacity and only
  // the member type differs from the case before.
  AddMember(m_player, teamId, MemberType::CoLeader, 1);
  CheckMembersOf(teamId);
  EXPECT_EQ(m_teams.GetTeamMembers().back()->userId(), m_player.name);
  EXPECT_FALSE(Probe::NeedLeaveTeam(m_teams));
}

TEST_F(TeamChecks, APlayerMissingFromTheOwnTeamIsRemovedAndARenamedOneIsFoundByOwner) {
  const std::string teamId = JoinLeadersTeam();
  const std::string memberId = m_teams.GetCurrentMember()->Id();
  // A games-service sign-in renamed the account; the record still names the old one.
  Rename(m_player, "ana-renamed");
  // The login now gives the new name while the record's `userId` is still the old one, so a match
  // by name fails. The check has to find the record by its owner, and it then writes the new name
  // into it.
  m_login.Account = "ana-renamed";
  CheckMembersOf(teamId);
  EXPECT_EQ(LocalUser::Current().GetTeamId(), teamId);
  EXPECT_EQ(MemberOr<std::string>(Stored(m_player, team_tables::kMembers, memberId), "userId"), "ana-renamed");

  // With the record gone neither the name nor the owner finds the player, so the check of the own
  // team clears the local team id.
  m_teams.DeleteCloudObject(m_teams.GetCurrentMember());
  Settle();
  CheckMembersOf(teamId);
  EXPECT_EQ(LocalUser::Current().GetTeamId(), "");
}

TEST_F(TeamChecks, ReceivedMessagesAreFilteredCountedAndOrderedForTheirReader) {
  const std::string teamId = JoinLeadersTeam(MemberType::CoLeader);
  // The numbers passed as `created` are small and chosen by hand, so the expected order can be
  // read off the list below.
  const auto message = [&](const std::string& id, const std::string& from, TeamMessageType type,
                           const std::string& content, int64_t created) {
    return Local<TeamMessage>(R"({"_id":")" + id + R"(","_created":)" + std::to_string(created) + R"(,"teamId":")" +
                              teamId + R"(","userId":")" + from + R"(","messageType":)" +
                              std::to_string(static_cast<int>(type)) + R"(,"content":")" + content + R"("})");
  };
  const std::string me = m_player.name;
  const std::string bo = m_leader.name;
  Probe::Received(m_teams) = {
      message("join2", "x", TeamMessageType::RequestJoin, "Request", 9),
      message("join1", "y", TeamMessageType::RequestJoin, "Request", 8),
      message("agreed", "z", TeamMessageType::RequestJoin, "Agree", 7),
      message("full", bo, TeamMessageType::RequestLives, "5|5", 6),
      message("gone", "left-device", TeamMessageType::RequestLives, "5|4", 5),
      message("mine", me, TeamMessageType::RequestLives, "5|1", 4),
      message("lives", bo, TeamMessageType::RequestLives, "5|1", 3),
      message("gift", me, TeamMessageType::SendBattlePassGift, "", 2),
      message("claimMine", bo, TeamMessageType::ClaimBattlePassGift, me, 1),
      message("claimOther", bo, TeamMessageType::ClaimBattlePassGift, "x", 1),
      message("myJoin", me, TeamMessageType::JoinTip, "", 1),
      message("hi", bo, TeamMessageType::Dialog, "hi", 10),
      // Of a kind this game does not know, as a newer client may post it: no list keeps it.
      message("newer", bo, static_cast<TeamMessageType>(42), "x", 11),
  };
  // Puts the poller in the state an arrived answer would leave it in, since the records were
  // placed by hand.
  Probe::ReceiveTeamMessageState(m_teams).SetState(TeamRequestState::RequestSuccess);
  m_teams.CheckReceiveTeamMessage();
  // Waiting: two join requests, the leader's lives request, the player's own gift.
  EXPECT_EQ(m_teams.GetPendingMessageCount(), 4);
  EXPECT_EQ(Probe::LastLiveMessage(m_teams)->Id(), "mine");
  // Not a plain sort by time: "hi" of time 10 stands before "claimMine" of time 1. Within a kind
  // the older comes first, as with the lives requests of 3 and 4 and the join requests of 8 and 9.
  EXPECT_THAT(ShownIds(), ElementsAre("gift", "hi", "claimMine", "lives", "mine", "join1", "join2"));

  // A plain member sees no join request at all.
  Probe::CurrentMember(m_teams)->SetMemberType(MemberType::Member);
  // Runs over the same received records again. The two join requests drop out of the count of 4,
  // which leaves the leader's lives request and the player's gift.
  m_teams.CheckReceiveTeamMessage();
  EXPECT_EQ(m_teams.GetPendingMessageCount(), 2);
}

TEST_F(TeamChecks, AMessageStillBeingSavedIsShownOnceAndAChatLineIsNotAddedBack) {
  JoinLeadersTeam();
  std::optional<TeamResult> result;
  m_teams.SendDialogMessage("hello", Into(result));
  m_teams.SendRequestLivesMessage(Into(result));
  // No `Settle` has run yet, so the result is told before the saves are answered and both messages
  // are still on their way.
  ASSERT_EQ(result, TeamResult::Success);
  const std::shared_ptr<TeamMessage> request = Probe::LastLiveMessage(m_teams);
  // Acts as an answer that does not hold the new messages yet. The lives request must still be
  // shown, as the very same object, while the chat line is not added.
  Probe::Received(m_teams).clear();
  Probe::ReceiveTeamMessageState(m_teams).SetState(TeamRequestState::RequestSuccess);
  m_teams.CheckReceiveTeamMessage();
  EXPECT_THAT(m_teams.ReceiveTeamMessage(), ElementsAre(request));
  Settle();
}

TEST_F(TeamChecks, ACollectedLifeWhoseDeletionFailedIsDeletedAgainAndKeptOut) {
  JoinLeadersTeam();
  const std::string id = Seed(m_leader, team_tables::kPersonalMessages,
                              R"({"userId":"bo-device","addressee":"ana-device","messageType":0,"fromMessage":"r"})");
  // Marks the reply as one already collected whose deletion failed. The fetch below still finds it
  // on the backend, so the check has to drop it from the list and delete it again.
  m_teams.AddReplyFailedMessage(id);
  m_teams.RefreshReceivePersonalMessage();
  Pump();
  EXPECT_THAT(m_teams.ReceiveLivesMessages(), testing::IsEmpty());
  EXPECT_TRUE(Stored(m_player, team_tables::kPersonalMessages, id).is_null());
}

TEST_F(TeamChecks, TheRepliesThatFailedKeepOnlyIdsStillListedOncePerRun) {
  JoinLeadersTeam();
  // One id is in the team messages, one among the received lives, and "gone" is in neither, so the
  // refresh removes only that one.
  Probe::Received(m_teams) = {Local<TeamMessage>(R"({"_id":"request"})")};
  Probe::ReceivedLives(m_teams) = {Local<PersonalMessage>(R"({"_id":"life"})", team_tables::kPersonalMessages)};
  for (const char* id : {"request", "life", "gone"}) {
    m_teams.AddReplyFailedMessage(id);
  }
  m_teams.RefreshReplyFailedMessage();
  EXPECT_THAT(Probe::ReplyFailed(m_teams).Items(), ElementsAre("request", "life"));
  m_teams.AddReplyFailedMessage("later");
  // "later" is in neither list, yet it survives, because the clean-up ran at the first call and
  // does not run a second time.
  m_teams.RefreshReplyFailedMessage();
  EXPECT_TRUE(m_teams.IsReplyFailed("later"));
}

}  // namespace
}  // namespace lh
