#pragma once

#include "bake/output.h"
#include "bake/source.h"

namespace lh::bake {

/// Compiles a sheet: each variant of each `<symbol>` becomes a sprite, and all of them one atlas named like the file.
void CompileArt(const Source& source, Output& output);

}  // namespace lh::bake
