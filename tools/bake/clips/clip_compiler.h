#pragma once

#include "bake/output.h"

namespace lh::bake {

/// A ".clip" file: a line for each clip, naming its family. An indented line adds another family to the clip above.
void CompileClips(const Source& source, Output& output);

}  // namespace lh::bake
