#pragma once

#include <string>

namespace lh {
class StateUI;
}

namespace lh::drive {

/// Pops the window of that class name. Throws `CommandError` for a class that the game does not register.
void PopWindow(StateUI& ui, const std::string& name);

}  // namespace lh::drive
