#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/render/text/text_layout.h"

namespace lh {

class Attributes;
class Node;
class Painter;

/// What `Text` and `WorldText` have in common: the wording, its style and its measures, which are right at once and
/// need no graphics card. A text wraps at spaces and between Chinese and Japanese characters, and shrinks if it does
/// not fit. One that still does not fit, or has a character that its font lacks, is reported as a content fault at the
/// end of the frame, drawn or not.
///
/// Markup is `<b>`, `<color=#rrggbb>` (or a colour's name) and `<size=40>` (or 120%, +4, -4), each with its closing
/// tag. Anything else shows as it is written. Switch markup off for what players have typed.
///
/// Attributes: `text`, `font`, `fontSize` (36), `shrink` (0.6), `align` (center, left, right, top, bottom,
/// top-left...), `lineSpacing`, `wrap`, `markup`, `overflow` (true if it may), `outline` (a colour) with
/// `outlineWidth` (a tenth of the font size), `shadow` (a colour) with `shadowOffset` (that far down).
class Lettering {
 public:
  const std::string& GetText() const { return m_text; }
  void SetText(std::string text);

  /// Empty while it uses the default.
  const std::shared_ptr<Font>& GetFont() const { return m_style.font; }
  void SetFont(std::shared_ptr<Font> font) { m_style.font = std::move(font); }
  float FontSize() const { return m_style.size; }
  void SetFontSize(float size) { m_style.size = size; }
  void SetMarkup(bool markup) { m_style.markup = markup; }
  void SetWrap(bool wrap) { m_style.wrap = wrap; }
  /// The rest of the style, and the outline and shadow; change them freely.
  TextStyle& Style() { return m_style; }
  TextDecoration& Decoration() { return m_decoration; }
  /// For a text that is meant to run out of its area, as in a list that scrolls.
  void SetMayOverflow(bool may) { m_may_overflow = may; }

  /// At the full font size: the width without wrapping, and the height when wrapped to the present width.
  float PreferredWidth() const { return Measure(m_text).x; }
  float PreferredHeight() const { return Measure(m_text, Area().width).y; }
  /// The size that any text would have in this style, unshrunk; wrapped to `width` if that is given and it wraps.
  Vec2 Measure(std::string_view text, float width = 0) const;

  /// As it is shown now.
  const TextLayout& GetLayout() const;
  /// In the node's space: the middle of a caret before the character at that byte, or after the last.
  Vec2 CaretPosition(size_t offset) const { return Area().Min() + GetLayout().CaretAt(offset); }

  /// Reports each kind of fault once for each wording; for the engine.
  void ReportFaults(const Node& node);

 protected:
  Lettering() = default;
  Lettering(const Lettering&) = default;
  ~Lettering() = default;

  /// The rectangle that the text is fitted to.
  virtual Rect Area() const = 0;

  void ConfigureLettering(const Attributes& attributes);
  /// `color` is that of the characters, and its alpha that of their decoration too; `tint` multiplies everything.
  void DrawLettering(Painter& painter, Color color, Color tint) const;

 private:
  /// A layout with what it was made for.
  struct Cached {
    TextStyle style;
    Vec2 area;
    TextLayout layout;
  };

  std::string m_text;
  TextStyle m_style;
  TextDecoration m_decoration;
  mutable std::optional<Cached> m_cached;
  bool m_may_overflow = false;
  bool m_glyphs_checked = false;
  bool m_overflow_reported = false;
};

}  // namespace lh
