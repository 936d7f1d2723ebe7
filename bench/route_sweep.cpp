// The sweep of every route of the backend at a live game's table sizes: one address sends a route as fast as its
// limits allow while a player of another address reads, saves, logs in and queries its team, each against the same
// requests alone in the same run. Each sweep runs on a copy of one database filled once.
#include "route_sweep.h"

#include <fmt/format.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

#include "platform/assets/package.h"
#include "platform/core/date_time.h"
#include "platform/core/json.h"
#include "platform/core/wall_clock.h"
#include "server/cloud_routes.h"
#include "server/cloud_tables.h"
#include "server/http_limits.h"
#include "server/large_tables.h"
#include "server/served_stand_in.h"
#include "server/stand_in_server.h"

namespace lh::bench {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr const char* kApp = "lumenhall";
constexpr const char* kApps = "/api/apps/lumenhall";
/// Every account's, as the large tables' accounts share one.
constexpr const char* kPassword = LargeTables::kPassword;
constexpr const char* kPlayersAddress = "127.0.0.2";
constexpr const char* kFloodersAddress = "127.0.0.3";
/// The game's application buckets, and one of an account's own.
constexpr std::array kApplicationBuckets = {"TeamDataTable", "TeamMemberTable", "TeamMessageTable",
                                            "PersonalMessageTable", "GameUserShareData"};
constexpr const char* kOwnBucket = "GameUserData";

/// Of the large tables' accounts, the last member of the first team.
constexpr int kPlayersAccount = LargeTables::kMembersATeam - 1;

/// The savers' accounts; the first `kFlooders` of them flood the routes, one a connection.
constexpr int kSavers = 64;
constexpr int kFlooders = 16;
constexpr int kSavingAddressesOfFour = 16;
constexpr int kConnectionsOfEachSaver = 4;
/// The flood keeps this share of its address's allowances, so that its pace is what they allow rather than a dance
/// with the refusals.
constexpr double kShareOfTheAllowance = 0.95;
constexpr auto kLongestRetryWait = 2s;
constexpr auto kFloodWarmUp = 1s;

constexpr int kSweptRounds = 12;
constexpr auto kSweptPace = 20ms;
constexpr int kPairs = 20;
/// The pairs stop early past it: a pair that waits for every other address's writes can take the whole time that a
/// request may.
constexpr auto kPairsTime = 5s;
constexpr int kPacedRequests = 30;
constexpr auto kPlayersPace = 50ms;
/// The writer takes the addresses in turns, each address's after all those whose last turn lies further back: a save
/// that comes once in each round of turns waits for the write under way alone, while one that comes more often waits
/// for the round, its share of the machine's write capacity. The player's saves beside the 64 addresses come once in
/// so many rounds, as counted from the others' saves, for rounds that vary.
constexpr double kRoundsASave = 1.5;
constexpr auto kCountedSaves = 1s;
constexpr size_t kSmallSaveBytes = 2 << 10;

/// An account as the sweep uses it.
struct Account {
  std::string id;
  std::string name;
  std::string token;
};

/// What the filled database holds for the sweep: its accounts and the teams that they use.
struct SweptWorld {
  Account player;
  std::vector<Account> savers;
  /// The player's team, whose members it queries.
  std::string players_team;
  /// Teams with room, one for each flooder to join.
  std::vector<std::string> open_teams;
};

std::filesystem::path SweptFolder(pid_t parent) {
  return std::filesystem::temp_directory_path() / fmt::format("lumenhall-bench-swept-{}", parent);
}

std::string Hex(char kind, int number) {
  return fmt::format("{}{:023x}", kind, number);
}

int64_t NowMilliseconds() {
  return (WallClock::UtcNow() - DateTime::UnixEpoch()).Ticks() / kTicksPerMillisecond;
}

HttpRequest InProcess(HttpMethod method, const std::string& path, const std::string& body, const std::string& token) {
  HttpRequest request{.method = method, .url = path, .body = body};
  request.headers.Set("torvinex-appid", kApp);
  request.headers.Set("torvinex-token", token);
  return request;
}

std::string LoginBody(const std::string& name) {
  return WriteJson(Json(JsonObject{{"username", name}, {"password", kPassword}}));
}

std::string RegistrationBody(const std::string& name) {
  return WriteJson(Json(JsonObject{{"loginName", name}, {"password", kPassword}}));
}

Account LogInInProcess(StandInServer& server, const std::string& name) {
  const HttpResponse login = server.Handle(InProcess(HttpMethod::Post, "/api/oauth2/token", LoginBody(name), ""));
  if (login.status != 200) {
    throw std::runtime_error("the backend did not log " + name + " in");
  }
  const Json answer = ParseJson(login.body);
  return {
      .id = MemberOr<std::string>(answer, "id"), .name = name, .token = MemberOr<std::string>(answer, "access_token")};
}

Account SignUpInProcess(StandInServer& server, const std::string& name) {
  const HttpResponse made =
      server.Handle(InProcess(HttpMethod::Post, std::string(kApps) + "/users", RegistrationBody(name), ""));
  if (made.status != 201) {
    throw std::runtime_error("the backend did not take an account");
  }
  return LogInInProcess(server, name);
}

Json AccountJson(const Account& account) {
  return Json(JsonObject{{"id", account.id}, {"name", account.name}, {"token", account.token}});
}

Account AccountOf(const Json& json) {
  return {.id = MemberOr<std::string>(json, "id"),
          .name = MemberOr<std::string>(json, "name"),
          .token = MemberOr<std::string>(json, "token")};
}

void WriteWorld(const std::filesystem::path& file, const SweptWorld& world) {
  JsonArray savers;
  for (const Account& saver : world.savers) {
    savers.push_back(AccountJson(saver));
  }
  JsonArray open_teams(world.open_teams.begin(), world.open_teams.end());
  std::ofstream(file) << WriteJson(Json(JsonObject{{"player", AccountJson(world.player)},
                                                   {"savers", std::move(savers)},
                                                   {"playersTeam", world.players_team},
                                                   {"openTeams", std::move(open_teams)}}));
}

SweptWorld ReadWorld(const std::filesystem::path& file) {
  std::ifstream in(file);
  const Json json = ParseJson(std::string(std::istreambuf_iterator<char>(in), {}));
  SweptWorld world{.player = AccountOf(json.at("player")), .players_team = MemberOr<std::string>(json, "playersTeam")};
  for (const Json& saver : json.at("savers").as_array()) {
    world.savers.push_back(AccountOf(saver));
  }
  for (const Json& team : json.at("openTeams").as_array()) {
    world.open_teams.emplace_back(team.as_string());
  }
  return world;
}

/// The team that a flooder leads, when its bucket's writes need one.
std::string OwnTeamOf(int flooder) {
  return Hex('e', flooder);
}

/// Each flooder leads a team of its own: its team's chat lines and its bans are then its to post.
void LeadTeamsOfTheirOwn(const std::filesystem::path& database, const SweptWorld& world) {
  CloudTables store(database);
  CloudTables::Transaction transaction(store);
  const int64_t now = NowMilliseconds();
  for (int i = 0; i < kFlooders; ++i) {
    const Account& leader = world.savers.at(i);
    const std::string stamps =
        fmt::format(R"("_owner":"{}","_created":{},"_modified":{},"_version":1)", leader.id, now, now);
    store.AddRecord("TeamDataTable",
                    {.id = OwnTeamOf(i),
                     .owner = leader.id,
                     .json = fmt::format(R"({{"_id":"{}",{},"teamLogo":"team_logo_1","teamName":"Flooders {}",)"
                                         R"("description":"","teamType":true,"memberCount":1,"teamScore":0,)"
                                         R"("requiredLevel":0,"language":10}})",
                                         OwnTeamOf(i), stamps, i)});
    store.AddRecord("TeamMemberTable",
                    {.id = Hex('f', i),
                     .owner = leader.id,
                     .json = fmt::format(R"({{"_id":"{}",{},"teamId":"{}","userId":"{}","userName":"{}",)"
                                         R"("memberType":1,"userLevel":30,"language":10}})",
                                         Hex('f', i), stamps, OwnTeamOf(i), leader.name, leader.name)});
  }
  transaction.Commit();
}

/// The backend served over the loopback with its usual limits, on a copy of the swept database, for as long as it
/// lives. The flooders of a message bucket lead teams of their own there.
class SweptBackend {
 public:
  explicit SweptBackend(std::string_view bucket = "")
      : m_folder(std::filesystem::temp_directory_path() / fmt::format("lumenhall-bench-sweep-{}", getpid())),
        m_world(Copied(m_folder, bucket)),
        m_server(Package::Folder(), CloudFiles::Beside(m_folder / "cloud.sqlite")),
        m_served(m_server, HttpListener::kLoopback, HttpListener::kAnyPort, HttpLimits{}) {}
  ~SweptBackend() { std::filesystem::remove_all(m_folder); }
  SweptBackend(const SweptBackend&) = delete;
  SweptBackend& operator=(const SweptBackend&) = delete;

  const std::string& Url() const { return m_served.Url(); }
  const SweptWorld& World() const { return m_world; }

 private:
  static SweptWorld Copied(const std::filesystem::path& folder, std::string_view bucket) {
    const std::filesystem::path from = SweptFolder(getppid());
    std::filesystem::remove_all(folder);
    std::filesystem::copy(from, folder);
    SweptWorld world = ReadWorld(folder / "world.json");
    if (bucket == "TeamMessageTable" || bucket == "PersonalMessageTable") {
      LeadTeamsOfTheirOwn(folder / "cloud.sqlite", world);
    }
    return world;
  }

  std::filesystem::path m_folder;
  SweptWorld m_world;
  StandInServer m_server;
  ServedStandIn m_served;
};

httplib::Headers Credentials(const std::string& token) {
  return {{"torvinex-token", token}, {"torvinex-appid", kApp}};
}

/// A client from that address that keeps its connection, as the game's does.
std::unique_ptr<httplib::Client> ClientFrom(const std::string& url, const std::string& address) {
  auto client = std::make_unique<httplib::Client>(url);
  client->set_keep_alive(true);
  client->set_tcp_nodelay(true);
  client->set_interface(address);
  client->set_read_timeout(30s);
  return client;
}

httplib::Result Send(httplib::Client& client, HttpMethod method, const std::string& path, const std::string& body,
                     const std::string& token, const std::string& type = "application/json") {
  switch (method) {
    case HttpMethod::Get:
      return client.Get(path, Credentials(token));
    case HttpMethod::Post:
      return client.Post(path, Credentials(token), body, type);
    case HttpMethod::Put:
      return client.Put(path, Credentials(token), body, type);
    case HttpMethod::Delete:
      return client.Delete(path, Credentials(token));
  }
  return client.Get(path, Credentials(token));
}

/// The player's four kinds of request, as `PlayersRounds` sends them.
enum class PlayersRequest { Read, Save, Login, TeamQuery };
constexpr std::array kPlayersRequests = {PlayersRequest::Read, PlayersRequest::Save, PlayersRequest::Login,
                                         PlayersRequest::TeamQuery};
constexpr std::array kPlayersRequestNames = {"read", "save", "login", "team"};

/// The player's requests, each timed, and those answered with an error counted.
class Player {
 public:
  Player(const std::string& url, const SweptWorld& world)
      : m_world(world), m_client(ClientFrom(url, kPlayersAddress)) {}

  /// Seconds until the answer came, whatever it was.
  double Ask(PlayersRequest kind) {
    const std::string apps(kApps);
    switch (kind) {
      case PlayersRequest::Read:
        return Timed(kind, HttpMethod::Get, apps + "/users/me", "");
      case PlayersRequest::Save:
        return Timed(kind, HttpMethod::Post, apps + "/users/me",
                     WriteJson(Json(JsonObject{{"Padding", std::string(kSmallSaveBytes, 'x')}})));
      case PlayersRequest::Login:
        return Timed(kind, HttpMethod::Post, "/api/oauth2/token", LoginBody(m_world.player.name));
      case PlayersRequest::TeamQuery:
        return Timed(kind, HttpMethod::Post, apps + "/buckets/TeamMemberTable/query",
                     fmt::format(R"({{"bucketQuery":{{"clause":{{"type":"eq","field":"teamId","value":"{}"}}}}}})",
                                 m_world.players_team));
    }
    return 0;
  }
  double Read() { return Ask(PlayersRequest::Read); }
  double Save() { return Ask(PlayersRequest::Save); }

  /// Of that kind, since the last call: those answered with an error or not at all.
  int TakeFailures(PlayersRequest kind) { return std::exchange(m_failures[static_cast<size_t>(kind)], 0); }

 private:
  double Timed(PlayersRequest kind, HttpMethod method, const std::string& path, const std::string& body) {
    const Clock::time_point start = Clock::now();
    const httplib::Result answer = Send(*m_client, method, path, body, m_world.player.token);
    m_failures[static_cast<size_t>(kind)] += !answer || answer->status >= 300 ? 1 : 0;
    return std::chrono::duration<double>(Clock::now() - start).count();
  }

  const SweptWorld& m_world;
  std::unique_ptr<httplib::Client> m_client;
  std::array<int, kPlayersRequests.size()> m_failures{};
};

/// The p50 of each of the player's four kinds of request over so many rounds, each request `kSweptPace` after the
/// last.
std::array<double, kPlayersRequests.size()> PlayersRounds(Player& player) {
  std::array<std::vector<double>, kPlayersRequests.size()> seconds;
  for (int round = 0; round < kSweptRounds; ++round) {
    for (const PlayersRequest kind : kPlayersRequests) {
      std::this_thread::sleep_for(kSweptPace);
      seconds[static_cast<size_t>(kind)].push_back(player.Ask(kind));
    }
  }
  std::array<double, kPlayersRequests.size()> middles{};
  for (size_t kind = 0; kind < middles.size(); ++kind) {
    middles[kind] = Percentile(seconds[kind], 0.5);
  }
  return middles;
}

/// The requests and bytes a second that one address may send, shared by its connections: each request waits for its
/// place in an even pace of both.
class AddressPace {
 public:
  AddressPace()
      : m_request_every(Seconds(1.0 / (kShareOfTheAllowance * HttpLimits::kDefaultAddressRequestsPerSecond))),
        m_byte_every(Seconds(1.0 / (kShareOfTheAllowance * HttpLimits::kDefaultAddressWriteBytesPerSecond))) {}

  void Take(HttpMethod method, size_t body_bytes) {
    Clock::time_point at;
    {
      const std::lock_guard lock(m_mutex);
      const Clock::time_point now = Clock::now();
      m_next_request = std::max(m_next_request, now) + m_request_every;
      if (method != HttpMethod::Get) {
        m_next_byte = std::max(m_next_byte, now) + m_byte_every * static_cast<int64_t>(body_bytes);
      }
      at = std::max(m_next_request, m_next_byte) - m_request_every;
    }
    std::this_thread::sleep_until(at);
  }

 private:
  static Clock::duration Seconds(double seconds) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::nano>(seconds * 1e9));
  }

  std::mutex m_mutex;
  Clock::duration m_request_every;
  Clock::duration m_byte_every;
  Clock::time_point m_next_request = Clock::now();
  Clock::time_point m_next_byte = Clock::now();
};

std::string Replaced(std::string text, std::string_view placeholder, const std::string& value) {
  for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
  return text;
}

/// One flooding connection: its account, and what each of its turns sends of the route.
class Flooder {
 public:
  Flooder(const std::string& url, const CloudRoute& route, const SweptRoute& swept, const SweptWorld& world, int number)
      : m_route(route),
        m_swept(swept),
        m_account(world.savers.at(number)),
        m_open_team(world.open_teams.at(number)),
        m_addressee(world.player.name),
        m_number(number),
        m_client(ClientFrom(url, kFloodersAddress)) {}

  /// Sends one turn: a record of the bucket made first when the route names one, the route's own request, and the
  /// record taken back after, so that the flood stays within its account's quota and one team at a time.
  void Turn(AddressPace& pace, std::atomic<int64_t>& answers, std::atomic<int64_t>& succeeded,
            const std::atomic<bool>& stop) {
    ++m_turn;
    const bool names_a_record = m_swept.path.find("{id}") != std::string::npos;
    const bool creates = m_route.method == HttpMethod::Post && m_swept.path.ends_with("/objects");
    std::string id = "none";
    const auto ask = [&](HttpMethod method, const std::string& path, const std::string& body,
                         const std::string& type) -> httplib::Result {
      pace.Take(method, body.size());
      httplib::Result answer = Send(*m_client, method, path, body, m_account.token, type);
      const int status = answer ? answer->status : 0;
      ++answers;
      succeeded += status >= 200 && status < 300 ? 1 : 0;
      AfterAnswer(status, answer ? answer->get_header_value("Retry-After") : "", stop);
      return answer;
    };
    if (names_a_record) {
      id = CreatedId(ask(HttpMethod::Post, Objects(), CreationBody(), "application/json"));
    }
    const httplib::Result answer = ask(m_route.method, RoutePath(id), RouteBody(), ContentType());
    if (creates) {
      id = CreatedId(answer);
    }
    if (answer && answer->status == 200 && m_swept.path == "api/apps/{app}/users/{user}") {
      m_account.name = NextName();
    }
    if ((names_a_record && m_route.method != HttpMethod::Delete) || creates) {
      ask(HttpMethod::Delete, Objects() + "/" + id, "", "application/json");
    }
  }

 private:
  static std::string CreatedId(const httplib::Result& answer) {
    if (!answer || answer->status != 201) {
      return "none";
    }
    return MemberOr<std::string>(ParseJson(answer->body), "objectID", "none");
  }

  /// An account gone, as a deletion leaves it, is made again; a refusal for now waits as it is told.
  void AfterAnswer(int status, const std::string& retry_after, const std::atomic<bool>& stop) {
    if (status == 401) {
      const std::string name = fmt::format("flood-{}-{}-{}", getpid(), m_number, m_turn);
      Send(*m_client, HttpMethod::Post, std::string(kApps) + "/users", RegistrationBody(name), "");
      const httplib::Result login = Send(*m_client, HttpMethod::Post, "/api/oauth2/token", LoginBody(name), "");
      if (login && login->status == 200) {
        const Json answer = ParseJson(login->body);
        m_account = {.id = MemberOr<std::string>(answer, "id"),
                     .name = name,
                     .token = MemberOr<std::string>(answer, "access_token")};
      }
    }
    if (status == 429) {
      const Clock::time_point until =
          Clock::now() +
          std::min<Clock::duration>(std::chrono::seconds(std::atoi(retry_after.c_str())), kLongestRetryWait);
      while (!stop && Clock::now() < until) {
        std::this_thread::sleep_for(10ms);
      }
    }
  }

  std::string BucketPath() const {
    const bool own = m_swept.path.find("users/me/buckets") != std::string::npos;
    return std::string(kApps) + (own ? "/users/me/buckets/" : "/buckets/") + m_swept.bucket;
  }
  std::string Objects() const { return BucketPath() + "/objects"; }

  std::string RoutePath(const std::string& id) const {
    std::string path = "/" + m_swept.path;
    path = Replaced(path, "{app}", kApp);
    path = Replaced(path, "{bucket}", m_swept.bucket);
    path = Replaced(path, "{user}", "me");
    path = Replaced(path, "{id}", id);
    // A publication's key that names none: the route's refusal is what a flood of guesses costs.
    path = Replaced(path, "{key}", fmt::format("{:064x}", m_turn));
    if (path.find('{') != std::string::npos) {
      throw std::runtime_error("the sweep knows no value for a segment of " + m_swept.path);
    }
    return path;
  }

  std::string NextName() const {
    return m_account.name.ends_with("-b") ? m_account.name.substr(0, m_account.name.size() - 2) : m_account.name + "-b";
  }

  std::string CreationBody() const {
    const std::string& bucket = m_swept.bucket;
    const std::string& name = m_account.name;
    if (bucket == "TeamDataTable") {
      return fmt::format(R"({{"teamLogo":"team_logo_1","teamName":"Flood {} {}","description":"","teamType":true,)"
                         R"("requiredLevel":0,"language":10}})",
                         m_number, m_turn);
    }
    if (bucket == "TeamMemberTable") {
      return fmt::format(R"({{"memberType":0,"teamId":"{}","userId":"{}","userName":"{}","userLevel":30,)"
                         R"("language":10}})",
                         m_open_team, name, name);
    }
    if (bucket == "TeamMessageTable") {
      return fmt::format(R"({{"teamId":"{}","userId":"{}","userName":"{}","messageType":0,"fromMessage":"",)"
                         R"("content":"hello"}})",
                         OwnTeamOf(m_number), name, name);
    }
    if (bucket == "PersonalMessageTable") {
      return fmt::format(R"({{"userId":"{}","userName":"{}","addressee":"{}","fromMessage":"","messageType":1,)"
                         R"("content":"{}"}})",
                         name, name, m_addressee, OwnTeamOf(m_number));
    }
    return R"({"DataType":4,"Value1":"a record of a few hundred bytes, as a player keeps"})";
  }

  std::string QueryBody() const {
    const std::string& bucket = m_swept.bucket;
    const auto eq = [](const std::string& field, const std::string& value) {
      return fmt::format(R"({{"bucketQuery":{{"clause":{{"type":"eq","field":"{}","value":"{}"}}}}}})", field, value);
    };
    if (bucket == "TeamDataTable") {
      return R"({"bucketQuery":{"clause":{"type":"and","clauses":[)"
             R"({"type":"range","field":"memberCount","upperLimit":20,"upperIncluded":false},)"
             R"({"type":"eq","field":"language","value":10}]}},"bestEffortLimit":15})";
    }
    if (bucket == "TeamMemberTable") {
      return eq("teamId", m_open_team);
    }
    // As the game asks for messages: the newest first, as many as it takes.
    const auto newest = [](const std::string& field, const std::string& value) {
      return fmt::format(R"({{"bucketQuery":{{"clause":{{"type":"eq","field":"{}","value":"{}"}},"orderBy":"_created",)"
                         R"("descending":true}},"bestEffortLimit":300}})",
                         field, value);
    };
    if (bucket == "TeamMessageTable") {
      return newest("teamId", OwnTeamOf(m_number));
    }
    if (bucket == "PersonalMessageTable") {
      return newest("addressee", m_account.name);
    }
    return R"({"bucketQuery":{"clause":{"type":"eq","field":"DataType","value":4}}})";
  }

  /// What the route carries: the game's own kind of body for the routes that read one, an empty object for the rest.
  std::string RouteBody() const {
    const std::string& path = m_swept.path;
    if (m_route.method == HttpMethod::Get || m_route.method == HttpMethod::Delete) {
      return "";
    }
    if (path.ends_with("/query")) {
      return QueryBody();
    }
    if (path.ends_with("/objects")) {
      return CreationBody();
    }
    if (path.ends_with("/body")) {
      return std::string(kSmallSaveBytes, 'p');
    }
    if (path == "api/oauth2/token") {
      return LoginBody(m_account.name);
    }
    if (path == "api/apps/{app}/users") {
      return RegistrationBody(fmt::format("flood-{}-{}-{}-new", getpid(), m_number, m_turn));
    }
    if (path == "api/apps/{app}/users/{user}") {
      return WriteJson(Json(JsonObject{{"loginName", NextName()}}));
    }
    if (path.ends_with("/clear_user")) {
      return WriteJson(Json(JsonObject{{"userid", m_account.id}}));
    }
    if (path.ends_with("/clear_user1")) {
      return WriteJson(Json(JsonObject{{"loginName", m_account.name}}));
    }
    return WriteJson(Json(JsonObject{{"benchTurn", m_turn}}));
  }

  std::string ContentType() const { return m_swept.path.ends_with("/body") ? "image/jpeg" : "application/json"; }

  const CloudRoute& m_route;
  const SweptRoute& m_swept;
  Account m_account;
  std::string m_open_team;
  /// Of its bans: the player, who is in none of the flooders' teams.
  std::string m_addressee;
  int m_number;
  int64_t m_turn = 0;
  std::unique_ptr<httplib::Client> m_client;
};

/// The route's flood from one address, for as long as it lives.
class RouteFlood {
 public:
  RouteFlood(const std::string& url, const CloudRoute& route, const SweptRoute& swept, const SweptWorld& world) {
    for (int i = 0; i < kFlooders; ++i) {
      m_threads.emplace_back([this, url, &route, &swept, &world, i] {
        Flooder flooder(url, route, swept, world, i);
        while (!m_stop) {
          flooder.Turn(m_pace, m_answers, m_succeeded, m_stop);
        }
      });
    }
    m_since = Clock::now();
  }
  ~RouteFlood() { Stop(); }
  RouteFlood(const RouteFlood&) = delete;
  RouteFlood& operator=(const RouteFlood&) = delete;

  void Stop() {
    m_stop = true;
    m_threads.clear();
  }

  double AnswersASecond() const {
    return static_cast<double>(m_answers) / std::chrono::duration<double>(Clock::now() - m_since).count();
  }
  double SucceededShare() const {
    return m_answers == 0 ? 0 : static_cast<double>(m_succeeded) / static_cast<double>(m_answers);
  }

 private:
  std::atomic<bool> m_stop = false;
  std::atomic<int64_t> m_answers = 0;
  std::atomic<int64_t> m_succeeded = 0;
  AddressPace m_pace;
  Clock::time_point m_since;
  std::vector<std::jthread> m_threads;
};

/// Connections from many addresses that each save a small change of their address's account as fast as the
/// answers come, whatever they are, for as long as they live.
class SavesOfManyAddresses {
 public:
  SavesOfManyAddresses(const std::string& url, const SweptWorld& world, int addresses, int connections_each) {
    const std::string save = WriteJson(Json(JsonObject{{"Padding", std::string(kSmallSaveBytes, 's')}}));
    for (int address = 0; address < addresses; ++address) {
      for (int connection = 0; connection < connections_each; ++connection) {
        m_threads.emplace_back([this, url, save, token = world.savers.at(address).token, address] {
          const auto client = ClientFrom(url, fmt::format("127.0.1.{}", address + 1));
          while (!m_stop) {
            client->Post(std::string(kApps) + "/users/me", Credentials(token), save, "application/json");
            ++m_answered;
          }
        });
      }
    }
    std::this_thread::sleep_for(kFloodWarmUp);
  }
  ~SavesOfManyAddresses() {
    m_stop = true;
    m_threads.clear();
  }
  SavesOfManyAddresses(const SavesOfManyAddresses&) = delete;
  SavesOfManyAddresses& operator=(const SavesOfManyAddresses&) = delete;

  /// Counted over the next `kCountedSaves`.
  double AnsweredASecond() const {
    const int64_t before = m_answered;
    std::this_thread::sleep_for(kCountedSaves);
    return static_cast<double>(m_answered - before) / std::chrono::duration<double>(kCountedSaves).count();
  }

 private:
  std::atomic<int64_t> m_answered = 0;
  std::atomic<bool> m_stop = false;
  std::vector<std::jthread> m_threads;
};

/// The p50 of the later answer of two requests sent at once, each on a player's connection of its own.
double PairsMiddle(const std::string& url, const SweptWorld& world, bool second_saves) {
  Player first(url, world);
  Player second(url, world);
  std::vector<double> seconds;
  const Clock::time_point end = Clock::now() + kPairsTime;
  for (int pair = 0; pair < kPairs && Clock::now() < end; ++pair) {
    std::this_thread::sleep_for(kPlayersPace);
    const Clock::time_point start = Clock::now();
    auto other = std::async(std::launch::async, [&] { return second_saves ? second.Save() : second.Read(); });
    first.Read();
    other.get();
    seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  return Percentile(seconds, 0.5);
}

double PacedMiddle(const std::function<double()>& request, Clock::duration pace = kPlayersPace) {
  std::vector<double> seconds;
  const Clock::time_point end = Clock::now() + kPairsTime;
  for (int i = 0; i < kPacedRequests && Clock::now() < end; ++i) {
    std::this_thread::sleep_for(pace);
    seconds.push_back(request());
  }
  return Percentile(seconds, 0.5);
}

const CloudRoute& RouteOf(const SweptRoute& swept) {
  for (const CloudRoute& route : CloudRoutes()) {
    if (route.path == swept.path && route.method == swept.method) {
      return route;
    }
  }
  throw std::runtime_error("no route " + swept.label);
}

}  // namespace

std::vector<SweptRoute> SweptRoutes() {
  std::vector<SweptRoute> swept;
  for (const CloudRoute& route : CloudRoutes()) {
    const std::string path(route.path);
    const std::string label = fmt::format("{} {}", HttpMethodName(route.method), Replaced(path, "api/apps/{app}/", ""));
    if (path.find("{bucket}") == std::string::npos) {
      swept.push_back({.label = label, .method = route.method, .path = path});
      continue;
    }
    if (path.find("users/me/buckets") != std::string::npos) {
      swept.push_back({.label = fmt::format("{} {}", label, kOwnBucket),
                       .method = route.method,
                       .path = path,
                       .bucket = kOwnBucket});
      continue;
    }
    for (const char* bucket : kApplicationBuckets) {
      swept.push_back(
          {.label = fmt::format("{} {}", label, bucket), .method = route.method, .path = path, .bucket = bucket});
    }
  }
  return swept;
}

Figures FillTheSweptDatabase() {
  const std::filesystem::path folder = SweptFolder(getppid());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path database = folder / "cloud.sqlite";
  const Clock::time_point start = Clock::now();
  SweptWorld world;
  {
    StandInServer server(Package::Folder(), CloudFiles::Beside(database));
    world.savers.resize(kSavers);
    // Two at a time, as the backend checks passwords.
    std::vector<std::jthread> signing;
    for (int half = 0; half < 2; ++half) {
      signing.emplace_back([&, half] {
        for (int i = half; i < kSavers; i += 2) {
          world.savers[i] = SignUpInProcess(server, fmt::format("bench-saver-{}", i));
        }
      });
    }
    signing.clear();
    // The first team request fills the tables with the world.
    server.Handle(InProcess(HttpMethod::Post, std::string(kApps) + "/buckets/TeamDataTable/query",
                            R"({"bucketQuery":{"clause":{"type":"all"}}})", world.savers.front().token));
  }
  // The renames and deletions of the first flooder then rewrite as many messages as a player's can.
  LargeTables::Fill(database, world.savers.front().name);
  world.players_team = LargeTables::TeamId(0);
  for (int i = 0; i < kFlooders; ++i) {
    world.open_teams.push_back(LargeTables::TeamId(1 + i));
  }
  {
    // A start counts the teams again once; the copies start from what it leaves.
    StandInServer server(Package::Folder(), CloudFiles::Beside(database));
    world.player = LogInInProcess(server, LargeTables::LoginName(kPlayersAccount));
  }
  WriteWorld(folder / "world.json", world);
  std::filesystem::remove(folder / "cloud.sqlite.journal");
  return {{"seconds", std::chrono::duration<double>(Clock::now() - start).count()}};
}

void RemoveTheSweptDatabase() {
  std::filesystem::remove_all(SweptFolder(getpid()));
}

Figures SweepRoute(size_t index) {
  const std::vector<SweptRoute> routes = SweptRoutes();
  const SweptRoute& swept = routes.at(index);
  const CloudRoute& route = RouteOf(swept);
  SweptBackend backend(swept.bucket);
  Player player(backend.Url(), backend.World());
  // The first of each kind of request costs more than the rest.
  for (const PlayersRequest kind : kPlayersRequests) {
    player.Ask(kind);
  }
  const std::array alone = PlayersRounds(player);
  for (const PlayersRequest kind : kPlayersRequests) {
    if (player.TakeFailures(kind) > 0) {
      throw std::runtime_error(
          fmt::format("the player's {} failed alone", kPlayersRequestNames.at(static_cast<size_t>(kind))));
    }
  }
  std::array<double, kPlayersRequests.size()> beside{};
  Figures figures;
  {
    RouteFlood flood(backend.Url(), route, swept, backend.World());
    std::this_thread::sleep_for(kFloodWarmUp);
    beside = PlayersRounds(player);
    figures["answers"] = flood.AnswersASecond();
    figures["succeeded"] = flood.SucceededShare();
  }
  for (const PlayersRequest kind : kPlayersRequests) {
    const auto at = static_cast<size_t>(kind);
    figures[kPlayersRequestNames.at(at)] = alone.at(at) / beside.at(at);
    figures[std::string(kPlayersRequestNames.at(at)) + "_failed"] = player.TakeFailures(kind);
  }
  return figures;
}

Figures TwoRequestsAtOnceBesideSaves() {
  SweptBackend backend;
  const SweptWorld& world = backend.World();
  PairsMiddle(backend.Url(), world, false);
  const double reads_alone = PairsMiddle(backend.Url(), world, false);
  const double read_and_save_alone = PairsMiddle(backend.Url(), world, true);
  const SavesOfManyAddresses saves(backend.Url(), world, kSavingAddressesOfFour, kConnectionsOfEachSaver);
  return {{"two_reads", reads_alone / PairsMiddle(backend.Url(), world, false)},
          {"read_and_save", read_and_save_alone / PairsMiddle(backend.Url(), world, true)}};
}

Figures ReadAndSaveBesideManyAddresses() {
  SweptBackend backend;
  Player player(backend.Url(), backend.World());
  PacedMiddle([&] { return player.Read(); });
  const double read_alone = PacedMiddle([&] { return player.Read(); });
  const double save_alone = PacedMiddle([&] { return player.Save(); });
  const SavesOfManyAddresses saves(backend.Url(), backend.World(), kSavers, 1);
  const double saves_a_second = saves.AnsweredASecond();
  // The player's address takes its turns beside the others'.
  const auto save_pace = std::max<Clock::duration>(
      kPlayersPace, std::chrono::duration_cast<Clock::duration>(
                        std::chrono::duration<double>(kRoundsASave * (kSavers + 1) / saves_a_second)));
  return {{"read", read_alone / PacedMiddle([&] { return player.Read(); })},
          {"save", save_alone / PacedMiddle([&] { return player.Save(); }, save_pace)},
          {"saves_a_second", saves_a_second},
          {"save_pace", std::chrono::duration<double>(save_pace).count()}};
}

}  // namespace lh::bench
