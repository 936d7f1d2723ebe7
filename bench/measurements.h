#pragma once

#include <string>
#include <vector>

#include "figures.h"

namespace lh::bench {

/// Each measurement runs in a process of its own, since the engine's state is process-wide. `Measure` performs the one
/// that `name` names there and returns its figures; it throws for an unknown name.
Figures Measure(const std::string& name);

/// The places where taps and random play are measured ("level", "home", "finished room"): each has the measurements
/// "taps_" and "random_play_" followed by its name.
std::vector<std::string> PlaceNames();

}  // namespace lh::bench
