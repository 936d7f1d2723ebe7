#pragma once

#include "platform/render/text/text_layout.h"

namespace lh {

/// The characters of a text, each with the glyph, size and colour that the style and the markup give it. They have no
/// positions yet.
std::vector<TextLayout::Letter> ReadLetters(std::string_view text, const TextStyle& style);

/// The length of the tag that the markup reads at the start of `text`; 0 where it starts with anything else, which
/// then shows as it is written.
size_t MarkupTagLength(std::string_view text);

}  // namespace lh
