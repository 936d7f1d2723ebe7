#include "backend_load.h"

#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "platform/assets/package.h"
#include "platform/core/json.h"
#include "server/http_listener.h"
#include "server/stand_in_server.h"

namespace lh::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kReaders = 8;
constexpr int kGuessers = 8;
constexpr auto kWarmUp = std::chrono::milliseconds(500);
constexpr auto kTimed = std::chrono::seconds(3);
constexpr const char* kPassword = "24681357";
constexpr const char* kApps = "/api/apps/lumenhall";
constexpr int kQueriesTimed = 200;

httplib::Headers Credentials(const std::string& token) {
  return {{"torvinex-token", token}, {"torvinex-appid", "lumenhall"}};
}

std::string LoginBody(const std::string& name, const std::string& password) {
  return WriteJson(Json(JsonObject{{"username", name}, {"password", password}}));
}

/// The account's token.
std::string SignUp(httplib::Client& client, const std::string& name) {
  const std::string registration =
      WriteJson(Json(JsonObject{{"loginName", name}, {"password", kPassword}, {"DisplayName", "Reader"}}));
  const auto registered = client.Post(std::string(kApps) + "/users", Credentials(""), registration, "application/json");
  const auto login = client.Post("/api/oauth2/token", Credentials(""), LoginBody(name, kPassword), "application/json");
  if (!registered || registered->status != 201 || !login || login->status != 200) {
    throw std::runtime_error("the backend did not take a reader's account");
  }
  return MemberOr<std::string>(ParseJson(login->body), "access_token");
}

/// Reads of `users/me` that each reader makes until told to stop, on a connection of its own.
class Readers {
 public:
  Readers(const std::string& url, const std::vector<std::string>& tokens) {
    for (const std::string& token : tokens) {
      m_threads.emplace_back([this, url, token] { Read(url, token); });
    }
  }

  ~Readers() { Stop(); }

  /// Reads from now on count.
  void StartCounting() {
    m_reads = 0;
    m_since = Clock::now();
  }

  /// Reads a second since counting started.
  double Rate() const {
    return static_cast<double>(m_reads) / std::chrono::duration<double>(Clock::now() - m_since.load()).count();
  }

  void Stop() {
    m_stop = true;
    m_threads.clear();
  }

  /// Whether a read went unanswered or was refused.
  bool Failed() const { return m_failed; }

 private:
  void Read(const std::string& url, const std::string& token) {
    httplib::Client client(url);
    client.set_keep_alive(true);
    while (!m_stop) {
      const auto answer = client.Get(std::string(kApps) + "/users/me", Credentials(token));
      if (!answer || answer->status != 200) {
        m_failed = true;
        return;
      }
      ++m_reads;
    }
  }

  std::atomic<bool> m_stop = false;
  std::atomic<bool> m_failed = false;
  std::atomic<int64_t> m_reads = 0;
  std::atomic<Clock::time_point> m_since = Clock::now();
  std::vector<std::jthread> m_threads;
};

/// Wrong passwords for one account from several clients, each as fast as the answers come, as long as it lives.
class Flood {
 public:
  Flood(const std::string& url, const std::string& victim) {
    for (int i = 0; i < kGuessers; ++i) {
      m_threads.emplace_back([this, url, victim, i] {
        httplib::Client client(url);
        client.set_keep_alive(true);
        for (int guess = 0; !m_stop; ++guess) {
          client.Post("/api/oauth2/token", Credentials(""), LoginBody(victim, std::to_string(i) + "-" + std::to_string(guess)),
                      "application/json");
        }
      });
    }
  }

  ~Flood() {
    m_stop = true;
    m_threads.clear();
  }

 private:
  std::atomic<bool> m_stop = false;
  std::vector<std::jthread> m_threads;
};

HttpRequest InProcessRequest(const std::string& path, const std::string& body, const std::string& token = "") {
  HttpRequest request{.method = HttpMethod::Post, .url = path, .body = body};
  request.headers.Set("torvinex-appid", "lumenhall");
  request.headers.Set("torvinex-token", token);
  return request;
}

/// Seconds for that many queries of the bucket.
double TimeQueries(StandInServer& server, const std::string& token, const std::string& bucket) {
  const std::string query = R"({"bucketQuery":{"clause":{"type":"eq","field":"teamId","value":"none"}}})";
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < kQueriesTimed; ++i) {
    if (server.Handle(InProcessRequest(std::string(kApps) + "/buckets/" + bucket + "/query", query, token)).status !=
        200) {
      throw std::runtime_error("a query of the backend failed");
    }
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

Figures TeamQueriesBesideTheWorld() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("lumenhall-bench-teams-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  Figures figures;
  {
    StandInServer server(Package::Folder(), CloudFiles::Beside(folder / "cloud.sqlite"));
    const std::string registration = R"({"loginName":"bench-teams","password":")" + std::string(kPassword) + "\"}";
    server.Handle(InProcessRequest(std::string(kApps) + "/users", registration));
    const HttpResponse login = server.Handle(InProcessRequest("/api/oauth2/token", LoginBody("bench-teams", kPassword)));
    const std::string token = MemberOr<std::string>(ParseJson(login.body), "access_token");
    // The first team request loads the world.
    TimeQueries(server, token, "TeamMemberTable");
    figures["team"] = TimeQueries(server, token, "TeamMemberTable");
    figures["own"] = TimeQueries(server, token, "GameUserShareData");
  }
  std::filesystem::remove_all(folder);
  return figures;
}

Figures BackendReadsUnderAFlood() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("lumenhall-bench-backend-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  Figures figures;
  {
    StandInServer server(folder / "content", CloudFiles::Beside(folder / "cloud.sqlite"));
    // The readers ask as fast as the answers come, far beyond an address's rate: it is lifted, as an operator may, so
    // that the row measures what the flood of passwords costs them.
    const HttpListener listener([&](const HttpRequest& request) { return server.Handle(request); },
                                HttpListener::kLoopback, HttpListener::kAnyPort,
                                HttpLimits{.address_requests_per_second = SIZE_MAX / 2});
    httplib::Client setup(listener.Url());
    SignUp(setup, "bench-victim");
    std::vector<std::string> tokens;
    for (int i = 0; i < kReaders; ++i) {
      tokens.push_back(SignUp(setup, "bench-reader-" + std::to_string(i)));
    }
    Readers readers(listener.Url(), tokens);
    std::this_thread::sleep_for(kWarmUp);
    readers.StartCounting();
    std::this_thread::sleep_for(kTimed);
    figures["quiet"] = readers.Rate();
    {
      const Flood flood(listener.Url(), "bench-victim");
      readers.StartCounting();
      std::this_thread::sleep_for(kTimed);
      figures["flooded"] = readers.Rate();
    }
    readers.Stop();
    if (readers.Failed()) {
      throw std::runtime_error("a read of the backend failed");
    }
  }
  std::filesystem::remove_all(folder);
  return figures;
}

}  // namespace lh::bench
