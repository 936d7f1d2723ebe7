#pragma once

#include "framework/app/state.h"

namespace lh {

/// The state in which a level is played.
// TODO(shell): load, run and leave a level.
class GameState : public State {};

}  // namespace lh
