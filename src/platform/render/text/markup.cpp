/*
 * Turns a text into letters that carry a glyph, a size and a colour, in one pass from front to
 * back. At each offset the open tags are offered the rest of the text first: a tag they accept
 * changes their state and is skipped, and otherwise one code point becomes one letter in the state
 * of that moment. The length of a single tag is found by the same rules, so both ways in agree on
 * what is a tag.
 */
#include "platform/render/text/markup.h"

#include "platform/core/text.h"

namespace lh {
namespace {

constexpr size_t kLongestTag = 32;
constexpr float kLargestSize = 1000;

/// The tags that are open at some point of a text.
class OpenTags {
 public:
  explicit OpenTags(float base_size) : m_base_size(base_size) {}

  bool IsBold() const { return m_bold_depth > 0; }
  float Size() const { return m_sizes.empty() ? m_base_size : m_sizes.back(); }
  std::optional<Color> GetColor() const { return m_colors.empty() ? std::nullopt : std::optional(m_colors.back()); }

  /// Takes the tag with which `text` begins and returns its length, or 0 if it does not begin with one.
  size_t Take(std::string_view text) {
    // Only the first 32 bytes, brackets included, are searched for the end, so a longer tag counts
    // as plain text.
    const size_t end = text.starts_with('<') ? text.substr(0, kLongestTag).find('>') : text.npos;
    // For "<b>" the end is at 2, the name is the one byte between, and the length is 3. Lower case
    // makes "<B>" the same tag.
    return end != text.npos && Apply(ToLower(text.substr(1, end - 1))) ? end + 1 : 0;
  }

 private:
  template <class T>
  static bool Open(std::vector<T>& stack, const std::optional<T>& value) {
    if (value) {
      stack.push_back(*value);
    }
    return value.has_value();
  }

  // True even with nothing open, so a stray closing tag is skipped and not shown.
  template <class T>
  static bool Close(std::vector<T>& stack) {
    if (!stack.empty()) {
      stack.pop_back();
    }
    return true;
  }

  bool Apply(const std::string& tag) {
    // Without an equals sign npos + 1 wraps to 0 and the value is the whole tag, but only tags
    // with one go on to use it.
    const std::string value = ReplaceAll(tag.substr(tag.find('=') + 1), "\"", "");
    if (tag == "b" || tag == "/b") {
      // Held at 0, or a stray closing tag would cancel the next opening one.
      m_bold_depth = std::max(m_bold_depth + (tag == "b" ? 1 : -1), 0);
      return true;
    }
    if (tag.starts_with("color=")) {
      return Open(m_colors, Color::Parse(value));
    }
    if (tag.starts_with("size=")) {
      return Open(m_sizes, ParseSize(value));
    }
    return (tag == "/color" && Close(m_colors)) || (tag == "/size" && Close(m_sizes));
  }

  std::optional<float> ParseSize(std::string_view value) const {
    const bool is_percentage = value.ends_with('%');
    std::optional<float> size = TryParse<float>(value.substr(0, value.size() - is_percentage));
    if (!size) {
      return std::nullopt;
    }
    // Relative sizes count from the base and not from the enclosing tag: with a base of 40, "120%"
    // gives 48 and "-4" gives 36.
    if (is_percentage) {
      *size *= m_base_size / 100;
    } else if (value.starts_with('+') || value.starts_with('-')) {
      *size += m_base_size;
    }
    return std::clamp(*size, 1.0f, kLargestSize);
  }

  float m_base_size;
  int m_bold_depth = 0;
  std::vector<Color> m_colors;
  std::vector<float> m_sizes;
};

/// Controls, soft hyphens, joiners, marks of direction and variation selectors.
bool IsInvisible(char32_t c) {
  return c < U' ' || c == 0xAD || (c >= 0x200B && c <= 0x200F) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF;
}

/// Spaces that a font need not have a glyph for.
bool LooksLikeSpace(char32_t c) {
  return c == U'\t' || c == 0xA0 || c == 0x2009 || c == 0x202F;
}

}  // namespace

std::vector<TextLayout::Letter> ReadLetters(std::string_view text, const TextStyle& style) {
  const Font& font = style.font ? *style.font : *Font::Default();
  std::vector<TextLayout::Letter> letters;
  OpenTags tags(style.size);
  for (size_t offset = 0; offset < text.size();) {
    if (const size_t tag_length = style.markup ? tags.Take(text.substr(offset)) : 0) {
      offset += tag_length;
      continue;
    }
    const size_t start = offset;
    const char32_t character = NextCodePoint(text, offset);
    // The letter keeps its own character and only borrows the glyph of a space, so the layout can
    // still tell a no-break space from one at which it wraps. A tab must be swapped before the
    // next test, which would take it for a control.
    const char32_t shown = LooksLikeSpace(character) ? U' ' : character;
    const Glyph glyph = IsInvisible(shown) ? Glyph{} : font.Find(shown, tags.IsBold());
    letters.push_back({character, start, glyph, tags.Size(), tags.GetColor()});
  }
  return letters;
}

size_t MarkupTagLength(std::string_view text) {
  // The base alters the value of a size tag but never whether it is accepted, so the number does
  // not matter here.
  constexpr float kAnySize = 36;
  return OpenTags(kAnySize).Take(text);
}

}  // namespace lh
