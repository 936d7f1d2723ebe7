#pragma once

#include "shell/states/home_state.h"

namespace lh {

/// The home as a list of levels, without a room to decorate.
class MenuState : public HomeState {};

}  // namespace lh
