#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/assets/asset.h"

namespace lh {

class Typeface;

/// A character as one typeface draws it. Lengths are fractions of the font size.
struct Glyph {
  const Typeface* face = nullptr;
  /// 0 is the mark that a face shows for a character it lacks.
  unsigned index = 0;
  /// How much is added to the width of its strokes.
  float thickening = 0;
  float advance = 0;
};

/// A list of typefaces that are installed on the system. Each character comes from the first that has it, thickened
/// to the weight of the first of the list, so that all scripts look alike. Chinese, Japanese and Korean are looked for
/// from the end of the list: M PLUS has only some of their characters, and a line that mixed faces would look patchy.
///
/// A ".font" file has a typeface on each line: "M PLUS 2 ExtraBold", "M PLUS 2 Bold" or "WenQuanYi Micro Hei".
class Font final : public Asset {
 public:
  /// Throws for a typeface that is not one of those, or if there is none.
  static std::shared_ptr<Font> Decode(std::string_view text);
  /// What a text without a font uses: M PLUS 2 ExtraBold, then WenQuanYi Micro Hei.
  static const std::shared_ptr<Font>& Default();

  Glyph Find(char32_t character, bool bold = false) const;

 private:
  std::vector<const Typeface*> m_faces;
};

}  // namespace lh
