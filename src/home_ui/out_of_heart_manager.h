#pragma once

#include <string_view>

namespace lh {

/// Notes when the player has run out of lives, in order to report how that was solved.
class OutOfHeartManager {
 public:
  // TODO(home_ui): clear the note, and report it.
  static void SolveOutOfHeart(std::string_view /*source*/) {}
};

}  // namespace lh
