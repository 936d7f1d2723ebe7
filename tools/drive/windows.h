#pragma once

#include <string>

namespace lh {
class StateUI;
}

namespace lh::drive {

/// Pops the window of that class name. Throws `CommandError` for a class that windows.cpp does not list.
void PopWindow(StateUI& ui, const std::string& name);

}  // namespace lh::drive
