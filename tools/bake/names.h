#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "bake/unit.h"

namespace lh::bake {

/// For each bundle, the others whose assets it names.
using Dependencies = std::map<std::string, std::set<std::string>>;

/// Checks the names of all units against each other: none is defined twice, and each use finds a definition of its
/// kind.
Dependencies CheckNames(const std::vector<Unit>& units, Errors& errors);

}  // namespace lh::bake
