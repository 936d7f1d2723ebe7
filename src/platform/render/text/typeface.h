#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/text/font.h"

struct FT_FaceRec_;

namespace lh {

/// How much of each pixel a shape covers, in rows from the top down.
struct Coverage {
  uint8_t At(int x, int y) const { return x < 0 || y < 0 || x >= size.x || y >= size.y ? 0 : values[y * size.x + x]; }

  IVec2 size{0};
  /// From the pen to the top left corner, y up.
  IVec2 top_left{0};
  std::vector<uint8_t> values;
};

/// One of the font files of the system that the game knows of; the only class that speaks to FreeType. Shapes are not
/// hinted, so a text measures the same at every size of screen.
class Typeface {
 public:
  /// None for an unknown name. It is opened on first use, and has no characters if it is not installed.
  static const Typeface* Named(std::string_view name);

  Typeface(std::string_view name, std::string_view file, float stem) : m_name(name), m_file(file), m_stem(stem) {}

  /// The width of its upright strokes, as a fraction of the font size.
  float Stem() const { return m_stem; }

  Glyph Find(char32_t character) const;
  Coverage Render(const Glyph& glyph, int pixel_size) const;

 private:
  FT_FaceRec_* Face() const;

  std::string_view m_name;
  std::string_view m_file;
  float m_stem;
  mutable bool m_opened = false;
  mutable FT_FaceRec_* m_face = nullptr;
  mutable std::unordered_map<char32_t, Glyph> m_glyphs;
};

}  // namespace lh
