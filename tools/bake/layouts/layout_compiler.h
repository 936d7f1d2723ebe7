#pragma once

#include "bake/output.h"

namespace lh::bake {

/// Compiles a ".layout" source: each top-level element is a template under its `name`, or a `<piece>` for this file
/// alone. An element is a node, and its tag is "node", a component or a piece. A top-level node with the component
/// `UIWindowAnimation`, as the piece `<window>` makes it, also gives the window's row of the animation database.
void CompileLayouts(const Source& source, Output& output);

}  // namespace lh::bake
