#pragma once

#include "bake/output.h"
#include "bake/source.h"

namespace lh::bake {

/// Compiles a list of particle effects: a line with a name and a family for each, and an indented line for each further
/// family that plays with it. An effect becomes a template with an emitter on its root, which sends nothing out itself
/// but plays the ones below it and knows how long they take.
void CompileEffects(const Source& source, Output& output);

}  // namespace lh::bake
