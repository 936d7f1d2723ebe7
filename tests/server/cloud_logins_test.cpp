#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <httplib.h>

#include "server/cloud_backend_fixture.h"
#include "server/login_limiter.h"

namespace lh {
namespace {

using namespace std::chrono_literals;

/// Between a reader's requests: a player's pace, well within its address's rate, which the listener holds to.
constexpr auto kBetweenReads = 2ms;

class CloudLoginsTest : public CloudLoopbackTest {
 protected:
  /// A client that keeps its connection open, as a game's does.
  httplib::Client Client() {
    httplib::Client client(m_listener.Url());
    client.set_keep_alive(true);
    return client;
  }

  static httplib::Headers Credentials(const std::string& token) {
    return {{"torvinex-token", token}, {"torvinex-appid", "lumenhall"}};
  }

  static std::string LoginBody(const std::string& name, const std::string& password) {
    return WriteJson(Json(JsonObject{{"username", name}, {"password", password}}));
  }

  HttpResponse TryLogIn(const std::string& name, const std::string& password) {
    return Send(HttpMethod::Post, "/api/oauth2/token", LoginBody(name, password));
  }

  Account m_ana = SignUp("dev-ana");
  Account m_bo = SignUp("dev-bo");
  Account m_cy = SignUp("dev-cy");
};

TEST_F(CloudLoginsTest, FailedLoginsAreLimitedPerNameAndPerAddress) {
  constexpr int kPerName = LoginLimiter::kPerName.tries;
  constexpr int kPerAddress = LoginLimiter::kPerAddress.tries;
  struct Row {
    std::string name;
    std::string password;
    int times;
    /// Each try under a name of its own, so that only the address counts them.
    bool is_each_name_new;
    int status;
    /// Of the answers refused, the most seconds that "Retry-After" may ask for.
    int most_wait = 0;
  };
  const Row rows[] = {
      {"dev-ana", "wrong", kPerName, false, 400},
      {"dev-ana", "wrong", 1, false, 429, 60},
      // A name held back stays so for its right password too; another name from the same address does not.
      {"dev-ana", kPassword, 1, false, 429, 60},
      {"dev-bo", kPassword, 3, false, 200},
      {"dev-nobody", "wrong", kPerAddress - kPerName, true, 400},
      // The address is held back now, but only by the failures of other names: a right password still passes, and a
      // name that never failed has room for its first failure, and no more.
      {"dev-bo", kPassword, 2, false, 200},
      {"dev-cy", "wrong", 1, false, 400},
      {"dev-cy", "wrong", 1, false, 429, 6},
      {"dev-cy", kPassword, 1, false, 429, 6},
  };
  for (const Row& row : rows) {
    for (int i = 0; i < row.times; ++i) {
      const HttpResponse answer =
          TryLogIn(row.is_each_name_new ? row.name + std::to_string(i) : row.name, row.password);
      ASSERT_EQ(answer.status, row.status) << row.name << " " << row.password << ", try " << i;
      if (row.status == 429) {
        EXPECT_EQ(Body(answer).at("errorCode"), "TOO_MANY_REQUESTS");
        const int wait = std::stoi(answer.headers.Get("Retry-After"));
        EXPECT_TRUE(wait >= 1 && wait <= row.most_wait) << wait;
      }
    }
  }
  // A token still opens its account.
  EXPECT_EQ(Send(HttpMethod::Get, std::string(kApps) + "/users/me", "", m_ana.token).status, 200);
}

TEST_F(CloudLoginsTest, AFloodOfGuessesHoldsUpNoOtherPlayer) {
  constexpr int kGuessers = 8;
  std::atomic<int> guessing = kGuessers;
  std::atomic<bool> is_answered = false;
  std::vector<std::jthread> guessers;
  // Each guesser at an account of its own, so that the address's tries rather than one name's are spent.
  for (int i = 0; i < kGuessers; ++i) {
    SignUp("dev-guessed-" + std::to_string(i));
  }
  for (int i = 0; i < kGuessers; ++i) {
    guessers.emplace_back([&, i] {
      httplib::Client guesser = Client();
      const std::string name = "dev-guessed-" + std::to_string(i);
      for (int guess = 0; guess < kGuessers; ++guess) {
        const std::string password = "guess" + std::to_string(guess);
        guesser.Post("/api/oauth2/token", Credentials(""), LoginBody(name, password), "application/json");
        is_answered = true;
      }
      --guessing;
    });
  }
  // The guessers' connections open together, which is the listener's affair; the reads are timed from the first
  // answer on, while the guesses' passwords are checked.
  httplib::Client reader = Client();
  while (!is_answered) {
    std::this_thread::sleep_for(1ms);
  }
  double slowest = 0;
  int reads = 0;
  while (guessing > 0) {
    const auto start = std::chrono::steady_clock::now();
    const httplib::Result answer = reader.Get(std::string(kApps) + "/users/me", Credentials(m_bo.token));
    EXPECT_TRUE(answer && answer->status == 200);
    slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    ++reads;
    std::this_thread::sleep_for(kBetweenReads);
  }
  EXPECT_GT(reads, 0);
  EXPECT_LT(slowest, 0.2);
}

TEST_F(CloudLoginsTest, ManyRightLoginsAtOnceAllPassAndHoldUpNoOtherPlayer) {
  // More at once than the listener has workers: those that wait for a password check hold none of them.
  constexpr int kLogins = 40;
  std::atomic<int> logging_in = kLogins;
  std::atomic<int> passed = 0;
  std::vector<std::jthread> players;
  for (int i = 0; i < kLogins; ++i) {
    players.emplace_back([&] {
      httplib::Client player = Client();
      // They take their turns at two checks at a time.
      player.set_read_timeout(std::chrono::seconds(60));
      const httplib::Result answer =
          player.Post("/api/oauth2/token", Credentials(""), LoginBody("dev-ana", kPassword), "application/json");
      passed += answer && answer->status == 200 ? 1 : 0;
      --logging_in;
    });
  }
  httplib::Client reader = Client();
  double slowest = 0;
  while (logging_in > 0) {
    const auto start = std::chrono::steady_clock::now();
    const httplib::Result answer = reader.Get(std::string(kApps) + "/users/me", Credentials(m_bo.token));
    EXPECT_TRUE(answer && answer->status == 200);
    slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    std::this_thread::sleep_for(kBetweenReads);
  }
  players.clear();
  EXPECT_EQ(passed, kLogins);
  EXPECT_LT(slowest, 0.2);
}

TEST_F(CloudLoginsTest, OneAddressHoldsUpAnothersLoginByOneCheckAThreadAtMost) {
  // Right passwords from the first address, far more than the checks take at once.
  constexpr int kAttackersLogins = 32;
  constexpr int kChecksAtOnce = 2;
  std::atomic<int> attackers_answered = 0;
  std::vector<std::jthread> attackers;
  for (int i = 0; i < kAttackersLogins; ++i) {
    attackers.emplace_back([&] {
      httplib::Client attacker = Client();
      attacker.set_interface("127.0.0.1");
      attacker.set_read_timeout(std::chrono::seconds(60));
      attacker.Post("/api/oauth2/token", Credentials(""), LoginBody("dev-ana", kPassword), "application/json");
      ++attackers_answered;
    });
  }
  // Time for the attacker's logins to queue up.
  std::this_thread::sleep_for(300ms);
  httplib::Client player = Client();
  player.set_interface("127.0.0.2");
  player.set_read_timeout(std::chrono::seconds(60));
  const int answered_before = attackers_answered;
  const httplib::Result answer =
      player.Post("/api/oauth2/token", Credentials(""), LoginBody("dev-bo", kPassword), "application/json");
  const int answered_meanwhile = attackers_answered - answered_before;
  attackers.clear();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200);
  ASSERT_LT(answered_before, kAttackersLogins / 2) << "the attack ended before the player logged in";
  // One check running on each thread, and the one after it that may start as the player's comes.
  EXPECT_LE(answered_meanwhile, 2 * kChecksAtOnce);
}

TEST_F(CloudLoginsTest, RegistrationsAreLimitedPerAddress) {
  // The fixture's three accounts came from this address too.
  constexpr int kFixtureAccounts = 3;
  const auto registration = [&](int i) {
    const std::string body = R"({"loginName":"dev-new-)" + std::to_string(i) + R"(","password":"p"})";
    return Send(HttpMethod::Post, std::string(kApps) + "/users", body);
  };
  int i = 0;
  while (registration(i).status == 201) {
    ++i;
  }
  // A slow machine may have earned a try back meanwhile.
  EXPECT_GE(i + kFixtureAccounts, CloudService::kRegistrationsPerAddress.tries);
  EXPECT_LE(i + kFixtureAccounts, CloudService::kRegistrationsPerAddress.tries + 2);
  const HttpResponse refused = registration(i);
  EXPECT_EQ(refused.status, 429);
  EXPECT_EQ(Body(refused).at("errorCode"), "TOO_MANY_REQUESTS");
  const int wait = std::stoi(refused.headers.Get("Retry-After"));
  EXPECT_TRUE(wait >= 1 && wait <= 6) << wait;
  // Logins from that address go on.
  EXPECT_EQ(TryLogIn("dev-new-0", "p").status, 200);
}

TEST(LoginLimiterTest, OnlyFailuresSpendTriesWhichComeBackAtTheirRate) {
  LoginLimiter limiter;
  const auto start = LoginLimiter::Clock::now();
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(limiter.Admit("ana", "a", start), 0);
  }
  for (int i = 0; i < LoginLimiter::kPerName.tries; ++i) {
    ASSERT_EQ(limiter.Admit("bo", "b", start), 0);
    limiter.Failed("bo", "b", start);
  }
  struct Step {
    LoginLimiter::Clock::duration after;
    int64_t wait;
    bool fails = false;
  };
  const Step steps[] = {
      {0s, 60}, {30s, 30}, {59500ms, 1}, {60s, 0, true}, {60s, 60}, {150s, 0}, {150s, 0, true}, {150s, 30},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(limiter.Admit("bo", "b", start + step.after), step.wait)
        << std::chrono::duration<double>(step.after).count();
    if (step.fails) {
      limiter.Failed("bo", "b", start + step.after);
    }
  }
  EXPECT_EQ(limiter.Admit("cy", "b", start + 150s), 0);
}

TEST(LoginLimiterTest, ManyFailedNamesKeepEachTryCheapAndEachNameHeldBack) {
  constexpr int kFailedNames = 20'000;
  LoginLimiter limiter;
  const auto start = LoginLimiter::Clock::now();
  for (int i = 0; i < LoginLimiter::kPerName.tries; ++i) {
    limiter.Failed("guessed", "first", start);
  }
  for (int i = 0; i < kFailedNames; ++i) {
    limiter.Failed(fmt::format("name-{}", i), fmt::format("address-{}", i), start);
  }
  // Every try used to walk all the names kept: some two seconds for as many tries as names.
  const auto timed = std::chrono::steady_clock::now();
  for (int i = 0; i < kFailedNames; ++i) {
    ASSERT_EQ(limiter.Admit(fmt::format("new-{}", i), "elsewhere", start + 1s), 0);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - timed, 500ms);
  EXPECT_EQ(limiter.Admit("guessed", "first", start), 60);
  EXPECT_EQ(limiter.Admit("name-7", "address-7", start + 1s), 0);
  // Once a name's tries are all back it is forgotten, and holds a name's whole allowance again.
  EXPECT_EQ(limiter.Admit("guessed", "first", start + 10min), 0);
  for (int i = 0; i < LoginLimiter::kPerName.tries; ++i) {
    limiter.Failed("guessed", "first", start + 10min);
  }
  EXPECT_EQ(limiter.Admit("guessed", "first", start + 10min), 60);
}

}  // namespace
}  // namespace lh
