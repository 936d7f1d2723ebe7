#pragma once

namespace lh {

/// The board of a level.
// TODO(board): the cells and the rules.
class GameArea {
 public:
  int leftSteps = 0;
};

}  // namespace lh
