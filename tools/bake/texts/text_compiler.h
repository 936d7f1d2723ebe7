#pragma once

#include "bake/output.h"

namespace lh::bake {

/// Compiles a ".text" source, which holds a table for each language that it covers:
///
///     [en]
///     shop_title = Shop
///     shop_left  = Only {0} left!\nHurry.
///     [ru]
///     shop_title = Магазин
///
/// Each text becomes a row under its language's code. English defines the keys.
void CompileTexts(const Source& source, Output& output);

}  // namespace lh::bake
