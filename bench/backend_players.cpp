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
/// So many queries that the rounds' first actions come among them, and so few that the rounds are not all done.
constexpr int kDowntimeQueries = 30;
constexpr int kDowntimeTries = 4;
constexpr int kDowntimeRounds = 5;
constexpr const char* kOpenTeam = R"({"teamLogo":"team_logo_1","teamName":"Benchers","description":"",)"
                                  R"("teamType":true,"requiredLevel":0,"language":10})";
constexpr const char* kJoinableTeams = R"({"bucketQuery":{"clause":{"type":"and","clauses":[)"
                                       R"({"type":"range","field":"memberCount","upperLimit":20,)"
                                       R"("upperIncluded":false},{"type":"eq","field":"language","value":10}]}},)"
                                       R"("bestEffortLimit":15})";
/// What 600 accounts, each within its allowance of messages, post in a minute: bans and chat lines, 9,000 each.
constexpr int kFloodAccounts = 600;
constexpr int kFloodMessages = 9000;
constexpr int kTimedWrites = 25;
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
  std::filesystem::path Database() const { return m_folder / "cloud.sqlite"; }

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

/// A client of the player's address, which asks as the game does.
void AsThePlayer(httplib::Client& client) {
  client.set_keep_alive(true);
  // As the game's client sends: a body held back for the head's acknowledgement would time the network alone.
  client.set_tcp_nodelay(true);
  client.set_interface(kPlayersAddress);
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
        AsThePlayer(client);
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

/// Bans addressed to `addressee` and chat lines in the team `team_id`, from many accounts, written as the store keeps
/// them.
void StoreBansAndChat(const std::filesystem::path& database, const std::string& addressee, const std::string& team_id) {
  CloudTables store(database);
  CloudTables::Transaction transaction(store);
  const int64_t now = (WallClock::UtcNow() - DateTime::UnixEpoch()).Ticks() / kTicksPerMillisecond;
  for (int i = 0; i < kFloodMessages; ++i) {
    const std::string owner = fmt::format("{:024x}", 1000 + i % kFloodAccounts);
    const std::string sender = fmt::format("flood-{}", i % kFloodAccounts);
    const std::string ban = fmt::format("{:024x}", 100000 + i);
    const std::string chat = fmt::format("{:024x}", 200000 + i);
    const std::string stamps = fmt::format(R"("_owner":"{}","_created":{},"_modified":{},"_version":1)", owner, now, now);
    store.AddRecord("PersonalMessageTable",
                    {.id = ban,
                     .owner = owner,
                     .json = fmt::format(R"({{"_id":"{}",{},"userId":"{}","userName":"{}","addressee":"{}",)"
                                         R"("fromMessage":"","messageType":1,"content":"team-{}"}})",
                                         ban, stamps, sender, sender, addressee, i)});
    store.AddRecord("TeamMessageTable",
                    {.id = chat,
                     .owner = owner,
                     .json = fmt::format(R"({{"_id":"{}",{},"teamId":"{}","userId":"{}","userName":"{}",)"
                                         R"("messageType":0,"fromMessage":"","content":"hello {}"}})",
                                         chat, stamps, team_id, sender, sender, i)});
  }
  transaction.Commit();
}

/// The seconds that each of `count` writes takes, each after `before`, untimed.
std::vector<double> WriteTimes(int count, const std::function<void()>& before, const std::function<bool()>& write) {
  std::vector<double> seconds;
  for (int i = 0; i < count; ++i) {
    before();
    const Clock::time_point start = Clock::now();
    if (!write()) {
      throw std::runtime_error("the backend did not take a player's team write");
    }
    seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  return seconds;
}

std::string TeamMessageBody(const std::string& name, int type, const std::string& team_id, const std::string& content) {
  return WriteJson(Json(JsonObject{{"teamId", team_id},
                                   {"userId", name},
                                   {"userName", name},
                                   {"messageType", type},
                                   {"fromMessage", ""},
                                   {"content", content}}));
}

int64_t StandInsOfLedTeams(const std::filesystem::path& database) {
  return std::ranges::count_if(CloudTables(database).Records("TeamMemberTable"), [](const StoredRecord& member) {
    return TeamWorld::IsStandIn(member.owner) && member.json.find(R"("teamId":"0000)") != std::string::npos;
  });
}

/// The middle of the seconds that `kDowntimeQueries` of the player's queries of the joinable teams take, one after
/// another on one connection from the player's address.
double QueryMiddle(const std::string& url, const std::string& token) {
  httplib::Client client(url);
  AsThePlayer(client);
  const Ask query = Query(token, "TeamDataTable", kJoinableTeams);
  std::vector<double> seconds;
  for (int i = 0; i < kDowntimeQueries; ++i) {
    const Clock::time_point start = Clock::now();
    if (!query(client)) {
      throw std::runtime_error("a player's team query failed");
    }
    seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  return Percentile(seconds, 0.5);
}

/// The player's queries on a backend served on the stored tables, alone, and then beside the rounds that a day of
/// downtime leaves due: the first middle over the second.
double DowntimeRound(const std::filesystem::path& database, const std::string& token) {
  const auto served_middle = [&] {
    StandInServer server(Package::Folder(), CloudFiles::Beside(database));
    // The player asks as fast as the answers come, beyond an address's rate: it is lifted, so that the row measures
    // what the rounds cost the answers.
    const ServedStandIn served(server, HttpListener::kLoopback, HttpListener::kAnyPort,
                               HttpLimits{.address_requests_per_second = kUnboundedRate});
    return QueryMiddle(served.Url(), token);
  };
  const double alone = served_middle();
  WallClock::Tick(kSecondsADay);
  double beside = served_middle();
  // A machine may answer every query before the rounds' first action ends, which measures nothing beside them: the
  // backend is then served again, the rounds going on from what they stored.
  for (int tries = 1; tries < kDowntimeTries && StandInsOfLedTeams(database) == 0; ++tries) {
    beside = served_middle();
  }
  const int64_t done = StandInsOfLedTeams(database);
  if (done == 0 || done >= kStandInsOfLedTeams) {
    throw std::runtime_error(fmt::format("the player's queries were timed beside {} of the rounds' {} joins and leaves",
                                         done, kStandInsOfLedTeams));
  }
  return alone / beside;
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
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("lumenhall-bench-downtime-" + std::to_string(getpid()));
  const std::filesystem::path stored = root / "stored";
  const std::filesystem::path served = root / "served";
  std::filesystem::create_directories(stored);
  // The backend's clock, which each round moves on by a day from the same moment.
  const DateTime start = WallClock::UtcNow();
  WallClock::Set(start);
  std::string token;
  {
    StandInServer server(Package::Folder(), CloudFiles::Beside(stored / "cloud.sqlite"));
    token = SignUpIn(server, "bench-player");
    // The first team request fills the tables with the world.
    server.Handle(InProcess(HttpMethod::Post, std::string(kApps) + "/buckets/TeamDataTable/query", kJoinableTeams,
                            token));
  }
  StoreLedTeams(stored / "cloud.sqlite");
  // In rounds, each on the tables as they were stored, so that alone and beside meet the machine in the same moods;
  // the middle of the rounds, which a round that met another program's burst does not move.
  std::vector<double> alone_over_beside;
  for (int round = 0; round < kDowntimeRounds; ++round) {
    std::filesystem::remove_all(served);
    std::filesystem::copy(stored, served);
    WallClock::Set(start);
    alone_over_beside.push_back(DowntimeRound(served / "cloud.sqlite", token));
  }
  WallClock::Reset();
  std::filesystem::remove_all(root);
  return {{"alone_over_beside", Percentile(alone_over_beside, 0.5)}};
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

Figures TeamWritesBesideAFlood() {
  // The players here write far more than a player's allowance of messages in a minute.
  Settings::Set("cloud.team_messages_per_minute", "100000");
  Backend backend("team-writes");
  const std::string giver = backend.SignUp("bench-giver");
  const std::string asker = backend.SignUp("bench-asker");
  const std::string warden = backend.SignUp("bench-warden");
  const std::string joiner = backend.SignUp("bench-joiner");
  const std::string open_team = CreatedIn(backend, "TeamDataTable", kOpenTeam, giver);
  CreatedIn(backend, "TeamMemberTable", MemberBody("bench-giver", 1, open_team), giver);
  CreatedIn(backend, "TeamMemberTable", MemberBody("bench-asker", 0, open_team), asker);
  const std::string closed_team =
      CreatedIn(backend, "TeamDataTable", R"({"teamLogo":"team_logo_1","teamName":"Wardens","description":"",)"
                                          R"("teamType":false,"requiredLevel":0,"language":10})",
                warden);
  CreatedIn(backend, "TeamMemberTable", MemberBody("bench-warden", 1, closed_team), warden);
  const std::string request =
      CreatedIn(backend, "TeamMessageTable", TeamMessageBody("bench-joiner", 2, closed_team, "Request"), joiner);
  backend.Handle(HttpMethod::Post, std::string(kApps) + "/buckets/TeamMessageTable/objects/" + request,
                 R"({"content":"Agree"})", warden);

  httplib::Client client(backend.Url());
  AsThePlayer(client);
  std::string lives_request;
  const auto ask_for_lives = [&] {
    lives_request = CreatedIn(backend, "TeamMessageTable", TeamMessageBody("bench-asker", 1, open_team, "5|0"), asker);
  };
  const auto give = [&] {
    const std::string gift = WriteJson(Json(JsonObject{{"userId", "bench-giver"},
                                                       {"userName", "bench-giver"},
                                                       {"addressee", "bench-asker"},
                                                       {"fromMessage", lives_request},
                                                       {"messageType", 0},
                                                       {"content", ""}}));
    const httplib::Result given = client.Post(std::string(kApps) + "/buckets/PersonalMessageTable/objects",
                                              Credentials(giver), gift, "application/json");
    return given && given->status == 201;
  };
  const Ask join = JoinAndLeave(joiner, "bench-joiner", closed_team);
  const auto join_and_leave = [&] { return join(client); };
  Figures figures;
  // The first requests of a connection and of the team tables cost more than the rest.
  WriteTimes(2, ask_for_lives, give);
  WriteTimes(2, [] {}, join_and_leave);
  figures["gift_alone"] = Percentile(WriteTimes(kTimedWrites, ask_for_lives, give), 0.5);
  figures["join_alone"] = Percentile(WriteTimes(kTimedWrites, [] {}, join_and_leave), 0.5);
  StoreBansAndChat(backend.Database(), "bench-asker", closed_team);
  figures["gift_beside"] = Percentile(WriteTimes(kTimedWrites, ask_for_lives, give), 0.5);
  figures["join_beside"] = Percentile(WriteTimes(kTimedWrites, [] {}, join_and_leave), 0.5);
  return figures;
}

}  // namespace lh::bench
