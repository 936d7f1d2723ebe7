#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "bake/cache.h"
#include "bake/names.h"
#include "bake/unit.h"

namespace lh::bake {

/// What goes into the output folder.
struct PackagePlan {
  std::vector<Unit> units;
  /// Bundles that are written even if no unit goes there.
  std::set<std::string> bundles;
  Dependencies dependencies;
};

/// Brings the output folder up to date: the bundles, the built-in resources with the catalogue of bundles, and the
/// manifest. Files that are right already are left alone, and bundles that the last bake wrote but this one does not
/// have are removed. Returns the names of the files written, sorted.
std::vector<std::string> WritePackage(PackagePlan plan, const std::filesystem::path& folder, Cache& cache);

}  // namespace lh::bake
