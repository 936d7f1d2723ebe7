/*
 * Finds typefaces by name in a fixed table, measures their characters and draws their shapes
 * through FreeType. The font file is opened when a character is first looked up or rendered, and a
 * failure is remembered as well, so it is tried and logged once. Measures are kept for each
 * character in fractions of the font size. Rendering works on the one face and its single glyph
 * slot, so calls on the same typeface must not overlap.
 */
#include "platform/render/text/typeface.h"

#include <fmt/format.h>
#include <ft2build.h>

#include <cmath>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include "platform/core/log.h"

namespace lh {
namespace {

constexpr std::string_view kFontFolder = "/usr/share/fonts/";
constexpr float kStepsPerPixel = 64;

/// Lives as long as the process, and so do the faces that it opens.
FT_Library Library() {
  static const FT_Library library = [] {
    FT_Library made = nullptr;
    FT_Init_FreeType(&made);
    return made;
  }();
  return library;
}

Coverage CoverageOf(const FT_GlyphSlotRec& slot) {
  const FT_Bitmap& bitmap = slot.bitmap;
  Coverage coverage{IVec2(bitmap.width, bitmap.rows), {slot.bitmap_left, slot.bitmap_top}, {}};
  for (int y = 0; y < coverage.size.y; ++y) {
    // Rows may be padded, so each starts a whole pitch after the last and only its width is
    // copied.
    const uint8_t* row = bitmap.buffer + y * bitmap.pitch;
    coverage.values.insert(coverage.values.end(), row, row + bitmap.width);
  }
  return coverage;
}

}  // namespace

const Typeface* Typeface::Named(std::string_view name) {
  // Static because callers and glyphs hold pointers to these entries.
  static const Typeface kKnown[] = {
      {"M PLUS 2 ExtraBold", "opentype/mplus/Mplus2-ExtraBold.otf", 0.165f},
      {"M PLUS 2 Bold", "opentype/mplus/Mplus2-Bold.otf", 0.14f},
      {"WenQuanYi Micro Hei", "truetype/wqy/wqy-microhei.ttc", 0.09f},
  };
  const Typeface* found = std::ranges::find(kKnown, name, &Typeface::m_name);
  return found == std::end(kKnown) ? nullptr : found;
}

Glyph Typeface::Find(char32_t character) const {
  // The entry is added even without a face, so a character is looked up in the file at most once.
  const auto [entry, is_new] = m_glyphs.try_emplace(character, Glyph{this});
  Glyph& glyph = entry->second;
  if (const FT_Face face = is_new ? Face() : nullptr) {
    // Index 0 stands for a character that the font lacks; the advance is then that of the font's
    // missing glyph.
    glyph.index = FT_Get_Char_Index(face, character);
    FT_Fixed advance = 0;
    // Unscaled, so the pixel size last set by Render has no effect: 500 units of 1000 to the em
    // give 0.5.
    FT_Get_Advance(face, glyph.index, FT_LOAD_NO_SCALE, &advance);
    glyph.advance = static_cast<float>(advance) / face->units_per_EM;
  }
  return glyph;
}

Coverage Typeface::Render(const Glyph& glyph, int pixel_size) const {
  const FT_Face face = Face();
  if (!face || FT_Set_Pixel_Sizes(face, 0, pixel_size) != 0 ||
      FT_Load_Glyph(face, glyph.index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
    return {};
  }
  if (glyph.thickening > 0) {
    // Level strokes gain less than upright ones, as in a true bold. The shape grows up and to the right.
    constexpr float kLevelShare = 0.7f;
    // Outlines count in 64ths of a pixel: a thickening of 0.05 at 40 pixels is 128 steps, or two
    // pixels.
    const float steps = glyph.thickening * pixel_size * kStepsPerPixel;
    const FT_Pos rise = std::lround(steps * kLevelShare);
    FT_Outline_EmboldenXY(&face->glyph->outline, std::lround(steps), rise);
    // The shape has grown upwards by the rise, so half of it down keeps the glyph centred on its
    // old height.
    FT_Outline_Translate(&face->glyph->outline, 0, -rise / 2);
  }
  // The values are copied out, as the next glyph loaded overwrites the slot.
  return FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0 ? CoverageOf(*face->glyph) : Coverage{};
}

FT_FaceRec_* Typeface::Face() const {
  if (!std::exchange(m_opened, true)) {
    const std::string path = fmt::format("{}{}", kFontFolder, m_file);
    if (FT_New_Face(Library(), path.c_str(), 0, &m_face) != 0) {
      m_face = nullptr;
      Log::Error(fmt::format("The typeface {} is not installed: cannot read {}", m_name, path));
    }
  }
  return m_face;
}

}  // namespace lh
