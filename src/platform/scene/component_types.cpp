/*
 * Maps names to functions that add a component to a node. The map is made on first use, so classes
 * can be registered even during static initialisation; registering a name again replaces its
 * function.
 */
#include "platform/scene/component_types.h"

#include <map>

namespace lh {
namespace {

std::map<std::string, ComponentTypes::Adder, std::less<>>& Adders() {
  static std::map<std::string, ComponentTypes::Adder, std::less<>> adders;
  return adders;
}

}  // namespace

void ComponentTypes::Register(std::string name, Adder adder) {
  Adders()[std::move(name)] = adder;
}

bool ComponentTypes::Has(std::string_view name) {
  return Adders().contains(name);
}

Ref<Component> ComponentTypes::AddTo(Node& node, std::string_view name) {
  const auto found = Adders().find(name);
  return found == Adders().end() ? nullptr : found->second(node);
}

}  // namespace lh
