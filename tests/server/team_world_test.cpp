#include <fmt/format.h>
#include <fmt/ranges.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <thread>

#include "platform/core/date_time.h"
#include "platform/core/files.h"
#include "platform/core/wall_clock.h"
#include "server/cloud_backend_fixture.h"
#include "server/cloud_tables.h"
#include "server/team_rules.h"
#include "server/team_snapshots.h"
#include "server/team_world.h"
#include "support/middle.h"
#include "support/temp_folder.h"

namespace lh {
namespace {

/// The backend with the world that ships with the game, on a clock that only the test moves, and a real player.
class TeamWorldTest : public CloudBackendTest {
 protected:
  // These names are both the bucket names in request paths and the table names given to
  // CloudTables, so one constant serves queries and direct writes alike.
  static constexpr const char* kTeams = "TeamDataTable";
  static constexpr const char* kMembers = "TeamMemberTable";
  static constexpr const char* kMessages = "TeamMessageTable";
  static constexpr const char* kPersonal = "PersonalMessageTable";

  TeamWorldTest() {
    // The order matters: the clock stands still before the server first reads it, and the sign-up
    // needs a running server.
    WallClock::Set(DateTime::Parse("2026-01-28 09:00:00").AsUtc());
    Restart();
    m_me = SignUp("me");
  }

  ~TeamWorldTest() override {
    // Both outlive the test object, so a world file or a frozen time left here would carry over
    // into whichever test runs next in the process.
    Settings::Set(TeamContent::kWorldSetting, "");
    WallClock::Reset();
  }

  // Puts a new server on the same "db" files, so records and accounts carry over and a test can go
  // on with the token it has. The new server is built before the assignment replaces the old one,
  // so for a moment both exist over the same files.
  void Restart() { m_server = StandInServer(LUMENHALL_BAKED_CONTENT, CloudFiles::Beside(m_root.Path() / "db")); }

  // Tick takes seconds, so Minutes(1.9) moves the clock by 114 seconds. No real time passes, which
  // lets a test step to just before and just after a due time.
  static void Minutes(double minutes) { WallClock::Tick(minutes * 60); }

  // The clause is spliced into the body as raw JSON, so it must be a complete object. A refused
  // query fails the test and yields an empty array, so a caller that goes on to index the result
  // needs a size check first.
  JsonArray Find(const Account& who, const char* table, const std::string& clause = R"({"type":"all"})") {
    const HttpResponse answer = Query(who, table, R"({"bucketQuery":{"clause":)" + clause + "}}");
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.status == 200 ? Body(answer).at("results").as_array() : JsonArray();
  }

  // Doubled braces come out as single ones: Eq("teamId", "t1") gives
  // {"type":"eq","field":"teamId","value":"t1"}. The value is always quoted and not escaped, so
  // this suits string fields and plain text; a numeric field needs a clause written by hand.
  static std::string Eq(const char* key, const std::string& value) {
    return fmt::format(R"({{"type":"eq","field":"{}","value":"{}"}})", key, value);
  }

  // Queries afresh at each call, so the record shows the current memberCount, while a Json kept
  // from an earlier call does not change. Names must be unique in the tables: none or several fail
  // the check, and with none a default Json is returned.
  Json TeamNamed(const std::string& name) {
    const JsonArray found = Find(m_me, kTeams, Eq("teamName", name));
    EXPECT_EQ(found.size(), 1) << name;
    return found.empty() ? Json() : found.front();
  }

  // Only the id is taken from the team, so a copy of the record read long before still finds the
  // present rows.
  JsonArray MembersOf(const Json& team) { return Find(m_me, kMembers, Eq("teamId", Id(team))); }
  JsonArray MessagesOf(const Json& team) { return Find(m_me, kMessages, Eq("teamId", Id(team))); }

  static std::string Id(const Json& record) { return MemberOr<std::string>(record, "_id"); }

  // Keeps the order in which the query answered, so comparing with a literal list checks the
  // sequence of messages and not just which types occur.
  static std::vector<int64_t> TypesOf(const JsonArray& messages) {
    std::vector<int64_t> types;
    for (const Json& message : messages) {
      types.push_back(MemberOr<int64_t>(message, "messageType"));
    }
    return types;
  }

  // Creates a record as the player and returns its id, which Leave, Change and the id queries need
  // later. A test that expects a refusal passes the status, and then has no use for the returned
  // string.
  std::string Post(const char* table, const std::string& body, int status = 201) {
    const HttpResponse answer =
        Send(HttpMethod::Post, std::string(kApps) + "/buckets/" + table + "/objects", body, m_me.token);
    EXPECT_EQ(answer.status, status) << table << " " << body << " " << answer.body;
    return MemberOr<std::string>(Body(answer), "objectID");
  }

  // A post to the path of an existing record updates it, which is answered with 200 where a
  // creation gets 201. The body names just the fields to change, such as {"content":"Agree"}.
  void Change(const char* table, const std::string& id, const std::string& body) {
    const std::string path = std::string(kApps) + "/buckets/" + table + "/objects/" + id;
    EXPECT_EQ(Send(HttpMethod::Post, path, body, m_me.token).status, 200) << table << " " << body;
  }

  // Type 1 makes the player the leader and 0 a plain member. The result is the id of the
  // membership record, not of the user or the team, and that is what Leave deletes.
  std::string Join(const Json& team, int type = 0) {
    return Post(kMembers, fmt::format(R"({{"memberType":{},"teamId":"{}","userId":"me","userName":"Me",)"
                                      R"("userLevel":30,"hasTicket":false,"language":10,"userHead":"3"}})",
                                      type, Id(team)));
  }

  void Leave(const std::string& membership) {
    const std::string path = std::string(kApps) + "/buckets/" + kMembers + "/objects/" + membership;
    EXPECT_EQ(Send(HttpMethod::Delete, path, "", m_me.token).status, 204);
  }

  // The content goes into the JSON unescaped, so it must hold no quotes or backslashes. The tests
  // send type 0 for chat, 1 for a lives request and 2 for a request to join.
  std::string Message(const Json& team, int type, const std::string& content) {
    return Post(kMessages, fmt::format(R"({{"teamId":"{}","userId":"me","userName":"Me","messageType":{},)"
                                       R"("content":"{}","fromMessage":""}})",
                                       Id(team), type, content));
  }

  /// A team of the player's own, with the player as its leader.
  Json Found(const std::string& name, bool open) {
    // fmt writes a bool as true or false, so teamType arrives as a JSON boolean.
    const std::string id = Post(kTeams, fmt::format(R"({{"teamLogo":"team_logo_1","teamName":"{}","description":"",)"
                                                    R"("teamType":{},"requiredLevel":0,"language":10}})",
                                                    name, open));
    // The team must exist before the membership can name its id. The returned record was read
    // before the leader joined, so a test that wants the memberCount asks TeamNamed again.
    const Json team = TeamNamed(name);
    Join(team, 1);
    return team;
  }

  // The helpers send their requests with this account's token. A test that moves to another
  // database has to sign up there and replace it.
  Account m_me;
};

TEST_F(TeamWorldTest, TheWorldFillsTheTablesOnceWithTeamsOfEveryKind) {
  const JsonArray teams = Find(m_me, kTeams);
  ASSERT_EQ(teams.size(), 40);
  std::map<int64_t, int> languages;
  std::set<int64_t> levels;
  std::set<int64_t> activities;
  std::set<bool> kinds;
  for (const Json& team : teams) {
    ++languages[MemberOr<int64_t>(team, "language")];
    levels.insert(MemberOr<int64_t>(team, "requiredLevel"));
    activities.insert(MemberOr<int64_t>(team, "activity"));
    kinds.insert(MemberOr<bool>(team, "teamType"));
  }
  // The three languages add up to the 40 teams: 26 + 12 + 2.
  EXPECT_EQ(languages, (std::map<int64_t, int>{{10, 26}, {14, 12}, {15, 2}}));
  EXPECT_EQ(levels, (std::set<int64_t>{0, 50, 100}));
  EXPECT_EQ(activities, (std::set<int64_t>{0, 1, 2}));
  EXPECT_EQ(kinds.size(), 2);

  // The full team is listed at one below its true count, which a member check finds, and a start leaves it so.
  const Json hearth = TeamNamed("Crowded Hearth");
  EXPECT_EQ(hearth.at("memberCount"), 19);
  EXPECT_EQ(MembersOf(hearth).size(), 20);
  Restart();
  EXPECT_EQ(TeamNamed("Crowded Hearth").at("memberCount"), 19);
  const JsonArray captains = MembersOf(TeamNamed("Twin Captains"));
  // Whatever its name suggests, this team has no member of type 1, so nothing may rely on each
  // team having a leader.
  EXPECT_EQ(std::ranges::count_if(captains, [](const Json& m) { return MemberOr<int>(m, "memberType") == 1; }), 0);
  const JsonArray bakers = MessagesOf(TeamNamed("Honey Bakers"));
  EXPECT_EQ(TypesOf(bakers), (std::vector<int64_t>{0, 0, 1, 1, 6, 7, 3, 0}));
  // The type 7 message points at the type 6 one just before it. The ids are compared with each
  // other rather than with a literal, so the test does not depend on what they are.
  EXPECT_EQ(bakers.at(5).at("fromMessage"), bakers.at(4).at("_id"));
  // Each message carries its sender's name, as a client's does.
  EXPECT_EQ(bakers.at(0).at("userName"), "Maple");

  // A stand-in is an account that no login opens, and that no player may register.
  EXPECT_EQ(Send(HttpMethod::Post, "/api/oauth2/token", R"({"username":"standin.maple01","password":""})").status, 400);
  const std::string taken = R"({"loginName":"standin.maple01","password":"24681357"})";
  EXPECT_EQ(Send(HttpMethod::Post, std::string(kApps) + "/users", taken).status, 409);

  // A start that filled the tables again would list 80 teams here.
  Restart();
  EXPECT_EQ(Find(m_me, kTeams).size(), 40);
}

TEST_F(TeamWorldTest, ASettingNamesAnotherWorldWhoseRecordsAreStoredAsTheyStand) {
  // The values differ in shape from the shipped ones: teamType is a string where a boolean is
  // usual, userHead a number where a client sends a string, and "{1}" would be a placeholder if
  // the name were ever used as a format string. All must come back unchanged.
  const std::string hostile =
      R"({"teams":[{"team":{"teamName":"<b>{1}</b>","teamLogo":"../../etc","teamType":"yes"},)"
      R"("members":[{"userId":"standin.x","userName":"[color=red]x","userHead":12,)"
      R"("memberType":1}],"messages":[{"userId":"standin.x","content":"x|y","messageType":1}]}]})";
  WriteFileAtomically(m_root.Path() / "hostile.json", hostile);
  Settings::Set(TeamContent::kWorldSetting, (m_root.Path() / "hostile.json").string());
  // "db" already holds the shipped world from the fixture's constructor, so this world gets a
  // database of its own. The player's account stayed behind in the old one, hence the second
  // sign-up.
  m_server = StandInServer(LUMENHALL_BAKED_CONTENT, CloudFiles::Beside(m_root.Path() / "hostile.sqlite"));
  m_me = SignUp("me");
  const JsonArray teams = Find(m_me, kTeams);
  ASSERT_EQ(teams.size(), 1);
  EXPECT_EQ(teams[0].at("teamName"), "<b>{1}</b>");
  EXPECT_EQ(teams[0].at("teamType"), "yes");
  EXPECT_EQ(MembersOf(teams[0]).at(0).at("userHead"), 12);
  EXPECT_EQ(MessagesOf(teams[0]).at(0).at("content"), "x|y");

  // A setting that names a missing file must stop the server from starting, rather than let it
  // fall back to the shipped world.
  Settings::Set(TeamContent::kWorldSetting, (m_root.Path() / "missing.json").string());
  EXPECT_THROW(StandInServer(LUMENHALL_BAKED_CONTENT, CloudFiles::Beside(m_root.Path() / "other.sqlite")),
               std::runtime_error);
}

TEST_F(TeamWorldTest, TeamMatesGiveToARealPlayersRequestEachAtItsOwnTime) {
  const Json bakers = TeamNamed("Honey Bakers");
  Join(bakers);
  const std::string request = Message(bakers, 1, "5|0");
  // The clock has not moved since the post, so this is exactly the time the request was stamped
  // with, and the due times below can be compared for equality.
  const int64_t asked = WallClock::UtcNow().Ticks();
  // A gift names the request it answers in fromMessage, which keeps gifts to other requests out of
  // the count.
  const auto gifts = [&] { return Find(m_me, kPersonal, Eq("fromMessage", request)); };
  Minutes(1.9);
  EXPECT_EQ(gifts().size(), 0);
  Minutes(0.2);
  ASSERT_EQ(gifts().size(), 1);
  // The clock now stands 32.1 minutes after the request, past the last possible gift: they fall
  // due at 2, 8, 14 and 20 minutes, and between two and four are given.
  Minutes(30);
  const JsonArray given = gifts();
  ASSERT_GE(given.size(), 2);
  ASSERT_LE(given.size(), 4);
  for (size_t k = 0; k < given.size(); ++k) {
    const int64_t minutes = (2 + 6 * static_cast<int64_t>(k));
    // Ticks since the epoch become milliseconds, as _created holds them. For k = 2 the gift is due
    // 2 + 12 = 14 minutes after the request. The later gifts were all overdue after one jump of
    // the clock, yet each must carry its own due time and not the time at which the work was done.
    const int64_t due = (asked - DateTime::UnixEpoch().Ticks()) / kTicksPerMillisecond + minutes * 60000;
    EXPECT_EQ(given[k].at("_created"), due) << k;
    EXPECT_EQ(given[k].at("addressee"), "me");
  }
  const Json stored =
      Body(Send(HttpMethod::Get, std::string(kApps) + "/buckets/" + kMessages + "/objects/" + request, "", m_me.token));
  // The number after the bar counts the gifts received, so "5|0" becomes "5|3" after three of
  // them.
  EXPECT_EQ(MemberOr<std::string>(stored, "content"), fmt::format("5|{}", given.size()));
}

TEST_F(TeamWorldTest, StandInsJoinARealPlayersOpenTeamOneEveryTenMinutesAndTheFirstLeavesAfterTwoHours) {
  const Json team = Found("Evening Glow", true);
  Minutes(9);
  EXPECT_EQ(MembersOf(team).size(), 1);
  Minutes(1);
  EXPECT_EQ(MembersOf(team).size(), 2);
  EXPECT_EQ(TeamNamed("Evening Glow").at("memberCount"), 2);
  Minutes(30);
  EXPECT_EQ(MembersOf(team).size(), 5);
  Minutes(89);
  EXPECT_EQ(MembersOf(team).size(), 5);
  Minutes(1);
  EXPECT_EQ(MembersOf(team).size(), 4);
  EXPECT_EQ(TeamNamed("Evening Glow").at("memberCount"), 4);
  // Each join leaves a message of type 3 and the departure one of type 4, in the order they
  // happened.
  EXPECT_EQ(TypesOf(MessagesOf(team)), (std::vector<int64_t>{3, 3, 3, 3, 4}));
}

TEST_F(TeamWorldTest, AStandInWhoseRequestIsAgreedJoinsAsAClientDoes) {
  const Json team = Found("Closed Door", false);
  Minutes(10);
  JsonArray asked = MessagesOf(team);
  ASSERT_EQ(TypesOf(asked), (std::vector<int64_t>{2}));
  EXPECT_EQ(asked[0].at("content"), "Request");
  Change(kMessages, Id(asked[0]), R"({"content":"Agree"})");
  Minutes(2.9);
  EXPECT_EQ(MembersOf(team).size(), 1);
  Minutes(0.2);
  EXPECT_EQ(MembersOf(team).size(), 2);
  // Its request is gone once it belongs to the team.
  const JsonArray messages = MessagesOf(team);
  EXPECT_EQ(TypesOf(messages), (std::vector<int64_t>{3}));
}

TEST_F(TeamWorldTest, LeadersOfWorldTeamsAnswerJoinRequestsByTheirRole) {
  // Each team's answer replaces the content of the request. "Request" for the last one means that
  // it never answers, so its message must still read as it was sent.
  const std::pair<const char*, const char*> roles[] = {
      {"Kind Keepers", "Agree"}, {"Stern Wardens", "Disagree"}, {"Quiet Lanterns", "Request"}};
  std::vector<std::string> requests;
  for (const auto& [name, answer] : roles) {
    requests.push_back(Message(TeamNamed(name), 2, "Request"));
  }
  // The answers fall due ten minutes after the request, and the two steps stand at 9.9 and 10.1
  // minutes.
  Minutes(9.9);
  for (const std::string& request : requests) {
    EXPECT_EQ(Find(m_me, kMessages, Eq("_id", request)).at(0).at("content"), "Request");
  }
  Minutes(0.2);
  for (size_t i = 0; i < requests.size(); ++i) {
    EXPECT_EQ(Find(m_me, kMessages, Eq("_id", requests[i])).at(0).at("content"), roles[i].second) << roles[i].first;
  }
  // The agreed request now lets the player in: Join fails the test on any status but 201.
  Join(TeamNamed("Kind Keepers"));
}

TEST_F(TeamWorldTest, TheFullTowerOverflowsAndTheGardenersRemoveNewcomers) {
  const Json tower = TeamNamed("Tall Tower");
  const std::string climber = Join(tower);
  Minutes(2);
  // The count goes one beyond the 20 members of the other full team, so the player's join was
  // accepted although it led past that number.
  EXPECT_EQ(MembersOf(tower).size(), 21);
  Leave(climber);

  const Json garden = TeamNamed("Strict Gardeners");
  const std::string membership = Join(garden);
  Minutes(9.9);
  EXPECT_EQ(Find(m_me, kMembers, Eq("_id", membership)).size(), 1);
  Minutes(0.2);
  EXPECT_EQ(Find(m_me, kMembers, Eq("_id", membership)).size(), 0);
  // The removal leaves two traces: a personal message to the player whose content is the team's
  // id, and a message in the team whose content is the removed player's name.
  const JsonArray bans = Find(m_me, kPersonal, Eq("addressee", "me"));
  ASSERT_EQ(bans.size(), 1);
  EXPECT_EQ(MemberOr<std::string>(bans[0], "content"), Id(garden));
  EXPECT_EQ(MessagesOf(garden).back().at("content"), "Me");
  // The same membership is now refused. It is posted directly because Join expects success.
  Post(kMembers,
       fmt::format(R"({{"memberType":0,"teamId":"{}","userId":"me","userName":"Me","userLevel":30}})", Id(garden)),
       403);
}

TEST_F(TeamWorldTest, APlayersTeamMessagesAreLimitedPerMinute) {
  // Set ahead of the restart, so the new server has the limit from its start.
  Settings::Set("cloud.team_messages_per_minute", "3");
  Restart();
  const Json bakers = TeamNamed("Honey Bakers");
  const std::string baker = Join(bakers);
  for (int i = 0; i < 3; ++i) {
    Message(bakers, 0, "hello");
  }
  // The fourth message within the same instant is refused, though its type and team differ from
  // the first three: the limit counts the sender's messages, not those of one team or kind.
  const HttpResponse refused = Send(HttpMethod::Post, std::string(kApps) + "/buckets/" + kMessages + "/objects",
                                    R"({"teamId":"x","userId":"me","messageType":4,"content":""})", m_me.token);
  EXPECT_EQ(refused.status, 429);
  // Three messages a minute is one every 20 seconds, so the header must ask for a wait of at most
  // 20 seconds and not for the whole minute.
  const int wait = std::stoi(refused.headers.Get("Retry-After"));
  EXPECT_TRUE(wait >= 1 && wait <= 20) << wait;
  // Another player posts on, and the player still writes the other tables.
  const Account other = SignUp("other");
  EXPECT_EQ(Send(HttpMethod::Post, std::string(kApps) + "/buckets/" + kMessages + "/objects",
                 R"({"teamId":"x","userId":"other","messageType":4,"content":""})", other.token)
                .status,
            201);
  Leave(baker);
  Found("Evening Glow", true);
  // The fixture's destructor clears only the world setting, so this one is cleared here.
  Settings::Set("cloud.team_messages_per_minute", "");
}

TEST_F(TeamWorldTest, AFloodOfTeamsAfterDowntimeHoldsNoRequestUpForLong) {
  constexpr int kFloodTeams = 400;
#if defined(__SANITIZE_ADDRESS__)
  // The sanitized build answers a query of 400 teams several times slower, and the more so beside the other tests.
  constexpr auto kPatience = std::chrono::milliseconds(2500);
#else
  // The bound holds for each single round trip, not for their average, so one request stuck behind
  // a long round of work fails the test.
  constexpr auto kPatience = std::chrono::milliseconds(250);
#endif
  const int64_t now = (WallClock::UtcNow() - DateTime::UnixEpoch()).Ticks() / kTicksPerMillisecond;
  Find(m_me, kTeams);
  {
    // Direct writes go past the server's checks, so the teams can have made-up owners and any
    // creation time. The block closes this store before the clock moves and the server restarts.
    CloudTables store(m_root.Path() / "db");
    for (int i = 0; i < kFloodTeams; ++i) {
      // Pads to 24 hexadecimal digits: i = 399 ends in 18f after 21 zeros. The leading zeros are
      // what the later counts recognise the flood by.
      const std::string id = fmt::format("{:024x}", i);
      const std::string owner = fmt::format("{:024x}", i);
      store.AddRecord(kTeams, {.id = id,
                               .owner = owner,
                               .json = fmt::format(R"({{"_id":"{}","_owner":"{}","_created":{},"_modified":{},)"
                                                   R"("teamName":"Flood {}","teamType":true,"memberCount":1}})",
                                                   id, owner, now, now, i)});
      // Leader records go on counting where the teams stop, from 400 to 799, so they share no id
      // with a team.
      const std::string leader = fmt::format("{:024x}", kFloodTeams + i);
      store.AddRecord(kMembers, {.id = leader,
                                 .owner = owner,
                                 .json = fmt::format(R"({{"_id":"{}","_owner":"{}","_created":{},"_modified":{},)"
                                                     R"("teamId":"{}","userId":"{}","memberType":1}})",
                                                     leader, owner, now, now, id, owner)});
    }
  }
  // The backend comes back a day later, when every stand-in's join and leave of each team has come due.
  Minutes(24 * 60);
  // The clock has moved already, so the new server starts with the whole day's backlog due.
  Restart();
  const ServedStandIn served(m_server, HttpListener::kLoopback, HttpListener::kAnyPort, HttpLimits{});
  // Returns the real time of one round trip. It needs the steady clock, as the wall clock stands
  // still for the length of the test. Timing starts once the request is built, so just the
  // exchange is measured.
  const auto over_http = [&](HttpMethod method, const std::string& path, const std::string& body) {
    HttpRequest request{.method = method, .url = std::string(kApps) + path, .body = body};
    request.headers.Set("torvinex-token", m_me.token);
    request.headers.Set("torvinex-appid", "lumenhall");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(SendOverHttp(served.Url(), request).status, 200) << path;
    return std::chrono::steady_clock::now() - start;
  };
  // The members that stand-ins made in the flood's teams, whose ids start with zeros.
  const auto joined = [&] {
    const std::vector<StoredRecord> all = CloudTables(m_root.Path() / "db").Records(kMembers);
    return std::ranges::count_if(all, [](const StoredRecord& member) {
      return TeamWorld::IsStandIn(member.owner) && member.json.find(R"("teamId":"0000)") != std::string::npos;
    });
  };
  std::atomic<bool> done = false;
  // Times writes while the loop below times queries, so both kinds of request compete with the
  // rounds. A jthread joins on destruction, and this one is declared after the flag and the served
  // backend, so it ends before they go.
  std::jthread writer([&] {
    while (!done) {
      EXPECT_LT(over_http(HttpMethod::Post, "/users/" + m_me.id, R"({"DisplayName":"Patient"})"), kPatience);
    }
  });
  for (int request = 0; request < 20; ++request) {
    EXPECT_LT(over_http(HttpMethod::Post, "/buckets/TeamDataTable/query", R"({"bucketQuery":{}})"), kPatience)
        << request;
  }
  // Without this the writer would loop for ever and its join at the end of the test would not
  // return.
  done = true;
  // The rounds worked beside the requests, and had not done it all by then.
  EXPECT_GT(joined(), 0);
  EXPECT_LT(joined(), kFloodTeams);
}

// 80 teams led by one account, founded a day before the backend comes back, when each team's stand-ins' joins and
// leave have all come due: a player's query of the joinable teams beside the rounds that work them off.
TEST_F(TeamWorldTest, AfterDowntimeTheRoundsLeaveARequestBesideThemHalfItsSpeed) {
  constexpr int kLedTeams = 80;
  constexpr int kQueries = 30;
  constexpr int kRounds = 3;
  // Four joins, then the first leaves.
  constexpr int kStandInsLeft = 3 * kLedTeams;
  const int64_t now = (WallClock::UtcNow() - DateTime::UnixEpoch()).Ticks() / kTicksPerMillisecond;
  Find(m_me, kTeams);
  {
    CloudTables store(m_root.Path() / "db");
    const std::string leader = fmt::format("{:024x}", 1);
    for (int i = 0; i < kLedTeams; ++i) {
      // Teams take the numbers from 100 and memberships those from 200, so the two ranges stay
      // apart for up to 100 teams. All ids begin with zeros, which stand_ins relies on.
      const std::string team = fmt::format("{:024x}", 100 + i);
      const std::string membership = fmt::format("{:024x}", 200 + i);
      store.AddRecord(kTeams, {.id = team,
                               .owner = leader,
                               .json = fmt::format(R"({{"_id":"{}","_owner":"{}","_created":{},"_modified":{},)"
                                                   R"("teamName":"Led {}","teamType":true,"memberCount":1,)"
                                                   R"("requiredLevel":0,"language":10}})",
                                                   team, leader, now, now, i)});
      store.AddRecord(kMembers, {.id = membership,
                                 .owner = leader,
                                 .json = fmt::format(R"({{"_id":"{}","_owner":"{}","_created":{},"_modified":{},)"
                                                     R"("teamId":"{}","userId":"lead","memberType":1}})",
                                                     membership, leader, now, now, team)});
    }
  }
  // Every team written above matches: its memberCount of 1 is below 20 and its language is the
  // number 10. Both must be numbers in the clause, which is why Eq is not used.
  const std::string joinable = R"({"bucketQuery":{"clause":{"type":"and","clauses":[)"
                               R"({"type":"range","field":"memberCount","upperLimit":20,"upperIncluded":false},)"
                               R"({"type":"eq","field":"language","value":10}]}},"bestEffortLimit":15})";
  // The middle of the player's queries, each on a connection of its own, on the backend served anew on `database`.
  const auto middle = [&](const std::filesystem::path& database) {
    // The server lives only inside this call. Once it returns, nothing works on the database any
    // more, so stand_ins can count a settled state.
    StandInServer server(LUMENHALL_BAKED_CONTENT, CloudFiles::Beside(database));
    const ServedStandIn served(server, HttpListener::kLoopback, HttpListener::kAnyPort, HttpLimits{});
    std::vector<double> seconds;
    for (int i = 0; i < kQueries; ++i) {
      HttpRequest request =
          RequestOf(HttpMethod::Post, std::string(kApps) + "/buckets/TeamDataTable/query", joinable, m_me.token);
      request.headers.Set("Connection", "close");
      const auto start = std::chrono::steady_clock::now();
      EXPECT_EQ(SendOverHttp(served.Url(), request).status, 200);
      seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return Middle(seconds);
  };
  const auto stand_ins = [](const std::filesystem::path& database) {
    return std::ranges::count_if(CloudTables(database).Records(kMembers), [](const StoredRecord& member) {
      return TeamWorld::IsStandIn(member.owner) && member.json.find(R"("teamId":"0000)") != std::string::npos;
    });
  };
  // Alone on the tables with nothing due yet, then beside the rounds that a day leaves due.
  const auto alone_over_beside = [&](const std::filesystem::path& database) {
    // The clock must stand at the founding time here, so that nothing is due. The day is added
    // only after the first measurement, on the same database.
    const double alone = middle(database);
    Minutes(24 * 60);
    double beside = middle(database);
    // A slow machine may answer every query before the rounds' first action ends, which measures nothing beside
    // them: the backend is then served again, the rounds going on from what they stored.
    constexpr int kTries = 4;
    for (int tries = 1; tries < kTries && stand_ins(database) == 0; ++tries) {
      beside = middle(database);
    }
    const auto done = stand_ins(database);
    EXPECT_GT(done, 0);
    // At 3 * 80 = 240 the backlog is worked off, and some queries may have run with nothing beside
    // them, which would flatter the result.
    EXPECT_LT(done, kStandInsLeft) << "measured beside the rounds";
    // The ratio falls as the rounds weigh on the queries: 2 ms alone and 4 ms beside them give
    // 0.5, while 5 ms give 0.4.
    return alone / beside;
  };
  // The middle of a query alone may differ by twice from one moment of the machine to the next: a few rounds, each on
  // a copy of the tables as they stand from the same moment, and the middle of them.
  m_server = StandInServer(LUMENHALL_BAKED_CONTENT, CloudFiles::Beside(m_root.Path() / "idle"));
  const DateTime start = WallClock::UtcNow();
  std::vector<double> rounds;
  for (int round = 0; round < kRounds; ++round) {
    const std::filesystem::path copy = m_root.Path() / fmt::format("round-{}", round);
    std::filesystem::create_directories(copy);
    for (const auto& file : std::filesystem::directory_iterator(m_root.Path())) {
      // The prefix takes the database with any side files named after it. Directories are passed
      // over, so the copies of earlier rounds are not copied again.
      if (file.is_regular_file() && file.path().filename().string().starts_with("db")) {
        std::filesystem::copy_file(file.path(), copy / file.path().filename());
      }
    }
    // The round before left the clock a day ahead, which would make the backlog due during the
    // measurement alone.
    WallClock::Set(start);
    rounds.push_back(alone_over_beside(copy / "db"));
  }
  // With three rounds one outlier does not decide: 0.9, 0.3 and 0.6 pass with 0.6.
  EXPECT_GE(Middle(rounds), 0.5) << "alone over beside the rounds, in each round: " << fmt::format("{}", rounds);
}

/// The shipped world drawn from `seed`, over tables of its own, whose rounds a test runs by hand.
struct PlanWorld {
  explicit PlanWorld(uint64_t seed) : world(store, rules, snapshots, content.world, seed) {}

  // Members are built in the order they are declared, and each uses those above it, so the order
  // must stay. They are destroyed in reverse, so the folder goes last, after the store over it.
  TempFolder folder;
  CloudTables store{folder.Path() / "db"};
  const TeamContent content = TeamContent::FromPackage(LUMENHALL_BAKED_CONTENT);
  const TeamRules rules{store, content.words, TeamWorld::CapacityOf(content.world)};
  TeamSnapshots snapshots{store};
  TeamWorld world;
};

TEST(TeamWorldPlanTest, RunsAgainOnlyAfterAChangeOrOnceAWaitingActionIsDue) {
  PlanWorld plan(0);
  CloudTables& store = plan.store;
  TeamWorld& world = plan.world;
  constexpr int64_t kNow = 1'800'000'000'000;
  constexpr int64_t kMinute = 60'000;
  // A new world has work at once, as its teams are not in the tables yet. After that first run it
  // plans nothing by itself: even 1000 minutes later nothing is due until a record changes.
  EXPECT_TRUE(world.HasDueActions(kNow));
  world.RunDueActions(kNow);
  EXPECT_FALSE(world.HasDueActions(kNow + 1000 * kMinute));

  // A real player's open team, which a stand-in joins ten minutes after its founding.
  const std::string team = fmt::format(R"({{"_id":"t1","_owner":"ana","_created":{0},"_modified":{0},)"
                                       R"("teamName":"Glow","teamType":true,"memberCount":1}})",
                                       kNow);
  store.AddRecord("TeamDataTable", {.id = "t1", .owner = "ana", .json = team});
  const std::string leader = fmt::format(R"({{"_id":"m1","_owner":"ana","_created":{0},"_modified":{0},)"
                                         R"("teamId":"t1","userId":"ana","memberType":1}})",
                                         kNow);
  store.AddRecord("TeamMemberTable", {.id = "m1", .owner = "ana", .json = leader});
  // The rows were added to the store behind the world's back, and they alone must make it want to
  // run again, though no waiting action is due.
  EXPECT_TRUE(world.HasDueActions(kNow));
  world.RunDueActions(kNow);
  // Due times are inclusive and exact to the millisecond: nothing one millisecond before the ten
  // minutes, and the action at ten minutes sharp.
  EXPECT_FALSE(world.HasDueActions(kNow + 10 * kMinute - 1));
  EXPECT_TRUE(world.HasDueActions(kNow + 10 * kMinute));
  world.RunDueActions(kNow + 10 * kMinute);
  const auto joined = std::ranges::count_if(store.Records("TeamMemberTable"), [](const StoredRecord& member) {
    return TeamWorld::IsStandIn(member.owner) && member.json.find(R"("teamId":"t1")") != std::string::npos;
  });
  EXPECT_EQ(joined, 1);
}

/// The stand-in who first joins a real player's open team named "Glow", whose record has that id, in a world of that
/// seed.
std::string FirstJoinerOf(uint64_t seed, const std::string& teamId) {
  PlanWorld plan(seed);
  CloudTables& store = plan.store;
  TeamWorld& world = plan.world;
  constexpr int64_t kNow = 1'800'000'000'000;
  constexpr int64_t kMinute = 60'000;
  // The first run puts the world's own teams into the tables, so the real team arrives afterwards
  // as a change.
  world.RunDueActions(kNow);
  const std::string team = fmt::format(R"({{"_id":"{1}","_owner":"ana","_created":{0},"_modified":{0},)"
                                       R"("teamName":"Glow","teamType":true,"memberCount":1}})",
                                       kNow, teamId);
  store.AddRecord("TeamDataTable", {.id = teamId, .owner = "ana", .json = team});
  const std::string leader = fmt::format(R"({{"_id":"m1","_owner":"ana","_created":{0},"_modified":{0},)"
                                         R"("teamId":"{1}","userId":"ana","memberType":1}})",
                                         kNow, teamId);
  store.AddRecord("TeamMemberTable", {.id = "m1", .owner = "ana", .json = leader});
  // At ten minutes exactly one join is due, since the next comes at twenty, so the first match
  // below is the first joiner. If none joined the result is empty, which the caller checks for.
  world.RunDueActions(kNow + 10 * kMinute);
  for (const StoredRecord& member : store.Records("TeamMemberTable")) {
    if (TeamWorld::IsStandIn(member.owner) && member.json.find(teamId) != std::string::npos) {
      return member.owner;
    }
  }
  return "";
}

TEST(TeamWorldPlanTest, WhoJoinsARealPlayersTeamFollowsTheSeedAndNotTheIdsTheBackendDrew) {
  for (const uint64_t seed : {1, 7}) {
    SCOPED_TRACE(seed);
    const std::string joiner = FirstJoinerOf(seed, "aaaa00000000000000000001");
    EXPECT_FALSE(joiner.empty());
    // Same seed, different record id: the draw must not use the id, or a run could not be repeated
    // with ids that the backend draws anew.
    EXPECT_EQ(FirstJoinerOf(seed, "ffff00000000000000000002"), joiner);
  }
  std::set<std::string> joiners;
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    joiners.insert(FirstJoinerOf(seed, "aaaa00000000000000000001"));
  }
  EXPECT_GT(joiners.size(), 1u) << "another seed may draw another stand-in";
}

/// How many stand-ins of the world team "Honey Bakers" give to a lives request of a real player who belongs to it, the
/// request's record having that id and time, in a world of that seed.
size_t GiversOf(uint64_t seed, const std::string& requestId, int64_t asked) {
  PlanWorld plan(seed);
  CloudTables& store = plan.store;
  TeamWorld& world = plan.world;
  constexpr int64_t kMinute = 60'000;
  // Fills the tables a minute before the request, so Honey Bakers exists and its id can be looked
  // up by name. The id has to be searched for because the test does not choose it.
  world.RunDueActions(asked - kMinute);
  store.AddUser("ana", "ana", "", "{}");
  std::string teamId;
  for (const StoredRecord& team : store.Records("TeamDataTable")) {
    teamId = team.json.find(R"("teamName":"Honey Bakers")") != std::string::npos ? team.id : teamId;
  }
  const std::string member = fmt::format(R"({{"_id":"m1","_owner":"ana","_created":{0},"_modified":{0},)"
                                         R"("teamId":"{1}","userId":"ana","userName":"Ana","memberType":0}})",
                                         asked, teamId);
  store.AddRecord("TeamMemberTable", {.id = "m1", .owner = "ana", .json = member});
  const std::string request = fmt::format(R"({{"_id":"{1}","_owner":"ana","_created":{0},"_modified":{0},)"
                                          R"("teamId":"{2}","userId":"ana","userName":"Ana","messageType":1,)"
                                          R"("fromMessage":"","content":"5|0"}})",
                                          asked, requestId, teamId);
  store.AddRecord("TeamMessageTable", {.id = requestId, .owner = "ana", .json = request});
  // The last gift is due 20 minutes after the request.
  constexpr int64_t kAfterEveryGift = 60 * kMinute;
  // One run an hour later has to catch up on all the gifts, due 2, 8, 14 and 20 minutes after the
  // request, without a run at each due time.
  world.RunDueActions(asked + kAfterEveryGift);
  return std::ranges::count_if(store.Records("PersonalMessageTable"), [&](const StoredRecord& gift) {
    return TeamWorld::IsStandIn(gift.owner) && gift.json.find(requestId) != std::string::npos;
  });
}

TEST(TeamWorldPlanTest, HowManyGiveToARealPlayersRequestFollowsTheSeedAndItsTimeAndNotTheIdTheBackendDrew) {
  constexpr int64_t kAsked = 1'800'000'000'000;
  constexpr int64_t kMinute = 60'000;
  constexpr int64_t kTimes = 8;
  for (const uint64_t seed : {1, 7}) {
    SCOPED_TRACE(seed);
    const size_t givers = GiversOf(seed, "aaaa00000000000000000001", kAsked);
    EXPECT_GE(givers, 2u);
    EXPECT_LE(givers, 4u);
    // Only the request's id differs from the call before, so the count must be the same.
    EXPECT_EQ(GiversOf(seed, "aaaa00000000000000000003", kAsked), givers);
  }
  std::set<size_t> counts;
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    counts.insert(GiversOf(seed, "aaaa00000000000000000001", kAsked));
  }
  EXPECT_GT(counts.size(), 1u) << "another seed may draw another count";
  // Without this the counts collected from the eight seeds would satisfy the next check by
  // themselves.
  counts.clear();
  for (int64_t minute = 0; minute < kTimes; ++minute) {
    // The seed and the id stay fixed and the request moves by one minute at a time, from 0 to 7,
    // so a second count can come from the time alone.
    counts.insert(GiversOf(1, "aaaa00000000000000000001", kAsked + minute * kMinute));
  }
  EXPECT_GT(counts.size(), 1u) << "a request at another time may draw another count";
}

}  // namespace
}  // namespace lh
