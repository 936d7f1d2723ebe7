#include "drive/windows.h"

#include "drive/arguments.h"
#include "framework/app/state_ui.h"

namespace lh::drive {
namespace {

template <class... Windows>
struct WindowList {
  static bool Pop([[maybe_unused]] StateUI& ui, [[maybe_unused]] const std::string& name) {
    return ((TypeName<Windows>() == name && ui.Pop<Windows>()) || ...);
  }
};

/// Every window class of the game.
// TODO(shell): list the first windows.
using AllWindows = WindowList<>;

}  // namespace

void PopWindow(StateUI& ui, const std::string& name) {
  if (!AllWindows::Pop(ui, name)) {
    throw CommandError("there is no window class " + name);
  }
}

}  // namespace lh::drive
