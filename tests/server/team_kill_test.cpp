// The team tables across kills of `lumenhall-server`: what the next start finds of each team's totals.
#include <fmt/format.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "platform/core/files.h"
#include "server/cloud_backend_fixture.h"
#include "server/cloud_tables.h"
#include "server/large_tables.h"
#include "server/sql_database.h"

extern char** environ;

namespace lh {
namespace {

using namespace std::chrono_literals;

constexpr const char* kMembers = "TeamMemberTable";
constexpr const char* kOpenTeam = R"({"teamLogo":"team_logo_2","teamName":"Lanterns","description":"","teamType":true,)"
                                  R"("requiredLevel":0,"language":10})";

/// `lumenhall-server` from beside this test, on a database of the test's own and a world with no teams, with the
/// address's rate lifted, as long as it runs.
class ServerProcess {
 public:
  ServerProcess(const std::filesystem::path& database, const std::filesystem::path& world) {
    const std::string program =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "lumenhall-server").string();
    std::vector<std::string> words = {
        program, "--port", "0", "--database", database.string(), "--content", LUMENHALL_BAKED_CONTENT};
    std::vector<std::string> variables = {"LUMENHALL_SERVER_TEAM_WORLD=" + world.string(),
                                          "LUMENHALL_SERVER_ADDRESS_REQUESTS_PER_SECOND=1000000"};
    for (char** variable = environ; *variable; ++variable) {
      variables.emplace_back(*variable);
    }
    int ends[2];
    if (pipe(ends) != 0) {
      throw std::runtime_error("no pipe for lumenhall-server");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    std::vector<char*> argv = Pointers(words);
    std::vector<char*> envp = Pointers(variables);
    const int spawned = posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    // Kept open, so that nothing it prints later finds the pipe closed.
    m_output = fdopen(ends[0], "r");
    char line[512] = {};
    if (spawned != 0 || !std::fgets(line, sizeof line, m_output)) {
      throw std::runtime_error("lumenhall-server did not start; is it built beside the tests?");
    }
    // "Serving FOLDER at URL".
    const std::string said = line;
    m_url = said.substr(said.rfind(" at ") + 4);
    m_url.erase(m_url.find_last_not_of("\r\n") + 1);
  }

  ~ServerProcess() {
    Kill(SIGKILL);
    std::fclose(m_output);
  }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  const std::string& Url() const { return m_url; }

  /// Sends the signal and waits until it has ended.
  void Kill(int signal) {
    if (m_pid > 0) {
      kill(m_pid, signal);
      waitpid(m_pid, nullptr, 0);
      m_pid = 0;
    }
  }

 private:
  static std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
      pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
  }

  pid_t m_pid = 0;
  FILE* m_output = nullptr;
  std::string m_url;
};

/// The backend as `lumenhall-server` serves it in a process of its own, which the test kills.
class TeamKillTest : public CloudBackendTest {
 protected:
  TeamKillTest() { WriteFileAtomically(World(), "{}"); }

  HttpResponse Deliver(const HttpRequest& request) override { return SendOverHttp(m_url, request); }

  std::filesystem::path Database() const { return m_root.Path() / "served.sqlite"; }
  std::filesystem::path World() const { return m_root.Path() / "world.json"; }

  std::string Objects(const char* table) const { return fmt::format("{}/buckets/{}/objects", kApps, table); }

  static std::string Member(const std::string& name, int type, const std::string& team) {
    return WriteJson(Json(JsonObject{{"memberType", type},
                                     {"teamId", team},
                                     {"userId", name},
                                     {"userName", name},
                                     {"userLevel", 100},
                                     {"language", 10}}));
  }

  /// Each team whose "memberCount" is not the count of its member records, as the database holds them: empty when
  /// every team is counted right.
  std::string Miscounted() const {
    CloudTables store(Database());
    std::map<std::string, int64_t> members;
    for (const StoredRecord& member : store.Records(kMembers)) {
      ++members[MemberOr<std::string>(ParseJson(member.json), "teamId")];
    }
    std::string wrong;
    for (const StoredRecord& team : store.Records("TeamDataTable")) {
      const int64_t count = MemberOr<int64_t>(ParseJson(team.json), "memberCount");
      if (count != members[team.id]) {
        wrong += fmt::format("{} for {}; ", count, members[team.id]);
      }
    }
    return wrong;
  }

  /// The player leaves whatever team a kill left it in, then joins the teams and leaves them in turn until the
  /// backend stops answering.
  void JoinAndLeave(const Account& player, const std::string& name, const std::vector<std::string>& teams,
                    const std::atomic<bool>& stop, std::atomic<int>& joins) {
    const std::string own =
        fmt::format(R"({{"bucketQuery":{{"clause":{{"type":"eq","field":"userId","value":"{}"}}}}}})", name);
    const HttpResponse held = Query(player, kMembers, own);
    if (held.status != 200) {
      return;
    }
    const Json memberships = Body(held);
    for (const Json& membership : memberships.at("results").as_array()) {
      Send(HttpMethod::Delete, Objects(kMembers) + "/" + MemberOr<std::string>(membership, "_id"), "", player.token);
    }
    for (size_t turn = 0; !stop; ++turn) {
      const HttpResponse joined =
          Send(HttpMethod::Post, Objects(kMembers), Member(name, 0, teams[turn % teams.size()]), player.token);
      if (joined.status != 201) {
        return;
      }
      ++joins;
      const std::string id = MemberOr<std::string>(Body(joined), "objectID");
      if (Send(HttpMethod::Delete, Objects(kMembers) + "/" + id, "", player.token).status != 204) {
        return;
      }
    }
  }

  static void WaitForTheFirstJoin(const std::atomic<int>& joins) {
    const auto given_up = std::chrono::steady_clock::now() + 60s;
    while (joins == 0 && std::chrono::steady_clock::now() < given_up) {
      std::this_thread::sleep_for(1ms);
    }
  }

  std::string m_url;
};

// 16 accounts: 4 lead a team each, 12 join and leave them as fast as the answers come, and the backend is killed at a
// moment that differs from round to round. Each round's database holds every team counted as its member records are.
TEST_F(TeamKillTest, AKillUnderJoinsAndLeavesLeavesEveryTeamCountedAsItsMembers) {
  constexpr int kRounds = 8;
  constexpr int kLeaders = 4;
  constexpr int kJoiners = 12;
  std::mt19937 random(1);
  std::uniform_int_distribution<int> churn_ms(100, 400);
  std::vector<Account> joiners;
  std::vector<std::string> teams;
  for (int round = 0; round < kRounds; ++round) {
    ServerProcess server(Database(), World());
    m_url = server.Url();
    if (round == 0) {
      for (int i = 0; i < kLeaders; ++i) {
        const std::string name = fmt::format("leader-{}", i);
        const Account leader = SignUp(name);
        teams.push_back(Create(leader, "TeamDataTable", kOpenTeam));
        Create(leader, kMembers, Member(name, 1, teams.back()));
      }
      for (int i = 0; i < kJoiners; ++i) {
        joiners.push_back(SignUp(fmt::format("joiner-{}", i)));
      }
    }
    std::atomic<bool> stop = false;
    std::atomic<int> joins = 0;
    {
      std::vector<std::jthread> players;
      for (int i = 0; i < kJoiners; ++i) {
        players.emplace_back([&, i] { JoinAndLeave(joiners[i], fmt::format("joiner-{}", i), teams, stop, joins); });
      }
      // From the first join on, however slowly a busy machine brings the backend up.
      WaitForTheFirstJoin(joins);
      std::this_thread::sleep_for(std::chrono::milliseconds(churn_ms(random)));
      server.Kill(SIGKILL);
      stop = true;
    }
    EXPECT_GT(joins, 0) << "round " << round;
    EXPECT_EQ(Miscounted(), "") << "round " << round;
  }
}

// The backend is killed while a rename or a deletion moves the messages that address the name, a few at a time; the
// next start carries it out before it serves: none is left under the old name, and the renamed player finds every
// one of them under its new name.
TEST_F(TeamKillTest, ARenameOrADeletionCutShortByAKillIsCarriedOutAtTheNextStart) {
  const std::string old_name = LargeTables::LoginName(LargeTables::kCrowded);
  const std::string new_name = "crowded-renamed";
  const auto addressed_to = [](const std::filesystem::path& file, const std::string& name) {
    SqlDatabase database(file);
    SqlStatement count(database,
                       "SELECT COUNT(*) FROM records WHERE bucket = 'PersonalMessageTable' "
                       "AND json ->> '$.addressee' = ?");
    count.Bind(name).Step();
    return count.Integer(0);
  };
  const auto log_in = [&](const std::string& name) {
    const Json login = Json(JsonObject{{"username", name}, {"password", LargeTables::kPassword}});
    const HttpResponse answer = Send(HttpMethod::Post, "/api/oauth2/token", WriteJson(login));
    return answer.status == 200 ? std::optional(Account{MemberOr<std::string>(Body(answer), "id"),
                                                        MemberOr<std::string>(Body(answer), "access_token")})
                                : std::nullopt;
  };
  for (const bool deletes : {false, true}) {
    const std::filesystem::path file = m_root.Path() / (deletes ? "deleted.sqlite" : "renamed.sqlite");
    LargeTables::Fill(file);
    {
      ServerProcess server(file, World());
      m_url = server.Url();
      const Account crowded = log_in(old_name).value();
      // Its answer never comes.
      std::jthread leaving([&] {
        const std::string me = std::string(kApps) + "/users/me";
        deletes ? Send(HttpMethod::Delete, me, "", crowded.token)
                : Send(HttpMethod::Post, me, WriteJson(Json(JsonObject{{"loginName", new_name}})), crowded.token);
      });
      CloudTables watch(file);
      const auto is_left = [&] {
        const std::optional<StoredUser> user = watch.UserById(crowded.id);
        return deletes ? !user : user && user->login_name == new_name;
      };
      const auto given_up = std::chrono::steady_clock::now() + 60s;
      while (!is_left() && std::chrono::steady_clock::now() < given_up) {
        std::this_thread::sleep_for(200us);
      }
      server.Kill(SIGKILL);
    }
    ASSERT_GT(addressed_to(file, old_name), 0) << "the kill came once every message had moved";
    ServerProcess restarted(file, World());
    m_url = restarted.Url();
    EXPECT_EQ(addressed_to(file, old_name), 0) << deletes;
    if (deletes) {
      EXPECT_FALSE(log_in(old_name));
      continue;
    }
    EXPECT_EQ(addressed_to(file, new_name), LargeTables::kToCrowded);
    const std::optional<Account> renamed = log_in(new_name);
    ASSERT_TRUE(renamed);
    const HttpResponse found = Query(
        *renamed, "PersonalMessageTable",
        fmt::format(R"({{"bucketQuery":{{"clause":{{"type":"eq","field":"addressee","value":"{}"}}}}}})", new_name));
    ASSERT_EQ(found.status, 200);
    EXPECT_EQ(Body(found).at("results").as_array().size(), size_t{LargeTables::kToCrowded});
  }
}

}  // namespace
}  // namespace lh
