#pragma once

#include "framework/app/state.h"

namespace lh {

/// What the two home states, the map and the menu, have in common.
// TODO(shell): load, run and leave the home.
class HomeState : public State {};

}  // namespace lh
