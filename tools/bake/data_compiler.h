#pragma once

#include "bake/output.h"

namespace lh::bake {

/// Bakes a ".txt" source as it is, into a text asset named like the file. Below "builtin/" the name keeps its folders:
/// "builtin/Data/Servers.txt" is the resource "Data/Servers".
void CompilePlainText(const Source& source, Output& output);

/// The same for a ".json" source, which must parse.
void CompileJson(const Source& source, Output& output);

}  // namespace lh::bake
