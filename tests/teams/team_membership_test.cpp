/*
 * Takes the player through founding, finding, joining, leaving and running a team, with the
 * leader's account as the other side. Each operation gets a completion that writes into an
 * optional, so a test can tell a result given at once from one that needs answers. `Settle` brings
 * in answers, and `Pump` also runs the service's updates, which joins and checks depend on.
 * Results are then compared with the stored records, the local user and the requests sent, because
 * a refusal must leave all of them alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cloud/filter_word.h"
#include "teams/team_member_fixture.h"

namespace lh {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

class TeamMembership : public TeamMemberFixture {
 protected:
  // A valid form apart from the arguments: a closed team with no entry level. Tests vary the name
  // and description only.
  std::shared_ptr<TeamInfo> Form(const std::string& name, const std::string& description = "") {
    auto form = std::make_shared<TeamInfo>();
    form->SetTeamLogo("team_logo_2");
    form->SetTeamName(name);
    form->SetDescription(description);
    form->SetTeamType(false);
    form->SetRequiredLevel(0);
    return form;
  }

  /// Joins the team of that id as a window does; the result once the join has run.
  std::optional<TeamResult> Join(const std::string& teamId) {
    // `JoinTeam` works on the current team, so the team is fetched and set first. `Pump` is needed
    // because the join goes through several queries and updates; if it never finished, the
    // optional would come back empty.
    m_teams.SetCurrentTeam(LoadTeam(teamId));
    std::optional<TeamResult> result;
    m_teams.JoinTeam(Into(result));
    Pump();
    return result;
  }

  // Counts on the backend and across all teams, so a double join or a leftover record shows even
  // when the service's own view looks right.
  size_t PlayersMemberships() { return Find(team_tables::kMembers, team_tables::kUserId, m_player.name).size(); }
};

TEST_F(TeamMembership, FoundingRefusesAWrongNameAForbiddenWordOrTooFewGemsAndWritesNothing) {
  FilterWord filter;
  // One lower-case word. The cases below expect "Grime Gang" to be refused for it as well, so the
  // match ignores case, and the description is searched like the name.
  filter.LoadDictionary({"grime"});
  struct Case {
    std::string name;
    std::string description;
    int gems;
    TeamResult expected;
  };
  // Two letters are too few, three blanks do not count as a name, and "Seventeen letters" is 17
  // characters long. The last case has a good name but 49 gems where founding costs 50.
  const Case cases[] = {
      {"ab", "", 50, TeamResult::WrongName},
      {"   ", "", 50, TeamResult::WrongName},
      {"Seventeen letters", "", 50, TeamResult::WrongName},
      {"Grime Gang", "", 50, TeamResult::IllegalWord},
      {"Lamps", "all grime here", 50, TeamResult::IllegalWord},
      {"Lamps", "", 49, TeamResult::MoneyNotEnough},
  };
  for (const Case& each : cases) {
    SetBalances(0, each.gems);
    // Empties the record of requests, so what is taken after the call belongs to this case alone.
    TakeRequests();
    std::optional<TeamResult> result;
    m_teams.CreateTeam(Form(each.name, each.description), Into(result));
    // Read before `Settle`: the refusal is told within the call, without asking the backend.
    EXPECT_EQ(result, each.expected) << each.name;
    Settle();
    EXPECT_THAT(TakeRequests(), IsEmpty()) << each.name;
    EXPECT_EQ(LocalUser::Current().Money, each.gems);
  }
}

TEST_F(TeamMembership, FoundingTakesTheGemsOnlyOnceTheFounderLeads) {
  // Exactly the price, so the balance must end at 0. It also shows that 50 gems are enough.
  SetBalances(0, 50);
  std::optional<TeamResult> result;
  m_teams.CreateTeam(Form("Abc", "warm lamps"), Into(result));
  Pump();
  ASSERT_EQ(result, TeamResult::Success);
  const std::string teamId = LocalUser::Current().GetTeamId();
  ASSERT_FALSE(teamId.empty());
  EXPECT_EQ(LocalUser::Current().Money, 0);
  const Json team = Stored(m_player, team_tables::kTeams, teamId);
  EXPECT_EQ(MemberOr<std::string>(team, "teamName"), "Abc");
  EXPECT_EQ(MemberOr<int64_t>(team, "memberCount"), 1);
  EXPECT_EQ(MemberOr<int64_t>(team, "language"), TeamManager::GetTeamLanguage());
  const std::shared_ptr<TeamMember>& member = m_teams.GetCurrentMember();
  ASSERT_TRUE(member);
  EXPECT_EQ(member->memberType(), MemberType::Leader);
  EXPECT_EQ(member->teamId(), teamId);
  EXPECT_EQ(member->userHead(), "3");
}

TEST_F(TeamMembership, AFailedMembershipLeavesTheGemsAndTheTeamIdAlone) {
  SetBalances(0, 50);
  // The backend now refuses requests on the members table, so the founder's membership cannot be
  // saved. The gems and the team id depend on that last step and must stay as they were.
  m_refused = team_tables::kMembers;
  std::optional<TeamResult> result;
  m_teams.CreateTeam(Form("Abc"), Into(result));
  Pump();
  EXPECT_EQ(result, TeamResult::NetworkError);
  EXPECT_EQ(LocalUser::Current().Money, 50);
  EXPECT_EQ(LocalUser::Current().GetTeamId(), "");
}

TEST_F(TeamMembership, TheJoinListHoldsOnlyTeamsWithRoomInThePlayersLanguageAndBelowTheNextLevel) {
  // Two more than the list may hold: 17 teams fit and 15 are shown. The three teams after them
  // each fail one condition only, being full, above the level or in another language.
  for (int i = 0; i < 17; ++i) {
    SeedTeam("Open" + std::to_string(i));
  }
  SeedTeam("Full", R"(,"memberCount":20)");
  SeedTeam("High", R"(,"requiredLevel":50)");
  SeedTeam("French", R"(,"language":14)");
  std::optional<TeamResult> result;
  m_teams.RefreshJoinTeams(Into(result));
  Settle();
  ASSERT_EQ(result, TeamResult::Success);
  EXPECT_THAT(m_teams.GetJoinTeams(), SizeIs(15));
  for (const std::shared_ptr<TeamInfo>& team : m_teams.GetJoinTeams()) {
    EXPECT_EQ(team->teamName().rfind("Open", 0), 0u) << team->teamName();
  }
  // The state goes straight to `Checked`, as the join list has no check of its own to wait for.
  EXPECT_EQ(Probe::JoinTeamsState(m_teams).GetState(), TeamRequestState::Checked);

  m_refused = team_tables::kTeams;
  m_teams.RefreshJoinTeams(Into(result));
  Settle();
  EXPECT_EQ(result, TeamResult::NetworkError);
  EXPECT_EQ(Probe::JoinTeamsState(m_teams).GetState(), TeamRequestState::RequestFail);
  // A failed refresh keeps the teams of the last good answer instead of emptying the list.
  EXPECT_THAT(m_teams.GetJoinTeams(), SizeIs(15));
}

TEST_F(TeamMembership, SearchFindsTheExactNameOfATeamWithRoom) {
  SeedTeam("Lamps");
  // Differs in case only, and the team after it only in being full. One hit therefore shows that
  // the search minds both.
  SeedTeam("lamps");
  SeedTeam("Lamps", R"(,"memberCount":20)");
  std::optional<TeamResult> result;
  m_teams.RefreshSearchTeams("Lamps", Into(result));
  Settle();
  EXPECT_EQ(result, TeamResult::Success);
  ASSERT_THAT(m_teams.GetSearchTeams(), SizeIs(1));
  EXPECT_EQ(m_teams.GetSearchTeams()[0]->memberCount(), 1);
}

TEST_F(TeamMembership, JoiningAnOpenTeamMakesAMemberPostsTheNoticeAndRewardsTheFirstJoinOnce) {
  const std::string teamId = SeedTeam("Lamps");
  // Starts from zero, so the 50 coins found afterwards are the reward for the first join.
  SetBalances(0, 0);
  EXPECT_EQ(Join(teamId), TeamResult::Success);
  EXPECT_EQ(LocalUser::Current().GetTeamId(), teamId);
  EXPECT_EQ(LocalUser::Current().Coins, 50);
  EXPECT_TRUE(m_teams.HasJoinReward());
  EXPECT_EQ(PlayersMemberships(), 1u);
  // Read through the leader's account: the count that was seeded as 1 now includes the player.
  EXPECT_EQ(MemberOr<int64_t>(Stored(m_leader, team_tables::kTeams, teamId), "memberCount"), 2);
  const CloudBucket::Objects notices = Find(team_tables::kTeamMessages, team_tables::kUserId, m_player.name);
  ASSERT_THAT(notices, SizeIs(1));
  EXPECT_EQ(notices[0]->Get<int32_t>(team_tables::kMessageType), static_cast<int32_t>(TeamMessageType::JoinTip));
}

TEST_F(TeamMembership, EachJoinRefusalHasItsResultAndWritesNoMembership) {
  const std::string full = SeedTeam("Full", R"(,"memberCount":20)");
  // Full indeed: the member check of the join recounts it.
  for (int i = 1; i < 20; ++i) {
    AddMember(SignUp("filler-" + std::to_string(i)), full, MemberType::Member, 10);
  }
  const std::string closed = SeedTeam("Closed", R"(,"teamType":false)");
  const std::string refused = SeedTeam("Refused", R"(,"teamType":false)");
  Seed(m_player, team_tables::kTeamMessages,
       R"({"teamId":")" + refused + R"(","userId":"ana-device","messageType":2,"content":"Disagree"})");
  const std::string banned = SeedTeam("Banned");
  Seed(m_leader, team_tables::kPersonalMessages,
       R"({"userId":"bo-device","addressee":"ana-device","messageType":1,"content":")" + banned + R"("})");
  // The player is banned from the full team too, yet the result expected below is `TeamFull`, so
  // room is looked at before the ban.
  Seed(m_leader, team_tables::kPersonalMessages,
       R"({"userId":"bo-device","addressee":"ana-device","messageType":1,"content":")" + full + R"("})");

  EXPECT_EQ(Join(full), TeamResult::TeamFull);
  // For a closed team `Success` means that the request was posted, not that the player is in. The
  // second try finds that request still waiting and gets `JoinResult`.
  EXPECT_EQ(Join(closed), TeamResult::Success);
  EXPECT_EQ(Join(closed), TeamResult::JoinResult);
  EXPECT_EQ(Join(refused), TeamResult::JoinDisagree);
  EXPECT_EQ(Join(banned), TeamResult::InBlacklist);
  EXPECT_EQ(PlayersMemberships(), 0u);
  EXPECT_EQ(LocalUser::Current().GetTeamId(), "");
}

TEST_F(TeamMembership, AMembershipFoundOnJoiningIsTakenAsItIs) {
  const std::string teamId = SeedTeam("Lamps", R"(,"teamType":false)");
  // The membership is there before the join. A join that made its own record would leave two, and
  // one that ignored the old record would lose the co-leader rank.
  AddMember(m_player, teamId, MemberType::CoLeader, 30);
  EXPECT_EQ(Join(teamId), TeamResult::Success);
  EXPECT_EQ(LocalUser::Current().GetTeamId(), teamId);
  EXPECT_EQ(PlayersMemberships(), 1u);
  EXPECT_EQ(m_teams.GetCurrentMember()->memberType(), MemberType::CoLeader);
}

// A second join tapped while the first is still being saved: refused, and the player is a member of the first only.
TEST_F(TeamMembership, OneJoinAtATime) {
  const std::string first = SeedTeam("First");
  // Loaded before the first join starts, because `LoadTeam` settles and would let that join run on
  // before the second one is tried.
  const std::shared_ptr<TeamInfo> second = LoadTeam(SeedTeam("Second"));
  m_teams.SetCurrentTeam(LoadTeam(first));
  std::optional<TeamResult> firstResult;
  m_teams.JoinTeam(Into(firstResult));
  // Changes the current team while the first join is under way. That join must still end in the
  // team it began with.
  m_teams.SetCurrentTeam(second);
  std::optional<TeamResult> secondResult;
  m_teams.JoinTeam(Into(secondResult));
  EXPECT_EQ(secondResult, TeamResult::JoinResult);
  Pump();
  EXPECT_EQ(firstResult, TeamResult::Success);
  const CloudBucket::Objects mine = Find(team_tables::kMembers, team_tables::kUserId, m_player.name);
  ASSERT_THAT(mine, SizeIs(1));
  EXPECT_EQ(mine[0]->Get<std::string>(team_tables::kTeamId), first);
  // Once told, a join may start again.
  EXPECT_EQ(Join(first), TeamResult::Success);
}

// Two agreed requests, and the player looking at a third team meanwhile: one membership, of the first team agreed.
TEST_F(TeamMembership, AgreedRequestsJoinOneTeamTheOneTheRequestNames) {
  const std::string first = SeedTeam("First", R"(,"teamType":false)");
  const std::string second = SeedTeam("Second", R"(,"teamType":false)");
  const std::string browsed = SeedTeam("Browsed");
  for (const std::string& teamId : {first, second}) {
    Seed(m_player, team_tables::kTeamMessages,
         R"({"teamId":")" + teamId + R"(","userId":"ana-device","messageType":2,"content":"Agree"})");
  }
  m_teams.RefreshSendTeamMessage();
  Settle();
  // One update only, to start the join from the fetched answers. The browsed team is then made
  // current before that join can finish.
  m_teams.Update();
  m_teams.SetCurrentTeam(LoadTeam(browsed));
  Pump();
  EXPECT_EQ(LocalUser::Current().GetTeamId(), first);
  const CloudBucket::Objects mine = Find(team_tables::kMembers, team_tables::kUserId, m_player.name);
  ASSERT_THAT(mine, SizeIs(1));
  EXPECT_EQ(mine[0]->Get<std::string>(team_tables::kTeamId), first);
  // The finished join puts its own team back as the current one, in place of the team being looked
  // at.
  EXPECT_EQ(m_teams.GetCurrentTeam()->Id(), first);
}

TEST_F(TeamMembership, LeavingWithoutAMembershipChangesNothing) {
  const std::string teamId = SeedTeam("Lamps");
  // The team id is set by hand without a member record, so there is nothing to leave. The failure
  // is told within the call, and no request goes out.
  LocalUser::Current().teamId = teamId;
  m_teams.SetCurrentTeam(LoadTeam(teamId));
  TakeRequests();
  std::optional<TeamResult> result;
  m_teams.LeaveTeam(Into(result));
  EXPECT_EQ(result, TeamResult::NetworkError);
  Settle();
  EXPECT_THAT(TakeRequests(), IsEmpty());
  EXPECT_EQ(LocalUser::Current().GetTeamId(), teamId);
}

TEST_F(TeamMembership, ALeaderLeavingHandsTheTeamToTheFirstCoLeaderAndTheLastOneDeletesIt) {
  // The player leads and the other account is co-leader, so leaving leaves a team that needs a new
  // leader. The stored type is checked before the next `JoinLeadersTeam`, which seeds a new team
  // and overwrites `m_leaderMember`.
  JoinLeadersTeam(MemberType::Leader, MemberType::CoLeader);
  std::optional<TeamResult> result;
  m_teams.LeaveTeam(Into(result));
  Pump();
  EXPECT_EQ(result, TeamResult::Success);
  EXPECT_EQ(LocalUser::Current().GetTeamId(), "");
  EXPECT_EQ(MemberOr<int64_t>(Stored(m_leader, team_tables::kMembers, m_leaderMember), "memberType"),
            static_cast<int>(MemberType::Leader));

  // Alone in a team, the player leaves it empty, and it goes.
  const std::string alone = JoinLeadersTeam(MemberType::Leader, MemberType::Member);
  // Index 0 is the other player, whose level 40 ranks above the player's 30. With that member
  // removed, the player is the last one in the team.
  m_teams.KickOutMember(m_teams.GetTeamMembers()[0]);
  Settle();
  m_teams.LeaveTeam(Into(result));
  Pump();
  EXPECT_EQ(result, TeamResult::Success);
  EXPECT_TRUE(Stored(m_player, team_tables::kTeams, alone).is_null());
}

TEST_F(TeamMembership, RemovingAMemberPostsTheNoticeAndBansThePlayer) {
  JoinLeadersTeam(MemberType::Leader);
  // The pointer is kept because the record drops out of the service's list on removal, while its
  // team id is still needed to compare with the ban.
  const std::shared_ptr<TeamMember> removed = m_teams.GetTeamMembers()[0];
  ASSERT_EQ(removed->userId(), m_leader.name);
  std::optional<TeamResult> result;
  m_teams.KickOutMember(removed, Into(result));
  Settle();
  EXPECT_EQ(result, TeamResult::Success);
  EXPECT_THAT(m_teams.GetTeamMembers(), SizeIs(1));
  const CloudBucket::Objects bans = Find(team_tables::kPersonalMessages, team_tables::kAddressee, m_leader.name);
  // The ban is a personal message addressed to the removed player with the team's id as its
  // content, the same form of record that makes a join end in `InBlacklist`.
  ASSERT_THAT(bans, SizeIs(1));
  EXPECT_EQ(bans[0]->Get<std::string>(team_tables::kContent), removed->teamId());
  EXPECT_EQ(bans[0]->Get<int32_t>(team_tables::kMessageType), static_cast<int32_t>(PersonalMessageType::Blacklist));
}

TEST_F(TeamMembership, PromotionTogglesBetweenMemberAndCoLeaderAndEditingSavesOnlyAChange) {
  const std::string teamId = JoinLeadersTeam(MemberType::Leader, MemberType::Member);
  const std::shared_ptr<TeamMember> other = m_teams.GetTeamMembers()[0];
  m_teams.SetCoLeader(other);
  Settle();
  EXPECT_EQ(other->memberType(), MemberType::CoLeader);
  // The same call again takes the rank back: the stored type returns to 0, a plain member.
  m_teams.SetCoLeader(other);
  Settle();
  EXPECT_EQ(MemberOr<int64_t>(Stored(m_leader, team_tables::kMembers, other->Id()), "memberType"), 0);

  // A copy, so that edits do not reach the loaded team before they are saved. Saved unchanged it
  // gives `Success` at once and sends nothing.
  auto edited = TypedCopy<TeamInfo>(*m_teams.GetCurrentTeam());
  TakeRequests();
  std::optional<TeamResult> result;
  m_teams.SaveTeamInfo(edited, Into(result));
  EXPECT_EQ(result, TeamResult::Success);
  Settle();
  EXPECT_THAT(TakeRequests(), IsEmpty());
  edited->SetDescription("lamps at dusk");
  m_teams.SaveTeamInfo(edited, Into(result));
  Settle();
  EXPECT_EQ(result, TeamResult::Success);
  EXPECT_EQ(MemberOr<std::string>(Stored(m_player, team_tables::kTeams, teamId), "description"), "lamps at dusk");
  EXPECT_EQ(m_teams.GetCurrentTeam()->description(), "lamps at dusk");
}

TEST_F(TeamMembership, EntryLevelStepsFollowTheNextLevel) {
  struct Case {
    int nextLevel;
    int count;
    int nextRequired;
  };
  // Levels go in steps of 50. For 49 the whole-number division gives 0, so one entry level is on
  // offer and the next is 50; for 50 it gives 1, so there are two and the next is 100.
  for (const Case& each : {Case{21, 1, 50}, Case{49, 1, 50}, Case{50, 2, 100}, Case{99, 2, 100}}) {
    LocalUser::Current().AvailabeStage = each.nextLevel;
    EXPECT_EQ(m_teams.GetRequiredLevelCount(), each.count) << each.nextLevel;
    EXPECT_EQ(m_teams.GetNextRequiredLevel(), each.nextRequired) << each.nextLevel;
  }
  EXPECT_EQ(TeamManager::GetRequiredLevel(3), 150);
  // The index rounds down: 149 is still in step 2, which starts at 100, and 150 would be step 3.
  EXPECT_EQ(TeamManager::GetRequiredLevelIndex(149), 2);
}

}  // namespace
}  // namespace lh
