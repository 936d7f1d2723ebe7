#pragma once

#include <string>
#include <vector>

#include "bake/unit.h"

namespace lh::bake {

struct LanguageFiles {
  /// For each language, its bundle's table and font, and the built-in table, which has only the texts of built-in
  /// sources.
  std::vector<Unit> units;
};

/// Gathers the texts of all sources. Every English text must be in every language, and a translation must have an
/// English text and no placeholder that it lacks.
LanguageFiles GatherLanguageFiles(const std::vector<Unit>& sources, Errors& errors);

}  // namespace lh::bake
