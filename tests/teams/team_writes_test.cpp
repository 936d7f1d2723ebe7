/*
 * Checks what the team service writes to the backend and how it reports the outcome to its caller.
 * The fixture leaves the player a stored member of a team that the service has not loaded, so a
 * test calls `LookAtTeam` when it needs a current team. A test then sends, saves or deletes, lets
 * frames run with `Settle`, and compares the service's own lists with the stored records. Setting
 * `m_refused` turns the same calls into failures.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/json.h"
#include "shell/data/db.h"
#include "shell/data/local_user.h"
#include "teams/team_manager_probe.h"
#include "teams/team_test.h"

namespace lh {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

using Probe = TeamManagerProbe;

class TeamWrites : public TeamTest {
 protected:
  // The order matters: the team is seeded first because its id goes into the member and message
  // records. The `memberCount` of 2 stands for the leader and for the player, whose membership is
  // added last.
  TeamWrites() {
    m_leader = SignUp("bo-device");
    m_teamId = Seed(m_leader, team_tables::kTeams, R"({"teamName":"Lanterns","teamType":true,"memberCount":2})");
    Seed(m_leader, team_tables::kMembers, R"({"teamId":")" + m_teamId + R"(","userId":"bo-device","memberType":1})");
    m_livesRequestId = Seed(m_leader, team_tables::kTeamMessages,
                            R"({"teamId":")" + m_teamId + R"(","userId":"bo-device","messageType":1,"content":"5|0"})");
    StartService();
    // After the start, which would take it as the player's team: the backend knows the player as a member, the
    // service has no team loaded.
    m_membershipId = Seed(m_player, team_tables::kMembers,
                          R"({"teamId":")" + m_teamId + R"(","userId":"ana-device","memberType":0})");
    // Drops the requests made during the start, so that a test's later `TakeRequests` holds its
    // own traffic alone.
    TakeRequests();
  }

  /// The team as a window sets it before posting to it.
  void LookAtTeam() {
    // The team is built from local JSON instead of a fetch. The `_id` is the part that counts,
    // since a message is posted under it and a team without one gets no posts.
    auto team = TeamBucket(team_tables::kTeams)->CreateNewObj<TeamInfo>();
    team->LoadFromJson(JsonObject{{"_id", m_teamId}, {"teamName", "Lanterns"}}, TeamBucket(team_tables::kTeams));
    m_teams.SetCurrentTeam(team);
  }

  Account m_leader;
  std::string m_teamId;
  std::string m_membershipId;
  /// The leader's open lives request in the team, which the player is a member of.
  std::string m_livesRequestId;
};

// The callback runs inside `SendTeamMessage`: `told` is checked before a single frame has run. It
// receives the very object that is being saved, so the id that is empty in the callback can be
// read from the same pointer after `Settle`.
TEST_F(TeamWrites, ATeamMessageIsThePlayersOwnAndIsReportedSentBeforeTheCloudHasIt) {
  LookAtTeam();
  std::shared_ptr<TeamMessage> told;
  std::optional<TeamResult> result;
  m_teams.SendTeamMessage(TeamMessageType::Dialog, "hello", "", {this, [&](auto message, TeamResult sent) {
                                                                   told = message;
                                                                   result = sent;
                                                                   EXPECT_TRUE(message->Id().empty())
                                                                       << "before the save";
                                                                 }});
  ASSERT_TRUE(told);
  EXPECT_EQ(result, TeamResult::Success);
  EXPECT_THAT(m_teams.SendTeamMessages(), Contains(told));
  Settle();
  ASSERT_FALSE(told->Id().empty()) << "the save fills in the shared record";
  // Read with the leader's token, which shows that a team mate can see the message and not just
  // its author.
  const Json stored = Stored(m_leader, team_tables::kTeamMessages, told->Id());
  EXPECT_EQ(MemberOr<std::string>(stored, "teamId"), m_teamId);
  EXPECT_EQ(MemberOr<std::string>(stored, "userId"), "ana-device");
  EXPECT_EQ(MemberOr<std::string>(stored, "userName"), "Ana");
  EXPECT_EQ(MemberOr<int>(stored, "messageType"), 0);
  EXPECT_EQ(MemberOr<std::string>(stored, "content"), "hello");
  EXPECT_EQ(MemberOr<std::string>(stored, "fromMessage"), "");
}

// Covers two ways of having no team. With no current team the callback gets a null message and
// `NetworkError` at once; with a `TeamInfo` that has no id, nothing is sent and nothing is listed.
TEST_F(TeamWrites, WithoutATeamLoadedNoMessageIsPosted) {
  std::optional<TeamResult> result;
  m_teams.SendTeamMessage(TeamMessageType::Dialog, "hello", "", {this, [&](auto message, TeamResult sent) {
                                                                   EXPECT_FALSE(message);
                                                                   result = sent;
                                                                 }});
  EXPECT_EQ(result, TeamResult::NetworkError) << "at once";
  m_teams.SetCurrentTeam(std::make_shared<TeamInfo>());
  m_teams.SendTeamMessage(TeamMessageType::Dialog, "hello", "");
  Settle();
  EXPECT_THAT(TakeRequests(), IsEmpty()) << "a team never saved has no id to post to";
  EXPECT_THAT(m_teams.SendTeamMessages(), IsEmpty());
}

// A lives request the cloud refused would otherwise block every later one of the run.
TEST_F(TeamWrites, AFailedSaveForgetsALivesRequestAndCountsAClaimedGiftAsAnswered) {
  // A current team is needed here, as the sends would otherwise end before any request is made and
  // the refusal would not be reached.
  LookAtTeam();
  m_refused = "/buckets/TeamMessageTable/";
  std::shared_ptr<TeamMessage> request;
  // The callback runs before the save has failed, so it can plant the request as the last lives
  // message and among the received ones. The failure then has to clear it from both places as well
  // as from the sent list.
  m_teams.SendTeamMessage(TeamMessageType::RequestLives, "5|0", "", {this, [&](auto message, TeamResult) {
                                                                       request = message;
                                                                       Probe::LastLiveMessage(m_teams) = message;
                                                                       Probe::Received(m_teams).push_back(message);
                                                                     }});
  // The last argument is the id of the message being answered. After the failure "gift-1" is what
  // lands in the failed replies, not an id of the claim itself, which was never stored.
  m_teams.SendTeamMessage(TeamMessageType::ClaimBattlePassGift, "bo-device", "gift-1");
  m_teams.SendTeamMessage(TeamMessageType::Dialog, "hello", "");
  EXPECT_EQ(m_teams.SendTeamMessages().size(), 3);
  Settle();
  TakeErrors();
  EXPECT_FALSE(Probe::LastLiveMessage(m_teams));
  EXPECT_THAT(m_teams.SendTeamMessages(), Not(Contains(request)));
  EXPECT_THAT(m_teams.ReceiveTeamMessage(), IsEmpty());
  EXPECT_EQ(m_teams.SendTeamMessages().size(), 2) << "the others stay until the list is fetched again";
  EXPECT_THAT(Probe::ReplyFailed(m_teams).Items(), ElementsAre("gift-1"));
  EXPECT_TRUE(m_teams.IsReplyFailed("gift-1"));
}

// Unlike a team message, a personal one is reported when the backend has answered, though it is
// listed as sent straight away. A refusal takes it off that list again, and does not enter it
// among the failed replies as a refused gift claim is.
TEST_F(TeamWrites, APersonalMessageIsSentAsThePlayerAndReportedOnceStored) {
  std::optional<TeamResult> result;
  m_teams.SendPersonalMessage(PersonalMessageType::GiveLives, "bo-device", m_livesRequestId, "",
                              {this, [&](TeamResult sent) { result = sent; }});
  EXPECT_EQ(result, std::nullopt) << "not before the backend has answered";
  ASSERT_EQ(Probe::SentPersonal(m_teams).size(), 1) << "listed while it is saved";
  Settle();
  EXPECT_EQ(result, TeamResult::Success);
  // Held as a shared pointer so that the list can be compared with this same object after the
  // refused sends.
  const std::shared_ptr<PersonalMessage> sent = Probe::SentPersonal(m_teams)[0];
  const Json stored = Stored(m_player, team_tables::kPersonalMessages, sent->Id());
  EXPECT_EQ(MemberOr<std::string>(stored, "userId"), "ana-device");
  EXPECT_EQ(MemberOr<std::string>(stored, "addressee"), "bo-device");
  EXPECT_EQ(MemberOr<std::string>(stored, "fromMessage"), m_livesRequestId);

  m_refused = "/buckets/PersonalMessageTable/";
  m_teams.SendPersonalMessage(PersonalMessageType::Blacklist, "bo-device", "", m_teamId);
  // `result` still holds `Success` from the first message, so the `NetworkError` below can only
  // come from this callback. The request id need not exist, because the refusal happens before the
  // server sees the record.
  m_teams.SendPersonalMessage(PersonalMessageType::GiveLives, "bo-device", "request-2", "",
                              {this, [&](TeamResult sent) { result = sent; }});
  Settle();
  TakeErrors();
  EXPECT_EQ(result, TeamResult::NetworkError);
  EXPECT_THAT(Probe::SentPersonal(m_teams), ElementsAre(sent)) << "the refused ones may be sent again";
  EXPECT_THAT(Probe::ReplyFailed(m_teams).Items(), IsEmpty());
}

// Six calls share one callback, so the order of `results` tells which outcome belongs to which
// call. An unchanged save reports `NetworkError` too: no request went out, so the backend took
// nothing.
TEST_F(TeamWrites, ASaveOrDeleteSucceedsOnlyWhenTheBackendTookIt) {
  // A player belongs to one team at a time: the player joins again, as after leaving.
  m_store->DeleteRecord(team_tables::kMembers, m_membershipId);
  auto member = TeamBucket(team_tables::kMembers)->CreateNewObj<TeamMember>();
  member->SetTeamId(m_teamId);
  member->SetUserId("ana-device");
  std::vector<TeamResult> results;
  const TeamManager::Completion note = {this, [&results](TeamResult result) { results.push_back(result); }};
  m_teams.SaveCloudObject(member, note);
  EXPECT_THAT(results, IsEmpty()) << "answered later";
  Settle();
  m_teams.SaveCloudObject(member, note);
  EXPECT_THAT(TakeRequests(), ElementsAre("POST /buckets/TeamMemberTable/objects"))
      << "an unchanged save sends nothing";
  m_refused = "/buckets/TeamMemberTable/";
  // The change is needed for the refusal to be met, since a save without one sends no request.
  member->SetUserLevel(31);
  m_teams.SaveCloudObject(member, note);
  m_teams.DeleteCloudObject(member, note);
  Settle();
  m_refused.clear();
  m_teams.DeleteCloudObject(member, note);
  // Asked last but answered fifth: a member that was never saved fails without waiting, while the
  // delete before it waits for the backend and brings the closing `Success`.
  m_teams.DeleteCloudObject(std::make_shared<TeamMember>(), note);
  Settle();
  TakeErrors();
  EXPECT_THAT(results, ElementsAre(TeamResult::Success, TeamResult::NetworkError, TeamResult::NetworkError,
                                   TeamResult::NetworkError, TeamResult::NetworkError, TeamResult::Success));
  EXPECT_TRUE(Stored(m_player, team_tables::kMembers, member->Id()).is_null());
}

// An empty id is dropped, which is why one entry is stored after two calls. Adding changes memory
// alone; the next `RequestData` writes the list out.
TEST_F(TeamWrites, TheRepliesThatFailedAreStoredWhenTheyChangeAndReadAtTheNextStart) {
  m_teams.AddReplyFailedMessage("gift-1");
  m_teams.AddReplyFailedMessage("");
  EXPECT_FALSE(DB::HasKey(TeamManager::kReplyFailedKey)) << "stored by the next poll";
  m_teams.RequestData();
  EXPECT_THAT(DB::GetStringArray(TeamManager::kReplyFailedKey), ElementsAre("gift-1"));

  // Written behind the service's back, so memory holds one id and the store two. If `RequestData`
  // wrote the list without a change, "lives-2" would be lost here; `LoadReplyFailedMessage` then
  // brings it into memory.
  DB::SetStringArray(TeamManager::kReplyFailedKey, {"gift-1", "lives-2"});
  m_teams.RequestData();
  EXPECT_THAT(DB::GetStringArray(TeamManager::kReplyFailedKey), ElementsAre("gift-1", "lives-2")) << "unchanged";
  m_teams.LoadReplyFailedMessage();
  EXPECT_TRUE(m_teams.IsReplyFailed("lives-2"));
}

}  // namespace
}  // namespace lh
