#include "server/address_turns.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace lh {
namespace {

/// What `steps` take, in order: a letter queues a piece of that address's, named by the address and its count so far,
/// and "-" takes the next piece.
std::vector<std::string> Taken(const std::vector<std::string>& steps) {
  AddressTurns<std::string> turns;
  std::map<std::string, int> pushed;
  std::vector<std::string> taken;
  for (const std::string& step : steps) {
    if (step == "-") {
      taken.push_back(turns.Take());
    } else {
      turns.Push(step, step + std::to_string(++pushed[step]));
    }
  }
  return taken;
}

TEST(AddressTurnsTest, TakeOnePieceOfEachAddressARound) {
  struct Case {
    const char* name;
    std::vector<std::string> steps;
    std::vector<std::string> taken;
  };
  const Case cases[] = {
      {"each address in the order it came, one piece a round",
       {"a", "a", "a", "b", "b", "-", "-", "-", "-", "-"},
       {"a1", "b1", "a2", "b2", "a3"}},
      {"an address with nothing queued joins the round under way, ahead of those that had their turn in it",
       {"a", "a", "a", "-", "c", "-", "-", "-"},
       {"a1", "c1", "a2", "a3"}},
      // Each of b's pieces comes as soon as the one before is taken, as a client's next write comes once its last is
      // done: it waits for the next round, or a's second piece would wait as long as b kept coming.
      {"an address that comes back in the round where it had its turn waits for the next",
       {"a", "a", "b", "-", "-", "b", "-", "b", "-", "b", "-"},
       {"a1", "b1", "a2", "b2", "b3"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(Taken(test.steps), test.taken);
  }
}

}  // namespace
}  // namespace lh
