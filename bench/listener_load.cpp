#include "listener_load.h"

#include <arpa/inet.h>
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

using AttackFrom = std::function<std::unique_ptr<Attack>(int port, const std::string& token)>;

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

/// Seconds for each of the player's reads.
std::vector<double> Reads(int port, const std::string& token) {
  const std::string request = Head(fmt::format("GET {}/users/me", kApps), token) + "\r\n";
  std::vector<double> seconds;
  for (int i = 0; i < kReads; ++i) {
    const Clock::time_point start = Clock::now();
    Connection connection(port, kPlayerAddress);
    connection.Send(request);
    if (!connection.ReadToEnd().starts_with("HTTP/1.1 200")) {
      throw std::runtime_error("a player's read of the backend failed");
    }
    seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  return seconds;
}

Figures PlayerBeside(const std::string& name, const AttackFrom& attack_from) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / fmt::format("lumenhall-bench-{}-{}", name, getpid());
  std::filesystem::create_directories(folder);
  Figures figures;
  {
    StandInServer server(Package::Folder(), CloudFiles::Beside(folder / "cloud.sqlite"));
    const ServedStandIn served(server, HttpListener::kLoopback, HttpListener::kAnyPort, HttpLimits{});
    const int port = std::stoi(served.Url().substr(served.Url().rfind(':') + 1));
    const std::string player = SignUp(server, "bench-player");
    const std::string attacker = SignUp(server, "bench-attacker");
    Reads(port, player);
    figures["alone"] = Percentile(Reads(port, player), 0.5);
    {
      const std::unique_ptr<Attack> attack = attack_from(port, attacker);
      std::this_thread::sleep_for(kAttackWarmUp);
      figures["beside"] = Percentile(Reads(port, player), 0.5);
    }
  }
  std::filesystem::remove_all(folder);
  return figures;
}

/// One thread keeps them all, each sending the next line of an endless head when its time comes.
void KeepSlowClients(int port, const std::atomic<bool>& stop) {
  std::vector<std::unique_ptr<Connection>> clients(kSlowClients);
  std::vector<Clock::time_point> next_line(kSlowClients);
  while (!stop) {
    const Clock::time_point now = Clock::now();
    for (int i = 0; i < kSlowClients; ++i) {
      if (!clients[i] || clients[i]->HasEnded()) {
        clients[i] = std::make_unique<Connection>(port, kAttackerAddress);
        clients[i]->Send(fmt::format("GET {}/users/me HTTP/1.1\r\nHost: here\r\n", kApps));
        next_line[i] = now + kSlowLineEvery;
      } else if (now >= next_line[i]) {
        clients[i]->Send("X-Slow: 1\r\n");
        next_line[i] = now + kSlowLineEvery;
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

}  // namespace

Figures UsersMeBesideSlowClients() {
  return PlayerBeside("slow-clients", [](int port, const std::string&) {
    return std::make_unique<Attack>(1, [port](const std::atomic<bool>& stop) { KeepSlowClients(port, stop); });
  });
}

Figures UsersMeBesideAHeaderFlood() {
  return PlayerBeside("header-flood", [](int port, const std::string&) {
    return std::make_unique<Attack>(kHeaderFlooders, [port, head = FloodedHead()](const std::atomic<bool>&) {
      Connection connection(port, kAttackerAddress);
      connection.Send(head);
      connection.ReadToEnd();
    });
  });
}

Figures UsersMeBesideLargeBodies() {
  return PlayerBeside("large-bodies", [](int port, const std::string& token) {
    std::string body = "{\"Padding\":[0";
    while (body.size() < kLargeBodyBytes - 2) {
      body += ",0";
    }
    body += "]}";
    const std::string request =
        Head(fmt::format("POST {}/users/me", kApps), token) + fmt::format("Content-Length: {}\r\n\r\n", body.size()) +
        body;
    return std::make_unique<Attack>(kBodySenders, [port, request](const std::atomic<bool>&) {
      Connection connection(port, kAttackerAddress);
      connection.Send(request);
      connection.ReadToEnd();
    });
  });
}

}  // namespace lh::bench
