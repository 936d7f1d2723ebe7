/*
 * Pops windows by name through `WindowTypes::Pop`, turning its false result into a `CommandError`.
 */
#include "drive/windows.h"

#include "drive/arguments.h"
#include "framework/ui/window_types.h"

namespace lh::drive {

void PopWindow(StateUI& ui, const std::string& name) {
  if (!WindowTypes::Pop(ui, name)) {
    throw CommandError("there is no window class " + name);
  }
}

}  // namespace lh::drive
