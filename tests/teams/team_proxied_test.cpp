// The team service against the backend over real HTTP, behind a proxy that spoils the answers of one route at a time:
// what the player sees and pays for follows what the backend holds, and a good server puts both in step again.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/device/settings.h"
#include "platform/net/http.h"
#include "shell/data/heart_manager.h"
#include "support/corrupting_proxy.h"
#include "support/loopback_server.h"
#include "teams/team_member_fixture.h"
#include "teams/team_unanswered_lives.h"

namespace lh {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ResultOf;
using testing::SizeIs;
using Fault = CorruptingProxy::Fault;
using Spoil = CorruptingProxy::Spoil;

// The first route matches only the creation of a membership. The second ends in a wildcard after
// the table and so covers the query too, which means a fault on it loses both the write's answer
// and the read-back that would make up for it.
constexpr const char* kMemberWrites = "/api/apps/*/buckets/TeamMemberTable/objects";
constexpr const char* kMemberRoutes = "/api/apps/*/buckets/TeamMemberTable/*";
constexpr const char* kPersonalWrites = "/api/apps/*/buckets/PersonalMessageTable/objects";

/// A value that nests the answer as deep as JSON is written, deeper than a record is read.
Json TooDeep() {
  // Starts from one empty array and wraps it 62 times, which gives 63 nested arrays. The object it
  // is patched into adds one more level, 64 in all.
  Json deep = JsonArray();
  for (int level = 0; level < 62; ++level) {
    deep = JsonArray{deep};
  }
  return deep;
}

// Requests go from the game to the proxy, on to the loopback server and into the test backend's
// handler. A fault set on the proxy therefore changes what the game hears, while the store behind
// it shows what really happened. Tests compare the two, and call Heal before the steps that need
// true answers.
class TeamProxied : public TeamMemberFixture {
 protected:
  TeamProxied() {
    // The members are built before this body runs, so the proxy is already listening and has its
    // address.
    Http::UseServer(m_proxy.Url());
    // A dripping answer fails in seconds, not in a minute.
    Settings::Set(Http::kDeadlineSetting, "2");
    // SetSink returns the sink it replaces. Each line is kept here and then passed on to that one,
    // so whatever it does with errors still happens.
    m_outerSink = Log::SetSink({this, [this](LogLevel level, std::string_view line) {
                                  m_lines.emplace_back(line);
                                  m_outerSink(level, line);
                                }});
  }
  // The sink set above captures this fixture, so it has to be taken out before the fixture is
  // gone.
  ~TeamProxied() override { Log::SetSink(m_outerSink); }

  /// Every line logged since the last call.
  std::vector<std::string> TakeLines() { return std::exchange(m_lines, {}); }

  /// Runs frames until no request waits and every check has run.
  void Answer() {
    // One wait is not enough, because an answer can lead to another request, such as a read-back
    // after a lost write or a count after a life given. Four rounds let such chains run out.
    // Update is called inside the wait, so the checks run in each frame as they would in the game.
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
    // Reads the store directly and not over HTTP, so a fault still set on the proxy cannot change
    // what a test sees here.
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

  // JoinTeam takes no id and joins the current team, so the refresh has to come first and bring
  // the wanted one in. When no result arrives, the function returns LostMember, which no test here
  // expects, so a join left unanswered cannot pass as a success.
  TeamResult Join(const std::string& teamId) {
    m_teams.RefreshTeam(teamId);
    Answer();
    std::optional<TeamResult> result;
    m_teams.JoinTeam(Into(result));
    Answer();
    EXPECT_TRUE(result);
    return result.value_or(TeamResult::LostMember);
  }

  /// A join of an open team that the backend stored, while its answer and its read-back were lost: the device knows
  /// no team.
  void JoinUnanswered(const std::string& teamId) {
    m_teams.RefreshTeam(teamId);
    Answer();
    // The refresh above had to be answered before the fault is set. From here on the membership is
    // stored, but neither its own answer nor the query that looks for it gets through.
    m_proxy.Corrupt({.method = HttpMethod::Post, .path = kMemberRoutes, .fault = Fault::CutShort});
    std::optional<TeamResult> made;
    // Creates the membership directly and not through Join, so the test starts with only the write
    // and its read-back and none of a join's other steps.
    m_teams.CreateMember(m_teams.GetCurrentTeam(), MemberType::Member, Into(made));
    Answer();
    m_proxy.Heal();
    // A failed ASSERT leaves only this helper, and the calling test goes on. That is why callers
    // check the stored memberships again themselves.
    ASSERT_EQ(made, TeamResult::NetworkError);
    ASSERT_EQ(LocalUser::Current().GetTeamId(), "");
  }

  void Leave() {
    std::optional<TeamResult> result;
    m_teams.LeaveTeam(Into(result));
    Answer();
    ASSERT_EQ(result, TeamResult::Success);
  }

  /// The leader's lives request with that content, as the player's received messages hold it once fetched; null when
  /// they do not.
  std::shared_ptr<TeamMessage> LeadersLivesRequest(const std::string& teamId, const std::string& content) {
    // The content reads as lives wanted and lives given: one life turns "5|3" into "5|4", and at
    // "5|5" the request is full and leaves the list.
    const std::string id = Seed(m_leader, team_tables::kTeamMessages,
                                R"({"teamId":")" + teamId + R"(","userId":")" + m_leader.name +
                                    R"(","userName":"Bo","messageType":1,"content":")" + content + R"("})");
    // The record was written behind the game's back and the messages are not due yet. The reset
    // makes them due, so that the next request fetches the new one.
    m_teams.ResetRefreshTime();
    m_teams.RequestData();
    Answer();
    return Received(id);
  }

  /// The team message of that id as the player's received messages hold it; null when they do not.
  std::shared_ptr<TeamMessage> Received(const std::string& id) {
    // Searches the list as it stands now. After a new start, ask again by id and do not keep an
    // earlier pointer, since the fetch may have put another object in its place.
    const TeamRecords<TeamMessage>& received = m_teams.ReceiveTeamMessage();
    const auto found = std::find_if(received.begin(), received.end(), [&](const auto& m) { return m->Id() == id; });
    return found == received.end() ? nullptr : *found;
  }

  // The server is declared before the proxy because the proxy needs its address when it is built.
  // Destruction runs the other way round, so the proxy stops before the server it forwards to.
  LoopbackServer m_served{[server = m_server](const HttpRequest& request) { return server->Handle(request); }};
  CorruptingProxy m_proxy{CorruptingProxy::Forward(m_served.Url())};
  Log::Sink m_outerSink;
  std::vector<std::string> m_lines;
};

TEST_F(TeamProxied, AMembershipWhoseAnswerIsLostIsTheOneThePlayerKeeps) {
  // Four ways to lose the answer of a write that was stored: cut short, without the record, nested
  // too deep to read, and so slow that the two-second deadline passes. Only the write route is
  // spoiled, so the query that reads the membership back still works.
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
    // The leader and the player make 2. A join counted once for the write and again for the
    // read-back would give 3.
    EXPECT_EQ(MemberOr<int>(Stored(m_leader, team_tables::kTeams, teamId), "memberCount"), 2);
    // The next round needs a player without a team, so each round gives up its membership.
    Leave();
    EXPECT_THAT(Memberships(), SizeIs(0));
  }
  TakeErrors();
}

TEST_F(TeamProxied, AMembershipNeverHeardOfIsFoundBeforeTheNextJoinAndAtTheNextStart) {
  const std::string first = SeedTeam("Lanterns");
  const std::string second = SeedTeam("Embers");
  // The read-back is lost too: the membership fails, and stays on the backend.
  JoinUnanswered(first);
  ASSERT_THAT(Memberships(), SizeIs(1));

  // Joining another team finds it first: the player stays where the backend has them.
  EXPECT_EQ(Join(second), TeamResult::Success);
  EXPECT_EQ(LocalUser::Current().GetTeamId(), first);
  EXPECT_EQ(m_teams.GetCurrentTeam()->Id(), first);
  EXPECT_THAT(Memberships(), SizeIs(1));

  // A start that holds no team id, with two memberships left by an older game: one is kept, the other goes.
  AddMember(m_player, second, MemberType::Member, 30);
  // The empty id makes the device forget its team, and the flag below lets the service look for
  // its own memberships once more, since that look-up has been made in this run.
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

/// The player in a team, and starts of the game: each forgets what a run holds and asks for its data again.
class TeamMembershipLies : public TeamProxied {
 protected:
  // Clears what lives in memory only and leaves the local user and the stored keys alone. Whatever
  // the game still knows after this call must come from them or from the backend. A member of the
  // service that holds team state between frames needs a line here too, or it would survive the
  // restart and hide a fault in what is stored.
  void Start() {
    // What a run keeps of the answered messages comes from the store alone.
    m_teams.LoadReplyFailedMessage();
    Probe::OwnMembershipLooked(m_teams) = false;
    Probe::UnansweredLivesLooked(m_teams) = false;
    Probe::CurrentTeam(m_teams) = nullptr;
    Probe::CurrentMember(m_teams) = nullptr;
    Probe::Members(m_teams).clear();
    Probe::SentPersonal(m_teams).clear();
    Probe::SendingPersonal(m_teams).clear();
    Probe::LivesCountsWriting(m_teams).clear();
    // The lists are emptied first and the sets made due afterwards, so that the request fetches
    // everything into a clean state.
    m_teams.ResetRefreshTime();
    m_teams.RequestData();
    Answer();
  }

  /// The lives given to that request, as the backend holds them.
  std::vector<Json> LivesFor(const std::string& requestId) {
    return StoredWith(team_tables::kPersonalMessages, team_tables::kFromMessage, requestId);
  }

  /// The player's help count, as the backend holds it.
  int Helps() { return MemberOr<int>(Memberships().at(0), "helpTimes"); }

  /// A new lives request of the leader's, as the player's list holds it (null when it does not), with the player's
  /// coins at 0 and help count as it stood: what a case gives to.
  struct Asked {
    std::shared_ptr<TeamMessage> request;
    std::string id;
    int helpsBefore = 0;
  };
  Asked AskForLives(const std::string& teamId, const std::string& content) {
    Asked asked{.request = LeadersLivesRequest(teamId, content)};
    asked.id = asked.request ? asked.request->Id() : "";
    // With the coins at 0, one life paid reads as exactly 5 and one paid twice as 10.
    SetBalances(0, 0);
    asked.helpsBefore = Helps();
    return asked;
  }

  /// A battle-pass gift of the leader's to the team. Its id.
  std::string SeedGift(const std::string& teamId) {
    return Seed(m_leader, team_tables::kTeamMessages,
                R"({"teamId":")" + teamId + R"(","userId":")" + m_leader.name + R"(","messageType":6,"content":""})");
  }

  /// The member records the game asked the backend to delete.
  int MemberDeletes() {
    // Counts requests the proxy has seen since the test began, so tests compare it with an earlier
    // count. Records that a test deletes straight from the store never pass the proxy and are not
    // counted.
    const std::vector<HttpRequest> requests = m_proxy.Requests();
    return static_cast<int>(std::count_if(requests.begin(), requests.end(), [](const HttpRequest& request) {
      return request.method == HttpMethod::Delete && request.url.find("TeamMemberTable") != std::string::npos;
    }));
  }
};

/// The query for the player's own memberships, and not that for a team's members, which shares its route.
constexpr const char* kMemberQuery = "/api/apps/*/buckets/TeamMemberTable/query";
// The field name is looked for in the request's body. A fault that carries it in `asking` hits the
// own-membership query alone and leaves the list of the team's members true.
constexpr const char* kOwnMemberships = R"("field":"userId")";

/// `count` records of the player in the team, made before the real one, each with an id of its own.
JsonArray MadeUpMemberships(int count, const Json& real) {
  // The real record goes in last: with a count of 300 the list has 301 entries, and a reader that
  // takes only the first few never reaches it. The creation times 1, 2, 3 and so on make all the
  // made-up ones look older as well.
  JsonArray records;
  for (int each = 0; each < count; ++each) {
    JsonObject record = real.as_object();
    record["_id"] = "made-up-" + std::to_string(each);
    record["_created"] = each + 1;
    records.push_back(record);
  }
  records.push_back(real);
  return records;
}

TEST_F(TeamProxied, AMembershipListedAsAnotherAccountsIsNotThePlayers) {
  const std::string teamId = SeedTeam("Lanterns");
  // A join of this team asked for before, which stored nothing and was never answered: one found is welcomed.
  DB::SetString(TeamManager::kUnansweredJoinKey, teamId);
  // Marks the welcome as not yet had, so that a membership wrongly accepted would show as coins on
  // top of the 1000.
  m_teams.SetHasJoinReward(false);
  SetBalances(1000, 0);
  // Each field fits the player except the owner, which is the leader's account. The owner is thus
  // the only thing that can give the record away.
  const JsonObject madeUp{{"_id", "made-up"},        {"_owner", m_leader.id},     {"teamId", teamId},
                          {"userId", m_player.name}, {"userName", m_player.name}, {"memberType", 0},
                          {"userLevel", 30}};
  m_proxy.Corrupt({.method = HttpMethod::Post,
                   .path = kMemberQuery,
                   .asking = kOwnMemberships,
                   .fault = Fault::Patch,
                   .patch = {{"results", JsonArray{madeUp}}}});
  // The true answer would be that there is no membership. The game cannot tell that from this
  // list, so it reports a failed request and joins nothing.
  EXPECT_EQ(Join(teamId), TeamResult::NetworkError);
  EXPECT_EQ(LocalUser::Current().GetTeamId(), "");
  EXPECT_EQ(LocalUser::Current().Coins, 1000) << "no welcome for a membership that does not exist";

  m_proxy.Heal();
  EXPECT_EQ(Join(teamId), TeamResult::Success);
  EXPECT_EQ(LocalUser::Current().GetTeamId(), teamId);
  EXPECT_THAT(Memberships(), SizeIs(1));
  // The real join pays the welcome once. The rejected one before it has neither paid it nor used
  // it up.
  EXPECT_EQ(LocalUser::Current().Coins, 1000 + TeamConfig::Instance().joinReward.count);
  TakeErrors();
}

TEST_F(TeamMembershipLies, NoLyingAnswerCostsThePlayerTheTeamOrPaysTwice) {
  // The spoil is a function because it needs the real record and the other team's id, which exist
  // only once the round has seeded them. Where the device knows no team, the join's answer has
  // already been lost, and the number of spoiled starts may be 0.
  const struct {
    const char* name;
    bool deviceKnowsTeam;
    std::function<Spoil(const Json& real, const std::string& otherTeam)> spoil;
    int spoiledStarts;
  } cases[] = {
      {"the membership listed twice", true,
       [](const Json&, const std::string&) {
         return Spoil{
             .method = HttpMethod::Post, .path = kMemberQuery, .asking = kOwnMemberships, .fault = Fault::RepeatFirst};
       },
       1},
      {"its team changed to a made-up one", true,
       [](const Json&, const std::string&) {
         return Spoil{.method = HttpMethod::Post,
                      .path = kMemberQuery,
                      .asking = kOwnMemberships,
                      .fault = Fault::PatchFirst,
                      .patch = {{"teamId", "made-up-team"}}};
       },
       1},
      {"the same record listed first in another team", true,
       [](const Json&, const std::string& otherTeam) {
         // The list holds the player's record twice under one id, first with another team and then
         // as it is. Taking the first, or treating the two as separate memberships and deleting
         // one, would cost the player the real one.
         return Spoil{.method = HttpMethod::Post,
                      .path = kMemberQuery,
                      .asking = kOwnMemberships,
                      .fault = Fault::RepeatFirst,
                      .patch = {{"teamId", otherTeam}}};
       },
       1},
      {"nothing, the device knowing no team", false,
       [](const Json&, const std::string&) { return Spoil{.method = HttpMethod::Post, .path = kMemberQuery}; }, 0},
      {"a made-up older membership of another team listed first, the device knowing no team", false,
       [](const Json&, const std::string& otherTeam) {
         // Here the made-up record has an id of its own and the earliest creation time, so a rule
         // that keeps the oldest membership would pick it. Without a team id on the device,
         // nothing local speaks against it.
         return Spoil{.method = HttpMethod::Post,
                      .path = kMemberQuery,
                      .asking = kOwnMemberships,
                      .fault = Fault::RepeatFirst,
                      .patch = {{"_id", "made-up"}, {"teamId", otherTeam}, {"_created", 1}}};
       },
       1},
      {"300 made-up older memberships in the team", true,
       [](const Json& real, const std::string&) {
         // Two starts in a row get the long list, so the service must hold on to the known team
         // more than once.
         return Spoil{.method = HttpMethod::Post,
                      .path = kMemberQuery,
                      .asking = kOwnMemberships,
                      .fault = Fault::Patch,
                      .patch = {{"results", MadeUpMemberships(300, real)}}};
       },
       2},
      {"the team's own read an empty list", true,
       [](const Json&, const std::string&) {
         // The memberships are told truly here, and the team itself reads as gone. An empty list
         // must not make the player leave.
         return Spoil{.method = HttpMethod::Post,
                      .path = "/api/apps/*/buckets/TeamDataTable/query",
                      .fault = Fault::Patch,
                      .patch = {{"results", JsonArray()}}};
       },
       2},
  };
  const int reward = TeamConfig::Instance().joinReward.count;
  int round = 0;
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    // Clears what the round before left, directly in the store. The game is not asked to delete
    // anything, so the count of deletions stays meaningful.
    for (const Json& left : Memberships()) {
      m_store->DeleteRecord(team_tables::kMembers, MemberOr<std::string>(left, team_tables::kId));
    }
    const std::string teamId = SeedTeam("Lanterns " + std::to_string(++round));
    const std::string otherTeam = SeedTeam("Embers " + std::to_string(round));
    m_teams.SetHasJoinReward(false);
    SetBalances(1000, 0);
    if (each.deviceKnowsTeam) {
      AddMember(m_player, teamId, MemberType::Member, 30);
      LocalUser::Current().SetTeamId(teamId);
      // A start with true answers comes first, so that the lie meets a device that already holds
      // the team and the member.
      Start();
    } else {
      JoinUnanswered(teamId);
    }
    const std::vector<Json> before = Memberships();
    ASSERT_THAT(before, SizeIs(1));
    const std::string realId = MemberOr<std::string>(before[0], team_tables::kId);
    // The count covers the whole test, so only its growth from here on belongs to this round.
    const int deletesBefore = MemberDeletes();

    m_proxy.Corrupt(each.spoil(before[0], otherTeam));
    for (int start = 0; start < each.spoiledStarts; ++start) {
      Start();
    }
    m_proxy.Heal();
    EXPECT_THAT(Memberships(), SizeIs(1)) << "nothing is deleted on a lie";
    // The first true start puts the device in step with the backend, and the second shows that
    // nothing is paid or changed again.
    Start();
    Start();

    EXPECT_EQ(LocalUser::Current().GetTeamId(), teamId);
    // Comparing the id and not only the team shows that the very same record was kept, and not one
    // deleted and made anew.
    EXPECT_EQ(m_teams.GetCurrentMember() ? m_teams.GetCurrentMember()->Id() : "", realId);
    const std::vector<Json> after = Memberships();
    EXPECT_THAT(after, ElementsAre(ResultOf(
                           [](const Json& kept) { return MemberOr<std::string>(kept, team_tables::kId); }, realId)));
    EXPECT_EQ(MemberDeletes(), deletesBefore);
    // The join found only at a later start is welcomed then, once; a membership the device knew pays nothing.
    EXPECT_EQ(LocalUser::Current().Coins, each.deviceKnowsTeam ? 1000 : 1000 + reward);
    EXPECT_EQ(m_teams.HasJoinReward(), !each.deviceKnowsTeam);
  }
  TakeErrors();
}

TEST_F(TeamMembershipLies, ATeamFoundedWhoseLeaderWasNeverHeardOfIsPaidForOnceFound) {
  // The balance is the price and 20 more, so one payment leaves 20. A second one could not go
  // unnoticed.
  const int32_t price = TeamConfig::Instance().createTeamPrice;
  SetBalances(0, price + 20);
  auto form = std::make_shared<TeamInfo>();
  form->SetTeamLogo("team_logo_2");
  form->SetTeamName("Lamp Posts");
  form->SetTeamType(true);
  // The leader's membership is stored, and its answer and its read-back are lost.
  m_proxy.Corrupt({.method = HttpMethod::Post, .path = kMemberRoutes, .fault = Fault::CutShort});
  std::optional<TeamResult> founded;
  m_teams.CreateTeam(form, Into(founded));
  Answer();
  m_proxy.Heal();
  // The founding is reported as failed although both the team and its leader's membership are
  // stored. The rest of the test is about getting from there to a team that is paid for.
  ASSERT_EQ(founded, TeamResult::NetworkError);
  ASSERT_THAT(Memberships(), SizeIs(1));
  EXPECT_EQ(LocalUser::Current().Money, price + 20) << "not paid for while the device knows no team";

  Start();
  const std::string teamId = MemberOr<std::string>(Memberships().at(0), team_tables::kTeamId);
  EXPECT_EQ(LocalUser::Current().GetTeamId(), teamId);
  EXPECT_EQ(LocalUser::Current().Money, 20) << "paid for once it is found";
  // Another start finds the same membership again and must see that it has been settled.
  Start();
  EXPECT_EQ(LocalUser::Current().Money, 20);
  TakeErrors();
}

TEST_F(TeamMembershipLies, AFoundingWhoseAnswerWasLostIsFinishedOnceByTheRetryOrTheNextStart) {
  // The wildcard route takes the read-back along with the write, and the one below only the write.
  // With the second a stored team can be found at once within the same founding.
  constexpr const char* kTeamRoutes = "/api/apps/*/buckets/TeamDataTable/*";
  constexpr const char* kTeamWrites = "/api/apps/*/buckets/TeamDataTable/objects";
  const int32_t price = TeamConfig::Instance().createTeamPrice;
  // ServerError stores the record and then answers 500, while Refused answers the same with
  // nothing stored. The game cannot tell them apart from the status, so both have to end in one
  // team and one payment.
  const struct {
    const char* what;
    Spoil spoil;
    bool retried;
  } cases[] = {
      {"the team stored, its answer and its read-back cut short; retried",
       {.method = HttpMethod::Post, .path = kTeamRoutes, .fault = Fault::CutShort},
       true},
      {"the team stored, its answer and its read-back cut short; started again",
       {.method = HttpMethod::Post, .path = kTeamRoutes, .fault = Fault::CutShort},
       false},
      {"the team stored, answered 500; read back at once",
       {.method = HttpMethod::Post, .path = kTeamWrites, .fault = Fault::ServerError},
       false},
      {"the team refused unstored; retried",
       {.method = HttpMethod::Post, .path = kTeamWrites, .fault = Fault::Refused, .status = 500},
       true},
      {"the leader's membership refused unstored; started again",
       {.method = HttpMethod::Post, .path = kMemberWrites, .fault = Fault::Refused, .status = 500},
       false},
  };
  int round = 0;
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    const std::string name = "Lamp Posts " + std::to_string(++round);
    auto form = std::make_shared<TeamInfo>();
    form->SetTeamName(name);
    form->SetTeamType(true);
    // Set anew in each round, since the round before has spent the price.
    SetBalances(0, price + 20);
    m_proxy.Corrupt(each.spoil);
    std::optional<TeamResult> founded;
    m_teams.CreateTeam(form, Into(founded));
    Answer();
    m_proxy.Heal();
    // Only asks that some answer came. Whether it is a success depends on the case, as one of them
    // is read back at once.
    ASSERT_TRUE(founded);
    if (each.retried) {
      // The same form is sent again under the same name. Where the team is already stored, the
      // retry has to take it up and not found a second one.
      m_teams.CreateTeam(form, Into(founded));
      Answer();
      EXPECT_EQ(founded, TeamResult::Success);
    }
    // In the cases without a retry this start has to finish the founding. The second start then
    // checks that finishing it does not repeat.
    Start();
    Start();

    const std::vector<Json> teams = StoredWith(team_tables::kTeams, team_tables::kTeamName, name);
    ASSERT_THAT(teams, SizeIs(1)) << "one team of the name";
    const std::string teamId = MemberOr<std::string>(teams[0], team_tables::kId);
    const std::vector<Json> mine = Memberships();
    ASSERT_THAT(mine, SizeIs(1));
    EXPECT_EQ(MemberOr<std::string>(mine[0], team_tables::kTeamId), teamId);
    // A membership found later must still carry the leader's rank, or the new team would have no
    // leader.
    EXPECT_EQ(MemberOr<int>(mine[0], team_tables::kMemberType), static_cast<int>(MemberType::Leader));
    EXPECT_EQ(LocalUser::Current().GetTeamId(), teamId);
    EXPECT_EQ(LocalUser::Current().Money, 20) << "paid once";
    EXPECT_EQ(DB::GetString(TeamManager::kUnpaidFoundingKey), "") << "nothing left to settle";
    Leave();
  }
  TakeErrors();
}

TEST_F(TeamMembershipLies, TheQueryAsksForAFewMembershipsAndALongerAnswerIsReadNoFurther) {
  const std::string teamId = SeedTeam("Lanterns");
  AddMember(m_player, teamId, MemberType::Member, 30);
  LocalUser::Current().SetTeamId(teamId);
  Start();
  const Json real = Memberships().at(0);
  m_proxy.Corrupt({.method = HttpMethod::Post,
                   .path = kMemberQuery,
                   .asking = kOwnMemberships,
                   .fault = Fault::Patch,
                   .patch = {{"results", MadeUpMemberships(300, real)}}});
  Start();
  m_proxy.Heal();
  const std::vector<HttpRequest> requests = m_proxy.Requests();
  // Searches from the end, so it finds the query of the spoiled start and not the one made before
  // the fault was set.
  const auto asked = std::find_if(requests.rbegin(), requests.rend(), [](const HttpRequest& request) {
    return request.url.find("TeamMemberTable/query") != std::string::npos &&
           request.body.find(kOwnMemberships) != std::string::npos;
  });
  ASSERT_NE(asked, requests.rend());
  // A query without the limit would read as 0 and fail the next check. The upper bound of 10 keeps
  // the limit far below the 301 records that were answered.
  const int limit = MemberOr<int>(ParseJson(asked->body), "bestEffortLimit");
  EXPECT_GT(limit, 0);
  EXPECT_LE(limit, 10);
  // The 301 are the 300 made-up records and the real one after them. The line has to name the
  // limit actually asked for.
  EXPECT_THAT(TakeLines(),
              Contains(HasSubstr("a query for " + std::to_string(limit) + " records at most was answered 301")));
  TakeErrors();
}

TEST_F(TeamProxied, ALifeIsPaidAndCountedOnlyOnceTheBackendHoldsIt) {
  const std::string teamId = JoinLeadersTeam();
  const std::shared_ptr<TeamMessage> request = LeadersLivesRequest(teamId, "5|3");
  ASSERT_TRUE(request);
  const std::string requestId = request->Id();
  SetBalances(0, 0);
  const int pending = m_teams.GetPendingMessageCount();

  // Five refusals that store nothing: three statuses, a page in place of JSON and a redirect
  // elsewhere. For the player they must all be the same, with no coins, no count and the request
  // still open.
  const Spoil refusals[] = {
      {.method = HttpMethod::Post, .path = kPersonalWrites, .fault = Fault::Refused, .status = 401},
      {.method = HttpMethod::Post, .path = kPersonalWrites, .fault = Fault::Refused, .status = 429},
      {.method = HttpMethod::Post, .path = kPersonalWrites, .fault = Fault::Refused, .status = 503},
      {.method = HttpMethod::Post, .path = kPersonalWrites, .fault = Fault::Html},
      {.method = HttpMethod::Post, .path = kPersonalWrites, .fault = Fault::RedirectAway},
  };
  for (const Spoil& spoil : refusals) {
    // Puts the fault and the status into one number, since the first three cases share a fault and
    // differ only in the status.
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
  // A second tap on the same request must not send again: the coins stay at 5 and the count moves
  // one step, from "5|3" to "5|4".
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
  // The number is passed as text so that each record can build an id of its own from it. Records
  // with equal ids could be merged and the list would then test less.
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
  // Each case names a route, the records it answers with, how to measure what the game took, the
  // most it may take and a piece of the log line. The sizes are read through functions because
  // they are needed after the fetch and not while the table is built.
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

  // Teams to join: a page of them, whatever the page's answer holds. The count before it holds no record: one so long
  // is refused at its own limit.
  LocalUser::Current().SetTeamId("");
  m_proxy.Corrupt({.method = HttpMethod::Post,
                   .path = "/api/apps/*/buckets/TeamDataTable/query",
                   .asking = "paginationKey",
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

// ---- A life's read-back

constexpr const char* kPersonalQuery = "/api/apps/*/buckets/PersonalMessageTable/query";

/// `record` with the members of `changes` laid over it; a null one is taken away.
Json Changed(JsonObject record, const JsonObject& changes) {
  // The record is taken by value, so the caller's stays as it is and one pattern can serve many
  // cases. A change of {"messageType", 1} replaces that member, and {"_id", nullptr} removes the
  // id altogether.
  for (const auto& change : changes) {
    if (change.value().is_null()) {
      record.erase(change.key());
    } else {
      record[change.key()] = change.value();
    }
  }
  return record;
}

TEST_F(TeamProxied, ALifeRefusedIsPaidOnlyForAReadBackRecordThatIsThatLife) {
  const std::string teamId = JoinLeadersTeam();
  // A life short of full: a life paid for would close it.
  const std::shared_ptr<TeamMessage> request = LeadersLivesRequest(teamId, "5|4");
  ASSERT_TRUE(request);
  const std::string requestId = request->Id();
  SetBalances(0, 0);
  const int pending = m_teams.GetPendingMessageCount();
  // The life as it would be stored for this request: from the player, to the leader, with the
  // request's id and type 0. Most lies below take this record and change a single member, so each
  // shows one check on its own.
  const JsonObject life{{"_id", "life-1"},          {"userId", m_player.name},
                        {"userName", "Alice"},      {"addressee", m_leader.name},
                        {"fromMessage", requestId}, {"messageType", 0}};
  const Json anotherGivers = JsonObject{{"_id", "life-2"},
                                        {"userId", "eve-device"},
                                        {"addressee", "cy-device"},
                                        {"fromMessage", "t-9"},
                                        {"messageType", 0}};
  const Json bare = JsonObject{{"_id", "life-3"}};
  const Json ban = JsonObject{{"_id", "ban-1"},
                              {"userId", m_leader.name},
                              {"addressee", m_player.name},
                              {"messageType", 1},
                              {"content", teamId}};
  // The last three lies match the life in each member a player sets and differ only in the owner:
  // none, the mate's account, and one that does not exist.
  const struct {
    const char* what;
    Json listed;
  } lies[] = {
      {"another giver's life to another request", anotherGivers},
      {"a bare id", bare},
      {"a ban", ban},
      {"another giver's", Changed(life, {{"userId", "eve-device"}})},
      {"a ban of the mate", Changed(life, {{"messageType", 1}})},
      {"a type in text", Changed(life, {{"messageType", "0"}})},
      {"for another request", Changed(life, {{"fromMessage", "t-9"}})},
      {"to another mate", Changed(life, {{"addressee", "cy-device"}})},
      {"with no id", Changed(life, {{"_id", nullptr}})},
      {"made up, of no owner", life},
      {"made up, of the mate's account", Changed(life, {{"_owner", m_leader.id}})},
      {"made up, of an account that does not exist", Changed(life, {{"_owner", "5f0000000000000000000000"}})},
  };
  // The life refused with nothing stored, and its read-back listing what the case gives.
  const auto refuseWithReadBack = [&](const JsonArray& listed) {
    // Corrupt sets the first fault and CorruptAlso puts a second beside it, so both are in force
    // for one give: the write fails, and the query that follows lists the lie.
    m_proxy.Corrupt({.method = HttpMethod::Post, .path = kPersonalWrites, .fault = Fault::Refused, .status = 500});
    m_proxy.CorruptAlso(
        {.method = HttpMethod::Post, .path = kPersonalQuery, .fault = Fault::Patch, .patch = {{"results", listed}}});
  };
  for (const auto& [what, listed] : lies) {
    SCOPED_TRACE(what);
    refuseWithReadBack(JsonArray{listed});
    std::optional<TeamResult> result;
    m_teams.SendGiveLivesMessage(request, Into(result));
    Answer();
    EXPECT_EQ(result, TeamResult::NetworkError);
    EXPECT_EQ(LocalUser::Current().Coins, 0);
    // Coins, help count, content and pending messages are checked together, because a give that is
    // wrongly believed would move all of them.
    EXPECT_EQ(m_teams.GetCurrentMember()->helpTimes(), 0);
    EXPECT_EQ(request->content(), "5|4");
    EXPECT_THAT(m_teams.ReceiveTeamMessage(), Contains(request)) << "the request does not read as full";
    EXPECT_EQ(m_teams.GetPendingMessageCount(), pending);
    EXPECT_FALSE(m_teams.HasSendLives(*request)) << "it may be given again";
  }
  m_proxy.Heal();
  EXPECT_THAT(StoredWith(team_tables::kPersonalMessages, team_tables::kFromMessage, requestId), SizeIs(0));
  // The lies went through the proxy only, so the store must show no life and an unchanged count.
  EXPECT_EQ(MemberOr<std::string>(Stored(m_leader, team_tables::kTeamMessages, requestId), "content"), "5|4");

  // A life that an earlier answer stored unheard of, listed after the lies: it is the one paid for, once.
  const std::string storedId =
      Seed(m_player, team_tables::kPersonalMessages, WriteJson(Changed(life, {{"_id", nullptr}})));
  // The backend stores the record under the player's account and gives it an id. Unlike the
  // made-up ones, it therefore has the right owner when it is listed.
  const Json stored = Stored(m_player, team_tables::kPersonalMessages, storedId);
  // The real life comes last, after three that do not fit, so the reader has to go on past a wrong
  // record and not stop at the first.
  refuseWithReadBack(JsonArray{anotherGivers, bare, ban, stored});
  std::optional<TeamResult> result;
  m_teams.SendGiveLivesMessage(request, Into(result));
  Answer();
  EXPECT_EQ(result, TeamResult::Success);
  m_proxy.Heal();
  m_teams.SendGiveLivesMessage(request, Into(result));
  Answer();
  EXPECT_EQ(result, TeamResult::AlreadySendLives);
  EXPECT_EQ(LocalUser::Current().Coins, 5);
  EXPECT_THAT(m_teams.ReceiveTeamMessage(), testing::Not(Contains(request))) << "full now";
  // One life takes "5|4" to "5|5", and the full request drops out of the player's list. The stored
  // count shows that the backend was told too.
  EXPECT_EQ(MemberOr<std::string>(Stored(m_leader, team_tables::kTeamMessages, requestId), "content"), "5|5");
  EXPECT_THAT(StoredWith(team_tables::kPersonalMessages, team_tables::kFromMessage, requestId), SizeIs(1));
  TakeErrors();
}

// ---- A life whose answer never came

TEST_F(TeamMembershipLies, ALifeGivenAsTheGameClosedIsSettledAtTheNextStartOnce) {
  // The two cases look alike to the device, which has sent a life and heard nothing. Only the
  // backend knows whether it holds the life, so the next start has to ask before it pays.
  const struct {
    const char* what;
    Spoil spoil;
    bool stored;
  } cases[] = {
      {"stored, its answer still on its way",
       {.method = HttpMethod::Post, .path = kPersonalWrites, .fault = Fault::Drip, .drip_seconds = 5},
       true},
      {"refused with nothing stored, the refusal not yet come",
       {.method = HttpMethod::Post, .path = kPersonalWrites, .fault = Fault::Refused, .status = 500},
       false},
  };
  const std::string teamId = JoinLeadersTeam();
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    // The life that fills the request.
    const auto [request, requestId, helpsBefore] = AskForLives(teamId, "5|4");
    ASSERT_TRUE(request);

    m_proxy.Corrupt(each.spoil);
    std::optional<TeamResult> result;
    m_teams.SendGiveLivesMessage(request, Into(result));
    if (each.stored) {
      // Waits on the store and not on the answer, which is still dripping in. The game must not
      // close before the life is really there.
      ASSERT_TRUE(RunUntilAnswered([&] { return !LivesFor(requestId).empty(); }));
    }
    // The game closes: nothing under way is answered.
    Http::Clear();
    m_proxy.Heal();
    // Shows that the give is neither answered nor paid at the moment of closing, so any coins seen
    // later come from a start.
    ASSERT_FALSE(result);
    ASSERT_EQ(LocalUser::Current().Coins, 0);

    Start();
    const auto listed = [&] { return Received(requestId); };
    if (each.stored) {
      EXPECT_EQ(LocalUser::Current().Coins, 5) << "paid at the start that found it";
      EXPECT_FALSE(listed()) << "full now";
    } else {
      EXPECT_EQ(LocalUser::Current().Coins, 0);
      ASSERT_TRUE(listed());
      EXPECT_FALSE(m_teams.HasSendLives(*listed())) << "it may be given again";
      // Nothing was stored in this case, so the start must free the request again. The give now
      // goes through, and both cases end with the same totals.
      m_teams.SendGiveLivesMessage(listed(), Into(result));
      Answer();
      EXPECT_EQ(result, TeamResult::Success);
    }
    Start();
    Start();
    // One life is worth 5 coins. Two more starts must not pay it again, whether a start settled it
    // or the second give did.
    EXPECT_EQ(LocalUser::Current().Coins, 5);
    EXPECT_THAT(LivesFor(requestId), SizeIs(1));
    EXPECT_EQ(MemberOr<std::string>(Stored(m_leader, team_tables::kTeamMessages, requestId), "content"), "5|5");
    EXPECT_EQ(Helps(), helpsBefore + 1);
    EXPECT_EQ(DB::GetString(TeamUnansweredLives::kStoreKey), "") << "nothing left to settle";
  }
}

// These routes carry an id after the table's objects and so match changes to a stored record. The
// creation of a life goes to another table and is not touched by them.
constexpr const char* kTeamMessageChanges = "/api/apps/*/buckets/TeamMessageTable/objects/*";
constexpr const char* kMemberChanges = "/api/apps/*/buckets/TeamMemberTable/objects/*";

/// A write's answer spoiled: how, and with what status.
struct WriteFault {
  const char* what;
  Fault fault;
  int status;
};

TEST_F(TeamMembershipLies, ALifeStoredAndPaidWhoseCountsWereNotWrittenIsCountedOnceAtTheNextStarts) {
  // In the first case the count is missing and has to be written. In the others it is stored
  // already and writing it again blindly would count twice. The same recovery must get both right
  // without knowing which it is.
  const WriteFault cases[] = {
      {"refused with nothing stored", Fault::Refused, 500},
      {"stored, answered 500", Fault::ServerError, 500},
      {"stored, the answer cut short", Fault::CutShort, 200},
      {"stored, the answer still on its way as the game closes", Fault::Drip, 200},
  };
  const std::string teamId = JoinLeadersTeam();
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    const auto [request, requestId, helpsBefore] = AskForLives(teamId, "5|3");
    ASSERT_TRUE(request);

    // The life is stored and paid; both counts that follow it fail.
    for (const char* route : {kTeamMessageChanges, kMemberChanges}) {
      // Two faults are needed at once, one for the request's count on the leader's message and one
      // for the player's help count. CorruptAlso keeps the first when the second is added.
      m_proxy.CorruptAlso(
          {.method = HttpMethod::Post, .path = route, .fault = each.fault, .drip_seconds = 5, .status = each.status});
    }
    std::optional<TeamResult> result;
    m_teams.SendGiveLivesMessage(request, Into(result));
    // Waits only until the give is answered, which happens before the counts are. In the dripping
    // case the game can then close while those are still under way.
    ASSERT_TRUE(RunUntilAnswered([&] {
      m_teams.Update();
      return result.has_value();
    }));
    ASSERT_EQ(result, TeamResult::Success);
    ASSERT_EQ(LocalUser::Current().Coins, 5);
    if (each.fault != Fault::Drip) {
      // For the faults that end by themselves the failure is heard before closing. A dripping
      // answer is left out, since waiting would take it to its deadline.
      Answer();
    }
    Http::Clear();
    m_proxy.Heal();

    Start();
    Start();
    // From "5|3" one life makes "5|4". "5|3" would mean a count lost and "5|5" one written twice.
    EXPECT_EQ(MemberOr<std::string>(Stored(m_leader, team_tables::kTeamMessages, requestId), "content"), "5|4");
    EXPECT_EQ(Helps(), helpsBefore + 1);
    EXPECT_EQ(LocalUser::Current().Coins, 5);
    EXPECT_EQ(DB::GetString(TeamUncountedLives::kRequestsKey), "") << "nothing left to count";
    EXPECT_EQ(DB::GetString(TeamUncountedLives::kHelpsKey), "");
  }
  TakeErrors();
}

TEST_F(TeamMembershipLies, AHelpCountOwedToAMembershipLeftIsNotCarriedIntoTheNextOne) {
  const std::string teamId = JoinLeadersTeam();
  const auto [request, requestId, helpsBefore] = AskForLives(teamId, "5|3");
  ASSERT_TRUE(request);
  m_proxy.Corrupt({.method = HttpMethod::Post, .path = kMemberChanges, .fault = Fault::Refused, .status = 500});
  std::optional<TeamResult> result;
  m_teams.SendGiveLivesMessage(request, Into(result));
  Answer();
  m_proxy.Heal();
  ASSERT_EQ(result, TeamResult::Success);
  // Makes sure that the debt exists before the player leaves; without it the rest would pass with
  // nothing to carry over.
  ASSERT_NE(DB::GetString(TeamUncountedLives::kHelpsKey), "") << "the help is owed to the membership";

  Leave();
  // A new membership record starts with a help count of 0. The help owed belongs to the one just
  // left and has to be dropped with it.
  ASSERT_EQ(Join(SeedTeam("Embers")), TeamResult::Success);
  Start();
  Start();
  ASSERT_EQ(Memberships().size(), 1U);
  EXPECT_EQ(Helps(), 0) << "a new membership counts its own helps";
  TakeErrors();
}

TEST_F(TeamMembershipLies, ALifeCollectedBeforeItsGiverHeardOfItIsPaidOnceAndItsRowSettles) {
  // When the device keeps the give, a start can settle it alone. When it has forgotten, only a new
  // tap on the row can, and the life itself is no longer there to be found.
  const struct {
    const char* what;
    bool deviceKeepsTheGive;
  } cases[] = {
      {"at the next start", true},
      {"by a tap on its row, the device having forgotten the give", false},
  };
  const std::string teamId = JoinLeadersTeam();
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    const auto [request, requestId, helpsBefore] = AskForLives(teamId, "5|3");
    ASSERT_TRUE(request);

    // Stored, its answer still on its way as the game closes; the mate collects it before the next start.
    m_proxy.Corrupt({.method = HttpMethod::Post, .path = kPersonalWrites, .fault = Fault::Drip, .drip_seconds = 5});
    std::optional<TeamResult> result;
    m_teams.SendGiveLivesMessage(request, Into(result));
    ASSERT_TRUE(RunUntilAnswered([&] { return !LivesFor(requestId).empty(); }));
    Http::Clear();
    m_proxy.Heal();
    // Removes the life straight from the store, as collecting it would. From now on a query for it
    // comes back empty although it was given.
    m_store->DeleteRecord(team_tables::kPersonalMessages, MemberOr<std::string>(LivesFor(requestId).at(0), "_id"));
    if (!each.deviceKeepsTheGive) {
      // Wipes the note of the unanswered give, so that the start below has nothing to go by and
      // shows the row as if the life had not been given.
      DB::DeleteKey(TeamUnansweredLives::kStoreKey);
    }

    Start();
    if (!each.deviceKeepsTheGive) {
      ASSERT_TRUE(Received(requestId));
      EXPECT_FALSE(m_teams.HasSendLives(*Received(requestId))) << "the row offers its give";
      m_teams.SendGiveLivesMessage(Received(requestId), Into(result));
      Answer();
      // The tap ends in success and pays, yet no new life may appear: the mate has had this one,
      // and the check for stored lives further down expects none.
      EXPECT_EQ(result, TeamResult::Success);
    }
    EXPECT_EQ(LocalUser::Current().Coins, 5);
    ASSERT_TRUE(Received(requestId));
    EXPECT_TRUE(m_teams.HasSendLives(*Received(requestId))) << "no give button";
    m_teams.SendGiveLivesMessage(Received(requestId), Into(result));
    Answer();
    // Once settled, the row has to refuse a further give in both cases, however the first one was
    // made known.
    EXPECT_EQ(result, TeamResult::AlreadySendLives);
    Start();
    Start();
    EXPECT_EQ(LocalUser::Current().Coins, 5);
    EXPECT_EQ(Helps(), helpsBefore + 1);
    EXPECT_EQ(MemberOr<std::string>(Stored(m_leader, team_tables::kTeamMessages, requestId), "content"), "5|4");
    EXPECT_THAT(LivesFor(requestId), IsEmpty());
    EXPECT_EQ(DB::GetString(TeamUnansweredLives::kStoreKey), "") << "nothing left to settle";
  }
  TakeErrors();
}

TEST_F(TeamMembershipLies, ALifeCollectedAsTheGameClosedIsCollectedOnce) {
  JoinLeadersTeam();
  const std::string lifeId = Seed(m_leader, team_tables::kPersonalMessages,
                                  R"({"userId":")" + m_leader.name + R"(","addressee":")" + m_player.name +
                                      R"(","messageType":0,"fromMessage":"r"})");
  Start();
  ASSERT_THAT(m_teams.ReceiveLivesMessages(), SizeIs(1));
  HeartManager::AddHeart(HeartManager::MaxHeartCount, "Test");
  // Takes three hearts back after filling them, so there is room for a life and its effect on the
  // count can be seen.
  HeartManager::AddHeart(-3, "Test");
  const int hearts = HeartManager::GetHeartCount();

  // The deletion never reaches the backend, and the game closes before its refusal comes.
  m_proxy.Corrupt({.method = HttpMethod::Delete,
                   .path = "/api/apps/*/buckets/PersonalMessageTable/objects/*",
                   .fault = Fault::Refused,
                   .status = 500});
  std::optional<TeamResult> result;
  m_teams.AddTeamLives(m_teams.ReceiveLivesMessages().front(), Into(result));
  // Success is told as soon as the heart is added, before the deletion is answered. That is why
  // the game can close with the life taken and its record still stored.
  EXPECT_EQ(result, TeamResult::Success);
  Http::Clear();
  m_proxy.Heal();
  // Confirms that the record outlived the deletion. The next start will get it from the backend
  // again and must know it as collected.
  ASSERT_FALSE(Stored(m_leader, team_tables::kPersonalMessages, lifeId).is_null());

  Start();
  EXPECT_THAT(m_teams.ReceiveLivesMessages(), IsEmpty()) << "collected already";
  EXPECT_TRUE(Stored(m_leader, team_tables::kPersonalMessages, lifeId).is_null()) << "deleted again";
  Start();
  EXPECT_THAT(m_teams.ReceiveLivesMessages(), IsEmpty());
  // Exactly one more than before: the repeated deletion must not bring another heart.
  EXPECT_EQ(HeartManager::GetHeartCount(), hearts + 1);
}

// ---- A gift claimed

TEST_F(TeamMembershipLies, AGiftClaimWhoseWriteFailsIsPaidOnceWhenTheGameClosesBeforeAnyPoll) {
  const std::string teamId = JoinLeadersTeam();
  const int gift = TeamConfig::Instance().battlePassGift.count;
  // Either the game closes with the claim's write unanswered, or it hears the refusal and closes
  // at once. In both the money is already paid while the backend holds no claim.
  const struct {
    const char* what;
    bool refusalHeard;
  } cases[] = {
      {"closed before the refusal came", false},
      {"closed once the refusal came", true},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    const std::string giftId = SeedGift(teamId);
    Start();
    const auto listedGift = [&] { return Received(giftId); };
    ASSERT_TRUE(listedGift());
    ASSERT_FALSE(m_teams.HasClaimGift(*listedGift()));
    // A known balance of 100 makes the pay easy to tell: 100 + gift is one claim, and 100 + 2 *
    // gift would be two.
    SetBalances(0, 100);

    m_proxy.Corrupt({.method = HttpMethod::Post,
                     .path = "/api/apps/*/buckets/TeamMessageTable/objects",
                     .fault = Fault::Refused,
                     .status = 500});
    std::optional<TeamResult> claimed;
    m_teams.SendClaimBattlePassGiftMessage(listedGift(), Into(claimed));
    EXPECT_EQ(claimed, TeamResult::Success);
    if (each.refusalHeard) {
      // Waits for the refusal without calling Update, so that no poll gets the chance to write the
      // claim again before the game closes.
      ASSERT_TRUE(RunUntilAnswered([] { return !Http::IsAwaitingNetwork(); }));
    }
    Http::Clear();
    m_proxy.Heal();
    ASSERT_EQ(LocalUser::Current().Money, 100 + gift);

    // Two starts, because the first could hide the button from what it had just loaded and the
    // second still offer it after the first had tidied up.
    for (int start = 0; start < 2; ++start) {
      Start();
      ASSERT_TRUE(listedGift());
      EXPECT_TRUE(m_teams.HasClaimGift(*listedGift())) << "no claim button at start " << start;
      m_teams.SendClaimBattlePassGiftMessage(listedGift(), Into(claimed));
      EXPECT_EQ(claimed, TeamResult::AlreadyClaim);
    }
    EXPECT_EQ(LocalUser::Current().Money, 100 + gift) << "paid once";
  }
  TakeErrors();
}

TEST_F(TeamMembershipLies, AGiftClaimWhoseWriteDidNotHoldIsWrittenAgainAtLaterChecksAndHeldOnce) {
  const std::string teamId = JoinLeadersTeam();
  const int gift = TeamConfig::Instance().battlePassGift.count;
  // The third case stores the claim although the answer is an error. Writing again without looking
  // would leave two records there, while not writing would leave none in the first two.
  const WriteFault cases[] = {
      {"refused before it was stored", Fault::Refused, 500},
      {"too many requests", Fault::Refused, 429},
      {"stored, answered 500", Fault::ServerError, 500},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    const std::string giftId = SeedGift(teamId);
    Start();
    ASSERT_TRUE(Received(giftId));
    SetBalances(0, 100);

    m_proxy.Corrupt({.method = HttpMethod::Post,
                     .path = "/api/apps/*/buckets/TeamMessageTable/objects",
                     .fault = each.fault,
                     .status = each.status});
    std::optional<TeamResult> claimed;
    m_teams.SendClaimBattlePassGiftMessage(Received(giftId), Into(claimed));
    ASSERT_EQ(claimed, TeamResult::Success);
    // Unlike the test before, this lets the refusal arrive and the checks run while the route is
    // still failing, so the claim has to stay owed through failed attempts.
    Answer();
    m_proxy.Heal();

    Start();
    Start();
    EXPECT_EQ(StoredWith(team_tables::kTeamMessages, team_tables::kFromMessage, giftId).size(), 1U)
        << "the backend holds the claim once";
    EXPECT_EQ(LocalUser::Current().Money, 100 + gift) << "paid once";
    EXPECT_EQ(DB::GetString(TeamUnwrittenClaims::kStoreKey), "") << "nothing left to write";
  }
  TakeErrors();
}

TEST_F(TeamMembershipLies, WhatOneAccountIsOwedIsNeverWrittenAsAnotherAccountsAfterASwitch) {
  const std::string teamId = JoinLeadersTeam();
  // The account a sign-in switches the device to, which belongs to the same team and has claimed nothing.
  const Account mate = SignUp("cy-device");
  // The mate is a member of the same team and so sees the same gift. A claim carried over from the
  // player would take it from them.
  AddMember(mate, teamId, MemberType::Member, 20);
  const std::string giftId = SeedGift(teamId);
  Start();
  ASSERT_TRUE(Received(giftId));
  m_proxy.Corrupt({.method = HttpMethod::Post,
                   .path = "/api/apps/*/buckets/TeamMessageTable/objects",
                   .fault = Fault::Refused,
                   .status = 500});
  std::optional<TeamResult> claimed;
  m_teams.SendClaimBattlePassGiftMessage(Received(giftId), Into(claimed));
  ASSERT_EQ(claimed, TeamResult::Success);
  Answer();
  m_proxy.Heal();
  ASSERT_NE(DB::GetString(TeamUnwrittenClaims::kStoreKey), "") << "the claim is owed";
  // Owed for the player too: a life given unanswered, a count and a help count not written, a join unanswered.
  TeamUnansweredLives::Add("a-request", m_leader.name);
  TeamUncountedLives::AddRequest("a-request");
  TeamUncountedLives::OweHelps(1, "a-membership", 1);
  DB::SetString(TeamManager::kUnansweredJoinKey, teamId);

  // Only the account changes. The stored notes are still on the device, and the starts that follow
  // have to notice whose they are.
  LogIn(mate);
  Start();
  Start();
  EXPECT_THAT(StoredWith(team_tables::kTeamMessages, team_tables::kFromMessage, giftId), IsEmpty())
      << "no claim in the mate's name";
  ASSERT_TRUE(Received(giftId));
  EXPECT_FALSE(m_teams.HasClaimGift(*Received(giftId))) << "the mate may claim the gift";
  for (const char* key :
       {TeamUnwrittenClaims::kStoreKey, TeamUnansweredLives::kStoreKey, TeamUncountedLives::kRequestsKey,
        TeamUncountedLives::kHelpsKey, TeamManager::kUnansweredJoinKey, TeamManager::kReplyFailedKey}) {
    EXPECT_EQ(DB::GetString(key), "") << key << " is forgotten";
  }
  TakeErrors();
}

// ---- A chat line refused

constexpr const char* kTeamMessageWrites = "/api/apps/*/buckets/TeamMessageTable/objects";

TEST_F(TeamProxied, AChatLineTheBackendRefusesStaysInTheChatMarkedAsNotSent) {
  JoinLeadersTeam();
  // Over HTTP the team's answers come in real time.
  m_teams.RequestData();
  Answer();
  ASSERT_TRUE(m_teams.GetCurrentTeam());
  int heard = 0;
  m_teams.AddOnDialogRefused([&heard] { ++heard; });
  // The refusals have to be heard at once and mark the line, whatever the status. With the cut
  // answer the game cannot know whether the line was stored, and it is marked all the same.
  const Spoil refusals[] = {
      // The backend's limit of lines a minute.
      {.method = HttpMethod::Post, .path = kTeamMessageWrites, .fault = Fault::Refused, .status = 429},
      {.method = HttpMethod::Post, .path = kTeamMessageWrites, .fault = Fault::Refused, .status = 403},
      {.method = HttpMethod::Post, .path = kTeamMessageWrites, .fault = Fault::Refused, .status = 500},
      // An answer lost on the way: whether the line went cannot be told, and the next fetch of the chat shows it if so.
      {.method = HttpMethod::Post, .path = kTeamMessageWrites, .fault = Fault::CutShort},
  };
  const auto chat = [&](const std::string& text) {
    // Moves the clock by the shortest time between two lines, so the service does not turn the
    // next one down before it reaches the backend.
    WallClock::Set(WallClock::UtcNow().AddSeconds(TeamManager::kDialogMessageSendInterval));
    std::optional<TeamResult> result;
    m_teams.SendDialogMessage(text, Into(result));
    EXPECT_EQ(result, TeamResult::Success) << "told before the save";
    // A new line is put at the end of the list before it is saved. Keeping this pointer lets the
    // test see the mark appear on that very object.
    const std::shared_ptr<TeamMessage> line = m_teams.ReceiveTeamMessage().back();
    EXPECT_EQ(line->content(), text);
    EXPECT_FALSE(line->IsRefused()) << "not while it is saved";
    Answer();
    EXPECT_THAT(m_teams.ReceiveTeamMessage(), Contains(line)) << "still in the chat";
    return line;
  };
  int refused = 0;
  for (const Spoil& spoil : refusals) {
    SCOPED_TRACE(static_cast<int>(spoil.fault) * 1000 + spoil.status);
    m_proxy.Corrupt(spoil);
    // The counter both names the line and gives the number of reports expected so far, so a
    // refusal told twice or not at all fails in the round where it happens.
    EXPECT_TRUE(chat("line " + std::to_string(++refused))->IsRefused());
    EXPECT_EQ(heard, refused);
  }
  m_proxy.Heal();
  EXPECT_FALSE(chat("sent")->IsRefused());
  EXPECT_EQ(heard, refused);
  EXPECT_THAT(StoredWith(team_tables::kTeamMessages, team_tables::kContent, "sent"), SizeIs(1));
  // A refused line stays in the player's chat, yet it must not turn up on the backend later by
  // being sent again.
  EXPECT_THAT(StoredWith(team_tables::kTeamMessages, team_tables::kContent, "line 1"), SizeIs(0));
  TakeErrors();
}

}  // namespace
}  // namespace lh
