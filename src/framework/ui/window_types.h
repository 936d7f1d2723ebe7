#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/app/state_ui.h"
#include "platform/core/type_name.h"

namespace lh {

/// The window classes of the game by their names, registered at boot, so that a window can be opened by name: the
/// driver's `pop`, and the checks that every window is shown in every language.
class WindowTypes {
 public:
  using Popper = Ref<UIWindow> (*)(StateUI&);

  /// Registers each class under its own name.
  template <class... Ts>
  static void Register() {
    (Register(TypeName<Ts>(), &PopIn<Ts>), ...);
  }
  static void Register(std::string name, Popper popper);

  /// In alphabetical order.
  static std::vector<std::string> Names();
  /// Pops the window of that class in the state's windows; empty for an unknown name.
  static Ref<UIWindow> Pop(StateUI& ui, std::string_view name);

 private:
  template <class T>
  static Ref<UIWindow> PopIn(StateUI& ui) {
    return ui.Pop<T>();
  }
};

}  // namespace lh
