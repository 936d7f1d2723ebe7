#pragma once

#include <string_view>

#include "bake/output.h"
#include "bake/source.h"

namespace lh::bake {

/// Turns the sources of one kind into assets. A compiler is a plain function of its source and what that imports: it
/// reads no clock and no other file, keeps no state (many run at once), and throws `SourceError` on a fault.
struct Compiler {
  std::string_view extension;
  /// Null for files that only other sources import.
  void (*compile)(const Source& source, Output& output);
};

/// The compiler for that file, by its extension; null if the baker knows no such kind. A new kind of source is one
/// more line in the table in compilers.cpp.
const Compiler* FindCompiler(std::string_view path);

}  // namespace lh::bake
