/*
 * Builds a font from a list of typeface names and picks the face for each character. A blank line
 * is dropped, an unknown name throws, and the order of the names decides which face is asked
 * first.
 */
#include "platform/render/text/font.h"

#include <stdexcept>

#include "platform/core/text.h"
#include "platform/render/text/typeface.h"

namespace lh {
namespace {

constexpr float kBoldThickening = 0.025f;
/// Chinese, Japanese and Korean characters have so many strokes that they would clog at the weight of a Latin letter.
constexpr char32_t kFirstDenseCharacter = 0x2E80;
constexpr float kDenseShare = 0.55f;

}  // namespace

std::shared_ptr<Font> Font::Decode(std::string_view text) {
  auto font = std::make_shared<Font>();
  for (const std::string& line : Split(text, "\r\n", EmptyPieces::Drop)) {
    const Typeface* face = Typeface::Named(Trim(line));
    if (!face) {
      throw std::runtime_error("there is no typeface \"" + line + "\"");
    }
    font->m_faces.push_back(face);
  }
  if (font->m_faces.empty()) {
    throw std::runtime_error("a font needs a typeface");
  }
  return font;
}

const std::shared_ptr<Font>& Font::Default() {
  static const std::shared_ptr<Font> font = Decode("M PLUS 2 ExtraBold\nWenQuanYi Micro Hei");
  return font;
}

Glyph Font::Find(char32_t character, bool bold) const {
  const Typeface& first = *m_faces.at(0);
  const bool is_dense = character >= kFirstDenseCharacter;
  for (size_t i = 0; i < m_faces.size(); ++i) {
    // Of two faces, a dense character asks number 1 first, then 0.
    const Typeface* face = m_faces[is_dense ? m_faces.size() - 1 - i : i];
    if (Glyph glyph = face->Find(character); glyph.index != 0) {
      // Heavier faces are not thinned. Stems of 0.12 and 0.08 lack 0.04, or 0.065 in bold; a dense
      // character gets 0.55 of that.
      const float lacking = std::max(first.Stem() - face->Stem(), 0.0f) + (bold ? kBoldThickening : 0);
      glyph.thickening = lacking * (is_dense ? kDenseShare : 1);
      glyph.advance += glyph.thickening;
      return glyph;
    }
  }
  // No face has it, so the first one's mark is shown, without thickening.
  return first.Find(character);
}

}  // namespace lh
