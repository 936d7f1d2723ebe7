#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/render/text/text_style.h"

namespace lh {

/// A text broken into lines and fitted to an area. Making one needs no graphics card. Positions count from the area's
/// bottom left corner, y up.
struct TextLayout {
  struct Letter {
    char32_t character = 0;
    /// In bytes, into the text with its markup.
    size_t offset = 0;
    Glyph glyph;
    float size = 0;
    /// From markup.
    std::optional<Color> color;
    /// On the baseline, at the letter's left.
    Vec2 position{0};
  };

  /// An area that has no width, or no height, sets no bound that way.
  static TextLayout Make(std::string_view text, const TextStyle& style, Vec2 area);

  /// Halfway up the line, before the character at that byte or after the last one.
  Vec2 CaretAt(size_t offset) const;

  std::vector<Letter> letters;
  /// Where one more letter would go.
  Letter end;
  Vec2 size{0};
  int line_count = 0;
  /// The fraction of the font size at which it is set.
  float scale = 1;
  bool overflows = false;
};

}  // namespace lh
