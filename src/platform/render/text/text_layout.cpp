#include "platform/render/text/text_layout.h"

#include <limits>

#include "platform/render/text/markup.h"

namespace lh {
namespace {

using Letter = TextLayout::Letter;

// As fractions of the font size. Capitals and digits sit in the very middle of a line.
constexpr float kLineHeight = 1.2f;
constexpr float kCapitalHeight = 0.73f;
constexpr float kBaselineDepth = (kLineHeight + kCapitalHeight) / 2;

constexpr float kShrinkStep = 0.025f;
constexpr float kRoundingSlack = 0.01f;
constexpr float kUnbounded = std::numeric_limits<float>::infinity();

bool IsSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == U'\r' || c == 0x200B || c == 0x3000;
}

/// Chinese and Japanese, which have no spaces between words. Korean has.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

constexpr std::u32string_view kNeverFirst =
    U"!?.,:;)]%»…、。，．：；！？）」』】》〉”’・ー～々ぁぃぅぇぉっゃゅょァィゥェォッャュョ";

bool IsNeverFirst(char32_t c) {
  return kNeverFirst.find(c) != kNeverFirst.npos;
}

bool MayBreakBetween(char32_t before, char32_t after) {
  constexpr std::u32string_view kNeverLast = U"([«（「『【《〈“‘";
  if (IsSpace(after) || IsNeverFirst(after) || kNeverLast.find(before) != kNeverLast.npos) {
    return false;
  }
  const bool after_hyphen = before == U'-' && (after < U'0' || after > U'9');
  return IsSpace(before) || after_hyphen || BreaksAnywhere(before) || BreaksAnywhere(after);
}

float AdvanceOf(const Letter& letter) {
  return letter.glyph.advance * letter.size;
}

/// Where the paragraph of the letter at `begin` ends: after its line break, or with the letters.
size_t ParagraphEnd(const std::vector<Letter>& letters, size_t begin) {
  for (size_t i = begin; i < letters.size(); ++i) {
    if (letters[i].character == U'\n') {
      return i + 1;
    }
  }
  return letters.size();
}

/// Whether a range holds one character of a script without spaces and, besides it, only what may not begin a line.
bool IsLoneCharacter(const std::vector<Letter>& letters, size_t begin, size_t end) {
  int characters = 0;
  bool lone_breaks_anywhere = false;
  for (size_t i = begin; i < end; ++i) {
    const char32_t c = letters[i].character;
    if (IsSpace(c) || c == U'\n' || IsNeverFirst(c)) {
      continue;
    }
    ++characters;
    lone_breaks_anywhere = BreaksAnywhere(c);
  }
  return characters == 1 && lone_breaks_anywhere;
}

/// A range of letters, measured at the full font size.
struct Line {
  size_t begin = 0;
  size_t end = 0;
  /// Without the spaces at which it wraps.
  float width = 0;
  float font_size = 0;
};

/// The lines into which letters break at some width.
class Paragraph {
 public:
  Paragraph(const std::vector<Letter>& letters, const TextStyle& style, float width) : m_style(style) {
    for (size_t begin = 0;;) {
      const size_t end =
          KeepLastLineCompany(letters, begin, EndOfLine(letters, begin, style.wrap ? width : kUnbounded));
      AddLine(letters, begin, end);
      const bool opens_another = end > begin && letters[end - 1].character == U'\n';
      if (end == letters.size() && !opens_another) {
        break;
      }
      begin = end;
    }
  }

  const std::vector<Line>& Lines() const { return m_lines; }
  Vec2 Size() const { return m_size; }
  bool SplitsWord() const { return m_splits_word; }
  /// From the top of a line to the top of the next.
  float Pitch(const Line& line) const { return line.font_size * kLineHeight * m_style.line_spacing; }

  /// The air above the first line and below the last may stick out: a box as high as the font size holds a line.
  bool Fits(Vec2 room) const {
    const float air = m_lines.front().font_size * (kLineHeight - 1);
    return m_size.x <= room.x + kRoundingSlack && m_size.y - air <= room.y + kRoundingSlack;
  }

 private:
  size_t EndOfLine(const std::vector<Letter>& letters, size_t begin, float width) {
    size_t last_break = begin;
    float pen = 0;
    for (size_t i = begin; i < letters.size(); ++i) {
      const char32_t character = letters[i].character;
      if (character == U'\n') {
        return i + 1;
      }
      if (i > begin && MayBreakBetween(letters[i - 1].character, character)) {
        last_break = i;
      }
      pen += AdvanceOf(letters[i]);
      if (i > begin && !IsSpace(character) && pen > width + kRoundingSlack) {
        m_splits_word |= last_break == begin;
        return last_break == begin ? i : last_break;
      }
    }
    return letters.size();
  }

  /// A character of Chinese or Japanese alone on the last line of a paragraph reads as a stray: where a line would
  /// leave one so, it ends one break earlier and takes the character before along.
  static size_t KeepLastLineCompany(const std::vector<Letter>& letters, size_t begin, size_t end) {
    constexpr size_t kLeastKept = 2;
    const bool wrapped = end > begin && end < letters.size() && letters[end - 1].character != U'\n';
    if (!wrapped || !IsLoneCharacter(letters, end, ParagraphEnd(letters, end))) {
      return end;
    }
    for (size_t i = end - 1; i >= begin + kLeastKept; --i) {
      if (MayBreakBetween(letters[i - 1].character, letters[i].character)) {
        return i;
      }
    }
    return end;
  }

  void AddLine(const std::vector<Letter>& letters, size_t begin, size_t end) {
    Line line{begin, end, 0, begin == end ? m_style.size : 0};
    float pen = 0;
    for (size_t i = begin; i < end; ++i) {
      pen += AdvanceOf(letters[i]);
      line.font_size = std::max(line.font_size, letters[i].size);
      if (!m_style.wrap || (!IsSpace(letters[i].character) && letters[i].character != U'\n')) {
        line.width = pen;
      }
    }
    m_size = {std::max(m_size.x, line.width), m_next_top + line.font_size * kLineHeight};
    m_next_top += Pitch(line);
    m_lines.push_back(line);
  }

  const TextStyle& m_style;
  std::vector<Line> m_lines;
  Vec2 m_size{0};
  float m_next_top = 0;
  bool m_splits_word = false;
};

/// The largest scale at which the letters fit with their words whole; failing that, the least that is allowed.
float ScaleToFit(const std::vector<Letter>& letters, const TextStyle& style, Vec2 room) {
  const float least = std::clamp(style.shrink, kShrinkStep, 1.0f);
  for (float scale = 1; scale > least; scale -= kShrinkStep) {
    const Paragraph paragraph(letters, style, room.x / scale);
    if (paragraph.Fits(room / scale) && !paragraph.SplitsWord()) {
      return scale;
    }
  }
  return least;
}

void PlaceLetters(TextLayout& layout, const Paragraph& paragraph, Vec2 alignment, Vec2 area) {
  float top = layout.size.y + (area.y - layout.size.y) * alignment.y;
  for (const Line& line : paragraph.Lines()) {
    const float font_size = line.font_size * layout.scale;
    Vec2 pen((area.x - line.width * layout.scale) * alignment.x, top - font_size * kBaselineDepth);
    for (size_t i = line.begin; i < line.end; ++i) {
      Letter& letter = layout.letters[i];
      letter.size *= layout.scale;
      letter.position = pen;
      pen.x += AdvanceOf(letter);
    }
    layout.end.size = font_size;
    layout.end.position = pen;
    top -= paragraph.Pitch(line) * layout.scale;
  }
}

}  // namespace

TextLayout TextLayout::Make(std::string_view text, const TextStyle& style, Vec2 area) {
  const Vec2 room(area.x > 0 ? area.x : kUnbounded, area.y > 0 ? area.y : kUnbounded);
  TextLayout layout;
  layout.letters = ReadLetters(text, style);
  layout.scale = ScaleToFit(layout.letters, style, room);
  const Paragraph paragraph(layout.letters, style, room.x / layout.scale);
  layout.size = paragraph.Size() * layout.scale;
  layout.line_count = static_cast<int>(paragraph.Lines().size());
  layout.overflows = !layout.letters.empty() && !paragraph.Fits(room / layout.scale);
  PlaceLetters(layout, paragraph, style.alignment, area);
  return layout;
}

Vec2 TextLayout::CaretAt(size_t offset) const {
  const auto found = std::ranges::lower_bound(letters, offset, {}, &Letter::offset);
  const Letter& next = found == letters.end() ? end : *found;
  return next.position + Vec2(0, next.size * kCapitalHeight / 2);
}

}  // namespace lh
