#include "listener_load.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/assets/package.h"
#include "platform/core/json.h"
#include "server/served_stand_in.h"
#include "server/stand_in_server.h"

namespace lh::bench {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr const char* kPlayerAddress = "127.0.0.2";
constexpr const char* kAttackerAddress = "127.0.0.1";
constexpr const char* kApps = "/api/apps/lumenhall";
constexpr const char* kPassword = "24681357";
constexpr int kReads = 300;
/// For the attack to reach its full strength before the player reads.
constexpr auto kAttackWarmUp = 2s;

constexpr int kSlowClients = 600;
constexpr auto kSlowLineEvery = 2s;
constexpr auto kSlowClientsLook = 50ms;
constexpr int kHeaderFlooders = 4;
constexpr int kFloodFields = 10'000;
constexpr int kBodySenders = 16;
constexpr size_t kLargeBodyBytes = 7 << 20;
constexpr size_t kSendPiece = 64 << 10;
constexpr int kTeamFlooders = 2;
constexpr int kRightLoggers = 128;
constexpr int kReadersOfNothing = 128;
/// 14.5 MB.
constexpr const char* kLargestContent = "audio/game_music";
constexpr int kLogins = 20;
constexpr int kInQueriers = 32;
constexpr int kHugeInValues = 45'000;
constexpr int kAttackersRecords = 1000;
constexpr int kSlowBodies = 24;
constexpr auto kSlowByteEvery = 1s;
constexpr int kUploads = 40;
constexpr size_t kPictureBytes = 300 << 10;
/// As a load generator runs them: a few threads that keep 8 connections busy.
constexpr int kThroughputClients = 8;
constexpr auto kThroughputTime = 1s;
constexpr int kThroughputRounds = 7;
/// The load generator's pace is far beyond any address's rate, which is lifted for it, as an operator may: the row
/// measures the listener's own speed.
constexpr size_t kUnboundedRate = SIZE_MAX / 2;
/// A phone's pace of reads, as the player asks beside many connections of one address.
constexpr auto kPlayersPace = 50ms;
constexpr int kPacedReads = 100;
/// As a load generator's threads share its connections.
constexpr int kAskingThreads = 4;
constexpr auto kAskersLook = 50ms;
/// A game's save of its account is a few KB.
constexpr size_t kSmallSaveBytes = 2 << 10;
constexpr size_t kLargeSaveBytes = 200'000;
constexpr int kLargeSaveConnections = 8;
constexpr int kSavingAddresses = 16;
constexpr int kConnectionsOfEachSaver = 8;
/// Of the address that uses every route within its limits: its own share records, which its queries read.
constexpr int kWithinLimitsRecords = 200;
/// Each, so that the address's records fill most of its quota and a query's answer holds 50 of them, some 3 MB.
constexpr size_t kWithinLimitsRecordBytes = 60'000;
constexpr size_t kWithinLimitsPictureBytes = 300'000;
constexpr int kPictureSenders = 3;
/// Records that the address deletes, one by one, while the players are timed.
constexpr int kWithinLimitsTargets = 500;

/// The status of an answer; 0 when it is none.
int RawStatus(const std::string& answer) {
  constexpr size_t kStatusAt = 9;
  constexpr size_t kDigits = 3;
  return answer.starts_with("HTTP/1.1 ") ? std::stoi(answer.substr(kStatusAt, kDigits)) : 0;
}

/// A blocking connection to the server's port from an address of this machine; closed with its owner.
class Connection {
 public:
  Connection(int port, const char* from) : m_socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in source{.sin_family = AF_INET};
    inet_pton(AF_INET, from, &source.sin_addr);
    sockaddr_in server{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
    inet_pton(AF_INET, kAttackerAddress, &server.sin_addr);
    m_is_open = bind(m_socket, reinterpret_cast<sockaddr*>(&source), sizeof source) == 0 &&
                connect(m_socket, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0;
  }
  ~Connection() { close(m_socket); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  /// False once the server has answered or hung up, when the rest is left unsent.
  bool Send(std::string_view bytes) {
    while (m_is_open && !bytes.empty()) {
      pollfd polled{m_socket, POLLIN | POLLOUT, 0};
      poll(&polled, 1, -1);
      const ssize_t sent = (polled.revents & (POLLIN | POLLHUP | POLLERR)) != 0
                               ? -1
                               : send(m_socket, bytes.data(), std::min(bytes.size(), kSendPiece), MSG_NOSIGNAL);
      m_is_open = sent > 0;
      bytes.remove_prefix(std::max<ssize_t>(sent, 0));
    }
    return m_is_open;
  }

  /// What the server sends until it hangs up.
  std::string ReadToEnd() {
    std::string answer;
    std::array<char, 4096> buffer{};
    for (ssize_t count = 0; (count = recv(m_socket, buffer.data(), buffer.size(), 0)) > 0;) {
      answer.append(buffer.data(), count);
    }
    m_is_open = false;
    return answer;
  }

  /// The status of one answer on a connection that stays open; 0 when the server hung up first.
  int ReadAnswer() {
    constexpr std::string_view kHeadEnd = "\r\n\r\n";
    constexpr std::string_view kLength = "Content-Length: ";
    std::string received;
    std::array<char, 4096> buffer{};
    size_t head_end = std::string::npos;
    size_t whole = SIZE_MAX;
    while (received.size() < whole) {
      const ssize_t count = recv(m_socket, buffer.data(), buffer.size(), 0);
      if (count <= 0) {
        m_is_open = false;
        return 0;
      }
      received.append(buffer.data(), count);
      if (head_end == std::string::npos && (head_end = received.find(kHeadEnd)) != std::string::npos) {
        const size_t length_at = received.find(kLength);
        const size_t length = length_at < head_end ? std::stoul(received.substr(length_at + kLength.size())) : 0;
        whole = head_end + kHeadEnd.size() + length;
      }
    }
    return RawStatus(received);
  }

  /// Without waiting or reading: whether the server has hung up.
  bool HasHungUp() {
    pollfd polled{m_socket, POLLRDHUP, 0};
    return poll(&polled, 1, 0) > 0 && (polled.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
  }

  /// Without waiting: whether the server has hung up, reading and dropping whatever it sent.
  bool HasEnded() {
    std::array<char, 4096> buffer{};
    for (;;) {
      const ssize_t count = recv(m_socket, buffer.data(), buffer.size(), MSG_DONTWAIT);
      if (count == 0 || (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
        m_is_open = false;
      }
      if (count <= 0) {
        return !m_is_open;
      }
    }
  }

  bool IsOpen() const { return m_is_open; }

 private:
  int m_socket;
  bool m_is_open = false;
};

/// Threads that each run `attack` over and over, from the attacker's address, for as long as this lives.
class Attack {
 public:
  Attack(int threads, std::function<void(const std::atomic<bool>& stop)> attack) {
    for (int i = 0; i < threads; ++i) {
      m_threads.emplace_back([this, attack] {
        while (!m_stop) {
          attack(m_stop);
        }
      });
    }
  }
  ~Attack() {
    m_stop = true;
    m_threads.clear();
  }

 private:
  std::atomic<bool> m_stop = false;
  std::vector<std::jthread> m_threads;
};

/// The attack, from the attacker's account on a backend of its own.
using AttackFrom = std::function<std::unique_ptr<Attack>(int port, const std::string& token, StandInServer& server)>;
/// The bytes of the player's request, asked again for each: the player's account and the backend, which it may
/// prepare once.
using PlayerRequest = std::function<std::string(const std::string& token, StandInServer& server)>;

HttpRequest InProcessRequest(const std::string& path, const std::string& body) {
  HttpRequest request{.method = HttpMethod::Post, .url = path, .body = body};
  request.headers.Set("torvinex-appid", "lumenhall");
  request.headers.Set("torvinex-token", "");
  return request;
}

/// The new account's token.
std::string SignUp(StandInServer& server, const std::string& name) {
  const std::string login = WriteJson(Json(JsonObject{{"username", name}, {"password", kPassword}}));
  server.Handle(InProcessRequest(std::string(kApps) + "/users", WriteJson(Json(JsonObject{{"loginName", name},
                                                                                          {"password", kPassword}}))));
  const HttpResponse answer = server.Handle(InProcessRequest("/api/oauth2/token", login));
  if (answer.status != 200) {
    throw std::runtime_error("the backend did not take an account");
  }
  return MemberOr<std::string>(ParseJson(answer.body), "access_token");
}

std::string Head(const std::string& line, const std::string& token) {
  return fmt::format("{} HTTP/1.1\r\nHost: here\r\ntorvinex-appid: lumenhall\r\ntorvinex-token: {}\r\nConnection: close\r\n", line,
                     token);
}

std::string Post(const std::string& path, const std::string& token, const std::string& body) {
  return Head(fmt::format("POST {}{}", kApps, path), token) + fmt::format("Content-Length: {}\r\n\r\n", body.size()) +
         body;
}

/// Seconds for each of the player's requests, each on a connection of its own, `pause` apart.
std::vector<double> Asks(int port, const std::string& request, int count, Clock::duration pause = {}) {
  std::vector<double> seconds;
  for (int i = 0; i < count; ++i) {
    std::this_thread::sleep_for(pause);
    const Clock::time_point start = Clock::now();
    Connection connection(port, kPlayerAddress);
    connection.Send(request);
    if (RawStatus(connection.ReadToEnd()) >= 300) {
      throw std::runtime_error("a player's request of the backend failed");
    }
    seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  return seconds;
}

std::string UsersMe(const std::string& token, StandInServer&) {
  return Head(fmt::format("GET {}/users/me", kApps), token) + "\r\n";
}

/// users/me on a connection that the server keeps for the next request.
std::string KeptUsersMe(const std::string& token) {
  return fmt::format(
      "GET {}/users/me HTTP/1.1\r\nHost: here\r\ntorvinex-appid: lumenhall\r\ntorvinex-token: {}\r\n\r\n", kApps,
      token);
}

/// A change of the account that holds about that many bytes.
std::string SaveOf(size_t bytes) {
  return WriteJson(Json(JsonObject{{"Padding", std::string(bytes, 'x')}}));
}

/// A save of the account on a connection that the server keeps for the next request.
std::string KeptSave(const std::string& token, size_t bytes) {
  const std::string body = SaveOf(bytes);
  return fmt::format(
      "POST {}/users/me HTTP/1.1\r\nHost: here\r\ntorvinex-appid: lumenhall\r\ntorvinex-token: {}\r\n"
      "Content-Length: {}\r\n\r\n{}",
      kApps, token, body.size(), body);
}

std::string PlayersSave(const std::string& token, StandInServer&) {
  return Post("/users/me", token, SaveOf(kSmallSaveBytes));
}

Figures PlayerBeside(const std::string& name, const AttackFrom& attack_from, const PlayerRequest& player_request = UsersMe,
                     int count = kReads, Clock::duration pause = {}, const HttpLimits& limits = {}) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / fmt::format("lumenhall-bench-{}-{}", name, getpid());
  std::filesystem::create_directories(folder);
  Figures figures;
  {
    StandInServer server(Package::Folder(), CloudFiles::Beside(folder / "cloud.sqlite"));
    const ServedStandIn served(server, HttpListener::kLoopback, HttpListener::kAnyPort, limits);
    const int port = std::stoi(served.Url().substr(served.Url().rfind(':') + 1));
    const std::string player = SignUp(server, "bench-player");
    const std::string attacker = SignUp(server, "bench-attacker");
    const std::string request = player_request(player, server);
    Asks(port, request, count / 4);
    figures["alone"] = Percentile(Asks(port, request, count, pause), 0.5);
    {
      const std::unique_ptr<Attack> attack = attack_from(port, attacker, server);
      std::this_thread::sleep_for(kAttackWarmUp);
      figures["beside"] = Percentile(Asks(port, request, count, pause), 0.5);
    }
  }
  std::filesystem::remove_all(folder);
  return figures;
}

/// Clients that one thread keeps: each sends `first` once it is open, and then `drip` each `every`, opened again once
/// it is hung up on.
struct Drips {
  int clients;
  std::string first;
  std::string drip;
  Clock::duration every;
};

void KeepDripping(int port, const Drips& drips, const std::atomic<bool>& stop) {
  std::vector<std::unique_ptr<Connection>> clients(drips.clients);
  std::vector<Clock::time_point> next_drip(drips.clients);
  while (!stop) {
    const Clock::time_point now = Clock::now();
    for (int i = 0; i < drips.clients; ++i) {
      if (!clients[i] || clients[i]->HasEnded()) {
        clients[i] = std::make_unique<Connection>(port, kAttackerAddress);
        clients[i]->Send(drips.first);
        next_drip[i] = now + drips.every;
      } else if (now >= next_drip[i]) {
        clients[i]->Send(drips.drip);
        next_drip[i] = now + drips.every;
      }
    }
    std::this_thread::sleep_for(kSlowClientsLook);
  }
}

std::string FloodedHead() {
  std::string head = fmt::format("GET {}/users/me HTTP/1.1\r\nHost: here\r\n", kApps);
  for (int i = 0; i < kFloodFields; ++i) {
    head += fmt::format("x{}: 1\r\n", i);
  }
  return head + "\r\n";
}

std::string LoginOf(const std::string& name) {
  const std::string body = WriteJson(Json(JsonObject{{"username", name}, {"password", kPassword}}));
  return Head("POST /api/oauth2/token", "") + fmt::format("Content-Length: {}\r\n\r\n", body.size()) + body;
}

/// A query of one's own share records with a long "in" clause.
std::string HugeInQuery(const std::string& token) {
  std::string values = "0";
  for (int i = 1; i < kHugeInValues; ++i) {
    values += "," + std::to_string(i);
  }
  const std::string body = R"({"bucketQuery":{"clause":{"type":"in","field":"n","values":[)" + values + "]}}}";
  return Head(fmt::format("POST {}/buckets/GameUserShareData/query", kApps), token) +
         fmt::format("Content-Length: {}\r\n\r\n", body.size()) + body;
}

/// The new share record's id, made in-process.
std::string MakeShareRecord(StandInServer& server, const std::string& token, int n, size_t padding = 0) {
  HttpRequest request =
      InProcessRequest(std::string(kApps) + "/buckets/GameUserShareData/objects",
                       WriteJson(Json(JsonObject{{"DataType", 4}, {"n", n}, {"Padding", std::string(padding, 'x')}})));
  request.headers.Set("torvinex-token", token);
  const HttpResponse answer = server.Handle(request);
  if (answer.status != 201) {
    throw std::runtime_error("the backend did not keep a share record");
  }
  return MemberOr<std::string>(ParseJson(answer.body), "objectID");
}

std::string UploadHead(const std::string& id, const std::string& token, size_t bytes) {
  return Head(fmt::format("PUT {}/buckets/GameUserShareData/objects/{}/body", kApps, id), token) +
         fmt::format("Content-Type: image/jpeg\r\nContent-Length: {}\r\n\r\n", bytes);
}


/// A server of the HTTP library alone that answers users/me with the same body, for as long as it lives.
class BareServer {
 public:
  explicit BareServer(std::string body) : m_body(std::move(body)) {
    m_server.set_tcp_nodelay(true);
    m_server.Get(std::string(kApps) + "/users/me", [this](const httplib::Request&, httplib::Response& answer) {
      answer.set_content(m_body, "application/json");
    });
    m_port = m_server.bind_to_any_port(kAttackerAddress);
    m_thread = std::jthread([this] { m_server.listen_after_bind(); });
    while (!m_server.is_running()) {
      std::this_thread::yield();
    }
  }
  ~BareServer() { m_server.stop(); }
  BareServer(const BareServer&) = delete;
  BareServer& operator=(const BareServer&) = delete;

  int Port() const { return m_port; }

 private:
  std::string m_body;
  httplib::Server m_server;
  int m_port = 0;
  std::jthread m_thread;
};

/// One thread keeps them all, each asking for the largest content file and reading nothing of it, opened again once
/// it is hung up on.
void KeepReadersOfNothing(int port, const std::atomic<bool>& stop) {
  const std::string get = fmt::format("GET /release/android/1/{} HTTP/1.1\r\nHost: here\r\n\r\n", kLargestContent);
  std::vector<std::unique_ptr<Connection>> clients(kReadersOfNothing);
  while (!stop) {
    for (std::unique_ptr<Connection>& client : clients) {
      if (!client || !client->IsOpen() || client->HasHungUp()) {
        client = std::make_unique<Connection>(port, kAttackerAddress);
        client->Send(get);
      }
    }
    std::this_thread::sleep_for(kSlowClientsLook);
  }
}

/// Of a whole answer with a "Content-Length" at the start of what came; 0 while it is not whole.
size_t WholeAnswerSize(std::string_view received) {
  constexpr std::string_view kHeadEnd = "\r\n\r\n";
  constexpr std::string_view kLength = "Content-Length: ";
  const size_t head_end = received.find(kHeadEnd);
  const size_t length_at = received.substr(0, head_end).find(kLength);
  if (head_end == std::string_view::npos || length_at == std::string_view::npos) {
    return 0;
  }
  const size_t whole =
      head_end + kHeadEnd.size() + std::stoul(std::string(received.substr(length_at + kLength.size(), kHeadEnd.size() * 4)));
  return received.size() >= whole ? whole : 0;
}

/// A connection from that address that has sent its request: blocking while it connects and sends, which the loopback
/// does at once, and not while it reads.
int OpenAsking(int port, const std::string& request, const std::string& from) {
  const int socket_handle = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in source{.sin_family = AF_INET};
  inet_pton(AF_INET, from.c_str(), &source.sin_addr);
  sockaddr_in server{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
  inet_pton(AF_INET, kAttackerAddress, &server.sin_addr);
  bind(socket_handle, reinterpret_cast<sockaddr*>(&source), sizeof source);
  connect(socket_handle, reinterpret_cast<sockaddr*>(&server), sizeof server);
  send(socket_handle, request.data(), request.size(), MSG_NOSIGNAL);
  return socket_handle;
}

/// Connections from one address that one thread keeps asking, each again as soon as its answer has come, whatever it
/// is, and opened again once it is hung up on: as a load generator's thread keeps its share of them.
void KeepAsking(int port, int connections, const std::string& request, const std::atomic<bool>& stop,
                const std::string& from = kAttackerAddress) {
  std::vector<pollfd> polled(connections);
  std::vector<std::string> received(connections);
  for (pollfd& asking : polled) {
    asking = {OpenAsking(port, request, from), POLLIN, 0};
  }
  std::array<char, 4096> buffer{};
  while (!stop) {
    poll(polled.data(), polled.size(), static_cast<int>(kAskersLook.count()));
    for (int i = 0; i < connections; ++i) {
      if (polled[i].revents == 0) {
        continue;
      }
      const ssize_t count = recv(polled[i].fd, buffer.data(), buffer.size(), MSG_DONTWAIT);
      if (count == 0 || (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
        close(polled[i].fd);
        polled[i].fd = OpenAsking(port, request, from);
        received[i].clear();
        continue;
      }
      received[i].append(buffer.data(), std::max<ssize_t>(count, 0));
      if (const size_t whole = WholeAnswerSize(received[i]); whole > 0) {
        received[i].erase(0, whole);
        send(polled[i].fd, request.data(), request.size(), MSG_NOSIGNAL);
      }
    }
  }
  for (const pollfd& asking : polled) {
    close(asking.fd);
  }
}

/// The address of a load generator's client: each its own, as the many players of a live game are, so that what is
/// measured is the server's pace and not the share of the workers that one address is held to.
std::string ThroughputClientAddress(int client) {
  return fmt::format("127.0.1.{}", client + 1);
}

/// Answers a second of `kThroughputClients` connections that each ask again as soon as the answer comes.
double AnswersASecond(int port, const std::string& request) {
  std::atomic<bool> stop = false;
  std::atomic<bool> failed = false;
  std::atomic<int64_t> answers = 0;
  const Clock::time_point start = Clock::now();
  {
    std::vector<std::jthread> threads;
    for (int i = 0; i < kThroughputClients; ++i) {
      threads.emplace_back([&, from = ThroughputClientAddress(i)] {
        // A server may end a connection after so many answers; the client then opens another, as load generators do.
        auto connection = std::make_unique<Connection>(port, from.c_str());
        while (!stop) {
          const int status = connection->Send(request) ? connection->ReadAnswer() : 0;
          if (status == 0) {
            connection = std::make_unique<Connection>(port, from.c_str());
          } else if (status != 200) {
            failed = true;
            return;
          } else {
            ++answers;
          }
        }
      });
    }
    std::this_thread::sleep_for(kThroughputTime);
    stop = true;
  }
  if (failed) {
    throw std::runtime_error("a read under load failed");
  }
  return static_cast<double>(answers) / std::chrono::duration<double>(Clock::now() - start).count();
}

/// A request on a connection that the server keeps for the next.
std::string Kept(const std::string& line, const std::string& token, const std::string& body = "",
                 const std::string& fields = "") {
  return fmt::format(
      "{} HTTP/1.1\r\nHost: here\r\ntorvinex-appid: lumenhall\r\ntorvinex-token: {}\r\n{}Content-Length: {}\r\n\r\n{}",
      line, token, fields, body.size(), body);
}

/// One of the routes that the address uses, and how often a second. `next` gives its next request, by its count.
struct PacedRoute {
  double per_second;
  std::function<std::string(int count)> next;
};

/// Sends the route's requests at its pace on one kept connection, opened again once it is hung up on, until `stop`.
/// Sets `failed` when an answer is not 2xx.
void KeepPace(int port, const PacedRoute& route, const std::atomic<bool>& stop, std::atomic<bool>& failed) {
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1 / route.per_second));
  auto connection = std::make_unique<Connection>(port, kAttackerAddress);
  Clock::time_point next = Clock::now();
  for (int count = 0; !stop; ++count) {
    std::this_thread::sleep_until(next);
    next += period;
    const int status = connection->Send(route.next(count)) ? connection->ReadAnswer() : 0;
    if (status == 0) {
      connection = std::make_unique<Connection>(port, kAttackerAddress);
    } else if (status / 100 != 2) {
      failed = true;
    }
  }
}

/// Every kind of route of the backend, each at a pace that keeps the address within its rates of requests and of
/// bytes written, and each sender within its share of the bytes.
std::vector<PacedRoute> RoutesWithinLimits(StandInServer& server, const std::string& token) {
  std::vector<PacedRoute> routes;
  const auto fixed = [](double per_second, std::string request) {
    return PacedRoute{per_second, [request = std::move(request)](int) { return request; }};
  };
  routes.push_back(fixed(100, KeptUsersMe(token)));
  routes.push_back(fixed(100, KeptSave(token, kSmallSaveBytes)));
  routes.push_back(fixed(100, Kept(fmt::format("POST {}/buckets/GameUserShareData/query", kApps), token,
                                   R"({"bucketQuery":{"clause":{"type":"all"}},"bestEffortLimit":50})")));
  routes.push_back(fixed(50, Kept(fmt::format("POST {}/buckets/TeamDataTable/query", kApps), token,
                                  R"({"bucketQuery":{"clause":{"type":"range","field":"memberCount","upperLimit":20,)"
                                  R"("upperIncluded":false}},"bestEffortLimit":15})")));
  // Records made, changed, read and deleted, under an account of their own whose quota they do not fill while the
  // players are timed.
  const std::string keeper = SignUp(server, "bench-records");
  auto targets = std::make_shared<std::vector<std::string>>();
  for (int i = 0; i < kWithinLimitsTargets; ++i) {
    targets->push_back(MakeShareRecord(server, keeper, i));
  }
  const std::string records = fmt::format("{}/buckets/GameUserShareData/objects", kApps);
  routes.push_back(fixed(25, Kept("POST " + records, keeper, R"({"DataType":5,"n":1})")));
  routes.push_back(fixed(50, Kept(fmt::format("POST {}/{}", records, targets->front()), keeper, R"({"n":2})")));
  routes.push_back(fixed(50, Kept(fmt::format("GET {}/{}", records, targets->front()), keeper)));
  routes.push_back({25, [targets, keeper, records](int count) {
                      // The first stays, for the changes and reads above; past the last, a read.
                      const size_t target = static_cast<size_t>(count) + 1;
                      if (target >= targets->size()) {
                        return KeptUsersMe(keeper);
                      }
                      return Kept(fmt::format("DELETE {}/{}", records, targets->at(target)), keeper);
                    }});
  for (int i = 0; i < kPictureSenders; ++i) {
    const std::string sender = SignUp(server, fmt::format("bench-pictures-{}", i));
    const std::string id = MakeShareRecord(server, sender, 0);
    routes.push_back(fixed(6, Kept(fmt::format("PUT {}/buckets/GameUserShareData/objects/{}/body", kApps, id), sender,
                                   std::string(kWithinLimitsPictureBytes, 'p'), "Content-Type: image/jpeg\r\n")));
  }
  const std::string login = WriteJson(Json(JsonObject{{"username", "bench-attacker"}, {"password", kPassword}}));
  routes.push_back(fixed(2, Kept("POST /api/oauth2/token", "", login)));
  return routes;
}

}  // namespace

Figures ReadAndSaveBesideOneAddressWithinItsLimits() {
  const auto failed = std::make_shared<std::atomic<bool>>(false);
  const AttackFrom within_limits = [failed](int port, const std::string& token, StandInServer& server) {
    for (int i = 0; i < kWithinLimitsRecords; ++i) {
      MakeShareRecord(server, token, i, kWithinLimitsRecordBytes);
    }
    auto routes = std::make_shared<std::vector<PacedRoute>>(RoutesWithinLimits(server, token));
    // Each thread takes the next route, and keeps its pace until the attack ends.
    auto next = std::make_shared<std::atomic<size_t>>(0);
    return std::make_unique<Attack>(static_cast<int>(routes->size()),
                                    [port, routes, next, failed](const std::atomic<bool>& stop) {
                                      KeepPace(port, routes->at((*next)++), stop, *failed);
                                    });
  };
  Figures figures;
  const std::pair<std::string, PlayerRequest> requests[] = {{"read", UsersMe}, {"save", PlayersSave}};
  for (const auto& [name, request] : requests) {
    const Figures measured =
        PlayerBeside("within-limits-" + name, within_limits, request, kPacedReads, kPlayersPace);
    figures[name + "_alone"] = measured.at("alone");
    figures[name + "_beside"] = measured.at("beside");
  }
  if (*failed) {
    throw std::runtime_error("a request of the address within its limits was refused");
  }
  return figures;
}

Figures LoginBesideRightLogins() {
  return PlayerBeside(
      "logins",
      [](int port, const std::string&, StandInServer&) {
        return std::make_unique<Attack>(kRightLoggers, [port, login = LoginOf("bench-attacker")](
                                                           const std::atomic<bool>&) {
          Connection connection(port, kAttackerAddress);
          connection.Send(login);
          connection.ReadToEnd();
        });
      },
      [](const std::string&, StandInServer&) { return LoginOf("bench-player"); }, kLogins);
}

Figures UsersMeBesideHugeInClauses() {
  return PlayerBeside("in-clauses", [](int port, const std::string& token, StandInServer& server) {
    for (int i = 0; i < kAttackersRecords; ++i) {
      MakeShareRecord(server, token, i);
    }
    return std::make_unique<Attack>(kInQueriers, [port, query = HugeInQuery(token)](const std::atomic<bool>&) {
      Connection connection(port, kAttackerAddress);
      connection.Send(query);
      connection.ReadToEnd();
    });
  });
}

Figures UploadBesideSlowBodies() {
  return PlayerBeside(
      "slow-bodies",
      [](int port, const std::string&, StandInServer&) {
        const Drips drips{.clients = kSlowBodies,
                          .first = UploadHead("none", "", HttpLimits::kDefaultBodyBytes) + "a",
                          .drip = "a",
                          .every = kSlowByteEvery};
        return std::make_unique<Attack>(1,
                                        [port, drips](const std::atomic<bool>& stop) { KeepDripping(port, drips, stop); });
      },
      [](const std::string& token, StandInServer& server) {
        const std::string id = MakeShareRecord(server, token, 0);
        return UploadHead(id, token, kPictureBytes) + std::string(kPictureBytes, 'p');
      },
      // The player uploads as fast as the answers come, beyond an address's bytes written a second: it is lifted, as
      // an operator may, so that the row measures what the slow bodies cost the uploads.
      kUploads, {}, HttpLimits{.address_write_bytes_per_second = kUnboundedRate});
}

Figures UsersMeBesideReadersOfNothing() {
  return PlayerBeside("readers-of-nothing", [](int port, const std::string&, StandInServer&) {
    return std::make_unique<Attack>(1, [port](const std::atomic<bool>& stop) { KeepReadersOfNothing(port, stop); });
  });
}

Figures UsersMeAgainstABareServer() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / fmt::format("lumenhall-bench-throughput-{}", getpid());
  std::filesystem::create_directories(folder);
  Figures figures;
  {
    StandInServer server(Package::Folder(), CloudFiles::Beside(folder / "cloud.sqlite"));
    const ServedStandIn served(server, HttpListener::kLoopback, HttpListener::kAnyPort,
                               HttpLimits{.address_requests_per_second = kUnboundedRate});
    const int port = std::stoi(served.Url().substr(served.Url().rfind(':') + 1));
    const std::string token = SignUp(server, "bench-player");
    HttpRequest users_me{.method = HttpMethod::Get, .url = std::string(kApps) + "/users/me"};
    users_me.headers.Set("torvinex-appid", "lumenhall");
    users_me.headers.Set("torvinex-token", token);
    const std::string body = server.Handle(users_me).body;

    BareServer bare(body);
    const int bare_port = bare.Port();

    const std::string request = KeptUsersMe(token);
    // In turns, so that both meet the machine in the same moods; the middle of the rounds, which a round that met
    // another program's burst does not move.
    std::vector<double> ours_over_bare;
    for (int round = 0; round < kThroughputRounds; ++round) {
      const double ours = AnswersASecond(port, request);
      ours_over_bare.push_back(ours / AnswersASecond(bare_port, request));
    }
    figures["ours_over_bare"] = Percentile(ours_over_bare, 0.5);
  }
  std::filesystem::remove_all(folder);
  return figures;
}

Figures UsersMeBesideSlowClients() {
  return PlayerBeside("slow-clients", [](int port, const std::string&, StandInServer&) {
    const Drips drips{.clients = kSlowClients,
                      .first = fmt::format("GET {}/users/me HTTP/1.1\r\nHost: here\r\n", kApps),
                      .drip = "X-Slow: 1\r\n",
                      .every = kSlowLineEvery};
    return std::make_unique<Attack>(1, [port, drips](const std::atomic<bool>& stop) { KeepDripping(port, drips, stop); });
  });
}

Figures UsersMeBesideAHeaderFlood() {
  return PlayerBeside("header-flood", [](int port, const std::string&, StandInServer&) {
    return std::make_unique<Attack>(kHeaderFlooders, [port, head = FloodedHead()](const std::atomic<bool>&) {
      Connection connection(port, kAttackerAddress);
      connection.Send(head);
      connection.ReadToEnd();
    });
  });
}

Figures UsersMeBesideLargeBodies() {
  return PlayerBeside("large-bodies", [](int port, const std::string& token, StandInServer&) {
    std::string body = "{\"Padding\":[0";
    while (body.size() < kLargeBodyBytes - 2) {
      body += ",0";
    }
    body += "]}";
    const std::string request = Post("/users/me", token, body);
    return std::make_unique<Attack>(kBodySenders, [port, request](const std::atomic<bool>&) {
      Connection connection(port, kAttackerAddress);
      connection.Send(request);
      connection.ReadToEnd();
    });
  });
}

Figures TeamReadsBesideATeamFlood() {
  const std::string team = R"({"teamLogo":"team_logo_1","teamName":"Flood","description":"","teamType":true,)"
                           R"("requiredLevel":0,"language":10})";
  const std::string joinable = R"({"bucketQuery":{"clause":{"type":"and","clauses":[)"
                               R"({"type":"range","field":"memberCount","upperLimit":20,"upperIncluded":false},)"
                               R"({"type":"eq","field":"language","value":10}]}},"bestEffortLimit":15})";
  return PlayerBeside(
      "team-flood",
      [team](int port, const std::string& token, StandInServer&) {
        return std::make_unique<Attack>(kTeamFlooders, [port, request = Post("/buckets/TeamDataTable/objects", token,
                                                                             team)](const std::atomic<bool>&) {
          Connection connection(port, kAttackerAddress);
          connection.Send(request);
          connection.ReadToEnd();
        });
      },
      [joinable](const std::string& token, StandInServer&) {
        return Post("/buckets/TeamDataTable/query", token, joinable);
      });
}


Figures SaveBesideLargeSaves() {
  return PlayerBeside(
      "large-saves",
      [](int port, const std::string& token, StandInServer&) {
        return std::make_unique<Attack>(
            kAskingThreads, [port, request = KeptSave(token, kLargeSaveBytes)](const std::atomic<bool>& stop) {
              KeepAsking(port, kLargeSaveConnections / kAskingThreads, request, stop);
            });
      },
      PlayersSave, kPacedReads, kPlayersPace);
}

Figures SaveBesideSmallSavesOfManyAddresses() {
  return PlayerBeside(
      "small-saves",
      [](int port, const std::string&, StandInServer& server) {
        auto saves = std::make_shared<std::vector<std::string>>();
        for (int i = 0; i < kSavingAddresses; ++i) {
          saves->push_back(KeptSave(SignUp(server, fmt::format("bench-saver-{}", i)), kSmallSaveBytes));
        }
        // Each thread takes the next address, and keeps its connections asking until the attack ends.
        auto next = std::make_shared<std::atomic<int>>(0);
        return std::make_unique<Attack>(kSavingAddresses, [port, saves, next](const std::atomic<bool>& stop) {
          const int saver = (*next)++;
          KeepAsking(port, kConnectionsOfEachSaver, saves->at(saver), stop, fmt::format("127.0.1.{}", saver + 1));
        });
      },
      PlayersSave, kPacedReads, kPlayersPace);
}

Figures UsersMeBesideConnectionsOfOneAddress(int connections) {
  return PlayerBeside(
      fmt::format("connections-{}", connections),
      [connections](int port, const std::string& token, StandInServer&) {
        return std::make_unique<Attack>(kAskingThreads, [port, connections, request = KeptUsersMe(token)](
                                                            const std::atomic<bool>& stop) {
          KeepAsking(port, connections / kAskingThreads, request, stop);
        });
      },
      UsersMe, kPacedReads, kPlayersPace);
}

}  // namespace lh::bench
