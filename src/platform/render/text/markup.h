#pragma once

#include "platform/render/text/text_layout.h"

namespace lh {

/// The characters of a text, each with the glyph, size and colour that the style and the markup give it. They have no
/// positions yet.
std::vector<TextLayout::Letter> ReadLetters(std::string_view text, const TextStyle& style);

}  // namespace lh
