#pragma once

#include <string>

#include "figures.h"

namespace lh::bench {

/// Each measurement runs in a process of its own, since the engine's state is process-wide. `Measure` performs the one
/// that `name` names there and returns its figures; it throws for an unknown name.
Figures Measure(const std::string& name);

}  // namespace lh::bench
