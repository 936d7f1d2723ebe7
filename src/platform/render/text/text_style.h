#pragma once

#include <memory>

#include "platform/core/math.h"
#include "platform/render/text/font.h"

namespace lh {

/// All that decides where the characters of a text go.
struct TextStyle {
  bool operator==(const TextStyle&) const = default;

  /// `Font::Default` if empty.
  std::shared_ptr<Font> font;
  float size = 36;
  /// The least fraction of its size to which a text shrinks in order to fit; with 1 it never does.
  float shrink = 0.6f;
  /// Where the lines sit in their area, from (0, 0) at the bottom left to (1, 1) at the top right.
  Vec2 alignment{0.5f};
  /// A multiple of the usual distance between lines.
  float line_spacing = 1;
  bool wrap = true;
  bool markup = true;
};

/// What is drawn behind the characters. Lengths are for the full font size, and shrink with the text.
struct TextDecoration {
  /// How far the round outline reaches beyond the characters.
  float outline_width = 0;
  Color outline_color = kBlack;
  /// No shadow if zero. It has the shape of the outline.
  Vec2 shadow_offset{0};
  Color shadow_color = kBlack.WithAlpha(0.35f);
};

}  // namespace lh
