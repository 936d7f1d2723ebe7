#include "drive/commands.h"
#include "framework/start_game.h"

namespace lh::drive {
namespace {

Reply Boot(Run& run, Arguments&) {
  if (run.HasBooted()) {
    throw CommandError("the game runs already; \"restart\" starts it again");
  }
  run.MarkBooted();
  StartGame();
  run.Frame();
  return {};
}

constexpr Command kCommands[] = {{"boot", Boot}};

}  // namespace

std::span<const Command> GameCommands() {
  return kCommands;
}

std::span<const Query> GameQueries() {
  return {};
}

}  // namespace lh::drive
