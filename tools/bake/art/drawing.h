#pragma once

#include <string>

#include "bake/art/library.h"
#include "platform/core/math.h"

namespace lh::bake {

/// Writes one symbol as a plain SVG document that shows the part `view` of it. Variables are filled in, `when` and
/// `solid` are carried out, and of the library only what the symbol refers to comes along, so that drawing a sprite
/// costs the same however large its sheet is.
std::string WriteDrawing(const Definition& symbol, const Rect& view, const Library& library);

}  // namespace lh::bake
