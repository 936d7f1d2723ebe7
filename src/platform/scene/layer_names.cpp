#include "platform/scene/layer_names.h"

#include <iterator>

namespace lh {
namespace {

struct NamedLayer {
  std::string_view name;
  int index;
};

/// The interface draws on 5; what a tap on the home's room may hit lies on 8.
constexpr NamedLayer kNamedLayers[] = {{"Default", 0}, {"UI", 5}, {"Map", 8}};

}  // namespace

int LayerNames::IndexOf(std::string_view name) {
  for (const NamedLayer& layer : kNamedLayers) {
    if (layer.name == name) {
      return layer.index;
    }
  }
  return -1;
}

uint32_t LayerNames::MaskOf(std::string_view name) {
  const int index = IndexOf(name);
  return index < 0 ? 0 : 1u << index;
}

}  // namespace lh
