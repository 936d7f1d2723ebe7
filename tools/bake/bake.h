#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "bake/source.h"

namespace lh::bake {

struct BakeOptions {
  std::filesystem::path sources;
  /// Beside this folder the bake keeps its cache ("NAME.cache").
  std::filesystem::path output;
  /// Tells builds of the baker apart: what another build cached is not used.
  std::string bakerVersion = {};
};

struct BakeReport {
  /// In order of file and line. With any error the output folder is left as it was.
  std::vector<SourceError> errors;
  /// The sources that had to be compiled, and the output files that changed.
  std::vector<std::string> compiled;
  std::vector<std::string> written;
};

/// Turns the content folder into the files that the game reads, doing only the work that changes since the last bake
/// call for. The same sources always give the same bytes. Throws when a folder cannot be read or written.
BakeReport Bake(const BakeOptions& options);

}  // namespace lh::bake
