#include "server/http_listener.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/text.h"
#include "platform/device/data_folder.h"
#include "platform/device/settings.h"
#include "support/raw_client.h"

namespace lh {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr size_t kBodyLimit = 1 << 20;
constexpr double kRequestSeconds = 1.5;

std::string Chunk(size_t bytes) {
  return fmt::format("{:x}\r\n{}\r\n", bytes, std::string(bytes, 'a'));
}

/// That many header fields, each of its own name.
std::string Fields(size_t count) {
  std::string fields;
  for (size_t i = 0; i < count; ++i) {
    fields += fmt::format("X-Field-{}: {}\r\n", i, i);
  }
  return fields;
}

/// Whether the server has hung up on the client.
bool IsClosed(RawClient& client, std::chrono::milliseconds patience = 1s) {
  client.ReadAll(patience);
  return client.HasHungUp();
}

class HttpListenerTest : public testing::Test {
 protected:
  HttpResponse Handle(const HttpRequest& request) {
    const std::lock_guard lock(m_mutex);
    m_bodies.push_back(request.body);
    return {.status = 200, .body = std::to_string(request.body.size())};
  }

  std::vector<std::string> Bodies() {
    const std::lock_guard lock(m_mutex);
    return m_bodies;
  }

  HttpHandler Handler() {
    return [this](const HttpRequest& request) { return Handle(request); };
  }

  std::mutex m_mutex;
  std::vector<std::string> m_bodies;
  HttpListener m_listener{[this](const HttpRequest& request) { return Handle(request); }, HttpListener::kLoopback,
                          HttpListener::kAnyPort,
                          HttpLimits{.body_bytes = kBodyLimit, .request_seconds = kRequestSeconds}};
};

TEST(HttpLimitsTest, ComeFromTheSettingsAndRefuseLimitsThatCannotHoldEachOther) {
  Settings::Set("server.header_fields", "20");
  Settings::Set("server.connections", "64");
  const HttpLimits limits = HttpLimits::FromSettings();
  EXPECT_EQ(limits.header_fields, 20);
  EXPECT_EQ(limits.connections, 64);
  EXPECT_EQ(limits.address_connections, 16) << "a quarter of them";
  EXPECT_EQ(limits.bodies_bytes, HttpLimits::kDefaultBodiesBytes);
  EXPECT_EQ(limits.address_bodies_bytes, HttpLimits::kDefaultBodiesBytes / 4) << "a quarter of them";
  EXPECT_EQ(limits.address_requests_per_second, HttpLimits::kDefaultAddressRequestsPerSecond);
  EXPECT_EQ(limits.address_write_bytes_per_second, HttpLimits::kDefaultAddressWriteBytesPerSecond);
  const std::pair<const char*, const char*> wrongs[] = {
      {"server.header_fields", "0"},
      {"server.address_connections", "65"},
      {"server.bodies_bytes", "1000"},
      {"server.address_bodies_bytes", "1000"},
      {"server.address_answer_bytes", "1000"},
      {"server.address_requests_per_second", "0"},
      {"server.address_write_bytes_per_second", "0"},
  };
  for (const auto& [key, value] : wrongs) {
    Settings::Set(key, value);
    EXPECT_THROW(HttpLimits::FromSettings(), StartupError) << key;
    Settings::Set(key, "");
  }
}

TEST_F(HttpListenerTest, ReadsBodiesWithinTheLimitAndRefusesTheRestBeforeTheyAreRead) {
  const std::string post = "POST /api/oauth2/token HTTP/1.1\r\nHost: here\r\n";
  const std::string chunked = post + "Transfer-Encoding: chunked\r\n\r\n";
  struct Case {
    const char* name;
    std::string head;
    /// Sent again and again, up to 64 times the limit, until the server answers.
    std::string repeated;
    std::string end;
    int status;
    size_t body_bytes;
  };
  const Case cases[] = {
      {"length within", post + "Content-Length: 5\r\n\r\nhello", "", "", 200, 5},
      {"chunks within", chunked + Chunk(3) + Chunk(4000), "", "0\r\nX-Trailer: 1\r\n\r\n", 200, 4003},
      {"the limit exactly", chunked + Chunk(kBodyLimit - 1) + Chunk(1), "", "0\r\n\r\n", 200, kBodyLimit},
      {"a length beyond", post + fmt::format("Content-Length: {}\r\n\r\n", kBodyLimit + 1), "a", "", 413, 0},
      {"chunks beyond", chunked, Chunk(64 << 10), "", 413, 0},
      {"one chunk beyond", chunked + Chunk(kBodyLimit) + "1\r\n", "a", "", 413, 0},
      {"a chunk size beyond 64 bits", chunked + "10000000000000000000\r\n", "a", "", 413, 0},
      {"a length beyond 64 bits", post + "Content-Length: 99999999999999999999\r\n\r\n", "a", "", 413, 0},
      {"a length and chunks", post + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n",
       "", "", 400, 0},
      {"two lengths", post + "Content-Length: 5\r\nContent-Length: 6\r\n\r\nhello!", "", "", 400, 0},
      {"a malformed chunk size", chunked + "zz\r\n", "", "", 400, 0},
      {"a chunk that overruns", chunked + "2\r\nabc\r\n0\r\n\r\n", "", "", 400, 0},
      {"another coding", post + "Transfer-Encoding: gzip\r\n\r\n", "", "", 501, 0},
      {"an endless header", post + "X-Long: ", "a", "", 431, 0},
      {"an endless request line", "GET /", "a", "", 431, 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const size_t bodies_before = Bodies().size();
    RawClient client(m_listener.Url());
    bool is_sending = client.Send(test.head);
    size_t sent = 0;
    for (; is_sending && !test.repeated.empty() && sent < 64 * kBodyLimit; sent += test.repeated.size()) {
      is_sending = client.Send(test.repeated);
    }
    if (is_sending) {
      client.Send(test.end);
    }
    const std::string answer = client.ReadAll(test.status == 200 ? 1s : 5s);
    EXPECT_EQ(RawClient::StatusOf(answer), test.status) << answer.substr(0, 100);
    const bool was_refused = test.status != 200;
    EXPECT_EQ(client.HasHungUp(), was_refused);
    EXPECT_EQ(Bodies().size(), bodies_before + (was_refused ? 0 : 1));
    if (!was_refused) {
      EXPECT_EQ(Bodies().back().size(), test.body_bytes);
    }
    if (!test.repeated.empty()) {
      // The sockets' buffers on both sides take a few megabytes that the server never reads.
      EXPECT_LT(sent, 16 * kBodyLimit) << "the server read on past the limit";
    }
  }
}

TEST_F(HttpListenerTest, RefusesHeadsThatCouldBeReadTwoWaysAndTooManyFields) {
  const std::string get = "GET /a HTTP/1.1\r\nHost: here\r\nConnection: close\r\n";
  const std::string chunked = "POST /a HTTP/1.1\r\nHost: here\r\nConnection: close\r\nTransfer-Encoding: chunked\r\n";
  struct Case {
    const char* name;
    std::string request;
    int status;
  };
  const Case cases[] = {
      {"identity, then chunked", get + "Transfer-Encoding: identity\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
       501},
      {"chunked twice", chunked + "Transfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 501},
      {"bare line feeds", "GET /a HTTP/1.1\nConnection: close\n\n", 400},
      {"a bare line feed to end the head", get + "\n", 400},
      {"a bare carriage return in a value", get + "X-A: a\rb\r\n\r\n", 400},
      {"a NUL in a value", get + std::string("X-A: a\0b\r\n\r\n", 12), 400},
      {"a control character in the request line", "GET /a\x01 HTTP/1.1\r\nHost: here\r\n\r\n", 400},
      {"a bare line feed after a chunk's size", chunked + "\r\n3\nabc\r\n0\r\n\r\n", 400},
      {"a tab in a value", get + "X-A: a\tb\r\n\r\n", 200},
      {"as many fields as allowed", get + Fields(HttpLimits::kDefaultHeaderFields - 2) + "\r\n", 200},
      {"one field more", get + Fields(HttpLimits::kDefaultHeaderFields - 1) + "\r\n", 431},
      {"no host", "GET /a HTTP/1.1\r\nConnection: close\r\n\r\n", 400},
      {"two hosts", get + "host: there\r\n\r\n", 400},
      {"two hosts of one name", get + "Host: here\r\n\r\n", 400},
      {"no host in HTTP/1.0", "GET /a HTTP/1.0\r\n\r\n", 200},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    RawClient client(m_listener.Url());
    client.Send(test.request);
    const std::string answer = client.ReadAll();
    EXPECT_EQ(RawClient::StatusOf(answer), test.status) << answer.substr(0, 100);
    EXPECT_TRUE(client.HasHungUp());
  }
}

TEST_F(HttpListenerTest, ANewClientTakesThePlaceOfTheOldestOfTheAddressThatHoldsTheMost) {
  const HttpListener listener(Handler(), HttpListener::kLoopback, HttpListener::kAnyPort,
                              HttpLimits{.connections = 6, .address_connections = 3});
  const std::string request = "GET /a HTTP/1.1\r\nHost: here\r\nConnection: close\r\n\r\n";
  // Still arriving, in this order.
  const auto arriving = [&](const char* from) {
    auto client = std::make_unique<RawClient>(listener.Url(), from);
    client->Send("GET /slow HTTP/1.1\r\nHost: here\r\n");
    std::this_thread::sleep_for(50ms);
    return client;
  };
  std::vector<std::unique_ptr<RawClient>> first;
  for (int i = 0; i < 3; ++i) {
    first.push_back(arriving("127.0.0.1"));
  }
  RawClient fourth(listener.Url());
  fourth.Send(request);
  EXPECT_EQ(fourth.ReadAll(300ms), "") << "beyond its address's share, it waits for one of the three to end";
  std::vector<std::unique_ptr<RawClient>> others;
  others.push_back(arriving("127.0.0.3"));
  others.push_back(arriving("127.0.0.3"));
  others.push_back(arriving("127.0.0.4"));

  // Every slot is taken: the player's connection takes the place of the oldest of 127.0.0.1's three, and once the
  // player's has ended, the fourth has room.
  RawClient player(listener.Url(), "127.0.0.2");
  player.Send(request);
  EXPECT_EQ(RawClient::StatusOf(player.ReadAll()), 200);
  EXPECT_TRUE(IsClosed(*first[0]));
  EXPECT_EQ(RawClient::StatusOf(fourth.ReadAll()), 200);
  for (RawClient* held : {first[1].get(), first[2].get(), others[0].get(), others[1].get(), others[2].get()}) {
    EXPECT_FALSE(IsClosed(*held, 100ms));
  }

  // An idle connection of the address makes room once it has been idle for a while.
  RawClient idle(listener.Url());
  std::this_thread::sleep_for(50ms);
  RawClient last(listener.Url());
  last.Send(request);
  EXPECT_EQ(RawClient::StatusOf(last.ReadAll()), 200);
  EXPECT_TRUE(IsClosed(idle));
}

TEST_F(HttpListenerTest, AConnectionBeyondItsAddressesShareWaitsWhileTheOthersAreBusy) {
  std::atomic<bool> is_released = false;
  const HttpListener listener(
      [&](const HttpRequest& request) {
        while (request.url == "/hold" && !is_released) {
          std::this_thread::sleep_for(10ms);
        }
        return HttpResponse{.status = 200};
      },
      HttpListener::kLoopback, HttpListener::kAnyPort, HttpLimits{.connections = 6, .address_connections = 2});
  const std::string hold = "GET /hold HTTP/1.1\r\nHost: here\r\nConnection: close\r\n\r\n";
  const std::string quick = "GET /quick HTTP/1.1\r\nHost: here\r\nConnection: close\r\n\r\n";
  RawClient first(listener.Url());
  RawClient second(listener.Url());
  first.Send(hold);
  second.Send(hold);
  std::this_thread::sleep_for(100ms);
  RawClient third(listener.Url());
  third.Send(quick);
  EXPECT_EQ(third.ReadAll(300ms), "") << "both of its address's connections are being answered";

  RawClient player(listener.Url(), "127.0.0.2");
  player.Send(quick);
  EXPECT_EQ(RawClient::StatusOf(player.ReadAll()), 200);
  is_released = true;
  for (RawClient* client : {&first, &second, &third}) {
    EXPECT_EQ(RawClient::StatusOf(client->ReadAll()), 200);
  }
}

TEST_F(HttpListenerTest, AnswersAnotherAddressAtOnceWhileOneHoldsThousandsOfConnections) {
  constexpr int kAttackers = 2000;
  constexpr int kAsked = 10;
  constexpr auto kPromptly = 250ms;
  std::vector<std::unique_ptr<RawClient>> attackers(kAttackers);
  std::atomic<bool> is_done = false;
  // Connects again whenever one is closed, and keeps every request still arriving.
  std::thread attack([&] {
    while (!is_done) {
      for (auto& attacker : attackers) {
        if (!attacker || !attacker->Send("X-Slow: 1\r\n")) {
          attacker = std::make_unique<RawClient>(m_listener.Url());
          attacker->Send("GET /slow HTTP/1.1\r\nHost: here\r\n");
        }
      }
      std::this_thread::sleep_for(100ms);
    }
  });
  std::this_thread::sleep_for(500ms);
  for (int i = 0; i < kAsked; ++i) {
    const auto asked = Clock::now();
    RawClient player(m_listener.Url(), "127.0.0.2");
    player.Send("GET /api/apps/lumenhall/users/me HTTP/1.1\r\nHost: here\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(RawClient::StatusOf(player.ReadAll()), 200);
    EXPECT_LT(Clock::now() - asked, kPromptly);
  }
  is_done = true;
  attack.join();
}

TEST_F(HttpListenerTest, AnAddressBeyondItsRateIsAnswered429AndWidensItsShareByNoConnection) {
  constexpr size_t kPerSecond = 20;
  constexpr int kConnections = 32;
  constexpr auto kFlood = 1500ms;
  constexpr int kAsked = 10;
  constexpr auto kPromptly = 250ms;
  std::mutex mutex;
  std::map<std::string, int> handled;
  const HttpListener listener(
      [&](const HttpRequest& request) {
        const std::lock_guard lock(mutex);
        ++handled[request.peer];
        return HttpResponse{.status = 200};
      },
      HttpListener::kLoopback, HttpListener::kAnyPort, HttpLimits{.address_requests_per_second = kPerSecond});
  const std::string get = "GET /a HTTP/1.1\r\nHost: here\r\n\r\n";
  std::map<int, int> statuses;
  std::string refusal;
  const auto flood_started = Clock::now();
  // Each of its connections asks again as soon as its answer has come, and keeps the connection.
  std::thread flood([&] {
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int i = 0; i < kConnections; ++i) {
      clients.push_back(std::make_unique<RawClient>(listener.Url()));
    }
    while (Clock::now() - flood_started < kFlood) {
      for (auto& client : clients) {
        client->Send(get);
      }
      for (auto& client : clients) {
        const std::string answer = client->ReadAnswer();
        ++statuses[RawClient::StatusOf(answer)];
        if (RawClient::StatusOf(answer) == 429) {
          refusal = answer;
        }
      }
    }
  });
  std::this_thread::sleep_for(100ms);
  for (int i = 0; i < kAsked; ++i) {
    const auto asked = Clock::now();
    RawClient player(listener.Url(), "127.0.0.2");
    player.Send("GET /a HTTP/1.1\r\nHost: here\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(RawClient::StatusOf(player.ReadAll()), 200);
    EXPECT_LT(Clock::now() - asked, kPromptly);
    std::this_thread::sleep_for(50ms);
  }
  flood.join();
  const double seconds = std::chrono::duration<double>(Clock::now() - flood_started).count();

  EXPECT_GT(statuses[429], 0);
  EXPECT_EQ(statuses[0], 0) << "every request answered, on the connection that it came on";
  EXPECT_NE(refusal.find("\r\nRetry-After: 1\r\n"), std::string::npos) << refusal;
  EXPECT_NE(refusal.find("\r\nConnection: keep-alive\r\n"), std::string::npos) << refusal;
  const std::lock_guard lock(mutex);
  EXPECT_EQ(handled["127.0.0.1"], statuses[200]) << "a refused request reaches no handler";
  EXPECT_LE(handled["127.0.0.1"], kPerSecond * (1 + seconds) + 1) << "a second's at once, and then the rate";
  EXPECT_EQ(handled["127.0.0.2"], kAsked);
}

TEST_F(HttpListenerTest, ABodyWaitsUnreadUntilTheBodiesBeforeItLeaveItRoom) {
  constexpr size_t kFirst = 1 << 20;
  constexpr size_t kSecond = 200 << 10;
  const HttpListener listener(Handler(), HttpListener::kLoopback, HttpListener::kAnyPort,
                              HttpLimits{.body_bytes = kFirst, .bodies_bytes = kFirst});
  const auto post = [](size_t bytes) {
    return fmt::format("POST /a HTTP/1.1\r\nHost: here\r\nConnection: close\r\nContent-Length: {}\r\n\r\n", bytes);
  };
  RawClient first(listener.Url());
  first.Send(post(kFirst) + std::string(kFirst / 2, 'a'));
  std::this_thread::sleep_for(100ms);
  RawClient second(listener.Url());
  std::thread sending([&] { second.Send(post(kSecond) + std::string(kSecond, 'b')); });
  EXPECT_EQ(second.ReadAll(500ms), "") << "the first holds all the room";

  first.Send(std::string(kFirst / 2, 'a'));
  EXPECT_EQ(RawClient::StatusOf(first.ReadAll()), 200);
  EXPECT_EQ(RawClient::StatusOf(second.ReadAll()), 200);
  sending.join();
  const std::vector<std::string> bodies = Bodies();
  ASSERT_EQ(bodies.size(), 2);
  EXPECT_EQ(bodies[0].size(), kFirst);
  EXPECT_EQ(bodies[1], std::string(kSecond, 'b'));
}

TEST_F(HttpListenerTest, KeepsAConnectionForTheNextRequestAndAnswersInOrder) {
  RawClient client(m_listener.Url());
  client.Send("PUT /a HTTP/1.1\r\nHost: here\r\nContent-Length: 2\r\nExpect: 100-continue\r\n\r\n");
  EXPECT_EQ(client.ReadAll(300ms), "HTTP/1.1 100 Continue\r\n\r\n");
  client.Send(
      "ab\r\nDELETE /b HTTP/1.1\r\nHost: here\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nxyz\r\n0\r\n\r\n"
      "GET /c HTTP/1.0\r\n\r\n");
  const std::string answer = client.ReadAll();
  EXPECT_TRUE(client.HasHungUp()) << "after the request of HTTP/1.0";
  // Each answer's body is the size of its request's.
  size_t at = 0;
  for (const char* body : {"\r\n\r\n2HTTP", "\r\n\r\n3HTTP", "\r\n\r\n0"}) {
    at = answer.find(body, at);
    EXPECT_NE(at, std::string::npos) << body;
  }
  EXPECT_EQ(Bodies(), (std::vector<std::string>{"ab", "xyz", ""}));
}

TEST_F(HttpListenerTest, AnAnswerSaysWhetherItsConnectionIsKept) {
  struct Case {
    const char* name;
    std::string request;
    bool is_kept;
  };
  const Case cases[] = {
      {"HTTP/1.0 asking to keep it", "GET /a HTTP/1.0\r\nConnection: keep-alive\r\n\r\n", true},
      {"HTTP/1.0", "GET /a HTTP/1.0\r\n\r\n", false},
      {"HTTP/1.1", "GET /a HTTP/1.1\r\nHost: here\r\n\r\n", true},
      {"HTTP/1.1 asking to close it", "GET /a HTTP/1.1\r\nHost: here\r\nConnection: close\r\n\r\n", false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    RawClient client(m_listener.Url());
    client.Send(test.request);
    const std::string answer = client.ReadAll(500ms);
    EXPECT_EQ(RawClient::StatusOf(answer), 200);
    EXPECT_NE(answer.find(test.is_kept ? "\r\nConnection: keep-alive\r\n" : "\r\nConnection: close\r\n"),
              std::string::npos)
        << answer;
    EXPECT_EQ(client.HasHungUp(), !test.is_kept);
    if (test.is_kept) {
      client.Send(test.request);
      EXPECT_EQ(RawClient::StatusOf(client.ReadAll(500ms)), 200) << "the next request on it";
    }
  }
}

TEST_F(HttpListenerTest, SlowClientsMeetTheDeadlineAndKeepNoOneElseWaiting) {
  struct Case {
    const char* name;
    std::string start;
    /// Sent every half second, for ever.
    std::string trickle;
  };
  const Case cases[] = {
      {"a head line by line", "GET /slow HTTP/1.1\r\nHost: here\r\n", "X-Slow: 1\r\n"},
      {"a body byte by byte", "POST /slow HTTP/1.1\r\nHost: here\r\nContent-Length: 1000\r\n\r\n", "a"},
      {"chunks one by one", "POST /slow HTTP/1.1\r\nHost: here\r\nTransfer-Encoding: chunked\r\n\r\n", "1\r\na\r\n"},
  };
  constexpr int kSlowClients = 40;
  std::vector<std::unique_ptr<RawClient>> clients;
  for (int i = 0; i < kSlowClients; ++i) {
    clients.push_back(std::make_unique<RawClient>(m_listener.Url()));
    clients.back()->Send(cases[i % std::size(cases)].start);
  }
  std::atomic<bool> is_done = false;
  std::thread trickler([&] {
    while (!is_done) {
      for (int i = 0; i < kSlowClients; ++i) {
        clients[i]->Send(cases[i % std::size(cases)].trickle);
      }
      std::this_thread::sleep_for(500ms);
    }
  });
  std::this_thread::sleep_for(700ms);

  const auto asked = Clock::now();
  RawClient player(m_listener.Url());
  player.Send("GET /api/apps/lumenhall/users/me HTTP/1.1\r\nHost: here\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(RawClient::StatusOf(player.ReadAll()), 200);
  EXPECT_LT(Clock::now() - asked, 1s);

  for (int i = 0; i < kSlowClients; ++i) {
    SCOPED_TRACE(cases[i % std::size(cases)].name);
    EXPECT_EQ(RawClient::StatusOf(clients[i]->ReadAll(3s)), 408);
    EXPECT_TRUE(clients[i]->HasHungUp());
  }
  is_done = true;
  trickler.join();
  EXPECT_EQ(Bodies().size(), 1);
}

}  // namespace
}  // namespace lh
