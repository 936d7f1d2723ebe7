#pragma once

#include <memory>

#include "elements/layer_item.h"

namespace lh {

/// A view of that kind for the cell, from the kinds that have a class of their own here; empty for the others.
std::unique_ptr<LayerItem> CreateDedicatedView(UseLayerType kind, Position position);

}  // namespace lh
