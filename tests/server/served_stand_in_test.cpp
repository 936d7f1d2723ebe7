#include "server/served_stand_in.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/files.h"
#include "platform/core/text.h"
#include "server/body_limits.h"
#include "server/cloud_backend_fixture.h"
#include "server/cloud_limits.h"
#include "server/sql_database.h"
#include "support/allocated_bytes.h"
#include "support/raw_client.h"

namespace lh {
namespace {

using namespace std::chrono_literals;

/// The backend as `lumenhall-server` serves it.
class ServedStandInTest : public CloudBackendTest {
 protected:
  std::vector<std::string> JournalLines() const {
    return Split(ReadFile(m_root.Path() / "cloud.sqlite.journal").value_or(""), '\n', EmptyPieces::Drop);
  }

  /// The line that the journal gains next, or null when none comes soon.
  Json NextLine(size_t lines_before) const {
    for (int tries = 0; tries < 100; ++tries) {
      const std::vector<std::string> lines = JournalLines();
      if (lines.size() > lines_before) {
        return ParseJson(lines[lines_before]);
      }
      std::this_thread::sleep_for(20ms);
    }
    return Json();
  }

  /// A request of our scheme with the token and body given, on a connection kept for the next request.
  static std::string Request(const std::string& line, const std::string& token, const std::string& body,
                             const std::string& fields = "") {
    return fmt::format(
        "{} HTTP/1.1\r\nHost: here\r\ntorvinex-appid: lumenhall\r\ntorvinex-token: {}\r\n{}Content-Length: "
        "{}\r\n\r\n{}",
        line, token, fields, body.size(), body);
  }

  /// A change of the caller's account that holds about that many bytes.
  static std::string Save(const std::string& token, size_t bytes) {
    return Request(fmt::format("POST {}/users/me", kApps), token,
                   WriteJson(Json(JsonObject{{"Padding", std::string(bytes, 'x')}})));
  }

  ServedStandIn m_served{m_server, HttpListener::kLoopback, HttpListener::kAnyPort, HttpLimits{.request_seconds = 1}};
};

TEST_F(ServedStandInTest, RefusesABodyFarBeyondWhatItsRouteCanUseBeforeReadingIt) {
  const size_t records = 2 * CloudLimits::kDefaultObjectBytes;
  struct Case {
    const char* name;
    std::string line;
    size_t bytes;
    int status;
  };
  const std::string record = std::string(kApps) + "/buckets/notes/objects/a1";
  const Case cases[] = {
      {"a login", "POST /api/oauth2/token", 8 << 10, 400},
      {"a login far too long", "POST /api/oauth2/token", 20 << 10, 413},
      {"a read with a body", fmt::format("GET {}/users/me", kApps), 20 << 10, 413},
      {"an account's change", fmt::format("POST {}/users/me", kApps), records, 401},
      {"an account's change far too long", fmt::format("POST {}/users/me", kApps), records + 1, 413},
      {"a registration far too long", fmt::format("POST {}/users", kApps), records + 1, 413},
      {"a record's change far too long", "PUT " + record, records + 1, 413},
      {"a picture", "PUT " + record + "/body", 2 << 20, 401},
      {"a picture beyond the server's limit", "PUT " + record + "/body", HttpLimits::kDefaultBodyBytes + 1, 413},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    RawClient client(m_served.Url());
    client.Send(fmt::format(
        "{} HTTP/1.1\r\nHost: here\r\ntorvinex-appid: lumenhall\r\nConnection: close\r\nContent-Length: {}\r\n\r\n",
        test.line, test.bytes));
    if (test.status == 413) {
      EXPECT_EQ(RawClient::StatusOf(client.ReadAll()), 413) << "before its body";
      continue;
    }
    client.Send(std::string(test.bytes, ' '));
    EXPECT_EQ(RawClient::StatusOf(client.ReadAll()), test.status);
  }
}

TEST_F(ServedStandInTest, JournalsEveryPathAndTheClientsThatHangUp) {
  struct Case {
    const char* name;
    std::string request;
    /// Hangs up after the request instead of reading the answer.
    bool hangs_up;
    const char* line;
  };
  const Case cases[] = {
      {"a ping", "GET /ping HTTP/1.1\r\nHost: here\r\nConnection: close\r\n\r\n", false,
       R"({"method":"GET","path":"/ping","headers":["Host","Connection"],"status":200,"body":"0 bytes"})"},
      {"content that is not there",
       "GET /main/android/bundles/none HTTP/1.1\r\nHost: here\r\nConnection: close\r\n\r\n", false,
       R"({"method":"GET","path":"/main/android/bundles/none","headers":["Host","Connection"],"status":404,"body":"0 bytes"})"},
      {"a malformed escape", "GET /api/apps/lumenhall/users/%zz HTTP/1.1\r\nHost: here\r\nConnection: close\r\n\r\n",
       false,
       R"({"method":"GET","path":"/api/apps/lumenhall/users/%25zz","headers":["Host","Connection"],"status":404,)"
       R"("body":"0 bytes"})"},
      {"a hang-up in the request line", "GET /api/apps/lum", true, R"({"hungUp":"head"})"},
      {"a hang-up in the head", "GET /api/apps/lumenhall/users/LOGIN_NAME:ana HTTP/1.1\r\nHost: here\r\nX-A: 1\r\n",
       true,
       R"({"method":"GET","path":"/api/apps/lumenhall/users/LOGIN_NAME:***","headers":["Host","X-A"],"hungUp":"head"})"},
      {"a hang-up in the body",
       "POST /api/oauth2/token HTTP/1.1\r\nHost: here\r\nContent-Length: 40\r\n\r\n{\"password\":", true,
       R"({"method":"POST","path":"/api/oauth2/token","headers":["Host","Content-Length"],"hungUp":"body"})"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const size_t lines_before = JournalLines().size();
    {
      RawClient client(m_served.Url());
      client.Send(test.request);
      if (!test.hangs_up) {
        client.ReadAll();
      } else {
        // Time for the server to read what came before the hang-up.
        std::this_thread::sleep_for(50ms);
      }
    }
    EXPECT_EQ(NextLine(lines_before), ParseJson(test.line));
  }
}

TEST_F(ServedStandInTest, AFloodOfReadsPushesNoWriteOrRefusalOutOfTheJournal) {
  constexpr int kFlooders = 16;
  constexpr int kReadsEach = 150;
  constexpr int kFieldsEach = 90;
  constexpr auto kFloodPatience = 30s;
  // The flood as fast as it can go, beyond any address's rate.
  const ServedStandIn served(m_server, HttpListener::kLoopback, HttpListener::kAnyPort,
                             HttpLimits{.address_requests_per_second = SIZE_MAX / 2});
  const std::filesystem::path journal = m_root.Path() / "cloud.sqlite.journal";
  const auto both_files = [](const std::filesystem::path& file) {
    return ReadFile(file).value_or("") + ReadFile(file.string() + ".older").value_or("");
  };
  const std::string token = SignUp("ana").token;
  const std::string query = R"({"bucketQuery":{"clause":{"type":"all"}}})";
  struct Case {
    /// The name of a header field of its own, which its line names.
    const char* mark;
    std::string request;
    int status;
    bool is_kept;
  };
  const Case cases[] = {
      {"X-Honest-Write", Request(fmt::format("POST {}/users/me", kApps), "", "{}", "X-Honest-Write: 1\r\n"), 401, true},
      {"X-Honest-Refusal",
       fmt::format("PUT {}/buckets/notes/objects/a1 HTTP/1.1\r\nHost: here\r\nX-Honest-Refusal: 1\r\n"
                   "Content-Length: {}\r\n\r\n",
                   kApps, HttpLimits::kDefaultBodyBytes),
       413, true},
      // Posts whose paths end in "/query" as a bucket's query does, which no route reads.
      {"X-Record-Query",
       Request(fmt::format("POST {}/buckets/notes/objects/a1/query", kApps), token, query, "X-Record-Query: 1\r\n"),
       404, true},
      {"X-Override-Query",
       Request(fmt::format("POST {}/buckets/notes/objects/query", kApps), token, query,
               "X-HTTP-Method-Override: PATCH\r\nX-Override-Query: 1\r\n"),
       404, true},
      {"X-Appless-Query", Request("POST /api/buckets/x/query", token, query, "X-Appless-Query: 1\r\n"), 404, true},
      {"X-Bucket-Query",
       Request(fmt::format("POST {}/buckets/notes/query", kApps), token, query, "X-Bucket-Query: 1\r\n"), 200, false},
  };
  const size_t lines_before = JournalLines().size();
  for (const Case& test : cases) {
    SCOPED_TRACE(test.mark);
    RawClient client(served.Url(), "127.0.0.2");
    client.Send(test.request);
    EXPECT_EQ(RawClient::StatusOf(client.ReadAnswer()), test.status);
  }
  ASSERT_FALSE(NextLine(lines_before + std::size(cases) - 1).is_null()) << "every line written";

  // Reads whose lines name many long header fields: about 9 KB a line, and 20 MiB in all.
  std::string fields;
  for (int i = 0; i < kFieldsEach; ++i) {
    fields += fmt::format("X-Flood-{:0>90}: 1\r\n", i);
  }
  const std::string read =
      fmt::format("GET {}/users/me HTTP/1.1\r\nHost: here\r\ntorvinex-appid: lumenhall\r\n{}\r\n", kApps, fields);
  std::vector<std::jthread> flooders;
  for (int i = 0; i < kFlooders; ++i) {
    flooders.emplace_back([&] {
      RawClient flooder(served.Url(), "127.0.0.1");
      // The sixteen share one address's turns, so that a loaded machine may keep an answer several seconds.
      for (int j = 0; j < kReadsEach && flooder.Send(read); ++j) {
        EXPECT_EQ(RawClient::StatusOf(flooder.ReadAnswer(kFloodPatience)), 401);
      }
    });
  }
  flooders.clear();

  ASSERT_EQ(both_files(journal).find("X-Honest-Write"), std::string::npos) << "the flood turned the journal over";
  const std::string kept = both_files(journal.string() + ".kept");
  for (const Case& test : cases) {
    EXPECT_EQ(kept.find(test.mark) != std::string::npos, test.is_kept) << test.mark;
  }
  EXPECT_EQ(kept.find("X-Flood"), std::string::npos) << "no read's line";
}

TEST_F(ServedStandInTest, AnAddressBeyondItsBytesWrittenASecondIsAnswered429AndItsReadsAreNot) {
  constexpr size_t kPerSecond = 100'000;
  // Two saves owe nine tenths of a second's bytes, so that the third finds them owed however slowly the first two
  // went: a sanitized server on a loaded machine takes a few tenths for each.
  constexpr size_t kSave = 95'000;
  const ServedStandIn served(m_server, HttpListener::kLoopback, HttpListener::kAnyPort,
                             HttpLimits{.address_write_bytes_per_second = kPerSecond});
  // Each save of the address by an account of its own, whose own share of the bytes it does not pass.
  std::vector<std::string> writers;
  for (const char* name : {"ana", "bo", "cy", "dee"}) {
    writers.push_back(SignUp(name).token);
  }
  const std::string& ana = writers[0];
  const std::string ben = SignUp("ben").token;
  RawClient writer(served.Url(), "127.0.0.1");
  // A second's bytes at once, and the write that passes them goes ahead whole.
  for (int i = 0; i < 2; ++i) {
    writer.Send(Save(writers[i], kSave));
    EXPECT_EQ(RawClient::StatusOf(writer.ReadAnswer()), 200) << i;
  }
  writer.Send(Save(writers[2], kSave));
  const std::string refusal = writer.ReadAnswer();
  EXPECT_EQ(RawClient::StatusOf(refusal), 429);
  EXPECT_NE(refusal.find("\r\nRetry-After: 1\r\n"), std::string::npos) << refusal;
  EXPECT_NE(refusal.find("\r\nConnection: keep-alive\r\n"), std::string::npos) << refusal;

  // Reads of the same address are not counted, however large their bodies, nor are another address's writes.
  const std::string query =
      fmt::format(R"({{"bucketQuery":{{"clause":{{"type":"all"}}}},"x":"{}"}})", std::string(kQueryBodyBytes / 2, 'x'));
  writer.Send(Request(fmt::format("POST {}/buckets/notes/query", kApps), ana, query));
  EXPECT_EQ(RawClient::StatusOf(writer.ReadAnswer()), 200) << "a query";
  writer.Send(Request(fmt::format("GET {}/users/me", kApps), ana, ""));
  EXPECT_EQ(RawClient::StatusOf(writer.ReadAnswer()), 200) << "a read";
  RawClient other(served.Url(), "127.0.0.2");
  other.Send(Save(ben, kSave));
  EXPECT_EQ(RawClient::StatusOf(other.ReadAnswer()), 200) << "another address";

  std::this_thread::sleep_for(1s);
  writer.Send(Save(writers[3], kSave));
  EXPECT_EQ(RawClient::StatusOf(writer.ReadAnswer()), 200) << "once what it owed is back";
}

TEST_F(ServedStandInTest, BehindOneAddressTheBytesWrittenASecondFallFirstOnTheSenderOfLargeSaves) {
  constexpr size_t kPerSecond = 1'000'000;
  constexpr int kPlayers = 4;
  constexpr auto kPlayed = 2s;
  constexpr auto kBetweenSaves = 50ms;
  const ServedStandIn served(m_server, HttpListener::kLoopback, HttpListener::kAnyPort,
                             HttpLimits{.address_write_bytes_per_second = kPerSecond});
  const std::string large = Save(SignUp("large").token, kPerSecond / 5);
  std::vector<std::string> saves;
  for (int i = 0; i < kPlayers; ++i) {
    saves.push_back(Save(SignUp(fmt::format("player{}", i)).token, 2000));
  }
  std::atomic<int> large_refused = 0;
  std::atomic<int> others_refused = 0;
  std::atomic<int> others_saved = 0;
  const auto until = std::chrono::steady_clock::now() + kPlayed;
  {
    // All behind one address: one sends large saves as fast as the answers come, the others a small one now and then.
    std::vector<std::jthread> clients;
    clients.emplace_back([&] {
      RawClient client(served.Url(), "127.0.0.1");
      while (std::chrono::steady_clock::now() < until && client.Send(large)) {
        large_refused += RawClient::StatusOf(client.ReadAnswer()) == 429 ? 1 : 0;
      }
    });
    for (const std::string& save : saves) {
      clients.emplace_back([&, save] {
        RawClient client(served.Url(), "127.0.0.1");
        while (std::chrono::steady_clock::now() < until && client.Send(save)) {
          const int status = RawClient::StatusOf(client.ReadAnswer());
          others_refused += status == 429 ? 1 : 0;
          others_saved += status == 200 ? 1 : 0;
          std::this_thread::sleep_for(kBetweenSaves);
        }
      });
    }
  }
  EXPECT_GT(large_refused, 0);
  EXPECT_EQ(others_refused, 0);
  EXPECT_GT(others_saved, kPlayers);
}

TEST_F(ServedStandInTest, AnAddressHasOneWriteWithTheBackendAtATimeAndAnothersGoesBesideIt) {
  constexpr int kWrites = 12;
  std::mutex mutex;
  std::condition_variable released;
  bool is_held = true;
  int entered = 0;
  // Holds every request that reaches the backend, as a slow writer would hold the writes after it.
  const ServedStandIn served(m_server, HttpListener::kLoopback, HttpListener::kAnyPort, HttpLimits{}, [&](auto&) {
    std::unique_lock lock(mutex);
    ++entered;
    released.wait(lock, [&] { return !is_held; });
  });
  const std::string ana = SignUp("ana").token;
  const std::string ben = SignUp("ben").token;
  std::vector<std::unique_ptr<RawClient>> writers;
  for (int i = 0; i < kWrites; ++i) {
    writers.push_back(std::make_unique<RawClient>(served.Url(), "127.0.0.1"));
    writers.back()->Send(Save(ana, 1000));
  }
  std::this_thread::sleep_for(200ms);
  RawClient player(served.Url(), "127.0.0.2");
  player.Send(Save(ben, 1000));
  std::this_thread::sleep_for(200ms);
  {
    const std::lock_guard lock(mutex);
    EXPECT_EQ(entered, 2) << "the first of the address's writes, and the other address's beside it";
    is_held = false;
  }
  released.notify_all();
  EXPECT_EQ(RawClient::StatusOf(player.ReadAnswer()), 200);
  for (const auto& writer : writers) {
    EXPECT_EQ(RawClient::StatusOf(writer->ReadAnswer()), 200) << "each in its turn";
  }
}

/// Connections of several addresses that each send the same save again as soon as its answer comes, for as long as this
/// lives.
class Savers {
 public:
  Savers(const std::string& url, const std::string& save, int addresses, int connections_each) {
    for (int i = 0; i < addresses * connections_each; ++i) {
      m_threads.emplace_back([this, url, save, address = fmt::format("127.0.1.{}", i / connections_each + 1)] {
        RawClient client(url, address);
        while (!m_is_done && client.Send(save) && RawClient::StatusOf(client.ReadAnswer()) / 100 == 2) {
          ++m_saves;
        }
        m_failed += m_is_done ? 0 : 1;
      });
    }
    // Until each has been answered, and the writer is busy.
    while (m_saves < addresses * connections_each && m_failed == 0) {
      std::this_thread::sleep_for(10ms);
    }
  }
  ~Savers() { Stop(); }

  int Saves() const { return m_saves; }
  /// How many stopped before they were told to, on a save that was not answered 2xx.
  int Stop() {
    m_is_done = true;
    m_threads.clear();
    return m_failed;
  }

 private:
  std::atomic<bool> m_is_done = false;
  std::atomic<int> m_saves = 0;
  std::atomic<int> m_failed = 0;
  std::vector<std::jthread> m_threads;
};

TEST_F(ServedStandInTest, AnAddressesRequestsAtOnceAreTakenInTurnWithTheOthersWrites) {
  constexpr int kPairs = 5;
  // Far beyond the few milliseconds that a pair takes beside the saves.
  constexpr auto kPatience = 5s;
  const std::string player = SignUp("player").token;
  Savers savers(m_served.Url(), Save(SignUp("saver").token, 2000), 16, 4);
  RawClient first(m_served.Url(), "127.0.0.2");
  RawClient second(m_served.Url(), "127.0.0.2");
  const std::string read = Request(fmt::format("GET {}/users/me", kApps), player, "");
  const int saves_before = savers.Saves();
  // Two reads, and a read and a save, each pair sent at once.
  for (int i = 0; i < kPairs; ++i) {
    SCOPED_TRACE(i);
    first.Send(read);
    second.Send(i % 2 == 0 ? read : Save(player, 2000));
    EXPECT_EQ(RawClient::StatusOf(first.ReadAnswer(kPatience)), 200);
    EXPECT_EQ(RawClient::StatusOf(second.ReadAnswer(kPatience)), 200);
  }
  EXPECT_GT(savers.Saves(), saves_before);
  EXPECT_EQ(savers.Stop(), 0) << "the saves went on until the player was done";
}

TEST_F(ServedStandInTest, ALoginTakesTheWritersTurnRatherThanWaitForTheDatabaseOnItsOwn) {
  const Account slow = SignUp("slow");
  SignUp("player");
  {
    // A change of the slow account's record holds the writer, and the database's lock, for several seconds: far
    // longer than the database's own wait for its lock.
    SqlDatabase database(m_root.Path() / "cloud.sqlite");
    database.Execute(R"(
      CREATE TABLE slow_rows (n INTEGER);
      WITH RECURSIVE counted(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM counted WHERE n < 600)
        INSERT INTO slow_rows SELECT n FROM counted;
      CREATE TRIGGER slow_change AFTER UPDATE ON users WHEN NEW.login_name = 'slow' BEGIN
        SELECT count(*) FROM slow_rows a, slow_rows b, slow_rows c WHERE a.n + b.n + c.n = 1;
      END;)");
  }
  RawClient saver(m_served.Url(), "127.0.0.3");
  const auto saved_at = std::chrono::steady_clock::now();
  saver.Send(Save(slow.token, 100));
  std::this_thread::sleep_for(100ms);
  RawClient player(m_served.Url(), "127.0.0.2");
  player.Send(Request("POST /api/oauth2/token", "",
                      WriteJson(Json(JsonObject{{"username", "player"}, {"password", kPassword}}))));
  const std::string login = player.ReadAnswer(60s);
  EXPECT_EQ(RawClient::StatusOf(login), 200) << login;
  EXPECT_EQ(RawClient::StatusOf(saver.ReadAnswer(60s)), 200);
  EXPECT_GT(std::chrono::steady_clock::now() - saved_at, 3s) << "the save held the writer long enough to show it";
}

TEST_F(ServedStandInTest, WritesWaitingForTheWriterHoldNoWorkerThatAReadNeedsAndTheLongestWithoutATurnGoesNext) {
  // More than the workers.
  constexpr int kFloodAddresses = 2 * HttpLimits::kDefaultWorkers;
  constexpr auto kPatience = 3s;
  std::mutex mutex;
  std::condition_variable changed;
  bool is_held = false;
  int released = 0;
  std::vector<std::string> entered;
  // Holds the writes that reach the backend, as a busy writer would, and lets them go one at a time.
  const ServedStandIn served(m_server, HttpListener::kLoopback, HttpListener::kAnyPort, HttpLimits{},
                             [&](const HttpRequest& request) {
                               if (request.method == HttpMethod::Get) {
                                 return;
                               }
                               std::unique_lock lock(mutex);
                               entered.push_back(request.peer);
                               changed.notify_all();
                               changed.wait(lock, [&] { return !is_held || released > 0; });
                               released -= is_held ? 1 : 0;
                             });
  const std::string flood = SignUp("flood").token;
  const std::string player = SignUp("player").token;
  std::vector<std::unique_ptr<RawClient>> flooders;
  for (int i = 0; i < kFloodAddresses; ++i) {
    flooders.push_back(std::make_unique<RawClient>(served.Url(), fmt::format("127.0.1.{}", i + 1)));
    // A turn of late for each of the flood's addresses.
    flooders.back()->Send(Save(flood, 1000));
    ASSERT_EQ(RawClient::StatusOf(flooders.back()->ReadAnswer()), 200);
  }
  const auto entered_count = [&] {
    const std::lock_guard lock(mutex);
    return entered.size();
  };
  const auto wait_for_entries = [&](size_t count) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, kPatience, [&] { return entered.size() >= count; });
  };
  {
    const std::lock_guard lock(mutex);
    is_held = true;
    entered.clear();
  }
  for (const auto& flooder : flooders) {
    flooder->Send(Save(flood, 1000));
  }
  ASSERT_TRUE(wait_for_entries(1));
  std::this_thread::sleep_for(300ms);
  const size_t held = entered_count();
  EXPECT_LT(held, HttpLimits::kDefaultWorkers) << "the rest wait holding no worker";

  RawClient reader(served.Url(), "127.0.0.3");
  reader.Send(Request(fmt::format("GET {}/users/me", kApps), player, ""));
  EXPECT_EQ(RawClient::StatusOf(reader.ReadAnswer(kPatience)), 200) << "a read beside the writes held";

  RawClient saver(served.Url(), "127.0.0.2");
  saver.Send(Save(player, 1000));
  std::this_thread::sleep_for(100ms);
  {
    const std::lock_guard lock(mutex);
    ++released;
  }
  changed.notify_all();
  ASSERT_TRUE(wait_for_entries(held + 1));
  {
    const std::lock_guard lock(mutex);
    EXPECT_EQ(entered.at(held), "127.0.0.2") << "ahead of the flood's addresses, which had theirs of late";
    is_held = false;
  }
  changed.notify_all();
  EXPECT_EQ(RawClient::StatusOf(saver.ReadAnswer(kPatience)), 200);
  for (const auto& flooder : flooders) {
    EXPECT_EQ(RawClient::StatusOf(flooder->ReadAnswer(kPatience)), 200);
  }
}

TEST_F(ServedStandInTest, AnAddressesSlowRequestsHoldPartOfTheWorkersAndAnothersFindsOneFree) {
  constexpr int kSlowRequests = 2 * HttpLimits::kDefaultWorkers;
  std::mutex mutex;
  std::condition_variable changed;
  bool is_held = true;
  int entered = 0;
  // Holds the flood's requests, as slow reads of large answers would hold their workers.
  const ServedStandIn served(m_server, HttpListener::kLoopback, HttpListener::kAnyPort, HttpLimits{},
                             [&](const HttpRequest& request) {
                               if (request.peer != "127.0.0.1") {
                                 return;
                               }
                               std::unique_lock lock(mutex);
                               ++entered;
                               changed.wait(lock, [&] { return !is_held; });
                             });
  const std::string ana = SignUp("ana").token;
  const std::string read = Request(fmt::format("GET {}/users/me", kApps), ana, "");
  std::vector<std::unique_ptr<RawClient>> flood;
  for (int i = 0; i < kSlowRequests; ++i) {
    flood.push_back(std::make_unique<RawClient>(served.Url(), "127.0.0.1"));
    flood.back()->Send(read);
  }
  std::this_thread::sleep_for(300ms);
  RawClient player(served.Url(), "127.0.0.2");
  for (const std::string& request : {read, Save(ana, 1000)}) {
    player.Send(request);
    EXPECT_EQ(RawClient::StatusOf(player.ReadAnswer(3s)), 200) << "beside the flood's requests held";
  }
  {
    const std::lock_guard lock(mutex);
    EXPECT_GT(entered, 0);
    EXPECT_LT(entered, HttpLimits::kDefaultWorkers) << "the rest wait holding no worker";
    is_held = false;
  }
  changed.notify_all();
  for (const auto& client : flood) {
    EXPECT_EQ(RawClient::StatusOf(client->ReadAnswer()), 200) << "each in its turn";
  }
}

TEST_F(ServedStandInTest, AnAddressHoldsItsShareOfTheBodiesAndASlowBodyGivesItsShareBack) {
  constexpr size_t kBody = 1 << 20;
  constexpr auto kRequestTime = 3s;
  const ServedStandIn served(
      m_server, HttpListener::kLoopback, HttpListener::kAnyPort,
      HttpLimits{
          .body_bytes = kBody, .request_seconds = 3, .bodies_bytes = 4 * kBody, .address_bodies_bytes = 2 * kBody});
  const auto upload = [](size_t bytes) {
    return fmt::format(
        "PUT {}/buckets/HeadBucket/objects/a1/body HTTP/1.1\r\nHost: here\r\nConnection: close\r\n"
        "torvinex-appid: lumenhall\r\nContent-Length: {}\r\n\r\n",
        kApps, bytes);
  };
  // Enough announced bodies to take all the room, each dripping a byte.
  const auto attack_started = std::chrono::steady_clock::now();
  std::vector<std::unique_ptr<RawClient>> attackers;
  for (int i = 0; i < 4; ++i) {
    attackers.push_back(std::make_unique<RawClient>(served.Url(), "127.0.0.1"));
    attackers.back()->Send(upload(kBody) + "a");
  }
  std::this_thread::sleep_for(100ms);

  RawClient player(served.Url(), "127.0.0.2");
  const auto asked = std::chrono::steady_clock::now();
  player.Send(upload(300 << 10) + std::string(300 << 10, 'p'));
  EXPECT_EQ(RawClient::StatusOf(player.ReadAll()), 401) << "read whole, and answered";
  EXPECT_LT(std::chrono::steady_clock::now() - asked, 500ms);

  const std::string refused = attackers.front()->ReadAll();
  EXPECT_EQ(RawClient::StatusOf(refused), 408);
  EXPECT_LT(std::chrono::steady_clock::now() - attack_started, kRequestTime - 500ms) << "before its time ran out";
}

TEST_F(ServedStandInTest, AnswersThatNobodyReadsHoldOnlyTheirShare) {
  constexpr size_t kFile = 16 << 20;
  constexpr int kReadersOfNothing = 24;
  std::string file(kFile, '\0');
  for (size_t i = 0; i < kFile; ++i) {
    file[i] = static_cast<char>(i * 31 % 251);
  }
  WriteFileAtomically(m_root.Path() / "content" / "big.bin", file);
  const std::string get = "GET /release/android/1/big.bin HTTP/1.1\r\nHost: here\r\nConnection: close\r\n\r\n";
  struct Case {
    const char* name;
    HttpLimits limits;
    /// Each reader of nothing from an address of its own, or all from one.
    bool has_addresses_of_their_own;
  };
  const Case cases[] = {
      // Held whole, the answers would take 384 MiB.
      {"a file is read in pieces as it is sent", {.answer_bytes = 64 << 10}, true},
      // In pieces of 4 MiB, the readers of one address would hold 96 MiB.
      {"an address holds its share", {.answer_bytes = 4 << 20, .address_answer_bytes = 8 << 20}, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const ServedStandIn served(m_server, HttpListener::kLoopback, HttpListener::kAnyPort, test.limits);
    const size_t before = AllocatedBytes();
    std::vector<std::unique_ptr<RawClient>> attackers;
    for (int i = 0; i < kReadersOfNothing; ++i) {
      const std::string from = test.has_addresses_of_their_own ? fmt::format("127.0.1.{}", i + 1) : "127.0.0.1";
      attackers.push_back(std::make_unique<RawClient>(served.Url(), from));
      attackers.back()->Send(get);
    }
    std::this_thread::sleep_for(500ms);
    EXPECT_LT(AllocatedBytes(), before + (48 << 20));

    RawClient player(served.Url(), "127.0.0.2");
    player.Send(get);
    const std::string answer = player.ReadAll(10s);
    EXPECT_EQ(RawClient::StatusOf(answer), 200);
    EXPECT_TRUE(answer.ends_with("\r\n\r\n" + file)) << "the whole file, in order";
  }
}

}  // namespace
}  // namespace lh
