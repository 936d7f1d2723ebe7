#pragma once

#include <cstdint>
#include <string_view>

namespace lh {

/// The layers that have names. Templates give a node's layer by number; code that asks for a layer asks by name, so
/// that the numbers are written down once.
class LayerNames {
 public:
  /// -1 for a name that no layer has.
  static int IndexOf(std::string_view name);
  /// The bit of that layer in a camera's or a query's mask; 0 for an unknown name.
  static uint32_t MaskOf(std::string_view name);
};

}  // namespace lh
