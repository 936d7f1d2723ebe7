#pragma once

#include <string>
#include <string_view>

#include "platform/core/type_name.h"
#include "platform/scene/node.h"

namespace lh {

/// The component classes that templates may name.
class ComponentTypes {
 public:
  using Adder = Ref<Component> (*)(Node&);

  /// Registers each class under its own name.
  template <class... Ts>
  static void Register() {
    (Register(TypeName<Ts>(), &AddOnce<Ts>), ...);
  }

  static void Register(std::string name, Adder adder);
  static bool Has(std::string_view name);

  /// The node's component of that class, added if need be (another may have brought it along). Empty for an unknown
  /// name.
  static Ref<Component> AddTo(Node& node, std::string_view name);

 private:
  template <class T>
  static Ref<Component> AddOnce(Node& node) {
    return node.GetOrAdd<T>();
  }
};

}  // namespace lh
