#include "server/writers_turns.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lh {
namespace {

using namespace std::chrono_literals;

TEST(WritersTurnsTest, GoNextToTheAddressWhoseLastTurnLiesFurthestBack) {
  // Long enough for each writer to be waiting before the next comes.
  constexpr auto kBetweenArrivals = 100ms;
  WritersTurns turns;
  std::mutex mutex;
  std::vector<std::string> order;
  // The flood's address has had a turn of late; the player's and the newcomer's have not.
  turns.Take("127.0.0.1").unlock();
  std::unique_lock held = turns.Take("127.0.0.9");
  std::vector<std::jthread> writers;
  const auto arrive = [&](const std::string& address, const std::string& name) {
    writers.emplace_back([&, address, name] {
      const std::unique_lock turn = turns.Take(address);
      const std::lock_guard lock(mutex);
      order.push_back(name);
    });
    std::this_thread::sleep_for(kBetweenArrivals);
  };
  for (const char* name : {"flood 1", "flood 2", "flood 3"}) {
    arrive("127.0.0.1", name);
  }
  arrive("127.0.0.2", "player");
  arrive("127.0.0.3", "newcomer");
  held.unlock();
  writers.clear();
  // Though the first of the flood was next when it came, the addresses that have had no turn of late go first once
  // the turn under way ends, in the order they came, and then the flood's in theirs.
  EXPECT_EQ(order, (std::vector<std::string>{"player", "newcomer", "flood 1", "flood 2", "flood 3"}));
}

}  // namespace
}  // namespace lh
