#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "bake/output.h"

namespace lh::bake {

/// A compiled source, or a table gathered from many, together with where it goes.
struct Unit {
  Output output;
  /// The bundle of its assets, then "builtin" if a copy goes there. Empty for a source that has no assets.
  std::vector<std::string> bundles;
  /// Changes whenever `output` does.
  std::string digest;

  bool IsIn(std::string_view bundle) const { return std::ranges::find(bundles, bundle) != bundles.end(); }
};

/// The faults found so far. Checks that span sources go on after a fault, so that one bake reports them all.
using Errors = std::vector<SourceError>;

}  // namespace lh::bake
