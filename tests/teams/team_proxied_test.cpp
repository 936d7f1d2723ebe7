// The team service against the backend over real HTTP, behind a proxy that spoils the answers of one route at a time:
// what the player sees and pays for follows what the backend holds, and a good server puts both in step again.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/device/settings.h"
#include "platform/net/http.h"
#include "support/corrupting_proxy.h"
#include "support/loopback_server.h"
#include "teams/team_member_fixture.h"

namespace lh {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::SizeIs;
using Fault = CorruptingProxy::Fault;
using Spoil = CorruptingProxy::Spoil;

constexpr const char* kMemberWrites = "/api/apps/*/buckets/TeamMemberTable/objects";
constexpr const char* kMemberRoutes = "/api/apps/*/buckets/TeamMemberTable/*";
constexpr const char* kPersonalWrites = "/api/apps/*/buckets/PersonalMessageTable/objects";

/// A value that nests the answer as deep as JSON is written, deeper than a record is read.
Json TooDeep() {
  Json deep = JsonArray();
  for (int level = 0; level < 62; ++level) {
    deep = JsonArray{deep};
  }
  return deep;
}

class TeamProxied : public TeamMemberFixture {
 protected:
  TeamProxied() {
    Http::UseServer(m_proxy.Url());
    // A dripping answer fails in seconds, not in a minute.
    Settings::Set(Http::kDeadlineSetting, "2");
    m_outerSink = Log::SetSink({this, [this](LogLevel level, std::string_view line) {
                                  m_lines.emplace_back(line);
                                  m_outerSink(level, line);
                                }});
  }
  ~TeamProxied() override { Log::SetSink(m_outerSink); }

  /// Every line logged since the last call.
  std::vector<std::string> TakeLines() { return std::exchange(m_lines, {}); }

  /// Runs frames until no request waits and every check has run.
  void Answer() {
    for (int round = 0; round < 4; ++round) {
      EXPECT_TRUE(RunUntilAnswered([&] {
        m_teams.Update();
        return !Http::IsAwaitingNetwork();
      }));
      Pump();
    }
  }

  /// The records of a table whose key holds the text, as the backend holds them.
  std::vector<Json> StoredWith(const char* table, const char* key, const std::string& value) {
    std::vector<Json> found;
    for (const StoredRecord& record : m_store->Records(table)) {
      Json json = ParseJson(record.json);
      if (MemberOr<std::string>(json, key) == value) {
        found.push_back(std::move(json));
      }
    }
    return found;
  }

  std::vector<Json> Memberships() { return StoredWith(team_tables::kMembers, team_tables::kUserId, m_player.name); }

  TeamResult Join(const std::string& teamId) {
    m_teams.RefreshTeam(teamId);
    Answer();
    std::optional<TeamResult> result;
    m_teams.JoinTeam(Into(result));
    Answer();
    EXPECT_TRUE(result);
    return result.value_or(TeamResult::LostMember);
  }

  void Leave() {
    std::optional<TeamResult> result;
    m_teams.LeaveTeam(Into(result));
    Answer();
    ASSERT_EQ(result, TeamResult::Success);
  }

  LoopbackServer m_served{[server = m_server](const HttpRequest& request) { return server->Handle(request); }};
  CorruptingProxy m_proxy{CorruptingProxy::Forward(m_served.Url())};
  Log::Sink m_outerSink;
  std::vector<std::string> m_lines;
};

TEST_F(TeamProxied, AMembershipWhoseAnswerIsLostIsTheOneThePlayerKeeps) {
  const Spoil spoils[] = {
      {.method = HttpMethod::Post, .path = kMemberWrites, .fault = Fault::CutShort},
      {.method = HttpMethod::Post, .path = kMemberWrites, .fault = Fault::EmptyObject},
      {.method = HttpMethod::Post, .path = kMemberWrites, .fault = Fault::Patch, .patch = {{"deep", TooDeep()}}},
      {.method = HttpMethod::Post, .path = kMemberWrites, .fault = Fault::Drip, .drip_seconds = 0.5},
  };
  int fault = 0;
  for (const Spoil& spoil : spoils) {
    SCOPED_TRACE(static_cast<int>(spoil.fault));
    const std::string teamId = SeedTeam("Lanterns " + std::to_string(++fault));
    m_proxy.Corrupt(spoil);
    EXPECT_EQ(Join(teamId), TeamResult::Success) << "the membership is read back";
    EXPECT_EQ(LocalUser::Current().GetTeamId(), teamId);
    ASSERT_THAT(Memberships(), SizeIs(1));
    EXPECT_EQ(MemberOr<int>(Stored(m_leader, team_tables::kTeams, teamId), "memberCount"), 2);
    Leave();
    EXPECT_THAT(Memberships(), SizeIs(0));
  }
  TakeErrors();
}

TEST_F(TeamProxied, AMembershipNeverHeardOfIsFoundBeforeTheNextJoinAndAtTheNextStart) {
  const std::string first = SeedTeam("Lanterns");
  const std::string second = SeedTeam("Embers");
  // The read-back is lost too: the membership fails, and stays on the backend.
  m_teams.RefreshTeam(first);
  Answer();
  m_proxy.Corrupt({.method = HttpMethod::Post, .path = kMemberRoutes, .fault = Fault::CutShort});
  std::optional<TeamResult> made;
  m_teams.CreateMember(m_teams.GetCurrentTeam(), MemberType::Member, Into(made));
  Answer();
  EXPECT_EQ(made, TeamResult::NetworkError);
  m_proxy.Heal();
  EXPECT_EQ(LocalUser::Current().GetTeamId(), "");
  ASSERT_THAT(Memberships(), SizeIs(1));

  // Joining another team finds it first: the player stays where the backend has them.
  EXPECT_EQ(Join(second), TeamResult::Success);
  EXPECT_EQ(LocalUser::Current().GetTeamId(), first);
  EXPECT_EQ(m_teams.GetCurrentTeam()->Id(), first);
  EXPECT_THAT(Memberships(), SizeIs(1));

  // A start that holds no team id, with two memberships left by an older game: one is kept, the other goes.
  AddMember(m_player, second, MemberType::Member, 30);
  LocalUser::Current().SetTeamId("");
  Probe::OwnMembershipLooked(m_teams) = false;
  m_teams.ResetRefreshTime();
  m_teams.RequestData();
  Answer();
  EXPECT_EQ(LocalUser::Current().GetTeamId(), first);
  ASSERT_TRUE(m_teams.GetCurrentMember());
  EXPECT_EQ(m_teams.GetCurrentMember()->teamId(), first);
  const std::vector<Json> kept = Memberships();
  ASSERT_THAT(kept, SizeIs(1));
  EXPECT_EQ(MemberOr<std::string>(kept[0], team_tables::kTeamId), first);
  TakeErrors();
}

TEST_F(TeamProxied, ALifeIsPaidAndCountedOnlyOnceTheBackendHoldsIt) {
  const std::string teamId = JoinLeadersTeam();
  const std::string requestId =
      Seed(m_leader, team_tables::kTeamMessages,
           R"({"teamId":")" + teamId + R"(","userId":"bo-device","userName":"Bo","messageType":1,"content":"5|3"})");
  m_teams.ResetRefreshTime();
  m_teams.RequestData();
  Answer();
  const TeamRecords<TeamMessage>& received = m_teams.ReceiveTeamMessage();
  const auto found =
      std::find_if(received.begin(), received.end(), [&](const auto& m) { return m->Id() == requestId; });
  ASSERT_NE(found, received.end());
  const std::shared_ptr<TeamMessage> request = *found;
  SetBalances(0, 0);
  const int pending = m_teams.GetPendingMessageCount();

  const Spoil refusals[] = {
      {.method = HttpMethod::Post, .path = kPersonalWrites, .fault = Fault::Refused, .status = 401},
      {.method = HttpMethod::Post, .path = kPersonalWrites, .fault = Fault::Refused, .status = 429},
      {.method = HttpMethod::Post, .path = kPersonalWrites, .fault = Fault::Refused, .status = 503},
      {.method = HttpMethod::Post, .path = kPersonalWrites, .fault = Fault::Html},
      {.method = HttpMethod::Post, .path = kPersonalWrites, .fault = Fault::RedirectAway},
  };
  for (const Spoil& spoil : refusals) {
    SCOPED_TRACE(static_cast<int>(spoil.fault) * 1000 + spoil.status);
    m_proxy.Corrupt(spoil);
    std::optional<TeamResult> result;
    m_teams.SendGiveLivesMessage(request, Into(result));
    Answer();
    EXPECT_EQ(result, TeamResult::NetworkError);
    EXPECT_EQ(LocalUser::Current().Coins, 0);
    EXPECT_EQ(request->content(), "5|3");
    EXPECT_EQ(m_teams.GetPendingMessageCount(), pending);
    EXPECT_FALSE(m_teams.HasSendLives(*request)) << "it may be given again";
  }

  // A server that stores the life and then fails to say so: the life is read back, and counts once.
  m_proxy.Corrupt({.method = HttpMethod::Post, .path = kPersonalWrites, .fault = Fault::ServerError, .times = 1});
  std::optional<TeamResult> result;
  m_teams.SendGiveLivesMessage(request, Into(result));
  Answer();
  EXPECT_EQ(result, TeamResult::Success);
  m_teams.SendGiveLivesMessage(request, Into(result));
  Answer();
  EXPECT_EQ(result, TeamResult::AlreadySendLives);
  EXPECT_EQ(LocalUser::Current().Coins, 5);
  m_proxy.Heal();
  EXPECT_EQ(MemberOr<std::string>(Stored(m_leader, team_tables::kTeamMessages, requestId), "content"), "5|4");
  EXPECT_THAT(StoredWith(team_tables::kPersonalMessages, team_tables::kFromMessage, requestId), SizeIs(1));
  TakeErrors();
}

/// `count` records of the team's table in an answer's "results", each made by `record` from its number.
JsonArray Records(int count, const std::function<JsonObject(const std::string&)>& record) {
  JsonArray records;
  for (int each = 0; each < count; ++each) {
    records.push_back(record(std::to_string(each)));
  }
  return records;
}

// Beyond what the game takes, and within what each route can read: a longer answer is refused unread.
constexpr int kMany = 500;

TEST_F(TeamProxied, LongListsAreTakenUpToWhatTheGameShowsAndTheRestIsLogged) {
  const std::string teamId = JoinLeadersTeam();
  const Json before = Stored(m_leader, team_tables::kTeams, teamId);
  const struct {
    const char* path;
    JsonArray results;
    std::function<size_t()> taken;
    size_t most;
    const char* line;
  } cases[] = {
      {"/api/apps/*/buckets/TeamMemberTable/query",
       Records(kMany,
               [&](const std::string& n) {
                 return JsonObject{{"_id", "m" + n},     {"teamId", teamId}, {"userId", "u" + n},
                                   {"userName", "Mate"}, {"memberType", 0},  {"userLevel", 99}};
               }),
       [&] { return m_teams.GetTeamMembers().size(); }, kMostMembersTaken, "100 of them are taken"},
      {"/api/apps/*/buckets/TeamMessageTable/query",
       Records(kMany,
               [&](const std::string& n) {
                 return JsonObject{{"_id", "t" + n},   {"teamId", teamId}, {"userId", "bo-device"},
                                   {"userName", "Bo"}, {"messageType", 0}, {"content", "hi"}};
               }),
       [&] { return m_teams.ReceiveTeamMessage().size(); }, kMostMessagesTaken, "for 300 records at most"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.path);
    m_proxy.Corrupt(
        {.method = HttpMethod::Post, .path = each.path, .fault = Fault::Patch, .patch = {{"results", each.results}}});
    m_teams.ResetRefreshTime();
    m_teams.RequestData();
    Answer();
    EXPECT_LE(each.taken(), each.most);
    EXPECT_THAT(TakeLines(), Contains(HasSubstr(each.line)));
    EXPECT_EQ(LocalUser::Current().GetTeamId(), teamId);
    m_proxy.Heal();
  }
  // A list cut short wrote no totals of its own, and a good answer counts the team again.
  EXPECT_EQ(MemberOr<int>(Stored(m_leader, team_tables::kTeams, teamId), "memberCount"),
            MemberOr<int>(before, "memberCount"));
  m_teams.ResetRefreshTime();
  m_teams.RequestData();
  Answer();
  EXPECT_EQ(m_teams.GetTeamMembers().size(), 2);
  EXPECT_EQ(MemberOr<int>(Stored(m_leader, team_tables::kTeams, teamId), "memberCount"), 2);

  // Teams to join: a page of them, whatever the answer holds.
  LocalUser::Current().SetTeamId("");
  m_proxy.Corrupt({.method = HttpMethod::Post,
                   .path = "/api/apps/*/buckets/TeamDataTable/query",
                   .fault = Fault::Patch,
                   .patch = {{"results", Records(kMany, [](const std::string& n) {
                                return JsonObject{{"_id", "team" + n}, {"teamName", "Crowd"}, {"teamType", true}};
                              })}}});
  std::optional<TeamResult> listed;
  m_teams.RefreshJoinTeams(Into(listed));
  Answer();
  EXPECT_EQ(listed, TeamResult::Success);
  EXPECT_EQ(m_teams.GetJoinTeams().size(), static_cast<size_t>(TeamConfig::Instance().teamListLength));
  TakeErrors();
}

}  // namespace
}  // namespace lh
