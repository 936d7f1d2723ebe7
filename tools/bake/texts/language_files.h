#pragma once

#include <string>
#include <vector>

#include "bake/unit.h"

namespace lh::bake {

struct LanguageFiles {
  /// For each language, its bundle's table and font, and the built-in table, which has only the texts of built-in
  /// sources.
  std::vector<Unit> units;
  /// A line "CODE KEY" for each text that a language lacks, and that was baked in English.
  std::string fallbacks;
};

/// Gathers the texts of all sources. A translation must have an English text, and no placeholder that it lacks.
LanguageFiles GatherLanguageFiles(const std::vector<Unit>& sources, Errors& errors);

}  // namespace lh::bake
