#pragma once

#include "shell/states/menu_state.h"

namespace lh {

/// The home as the decorated room.
// TODO(home): derive from `HomeState`, and load and enter the room. Until there is one, this shows the menu.
class MapState : public MenuState {
 public:
  MapState(int /*chapterId*/, int /*roomOrder*/) {}
};

}  // namespace lh
