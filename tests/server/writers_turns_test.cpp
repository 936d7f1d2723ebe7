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
  // The first of the flood was next when it came; after its turn, each address that has had none goes first, in the
  // order they came, and the flood's others follow in theirs.
  EXPECT_EQ(order, (std::vector<std::string>{"flood 1", "player", "newcomer", "flood 2", "flood 3"}));
}

}  // namespace
}  // namespace lh
