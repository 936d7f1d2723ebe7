// Another player's reads of the cloud backend beside what other clients do to it, each against the same player's
// reads of its own account in the same run. The player comes from another address of the loopback than the others, as
// players behind other addresses do.
#include <fmt/format.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <thread>

#include "backend_load.h"
#include "platform/assets/package.h"
#include "platform/core/date_time.h"
#include "platform/core/json.h"
#include "platform/core/wall_clock.h"
#include "platform/device/settings.h"
#include "server/cloud_tables.h"
#include "server/http_listener.h"
#include "server/served_stand_in.h"
#include "server/stand_in_server.h"
#include "server/team_world.h"

namespace lh::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kWarmUp = std::chrono::milliseconds(300);
constexpr auto kTimed = std::chrono::seconds(2);
constexpr const char* kPassword = "24681357";
constexpr const char* kApps = "/api/apps/lumenhall";
constexpr const char* kPlayersAddress = "127.0.0.2";
/// The players here ask as fast as the answers come, from one address, far beyond any address's rate: it is lifted, as
/// an operator may, so that the rows measure the backend's answers.
constexpr size_t kUnboundedRate = SIZE_MAX / 2;
constexpr int kTeamReaders = 8;
constexpr int kRegistrars = 16;
constexpr int kBanners = 8;
constexpr auto kBanFloodWarmUp = std::chrono::seconds(10);
constexpr int kLedTeams = 80;
/// Each of those teams' stand-ins, once every join and leave has run: four join, and the first leaves.
constexpr int kStandInsOfLedTeams = 3 * kLedTeams;
constexpr double kSecondsADay = 24.0 * 60 * 60;
constexpr const char* kOpenTeam = R"({"teamLogo":"team_logo_1","teamName":"Benchers","description":"",)"
                                  R"("teamType":true,"requiredLevel":0,"language":10})";
constexpr const char* kJoinableTeams = R"({"bucketQuery":{"clause":{"type":"and","clauses":[)"
                                       R"({"type":"range","field":"memberCount","upperLimit":20,)"
                                       R"("upperIncluded":false},{"type":"eq","field":"language","value":10}]}},)"
                                       R"("bestEffortLimit":15})";
/// Another account's share records: 800 of 256,000 bytes each.
constexpr int kOthersRecords = 800;
constexpr size_t kOthersRecordBytes = 256000;

httplib::Headers Credentials(const std::string& token) {
  return {{"torvinex-token", token}, {"torvinex-appid", "lumenhall"}};
}

HttpRequest InProcess(HttpMethod method, const std::string& path, const std::string& body, const std::string& token) {
  HttpRequest request{.method = method, .url = path, .body = body};
  request.headers.Set("torvinex-appid", "lumenhall");
  request.headers.Set("torvinex-token", token);
  return request;
}

/// Registers and logs in, in-process; the account's token.
std::string SignUpIn(StandInServer& server, const std::string& name) {
  const std::string registration = WriteJson(Json(JsonObject{{"loginName", name}, {"password", kPassword}}));
  const std::string login = WriteJson(Json(JsonObject{{"username", name}, {"password", kPassword}}));
  const HttpResponse made = server.Handle(InProcess(HttpMethod::Post, std::string(kApps) + "/users", registration, ""));
  const HttpResponse logged_in = server.Handle(InProcess(HttpMethod::Post, "/api/oauth2/token", login, ""));
  if (made.status != 201 || logged_in.status != 200) {
    throw std::runtime_error("the backend did not take an account");
  }
  return MemberOr<std::string>(ParseJson(logged_in.body), "access_token");
}

/// The stand-in server over the loopback, as `lumenhall-server` runs it, in a folder of its own for as long as it
/// lives.
class Backend {
 public:
  explicit Backend(const std::string& name)
      : m_folder(std::filesystem::temp_directory_path() / ("lumenhall-bench-" + name + "-" + std::to_string(getpid()))),
        m_made(std::filesystem::create_directories(m_folder)),
        m_server(Package::Folder(), CloudFiles::Beside(m_folder / "cloud.sqlite")),
        m_listener(m_server, HttpListener::kLoopback, HttpListener::kAnyPort,
                   HttpLimits{.address_requests_per_second = kUnboundedRate}) {}

  ~Backend() { std::filesystem::remove_all(m_folder); }

  const std::string& Url() const { return m_listener.Url(); }

  /// Registers and logs in, in-process; the account's token.
  std::string SignUp(const std::string& name) { return SignUpIn(m_server, name); }

  HttpResponse Handle(HttpMethod method, const std::string& path, const std::string& body,
                      const std::string& token = "") {
    return m_server.Handle(InProcess(method, path, body, token));
  }

 private:
  std::filesystem::path m_folder;
  bool m_made;
  StandInServer m_server;
  ServedStandIn m_listener;
};

/// How one client asks, on a connection of its own: true when the answer was the one expected.
using Ask = std::function<bool(httplib::Client& client)>;

Ask UsersMe(const std::string& token) {
  return [token](httplib::Client& client) {
    const httplib::Result answer = client.Get(std::string(kApps) + "/users/me", Credentials(token));
    return answer && answer->status == 200;
  };
}

Ask Query(const std::string& token, const std::string& bucket, const std::string& query) {
  return [token, bucket, query](httplib::Client& client) {
    const httplib::Result answer = client.Post(std::string(kApps) + "/buckets/" + bucket + "/query", Credentials(token),
                                               query, "application/json");
    return answer && answer->status == 200;
  };
}

/// Answers a second, over all the clients together, of `clients` clients asking from the player's address as fast as
/// the answers come, timed after a warm-up.
double Rate(const std::string& url, int clients, const Ask& ask) {
  std::atomic<bool> counting = false;
  std::atomic<bool> stop = false;
  std::atomic<bool> failed = false;
  std::atomic<int64_t> answers = 0;
  {
    std::vector<std::jthread> threads;
    for (int i = 0; i < clients; ++i) {
      threads.emplace_back([&] {
        httplib::Client client(url);
        client.set_keep_alive(true);
        // As the game's client sends: a body held back for the head's acknowledgement would time the network alone.
        client.set_tcp_nodelay(true);
        client.set_interface(kPlayersAddress);
        while (!stop) {
          if (!ask(client)) {
            failed = true;
            return;
          }
          answers += counting ? 1 : 0;
        }
      });
    }
    std::this_thread::sleep_for(kWarmUp);
    counting = true;
    std::this_thread::sleep_for(kTimed);
    counting = false;
    stop = true;
  }
  if (failed) {
    throw std::runtime_error("a player's read of the backend failed");
  }
  return static_cast<double>(answers) / std::chrono::duration<double>(kTimed).count();
}

/// Clients from the loopback's first address that register new accounts as fast as the answers come, whatever the
/// answer, as long as it lives.
class RegistrationFlood {
 public:
  explicit RegistrationFlood(const std::string& url) {
    for (int i = 0; i < kRegistrars; ++i) {
      m_threads.emplace_back([this, url, i] {
        httplib::Client client(url);
        client.set_keep_alive(true);
        for (int n = 0; !m_stop; ++n) {
          const std::string name = "flood-" + std::to_string(i) + "-" + std::to_string(n);
          const std::string body = WriteJson(Json(JsonObject{{"loginName", name}, {"password", kPassword}}));
          client.Post(std::string(kApps) + "/users", Credentials(""), body, "application/json");
        }
      });
    }
  }

  ~RegistrationFlood() {
    m_stop = true;
    m_threads.clear();
  }

 private:
  std::atomic<bool> m_stop = false;
  std::vector<std::jthread> m_threads;
};

std::string MemberBody(const std::string& name, int type, const std::string& team_id) {
  return WriteJson(Json(JsonObject{{"memberType", type},
                                   {"teamId", team_id},
                                   {"userId", name},
                                   {"userName", name},
                                   {"userLevel", 30},
                                   {"language", 10}}));
}

Ask JoinAndLeave(const std::string& token, const std::string& name, const std::string& team_id) {
  const std::string members = std::string(kApps) + "/buckets/TeamMemberTable/objects";
  return [token, members, body = MemberBody(name, 0, team_id)](httplib::Client& client) {
    const httplib::Result joined = client.Post(members, Credentials(token), body, "application/json");
    if (!joined || joined->status != 201) {
      return false;
    }
    const std::string id = MemberOr<std::string>(ParseJson(joined->body), "objectID");
    const httplib::Result left = client.Delete(members + "/" + id, Credentials(token));
    return left && left->status == 204;
  };
}

/// Clients of the loopback's first address that send a team leader's ban of one player as fast as the answers come,
/// whatever the answer, as long as it lives.
class BanFlood {
 public:
  BanFlood(const std::string& url, const std::string& token, const std::string& team_id) {
    const std::string ban = WriteJson(Json(JsonObject{{"userId", "bench-leader"},
                                                      {"userName", "bench-leader"},
                                                      {"addressee", "bench-banned"},
                                                      {"fromMessage", ""},
                                                      {"messageType", 1},
                                                      {"content", team_id}}));
    for (int i = 0; i < kBanners; ++i) {
      m_threads.emplace_back([this, url, token, ban] {
        httplib::Client client(url);
        client.set_keep_alive(true);
        while (!m_stop) {
          client.Post(std::string(kApps) + "/buckets/PersonalMessageTable/objects", Credentials(token), ban,
                      "application/json");
        }
      });
    }
  }

  ~BanFlood() {
    m_stop = true;
    m_threads.clear();
  }

 private:
  std::atomic<bool> m_stop = false;
  std::vector<std::jthread> m_threads;
};

/// The new record's id.
std::string CreatedIn(Backend& backend, const std::string& table, const std::string& body, const std::string& token) {
  const HttpResponse made =
      backend.Handle(HttpMethod::Post, std::string(kApps) + "/buckets/" + table + "/objects", body, token);
  if (made.status != 201) {
    throw std::runtime_error("the backend did not take a team record");
  }
  return MemberOr<std::string>(ParseJson(made.body), "objectID");
}

/// Teams founded now, each with its leader's record, all of one account, written as the store keeps them.
void StoreLedTeams(const std::filesystem::path& database) {
  CloudTables store(database);
  const int64_t now = (WallClock::UtcNow() - DateTime::UnixEpoch()).Ticks() / kTicksPerMillisecond;
  const std::string leader = fmt::format("{:024x}", 1);
  for (int i = 0; i < kLedTeams; ++i) {
    const std::string team = fmt::format("{:024x}", 100 + i);
    const std::string membership = fmt::format("{:024x}", 200 + i);
    const std::string stamps = fmt::format(R"("_owner":"{}","_created":{},"_modified":{})", leader, now, now);
    store.AddRecord("TeamDataTable", {.id = team,
                                      .owner = leader,
                                      .json = fmt::format(R"({{"_id":"{}",{},"teamName":"Led {}","teamType":true,)"
                                                          R"("memberCount":1,"requiredLevel":0,"language":10}})",
                                                          team, stamps, i)});
    store.AddRecord("TeamMemberTable",
                    {.id = membership,
                     .owner = leader,
                     .json = fmt::format(R"({{"_id":"{}",{},"teamId":"{}","userId":"lead","memberType":1}})",
                                         membership, stamps, team)});
  }
}

int64_t StandInsOfLedTeams(const std::filesystem::path& database) {
  return std::ranges::count_if(CloudTables(database).Records("TeamMemberTable"), [](const StoredRecord& member) {
    return TeamWorld::IsStandIn(member.owner) && member.json.find(R"("teamId":"0000)") != std::string::npos;
  });
}

}  // namespace

Figures JoinBesideABanFlood() {
  Backend backend("ban-flood");
  const std::string leader = backend.SignUp("bench-leader");
  backend.SignUp("bench-banned");
  const std::string player = backend.SignUp("bench-player");
  const std::string team = CreatedIn(backend, "TeamDataTable", kOpenTeam, leader);
  CreatedIn(backend, "TeamMemberTable", MemberBody("bench-leader", 1, team), leader);
  Figures figures;
  figures["alone"] = Rate(backend.Url(), 1, JoinAndLeave(player, "bench-player", team));
  const BanFlood flood(backend.Url(), leader, team);
  // Long enough that the bans a backend kept would slow the join down.
  std::this_thread::sleep_for(kBanFloodWarmUp);
  figures["beside"] = Rate(backend.Url(), 1, JoinAndLeave(player, "bench-player", team));
  return figures;
}

Figures TeamQueryAfterDowntime() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("lumenhall-bench-downtime-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path database = folder / "cloud.sqlite";
  // The backend's clock, which this measurement moves on by a day.
  WallClock::Set(WallClock::UtcNow());
  std::string token;
  const auto served_rate = [&] {
    StandInServer server(Package::Folder(), CloudFiles::Beside(database));
    // The player asks as fast as the answers come, beyond an address's rate: it is lifted, so that the row measures
    // what the rounds cost the answers.
    const ServedStandIn served(server, HttpListener::kLoopback, HttpListener::kAnyPort,
                               HttpLimits{.address_requests_per_second = SIZE_MAX / 2});
    return Rate(served.Url(), 1, Query(token, "TeamDataTable", kJoinableTeams));
  };
  Figures figures;
  {
    StandInServer server(Package::Folder(), CloudFiles::Beside(database));
    token = SignUpIn(server, "bench-player");
    // The first team request fills the tables with the world.
    server.Handle(InProcess(HttpMethod::Post, std::string(kApps) + "/buckets/TeamDataTable/query", kJoinableTeams,
                            token));
  }
  StoreLedTeams(database);
  figures["alone"] = served_rate();
  WallClock::Tick(kSecondsADay);
  figures["beside"] = served_rate();
  const bool was_done = StandInsOfLedTeams(database) >= kStandInsOfLedTeams;
  WallClock::Reset();
  std::filesystem::remove_all(folder);
  if (was_done) {
    throw std::runtime_error("the rounds after downtime ended before the player's queries were timed");
  }
  return figures;
}

Figures UsersMeBesideARegistrationFlood() {
  Backend backend("registrations");
  const std::string token = backend.SignUp("bench-player");
  Figures figures;
  figures["alone"] = Rate(backend.Url(), 1, UsersMe(token));
  const RegistrationFlood flood(backend.Url());
  figures["flooded"] = Rate(backend.Url(), 1, UsersMe(token));
  return figures;
}

Figures TeamReadsAgainstUsersMe() {
  Backend backend("team-reads");
  const std::string token = backend.SignUp("bench-player");
  const std::string all = R"({"bucketQuery":{"clause":{"type":"all"}}})";
  const HttpResponse teams =
      backend.Handle(HttpMethod::Post, std::string(kApps) + "/buckets/TeamDataTable/query", all, token);
  const JsonArray listed = ParseJson(teams.body).at("results").as_array();
  if (listed.empty()) {
    throw std::runtime_error("the backend holds no world of teams");
  }
  const std::string members_of_first_team = R"({"bucketQuery":{"clause":{"type":"eq","field":"teamId","value":")" +
                                            MemberOr<std::string>(listed.front(), "_id") + "\"}}}";
  Figures figures;
  figures["users"] = Rate(backend.Url(), kTeamReaders, UsersMe(token));
  figures["team"] = Rate(backend.Url(), kTeamReaders, Query(token, "TeamMemberTable", members_of_first_team));
  return figures;
}

Figures ShareReadsBesideOthersRecords() {
  // Far beyond an account's quota, so that the other account may hold so much.
  Settings::Set("cloud.account_records", std::to_string(kOthersRecords));
  Settings::Set("cloud.account_bytes", std::to_string(2 * kOthersRecords * kOthersRecordBytes));
  Backend backend("share-reads");
  const std::string other = backend.SignUp("bench-hoarder");
  const std::string record =
      WriteJson(Json(JsonObject{{"DataType", 4}, {"Value1", std::string(kOthersRecordBytes, 'x')}}));
  for (int i = 0; i < kOthersRecords; ++i) {
    if (backend.Handle(HttpMethod::Post, std::string(kApps) + "/buckets/GameUserShareData/objects", record, other)
            .status != 201) {
      throw std::runtime_error("the backend did not keep another account's records");
    }
  }
  const std::string token = backend.SignUp("bench-player");
  backend.Handle(HttpMethod::Post, std::string(kApps) + "/buckets/GameUserShareData/objects",
                 R"({"DataType":6,"Value1":"public"})", token);
  const std::string own = R"({"bucketQuery":{"clause":{"type":"eq","field":"DataType","value":6}}})";
  Figures figures;
  figures["users"] = Rate(backend.Url(), 1, UsersMe(token));
  figures["share"] = Rate(backend.Url(), 1, Query(token, "GameUserShareData", own));
  return figures;
}

}  // namespace lh::bench
