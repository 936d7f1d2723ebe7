/*
 * Keeps a table from class names to the functions that pop them, which `Register` fills and `Pop`
 * searches.
 */
#include "framework/ui/window_types.h"

#include <map>

namespace lh {
namespace {

std::map<std::string, WindowTypes::Popper, std::less<>>& Poppers() {
  // Made on first use, so registration does not depend on the order of static initialisation.
  static std::map<std::string, WindowTypes::Popper, std::less<>> poppers;
  return poppers;
}

}  // namespace

void WindowTypes::Register(std::string name, Popper popper) {
  // Registering a name again replaces its popper.
  Poppers()[std::move(name)] = popper;
}

std::vector<std::string> WindowTypes::Names() {
  std::vector<std::string> names;
  for (const auto& [name, popper] : Poppers()) {
    names.push_back(name);
  }
  return names;
}

Ref<UIWindow> WindowTypes::Pop(StateUI& ui, std::string_view name) {
  const auto found = Poppers().find(name);
  return found == Poppers().end() ? nullptr : found->second(ui);
}

}  // namespace lh
