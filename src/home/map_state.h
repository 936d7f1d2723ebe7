#pragma once

#include "shell/states/home_state.h"

namespace lh {

/// The home as the decorated room.
// TODO(home): load and enter the room, and take over another room from a new object of this class.
class MapState : public HomeState {
 public:
  MapState(int /*chapterId*/, int /*roomOrder*/) {}
};

}  // namespace lh
