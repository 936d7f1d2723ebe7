#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <thread>

#include "contract/team_limits.h"
#include "platform/core/files.h"
#include "server/cloud_backend_fixture.h"
#include "server/cloud_service.h"
#include "server/cloud_tables.h"
#include "server/sql_database.h"
#include "server/team_world.h"
#include "support/loopback_server.h"
#include "support/middle.h"

namespace lh {
namespace {

/// The processor time this process has spent so far, the backend's workers with the test's own thread: what a request
/// costs, however busy the rest of the machine is and however long its commit waits for the disk.
double ProcessSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

enum class Verb { Create, Change, Delete, Get };
constexpr Verb kCreate = Verb::Create;
constexpr Verb kChange = Verb::Change;
constexpr Verb kDelete = Verb::Delete;
constexpr Verb kGet = Verb::Get;

const std::string kOpenTeam =
    R"({"teamLogo":"team_logo_2","teamName":"Lanterns","description":"We play at dusk","teamType":true,)"
    R"("requiredLevel":50,"language":10})";
const std::string kClosedTeam =
    R"({"teamLogo":"team_logo_5","teamName":"Quiet Owls","description":"","teamType":false,"requiredLevel":0,)"
    R"("language":10})";

/// The backend with the game's word list and an empty world, served over HTTP, and five players: "ana" founds an open
/// team, "eve" a closed one; "bo", "cy" and "dee" join them.
class TeamRulesTest : public CloudBackendTest {
 protected:
  /// One request. `body` and `target` may name records made by earlier steps as "@label".
  struct Step {
    const char* who;
    Verb verb;
    const char* table;
    const char* target;
    std::string body;
    int status;
    /// Under which a made record's id is kept.
    const char* label = "";
  };

  TeamRulesTest() {
    WriteFileAtomically(m_root.Path() / "world.json", "{}");
    Settings::Set(TeamContent::kWorldSetting, (m_root.Path() / "world.json").string());
    m_server = StandInServer(LUMENHALL_BAKED_CONTENT, CloudFiles::Beside(m_root.Path() / "cloud.sqlite"));
    for (const char* name : {"ana", "bo", "cy", "dee", "eve"}) {
      m_accounts[name] = SignUp(name);
    }
  }

  ~TeamRulesTest() override { Settings::Set(TeamContent::kWorldSetting, ""); }

  HttpResponse Deliver(const HttpRequest& request) override { return SendOverHttp(m_served.Url(), request); }

  std::string Fill(std::string text) const {
    std::vector<std::string> labels;
    for (const auto& [label, id] : m_ids) {
      labels.push_back(label);
    }
    // The longer first, so that "@T" does not eat the start of "@TM".
    std::ranges::sort(labels, [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    for (const std::string& label : labels) {
      for (size_t at = text.find("@" + label); at != std::string::npos; at = text.find("@" + label, at)) {
        text.replace(at, label.size() + 1, m_ids.at(label));
      }
    }
    return text;
  }

  HttpResponse Run(const Step& step) {
    const std::string objects = std::string(kApps) + "/buckets/" + step.table + "/objects";
    const std::string record = objects + "/" + Fill(step.target);
    const std::string& token = m_accounts.at(step.who).token;
    switch (step.verb) {
      case Verb::Create:
        return Send(HttpMethod::Post, objects, Fill(step.body), token);
      case Verb::Change:
        return Send(HttpMethod::Post, record, Fill(step.body), token);
      case Verb::Delete:
        return Send(HttpMethod::Delete, record, "", token);
      case Verb::Get:
        return Send(HttpMethod::Get, record, "", token);
    }
    return {};
  }

  /// Every record of the four tables, as stored.
  std::string Snapshot() {
    CloudTables store(m_root.Path() / "cloud.sqlite");
    std::string all;
    for (const char* table : {"TeamDataTable", "TeamMemberTable", "TeamMessageTable", "PersonalMessageTable"}) {
      for (const StoredRecord& record : store.Records(table)) {
        all += record.json + "\n";
      }
    }
    return all;
  }

  void RunAll(std::span<const Step> steps) {
    for (const Step& step : steps) {
      const std::string before = Snapshot();
      const HttpResponse answer = Run(step);
      const std::string where = std::string(step.who) + " " + step.table + " " + Fill(step.body) + " " + step.target;
      ASSERT_EQ(answer.status, step.status) << where << "\n" << answer.body;
      if (step.status == 403) {
        EXPECT_EQ(Snapshot(), before) << where;
      }
      if (*step.label) {
        m_ids[step.label] = MemberOr<std::string>(Body(answer), "objectID");
      }
    }
  }

  Json Stored(const char* table, const char* label, const char* reader = "ana") {
    return Body(Send(HttpMethod::Get, std::string(kApps) + "/buckets/" + table + "/objects/" + m_ids.at(label), "",
                     m_accounts.at(reader).token));
  }

  static std::string Member(const char* userId, int type, const char* team, int level = 100) {
    return fmt::format(
        R"({{"memberType":{},"teamId":"@{}","userId":"{}","userName":"{}","userLevel":{},"hasTicket":false,)"
        R"("language":10,"userHead":"3"}})",
        type, team, userId, userId, level);
  }

  static std::string Message(const char* userId, int type, const char* team, const std::string& content,
                             const std::string& from = "") {
    return fmt::format(
        R"({{"teamId":"@{}","userId":"{}","userName":"{}","messageType":{},"content":"{}","fromMessage":"{}"}})", team,
        userId, userId, type, content, from);
  }

  static std::string Personal(const char* userId, int type, const char* addressee, const std::string& content,
                              const std::string& from = "") {
    return fmt::format(
        R"({{"userId":"{}","userName":"{}","addressee":"{}","fromMessage":"{}","messageType":{},"content":"{}"}})",
        userId, userId, addressee, from, type, content);
  }

  static constexpr const char* kTeams = "TeamDataTable";
  static constexpr const char* kMembers = "TeamMemberTable";
  static constexpr const char* kMessages = "TeamMessageTable";
  static constexpr const char* kPersonal = "PersonalMessageTable";
  static constexpr int kMember = 0;
  static constexpr int kLeader = 1;
  static constexpr int kCoLeader = 2;

  /// "ana" founds "T", and removes and bans "dee", who had joined it: the ban is "BAN".
  void BanDeeFromAnasTeam() {
    const Step steps[] = {
        {"ana", kCreate, kTeams, "", kOpenTeam, 201, "T"},
        {"ana", kCreate, kMembers, "", Member("ana", kLeader, "T"), 201},
        {"dee", kCreate, kMembers, "", Member("dee", kMember, "T"), 201, "MD"},
        {"ana", kDelete, kMembers, "@MD", "", 204},
        {"ana", kCreate, kPersonal, "", Personal("ana", 1, "dee", "@T"), 201, "BAN"},
    };
    RunAll(steps);
  }

  /// A player's join of an open team and its leave, each in processor time.
  std::vector<double> JoinsAndLeaves(const char* who, const char* team, int count) {
    std::vector<double> seconds;
    for (int i = 0; i < count; ++i) {
      const double start = ProcessSeconds();
      const HttpResponse joined = Run({who, kCreate, kMembers, "", Member(who, kMember, team), 201});
      EXPECT_EQ(joined.status, 201) << joined.body;
      const std::string membership = MemberOr<std::string>(Body(joined), "objectID");
      EXPECT_EQ(Send(HttpMethod::Delete, std::string(kApps) + "/buckets/" + kMembers + "/objects/" + membership, "",
                     m_accounts.at(who).token)
                    .status,
                204);
      seconds.push_back(ProcessSeconds() - start);
    }
    return seconds;
  }

  /// What a moment of load on the machine cannot make longer, as it adds to the other times alone.
  static double Quickest(const std::vector<double>& values) { return std::ranges::min(values); }

  std::map<std::string, Account> m_accounts;
  std::map<std::string, std::string> m_ids;
  ServedStandIn m_served{m_server, HttpListener::kLoopback, HttpListener::kAnyPort, HttpLimits{}};
};

// The game's own writes pass, each in the order a player's taps make them; each write the rules refuse changes
// nothing. The two kinds interleave, since a refusal often needs the records that earlier writes made.
TEST_F(TeamRulesTest, TheGamesWritesPassAndEveryUnsafeWriteIsRefusedWithNothingChanged) {
  const std::string longChat(101, 'a');
  const std::string longDescription(81, 'd');
  const Step steps[] = {
      // Founding: the team, then its leader, then the count.
      {"ana", kCreate, kTeams, "", R"({"teamName":"Lo"})", 403},
      {"ana", kCreate, kTeams, "", R"({"teamName":"Seventeen letters"})", 403},
      {"ana", kCreate, kTeams, "", R"({"teamName":"xXIdiotXx"})", 403},
      {"ana", kCreate, kTeams, "", R"({"teamName":"Lanterns","description":")" + longDescription + "\"}", 403},
      {"ana", kCreate, kTeams, "", R"({"teamName":"Lanterns","requiredLevel":75})", 403},
      {"ana", kCreate, kTeams, "", R"({"teamName":"Lanterns","memberCount":20})", 403},
      {"ana", kCreate, kTeams, "", R"({"teamName":"Lanterns","teamType":"yes"})", 403},
      {"ana", kCreate, kTeams, "", R"({"teamName":"Lanterns","secret":1})", 403},
      {"ana", kCreate, kTeams, "", R"({"teamName":null})", 403},
      {"ana", kCreate, kTeams, "", kOpenTeam, 201, "T"},
      {"bo", kCreate, kMembers, "", Member("bo", kMember, "T"), 403},
      {"bo", kDelete, kTeams, "@T", "", 403},
      {"ana", kCreate, kMembers, "", Member("bo", kLeader, "T"), 403},
      {"ana", kCreate, kMembers, "", Member("ana", kCoLeader, "T"), 403},
      {"ana", kCreate, kMembers, "", Member("ana", kLeader, "T"), 201, "MA"},
      {"ana", kChange, kTeams, "@T", R"({"memberCount":1})", 200},
      {"bo", kCreate, kMembers, "", Member("bo", kLeader, "T"), 403},
      // Joining an open team, a notice, chat and a lives request.
      {"bo", kCreate, kMembers, "", Member("bo", kMember, "T"), 201, "MB"},
      {"bo", kCreate, kMessages, "", Message("bo", 3, "T", ""), 201},
      {"bo", kCreate, kMessages, "", Message("bo", 0, "T", "hello team"), 201, "CHAT"},
      {"bo", kCreate, kMessages, "", Message("bo", 0, "T", longChat), 403},
      {"bo", kCreate, kMessages, "", Message("bo", 0, "T", "Bitch"), 403},
      {"bo", kCreate, kMessages, "", Message("ana", 0, "T", "in another's name"), 403},
      {"dee", kCreate, kMessages, "", Message("dee", 0, "T", "not a member"), 403},
      {"bo", kCreate, kMessages, "", Message("bo", 9, "T", ""), 403},
      {"bo", kCreate, kMessages, "", Message("bo", 1, "T", "5|0"), 201, "LIVES"},
      // Giving a life: the gift, the request's count, the giver's help count.
      {"ana", kChange, kMessages, "@LIVES", R"({"content":"5|2"})", 403},
      {"bo", kChange, kMessages, "@LIVES", R"({"content":"5|1"})", 403},
      {"dee", kCreate, kPersonal, "", Personal("dee", 0, "bo", "", "@LIVES"), 403},
      {"ana", kCreate, kPersonal, "", Personal("ana", 0, "cy", "", "@LIVES"), 403},
      {"bo", kCreate, kPersonal, "", Personal("bo", 0, "bo", "", "@LIVES"), 403},
      {"ana", kCreate, kPersonal, "", Personal("ana", 0, "bo", "", "@LIVES"), 201, "GIFT"},
      // Given again: refused as given already, which tells a giver whose answer was lost that the first was stored.
      {"ana", kCreate, kPersonal, "", Personal("ana", 0, "bo", "", "@LIVES"), 409},
      {"ana", kChange, kMessages, "@LIVES", R"({"content":"5|1"})", 200},
      {"ana", kChange, kMembers, "@MA", R"({"helpTimes":1})", 200},
      {"ana", kChange, kPersonal, "@GIFT", R"({"content":"9"})", 403},
      {"ana", kChange, kMessages, "@CHAT", R"({"content":"edited"})", 403},
      {"ana", kDelete, kPersonal, "@GIFT", "", 403},
      {"bo", kDelete, kPersonal, "@GIFT", "", 204},
      // Collected, the gift is gone; its giver still gave that request its one life.
      {"ana", kCreate, kPersonal, "", Personal("ana", 0, "bo", "", "@LIVES"), 409},
      {"ana", kDelete, kMessages, "@LIVES", "", 403},
      // Promotion and demotion by the leader only; leadership is never taken while there is a leader.
      {"bo", kChange, kMembers, "@MB", R"({"memberType":2})", 403},
      {"bo", kChange, kMembers, "@MB", R"({"memberType":1})", 403},
      {"ana", kChange, kMembers, "@MB", R"({"memberType":2})", 200},
      {"ana", kChange, kMembers, "@MB", R"({"memberType":0})", 200},
      {"ana", kChange, kMembers, "@MA", R"({"memberType":1})", 200},
      {"cy", kCreate, kMembers, "", Member("cy", kMember, "T"), 201, "MC"},
      {"ana", kChange, kMembers, "@MC", R"({"memberType":2})", 200},
      {"cy", kChange, kMembers, "@MB", R"({"memberType":2})", 403},
      // Each player completes only their own record; nobody moves a membership to another team.
      {"bo", kChange, kMembers, "@MB", R"({"userLevel":130,"hasTicket":true,"userHead":"7","language":14})", 200},
      {"bo", kChange, kMembers, "@MA", R"({"userLevel":1})", 403},
      {"cy", kChange, kMembers, "@MB", R"({"helpTimes":0})", 403},
      {"bo", kChange, kMembers, "@MB", R"({"userId":"ana"})", 403},
      {"bo", kChange, kMembers, "@MB", R"({"userName":"xXIdiotXx"})", 403},
      // The team's own keys by its leader; its name and logo never; its totals by anyone.
      {"cy", kChange, kTeams, "@T", R"({"description":"co-leaders may not"})", 403},
      {"dee", kChange, kTeams, "@T", R"({"teamType":false})", 403},
      {"ana", kChange, kTeams, "@T", R"({"teamName":"Renamed"})", 403},
      {"ana", kChange, kTeams, "@T", R"({"teamLogo":"team_logo_1"})", 403},
      {"ana", kChange, kTeams, "@T", R"({"requiredLevel":60})", 403},
      {"ana", kChange, kTeams, "@T", R"({"description":"Lanterns at dusk","requiredLevel":100,"language":14})", 200},
      {"ana", kChange, kTeams, "@T", kOpenTeam, 200},
      {"dee", kChange, kTeams, "@T", R"({"memberCount":3,"teamScore":330,"activity":1})", 200},
      // A save that changes nothing is for whom the record concerns: a stranger's would still stamp it as changed.
      {"dee", kChange, kTeams, "@T", "{}", 403},
      {"dee", kChange, kTeams, "@T", R"({"_id":"@T","_owner":"dee","_version":9})", 403},
      {"dee", kChange, kMembers, "@MB", "{}", 403},
      {"dee", kChange, kMembers, "@MB", R"({"_version":1})", 403},
      {"dee", kChange, kMessages, "@CHAT", "{}", 403},
      {"bo", kChange, kTeams, "@T", "{}", 200},
      {"bo", kChange, kMembers, "@MB", R"({"userId":"bo"})", 200},
      {"ana", kChange, kMembers, "@MB", "{}", 200},
      {"ana", kChange, kMessages, "@CHAT", "{}", 200},
      // The battle-pass gift: claimed once by each member, the buyer too.
      {"bo", kCreate, kMessages, "", Message("bo", 6, "T", ""), 201, "BP"},
      {"dee", kCreate, kMessages, "", Message("dee", 7, "T", "bo", "@BP"), 403},
      {"ana", kCreate, kMessages, "", Message("ana", 7, "T", "cy", "@BP"), 403},
      {"ana", kCreate, kMessages, "", Message("ana", 7, "T", "bo", "@BP"), 201},
      {"ana", kCreate, kMessages, "", Message("ana", 7, "T", "bo", "@BP"), 403},
      {"bo", kCreate, kMessages, "", Message("bo", 7, "T", "bo", "@BP"), 201},
      // A closed team: a request, its answer by a leader, the membership it opens, and the request's deletion.
      {"eve", kCreate, kTeams, "", kClosedTeam, 201, "C"},
      {"eve", kCreate, kMembers, "", Member("eve", kLeader, "C"), 201, "ME"},
      {"dee", kCreate, kMembers, "", Member("dee", kMember, "C"), 403},
      {"dee", kCreate, kMessages, "", Message("dee", 2, "C", "Agree"), 403},
      {"dee", kCreate, kMessages, "", Message("dee", 2, "C", "Request"), 201, "ASK"},
      {"dee", kChange, kMessages, "@ASK", R"({"content":"Agree"})", 403},
      {"bo", kChange, kMessages, "@ASK", R"({"content":"Agree"})", 403},
      {"eve", kChange, kMessages, "@ASK", R"({"content":"Maybe"})", 403},
      {"eve", kChange, kMessages, "@ASK", R"({"content":"Agree"})", 200},
      {"dee", kCreate, kMembers, "", Member("dee", kMember, "C"), 201, "MD"},
      {"dee", kCreate, kMessages, "", Message("dee", 3, "C", ""), 201},
      {"dee", kDelete, kMessages, "@ASK", "", 204},
      // Removal: by the leader, or a co-leader for a plain member; the notice and the ban by them alone.
      {"bo", kDelete, kMembers, "@MC", "", 403},
      {"cy", kDelete, kMembers, "@MA", "", 403},
      {"dee", kCreate, kPersonal, "", Personal("dee", 1, "eve", "@C"), 403},
      {"dee", kCreate, kMessages, "", Message("dee", 5, "C", "eve"), 403},
      {"eve", kDelete, kMembers, "@MD", "", 204},
      {"eve", kCreate, kMessages, "", Message("eve", 5, "C", "dee"), 201},
      {"eve", kCreate, kPersonal, "", Personal("eve", 1, "dee", "@C"), 201, "BAN"},
      {"cy", kDelete, kMembers, "@MB", "", 204},
      {"cy", kCreate, kPersonal, "", Personal("cy", 1, "bo", "@T"), 201},
      {"bo", kCreate, kMembers, "", Member("bo", kMember, "T"), 403},
      // Personal messages are read by their two players alone, and another's write of one is refused.
      {"cy", kGet, kPersonal, "@BAN", "", 404},
      {"cy", kDelete, kPersonal, "@BAN", "", 403},
      {"cy", kChange, kPersonal, "@BAN", R"({"content":"@T"})", 403},
      {"dee", kGet, kPersonal, "@BAN", "", 200},
      {"eve", kGet, kPersonal, "@BAN", "", 200},
      // Leaving: the player's own record, the notice by anyone, the leadership for anyone while there is none, and
      // the team deleted only once it is empty.
      {"ana", kDelete, kTeams, "@T", "", 403},
      {"ana", kDelete, kMembers, "@MA", "", 204},
      {"ana", kCreate, kMessages, "", Message("ana", 4, "T", ""), 201},
      {"dee", kChange, kMembers, "@MC", R"({"memberType":1})", 200},
      {"ana", kChange, kMembers, "@MC", R"({"memberType":0})", 403},
      {"cy", kDelete, kMembers, "@MC", "", 204},
      {"cy", kDelete, kTeams, "@T", "", 204},
  };
  RunAll(steps);
}

// As a phone founds a team, its two writes 50 ms apart, beside another account that polls the team table and deletes
// each new team, or writes its Leader record, before the founder's second write.
TEST_F(TeamRulesTest, ATeamBeingFoundedIsItsFoundersAlone) {
  using namespace std::chrono_literals;
  constexpr int kFoundings = 20;
  constexpr auto kRoundTrip = 50ms;
  const char* const founders[] = {"ana", "bo", "cy", "dee"};
  m_accounts["mallory"] = SignUp("mallory");
  const auto over_http = [&](const char* who, HttpMethod method, const std::string& path, const std::string& body) {
    return Send(method, std::string(kApps) + path, body, m_accounts.at(who).token);
  };
  const std::string teams = std::string("/buckets/") + kTeams;
  const std::string members = std::string("/buckets/") + kMembers;
  std::atomic<bool> done = false;
  std::atomic<int> taken = 0;
  // Each attacker tries every team it sees, once. It polls ten times in a founder's round trip, within the rate that
  // the listener allows the one address that it shares with the founders.
  constexpr auto kPollPause = 5ms;
  const auto attack = [&](const std::function<bool(const std::string&)>& try_team) {
    std::set<std::string> tried;
    while (!done) {
      std::this_thread::sleep_for(kPollPause);
      const Json listed = Body(over_http("mallory", HttpMethod::Post, teams + "/query", R"({"bucketQuery":{}})"));
      for (const Json& team : listed.at("results").as_array()) {
        const std::string id = MemberOr<std::string>(team, "_id");
        if (tried.insert(id).second && try_team(id)) {
          ++taken;
        }
      }
    }
  };
  std::jthread deleter([&] {
    attack([&](const std::string& id) {
      return over_http("mallory", HttpMethod::Delete, teams + "/objects/" + id, "").status == 204;
    });
  });
  std::jthread taker([&] {
    attack([&](const std::string& id) {
      const std::string body = fmt::format(
          R"({{"memberType":1,"teamId":"{}","userId":"mallory","userName":"mallory","userLevel":100}})", id);
      const HttpResponse took = over_http("mallory", HttpMethod::Post, members + "/objects", body);
      if (took.status != 201) {
        return false;
      }
      // Free to take the next.
      over_http("mallory", HttpMethod::Delete, members + "/objects/" + MemberOr<std::string>(Body(took), "objectID"),
                "");
      return true;
    });
  });
  // Before the attackers end, however the test ends.
  const std::unique_ptr<std::atomic<bool>, void (*)(std::atomic<bool>*)> stop(
      &done, [](std::atomic<bool>* flag) { *flag = true; });
  int founded = 0;
  for (int i = 0; i < kFoundings; ++i) {
    const char* founder = founders[i % std::size(founders)];
    const HttpResponse team = over_http(founder, HttpMethod::Post, teams + "/objects", kOpenTeam);
    ASSERT_EQ(team.status, 201) << i;
    m_ids["T"] = MemberOr<std::string>(Body(team), "objectID");
    std::this_thread::sleep_for(kRoundTrip);
    const HttpResponse leader =
        over_http(founder, HttpMethod::Post, members + "/objects", Fill(Member(founder, kLeader, "T")));
    if (leader.status != 201) {
      continue;
    }
    ++founded;
    // The founder leaves as the game does, and so may found the next.
    const std::string membership = MemberOr<std::string>(Body(leader), "objectID");
    EXPECT_EQ(over_http(founder, HttpMethod::Delete, members + "/objects/" + membership, "").status, 204);
    EXPECT_EQ(over_http(founder, HttpMethod::Delete, teams + "/objects/" + m_ids["T"], "").status, 204);
  }
  EXPECT_EQ(founded, kFoundings);
  EXPECT_EQ(taken, 0);
}

TEST_F(TeamRulesTest, ABanIsOneRecordThatHoldsTheAccountWhateverItIsNamed) {
  BanDeeFromAnasTeam();
  const Step again[] = {{"ana", kCreate, kPersonal, "", Personal("ana", 1, "dee", "@T"), 201, "AGAIN"}};
  RunAll(again);
  EXPECT_EQ(m_ids.at("AGAIN"), m_ids.at("BAN")) << "the second is the first";
  const std::string me = std::string(kApps) + "/users/me";
  ASSERT_EQ(Send(HttpMethod::Post, me, R"({"loginName":"dee-games"})", m_accounts.at("dee").token).status, 200);
  const std::string inbox = R"({"bucketQuery":{"clause":{"type":"eq","field":"addressee","value":"dee-games"}}})";
  const JsonArray told = Body(Query(m_accounts.at("dee"), kPersonal, inbox)).at("results").as_array();
  ASSERT_EQ(told.size(), 1) << "the ban follows the account to its new name";
  EXPECT_EQ(MemberOr<std::string>(told.front(), "_id"), m_ids.at("BAN"));
  const Step renamed[] = {
      {"dee", kCreate, kMembers, "", Member("dee-games", kMember, "T"), 403},
      // Deleting the message does not lift the ban, and a new ban tells it again.
      {"dee", kDelete, kPersonal, "@BAN", "", 204},
      {"dee", kCreate, kMembers, "", Member("dee-games", kMember, "T"), 403},
      {"ana", kCreate, kPersonal, "", Personal("ana", 1, "dee-games", "@T"), 201, "TOLD"},
      {"dee", kGet, kPersonal, "@TOLD", "", 200},
  };
  RunAll(renamed);
  // Whoever takes the old name is another account, which the team did not ban.
  m_accounts["dee"] = SignUp("dee");
  const std::string own = R"({"bucketQuery":{"clause":{"type":"eq","field":"addressee","value":"dee"}}})";
  EXPECT_EQ(Body(Query(m_accounts.at("dee"), kPersonal, own)).at("results"), JsonArray{});
  const Step newcomer[] = {{"dee", kCreate, kMembers, "", Member("dee", kMember, "T"), 201}};
  RunAll(newcomer);
  // Nor does whoever takes the name of the ban's sender read it; the sender finds it by its new name.
  const Account sender_account = m_accounts.at("ana");
  ASSERT_EQ(Send(HttpMethod::Post, me, R"({"loginName":"ana-games"})", sender_account.token).status, 200);
  const std::string sent = R"({"bucketQuery":{"clause":{"type":"eq","field":"userId","value":"ana-games"}}})";
  EXPECT_EQ(Body(Query(sender_account, kPersonal, sent)).at("results").as_array().size(), 1);
  m_accounts["ana"] = SignUp("ana");
  const Step sender[] = {{"ana", kGet, kPersonal, "@TOLD", "", 404}};
  RunAll(sender);
}

TEST_F(TeamRulesTest, PersonalMessagesCountAgainstTheLimitOfTeamMessages) {
  Settings::Set("cloud.team_messages_per_minute", "3");
  m_server = StandInServer(LUMENHALL_BAKED_CONTENT, CloudFiles::Beside(m_root.Path() / "cloud.sqlite"));
  const Step steps[] = {
      {"ana", kCreate, kTeams, "", kOpenTeam, 201, "T"},
      {"ana", kCreate, kMembers, "", Member("ana", kLeader, "T"), 201},
      {"ana", kCreate, kPersonal, "", Personal("ana", 1, "bo", "@T"), 201},
      {"ana", kCreate, kPersonal, "", Personal("ana", 1, "cy", "@T"), 201},
      {"ana", kCreate, kPersonal, "", Personal("ana", 1, "dee", "@T"), 201},
      {"ana", kCreate, kPersonal, "", Personal("ana", 1, "eve", "@T"), 429},
      {"ana", kCreate, kMessages, "", Message("ana", 0, "T", "and no chat either"), 429},
      {"bo", kCreate, kMessages, "", Message("bo", 4, "T", ""), 201},
  };
  RunAll(steps);
  Settings::Set("cloud.team_messages_per_minute", "");
}

// 20,000 personal messages, as one leader's flood of bans left them: a join and a leave keep their speed.
TEST_F(TeamRulesTest, AJoinFindsItsBansByTheirIndex) {
  constexpr int kJoins = 9;
  const Step steps[] = {
      {"ana", kCreate, kTeams, "", kOpenTeam, 201, "T"},
      {"ana", kCreate, kMembers, "", Member("ana", kLeader, "T"), 201},
  };
  RunAll(steps);
  JoinsAndLeaves("bo", "T", 2);
  const double alone = Middle(JoinsAndLeaves("bo", "T", kJoins));
  SqlDatabase(m_root.Path() / "cloud.sqlite")
      .Execute(
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
          "INSERT INTO records (bucket, id, owner, json) SELECT 'PersonalMessageTable', 'flood' || i, 'flood', "
          "'{\"_id\":\"flood' || i || '\",\"userId\":\"ana\",\"addressee\":\"dee\",\"messageType\":1,"
          "\"fromMessage\":\"\",\"content\":\"team' || i || '\"}' FROM n");
  const double beside = Middle(JoinsAndLeaves("bo", "T", kJoins));
  EXPECT_GE(alone / beside, 0.5) << alone << " s alone, " << beside << " s beside the flood";
}

// 9,000 bans and 9,000 chat lines, as 600 accounts within their allowance leave them in a minute, addressed to the
// player who asks for lives and posted in the closed team that another joins: giving a life and joining by an agreed
// request keep their speed.
TEST_F(TeamRulesTest, ALifeAndAnAgreedJoinFindWhatTheyCheckByIndexes) {
  constexpr int kTimes = 9;
  const Step steps[] = {
      {"ana", kCreate, kTeams, "", kOpenTeam, 201, "T"},
      {"ana", kCreate, kMembers, "", Member("ana", kLeader, "T"), 201},
      {"bo", kCreate, kMembers, "", Member("bo", kMember, "T"), 201},
      {"eve", kCreate, kTeams, "", kClosedTeam, 201, "C"},
      {"eve", kCreate, kMembers, "", Member("eve", kLeader, "C"), 201},
      {"dee", kCreate, kMessages, "", Message("dee", 2, "C", "Request"), 201, "ASK"},
      {"eve", kChange, kMessages, "@ASK", R"({"content":"Agree"})", 200},
  };
  RunAll(steps);
  // Each a new request of bo's, and ana's life for it.
  const auto gifts = [&](int count) {
    std::vector<double> seconds;
    for (int i = 0; i < count; ++i) {
      RunAll(std::array{Step{"bo", kCreate, kMessages, "", Message("bo", 1, "T", "5|0"), 201, "LIVES"}});
      const double start = ProcessSeconds();
      EXPECT_EQ(Run({"ana", kCreate, kPersonal, "", Personal("ana", 0, "bo", "", "@LIVES"), 201}).status, 201);
      seconds.push_back(ProcessSeconds() - start);
    }
    return seconds;
  };
  gifts(2);
  JoinsAndLeaves("dee", "C", 2);
  const double gift_alone = Quickest(gifts(kTimes));
  const double join_alone = Quickest(JoinsAndLeaves("dee", "C", kTimes));
  SqlDatabase flood(m_root.Path() / "cloud.sqlite");
  flood.Execute(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 9000) "
      "INSERT INTO records (bucket, id, owner, json) SELECT 'PersonalMessageTable', 'ban' || i, 'flood' || (i % 600), "
      "'{\"_id\":\"ban' || i || '\",\"userId\":\"flood' || (i % 600) || '\",\"addressee\":\"bo\",\"messageType\":1,"
      "\"fromMessage\":\"\",\"content\":\"team' || i || '\"}' FROM n");
  flood.Execute(("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 9000) "
                 "INSERT INTO records (bucket, id, owner, json) SELECT 'TeamMessageTable', 'chat' || i, "
                 "'flood' || (i % 600), '{\"_id\":\"chat' || i || '\",\"teamId\":\"" +
                 m_ids.at("C") +
                 "\",\"userId\":\"flood' || (i % 600) || '\",\"messageType\":0,\"fromMessage\":\"\","
                 "\"content\":\"hello ' || i || '\"}' FROM n")
                    .c_str());
  // In the file, as records that came over a minute would be, rather than all at once in its log.
  flood.Execute("PRAGMA wal_checkpoint(TRUNCATE)");
  const double gift_beside = Quickest(gifts(kTimes));
  const double join_beside = Quickest(JoinsAndLeaves("dee", "C", kTimes));
  // Reading the whole tables made each request some thirty times dearer; a machine busy with other work makes the
  // quickest of nine by index about one and a half times dearer at worst.
  constexpr double kLeast = 0.25;
  EXPECT_GE(gift_alone / gift_beside, kLeast) << gift_alone << " s alone, " << gift_beside << " s beside the flood";
  EXPECT_GE(join_alone / join_beside, kLeast) << join_alone << " s alone, " << join_beside << " s beside the flood";
}

TEST_F(TeamRulesTest, ADeletedAccountsMembershipsGoAndItsTeamsAreCountedAndLedAgain) {
  m_accounts["fay"] = SignUp("fay");
  m_accounts["gus"] = SignUp("gus");
  const Step steps[] = {
      // A leader with a co-leader, and one with a plain member only.
      {"ana", kCreate, kTeams, "", kOpenTeam, 201, "T"},
      {"ana", kCreate, kMembers, "", Member("ana", kLeader, "T"), 201},
      {"bo", kCreate, kMembers, "", Member("bo", kMember, "T"), 201, "MB"},
      {"cy", kCreate, kMembers, "", Member("cy", kMember, "T"), 201, "MC"},
      {"ana", kChange, kMembers, "@MC", R"({"memberType":2})", 200},
      {"dee", kCreate, kTeams, "", kOpenTeam, 201, "O"},
      {"dee", kCreate, kMembers, "", Member("dee", kLeader, "O"), 201},
      {"eve", kCreate, kMembers, "", Member("eve", kMember, "O"), 201, "ME"},
      // A team alone with its leader, and one that none joined.
      {"fay", kCreate, kTeams, "", kOpenTeam, 201, "F"},
      {"fay", kCreate, kMembers, "", Member("fay", kLeader, "F"), 201},
      {"gus", kCreate, kTeams, "", kOpenTeam, 201, "G"},
  };
  RunAll(steps);
  for (const char* leaving : {"ana", "dee", "fay", "gus"}) {
    ASSERT_EQ(Send(HttpMethod::Delete, std::string(kApps) + "/users/me", "", m_accounts.at(leaving).token).status, 204);
  }
  EXPECT_EQ(Stored(kTeams, "T", "bo").at("memberCount"), 2);
  EXPECT_EQ(Stored(kMembers, "MC", "bo").at("memberType"), kLeader) << "the co-leader";
  EXPECT_EQ(Stored(kMembers, "MB", "bo").at("memberType"), kMember);
  EXPECT_EQ(Stored(kTeams, "O", "bo").at("memberCount"), 1);
  EXPECT_EQ(Stored(kMembers, "ME", "bo").at("memberType"), kLeader) << "the first member";
  const Step after[] = {
      {"cy", kChange, kTeams, "@T", R"({"description":"Led again"})", 200},
      {"cy", kDelete, kMembers, "@MB", "", 204},
      {"eve", kGet, kTeams, "@F", "", 404},
      {"eve", kGet, kTeams, "@G", "", 404},
  };
  RunAll(after);
}

TEST_F(TeamRulesTest, TotalsAreStoredAsTheMembersGiveThem) {
  const Step steps[] = {
      {"ana", kCreate, kTeams, "", kOpenTeam, 201, "T"},
      {"ana", kCreate, kMembers, "", Member("ana", kLeader, "T", 120), 201},
      {"bo", kCreate, kMembers, "", Member("bo", kMember, "T", 80), 201},
      {"dee", kChange, kTeams, "@T", R"({"memberCount":99,"teamScore":-5,"activity":2})", 200},
  };
  RunAll(steps);
  const Json team = Stored(kTeams, "T");
  EXPECT_EQ(team.at("memberCount"), 2);
  EXPECT_EQ(team.at("teamScore"), 200);
  // Both records are new this week, and nobody has given a life yet.
  EXPECT_EQ(team.at("activity"), 1);
  EXPECT_EQ(team.at("teamName"), "Lanterns");
}

// A giver writes a request's count again when its answer was lost: however often, and whether it sends what it read or
// one life more, its life counts once; only a giver writes the count, and a request that reads full takes no life.
TEST_F(TeamRulesTest, ALivesCountCountsEachGiverOnceHoweverOftenItIsWritten) {
  const Step team[] = {
      {"ana", kCreate, kTeams, "", kOpenTeam, 201, "T"},
      {"ana", kCreate, kMembers, "", Member("ana", kLeader, "T"), 201},
      {"bo", kCreate, kMembers, "", Member("bo", kMember, "T"), 201},
      {"cy", kCreate, kMembers, "", Member("cy", kMember, "T"), 201},
      {"dee", kCreate, kMembers, "", Member("dee", kMember, "T"), 201},
      {"bo", kCreate, kMessages, "", Message("bo", 1, "T", "2|0"), 201, "LIVES"},
      {"ana", kCreate, kPersonal, "", Personal("ana", 0, "bo", "", "@LIVES"), 201},
  };
  RunAll(team);
  const auto count = [&] { return Stored(kMessages, "LIVES").at("content"); };
  const struct {
    const char* who;
    const char* sent;
    int status;
    const char* stored;
  } writes[] = {
      {"cy", "2|1", 403, "2|0"},                               // no giver
      {"cy", "2|0", 403, "2|0"},                               // no giver, though it sends what the request holds
      {"ana", "2|2", 403, "2|0"},                              // two lives more
      {"ana", "2|1", 200, "2|1"}, {"ana", "2|1", 200, "2|1"},  // again, as it now stands
      {"ana", "2|0", 403, "2|1"},                              // fewer
  };
  for (const auto& write : writes) {
    SCOPED_TRACE(std::string(write.who) + " " + write.sent);
    const std::string body = std::string(R"({"content":")") + write.sent + R"("})";
    EXPECT_EQ(Run({write.who, kChange, kMessages, "@LIVES", body, write.status}).status, write.status);
    EXPECT_EQ(count(), write.stored);
  }
  // A write again whose first answer was lost, one life more than the request read before it: still one life.
  EXPECT_EQ(Run({"ana", kChange, kMessages, "@LIVES", R"({"content":"2|2"})", 200}).status, 200);
  EXPECT_EQ(count(), "2|1");
  const Step second[] = {
      {"cy", kCreate, kPersonal, "", Personal("cy", 0, "bo", "", "@LIVES"), 201, "LIFE"},
      // cy read the request before ana's count: what it read, and what it holds, count its life once.
      {"cy", kChange, kMessages, "@LIVES", R"({"content":"2|1"})", 200},
      {"cy", kChange, kMessages, "@LIVES", R"({"content":"2|1"})", 403},
      {"bo", kDelete, kPersonal, "@LIFE", "", 204},
      // Full: no third life, though a life given was collected.
      {"dee", kCreate, kPersonal, "", Personal("dee", 0, "bo", "", "@LIVES"), 403},
  };
  RunAll(second);
  EXPECT_EQ(count(), "2|2");
}

// Totals left out of step with the member records, as a backend killed between the two writes left them before
// they were one: the next start counts each team again, and leaves a team that is counted right as it is.
TEST_F(TeamRulesTest, AStartCountsEachTeamAsItsMembersGiveIt) {
  const Step steps[] = {
      {"ana", kCreate, kTeams, "", kOpenTeam, 201, "T"},
      {"ana", kCreate, kMembers, "", Member("ana", kLeader, "T", 120), 201},
      {"bo", kCreate, kMembers, "", Member("bo", kMember, "T", 80), 201},
      {"eve", kCreate, kTeams, "", kClosedTeam, 201, "C"},
      {"eve", kCreate, kMembers, "", Member("eve", kLeader, "C"), 201},
  };
  RunAll(steps);
  const Json counted = Stored(kTeams, "C");
  {
    CloudTables store(m_root.Path() / "cloud.sqlite");
    JsonObject team = Stored(kTeams, "T").as_object();
    team["memberCount"] = 3;
    team["teamScore"] = 7;
    store.ChangeRecord(kTeams, m_ids.at("T"), WriteJson(team));
  }
  m_server = StandInServer(LUMENHALL_BAKED_CONTENT, CloudFiles::Beside(m_root.Path() / "cloud.sqlite"));
  const Json team = Stored(kTeams, "T");
  EXPECT_EQ(team.at("memberCount"), 2);
  EXPECT_EQ(team.at("teamScore"), 200);
  EXPECT_EQ(Stored(kTeams, "C"), counted);
}

TEST_F(TeamRulesTest, APlayerRenamedByASignInSignsTheirOwnRecordWithTheNewName) {
  const Step steps[] = {
      {"ana", kCreate, kTeams, "", kOpenTeam, 201, "T"},
      {"ana", kCreate, kMembers, "", Member("ana", kLeader, "T"), 201, "MA"},
  };
  RunAll(steps);
  const std::string me = std::string(kApps) + "/users/me";
  ASSERT_EQ(Send(HttpMethod::Post, me, R"({"loginName":"ana-games"})", m_accounts.at("ana").token).status, 200);
  const Step renamed[] = {
      {"ana", kChange, kMembers, "@MA", R"({"userId":"bo"})", 403},
      {"ana", kChange, kMembers, "@MA", R"({"userId":"ana-games"})", 200},
      {"ana", kCreate, kMessages, "", Message("ana-games", 0, "T", "still here"), 201},
  };
  RunAll(renamed);
}

/// Teams that hold three members at most, as the world file says.
class TeamCapacityTest : public TeamRulesTest {
 protected:
  TeamCapacityTest() {
    WriteFileAtomically(m_root.Path() / "world.json", R"({"capacity":3})");
    m_server = StandInServer(LUMENHALL_BAKED_CONTENT, CloudFiles::Beside(m_root.Path() / "cloud.sqlite"));
  }
};

TEST_F(TeamCapacityTest, APlayerJoinsOneTeamWhileItHasRoomAndItsTotalsFollowTheMembers) {
  const std::string level = std::to_string(team_limits::kHighestUserLevel);
  const Step steps[] = {
      {"ana", kCreate, kTeams, "", kOpenTeam, 201, "T"},
      {"ana", kCreate, kMembers, "", Member("ana", kLeader, "T"), 201, "MA"},
      {"bo", kCreate, kMembers, "", Member("bo", kMember, "T"), 201, "MB"},
      {"cy", kCreate, kMembers, "", Member("cy", kMember, "T"), 201},
      // Full: nobody joins, the same player neither.
      {"dee", kCreate, kMembers, "", Member("dee", kMember, "T"), 409},
      {"bo", kCreate, kMembers, "", Member("bo", kMember, "T"), 409},
      // A player in a team joins no other, and founds none.
      {"eve", kCreate, kTeams, "", kOpenTeam, 201, "O"},
      {"eve", kCreate, kMembers, "", Member("eve", kLeader, "O"), 201},
      {"bo", kCreate, kMembers, "", Member("bo", kMember, "O"), 409},
      {"ana", kCreate, kTeams, "", kOpenTeam, 409},
      // A member's level stays within the game's.
      {"bo", kChange, kMembers, "@MB", R"({"userLevel":4611686018427387904})", 403},
      {"bo", kChange, kMembers, "@MB", R"({"userLevel":-1})", 403},
      {"bo", kChange, kMembers, "@MB", R"({"userLevel":)" + level + "}", 200},
      {"dee", kCreate, kMembers, "", Member("dee", kMember, "O", team_limits::kHighestUserLevel + 1), 403},
  };
  RunAll(steps);
  // Counted by the backend after each member write, though no client saved the team.
  Json team = Stored(kTeams, "T");
  EXPECT_EQ(team.at("memberCount"), 3);
  EXPECT_EQ(team.at("teamScore"), team_limits::kHighestUserLevel + 200);
  const Step leaving[] = {
      {"bo", kDelete, kMembers, "@MB", "", 204},
      {"bo", kCreate, kMembers, "", Member("bo", kMember, "O"), 201},
  };
  RunAll(leaving);
  team = Stored(kTeams, "T");
  EXPECT_EQ(team.at("memberCount"), 2);
  EXPECT_EQ(team.at("teamScore"), 200);
  EXPECT_EQ(Stored(kTeams, "O").at("memberCount"), 2);
}

TEST_F(TeamRulesTest, TeamsMadeByOneAccountAreLimited) {
  const std::string team = std::string(kApps) + "/buckets/" + kTeams + "/objects";
  for (int i = 0; i < CloudService::kTeamsPerAccount.tries; ++i) {
    ASSERT_EQ(Send(HttpMethod::Post, team, kOpenTeam, m_accounts.at("dee").token).status, 201) << i;
  }
  const HttpResponse refused = Send(HttpMethod::Post, team, kOpenTeam, m_accounts.at("dee").token);
  EXPECT_EQ(refused.status, 429);
  EXPECT_GE(std::stoi(refused.headers.Get("Retry-After")), 1);
  EXPECT_EQ(Send(HttpMethod::Post, team, kOpenTeam, m_accounts.at("eve").token).status, 201);
}

TEST_F(TeamRulesTest, AnAccountsMessagesGoWithItAndReachNoneWhoTakesItsNameNext) {
  BanDeeFromAnasTeam();
  ASSERT_EQ(Send(HttpMethod::Delete, std::string(kApps) + "/users/me", "", m_accounts.at("dee").token).status, 204);
  const Step gone[] = {
      // No account holds the name: nothing is addressed to it.
      {"ana", kCreate, kPersonal, "", Personal("ana", 1, "dee", "@T"), 403},
      {"ana", kGet, kPersonal, "@BAN", "", 404},
  };
  RunAll(gone);
  m_accounts["dee"] = SignUp("dee");
  const HttpResponse mail = Query(m_accounts.at("dee"), kPersonal,
                                  R"({"bucketQuery":{"clause":{"type":"eq","field":"addressee","value":"dee"}}})");
  EXPECT_EQ(Body(mail).at("results"), JsonArray{});
  const Step again[] = {
      {"dee", kGet, kPersonal, "@BAN", "", 404},
      {"dee", kCreate, kMembers, "", Member("dee", kMember, "T"), 201},
  };
  RunAll(again);
}

}  // namespace
}  // namespace lh
