#pragma once

#include "bake/output.h"

namespace lh::bake {

/// A ".sound" file: a line for each effect. An indented line adds a layer to the effect above.
void CompileSounds(const Source& source, Output& output);

/// A ".music" file: a line for each loop, with its parts indented below it.
void CompileMusic(const Source& source, Output& output);

}  // namespace lh::bake
