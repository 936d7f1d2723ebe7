/*
 * Lays out a text in its area and draws it in up to three layers: shadow, outline, then fill. The
 * layout is made when first needed and shared by drawing and fault reports, until the text, the
 * style or the size of the area changes. Configuring only sets these inputs and the decoration,
 * and leaves the laying out to `GetLayout`.
 */
#include "platform/render/text/lettering.h"

#include <fmt/format.h>

#include "platform/assets/assets.h"
#include "platform/core/log.h"
#include "platform/render/painter.h"
#include "platform/render/text/glyph_atlas.h"
#include "platform/scene/alignment.h"
#include "platform/scene/attributes.h"
#include "platform/scene/node.h"

namespace lh {
namespace {

using Letter = TextLayout::Letter;

constexpr float kUsualDecorationShare = 0.1f;

/// Draws all letters once, grown by `outline`. Doing so layer by layer keeps an outline off the neighbouring letters.
template <class ColorOf>
void DrawLayer(Painter& painter, const TextLayout& layout, Vec2 origin, float outline, const ColorOf& color_of) {
  const float pixels_per_unit = painter.PixelsPerUnit();
  for (const Letter& letter : layout.letters) {
    // A size of zero would also divide by zero in the outline's share below.
    if (!letter.glyph.face || letter.size <= 0) {
      continue;
    }
    // The atlas takes the outline as a share of the letter's size: 4 on a letter of 40 is 0.1, on
    // one of 20 it is 0.2, so mixed sizes get the same width.
    const auto picture = GlyphAtlas::Shared().Find(letter.glyph, letter.size * pixels_per_unit, outline / letter.size);
    const Vec2 pen = origin + letter.position;
    const Rect place =
        Rect::FromCorners(pen + picture.place.Min() * letter.size, pen + picture.place.Max() * letter.size);
    painter.DrawTexture(picture.texture, picture.source, place, color_of(letter));
  }
}

bool IsMissing(const Letter& letter) {
  return letter.glyph.face && letter.glyph.index == 0;
}

}  // namespace

void Lettering::SetText(std::string text) {
  if (text == m_text) {
    return;
  }
  m_text = std::move(text);
  m_cached.reset();
  m_glyphs_checked = false;
  m_overflow_reported = false;
}

Vec2 Lettering::Measure(std::string_view text, float width) const {
  TextStyle unshrunk = m_style;
  // Measures at full size, whatever shrinking the style allows.
  unshrunk.shrink = 1;
  return TextLayout::Make(text, unshrunk, {width, 0}).size;
}

const TextLayout& Lettering::GetLayout() const {
  const Vec2 area = Area().Size();
  // The text is not compared here; `SetText` drops the cache instead.
  if (!m_cached || m_cached->area != area || m_cached->style != m_style) {
    m_cached = Cached{m_style, area, TextLayout::Make(m_text, m_style, area)};
  }
  return m_cached->layout;
}

// The wording stays out of the log, since a player may have typed it.
void Lettering::ReportFaults(const Node& node) {
  const TextLayout& layout = GetLayout();
  // The flag is exchanged last, so it is set only when a fault is really logged, and then holds
  // until the text changes.
  if (layout.overflows && !m_may_overflow && !std::exchange(m_overflow_reported, true)) {
    Log::ContentFault(fmt::format("The text of \"{}\" overflows: it needs {:.0f} by {:.0f} and has {:.0f} by {:.0f}",
                                  node.Path(), layout.size.x, layout.size.y, Area().width, Area().height));
  }
  // The letters are searched once per text, and the first missing one is named.
  if (std::exchange(m_glyphs_checked, true)) {
    return;
  }
  if (const auto missing = std::ranges::find_if(layout.letters, IsMissing); missing != layout.letters.end()) {
    Log::ContentFault(fmt::format("The font of \"{}\" has no glyph for U+{:04X}", node.Path(),
                                  static_cast<uint32_t>(missing->character)));
  }
}

void Lettering::ConfigureLettering(const Attributes& attributes) {
  // Falling back on the present text makes `SetText` return early, which keeps the cache and the
  // report flags.
  SetText(attributes.Get("text", m_text));
  if (const std::optional<std::string> name = attributes.Text("font")) {
    m_style.font = Assets::Find<Font>(*name);
  }
  attributes.Read("fontSize", m_style.size);
  attributes.Read("shrink", m_style.shrink);
  ReadAlignment(attributes, "align", m_style.alignment);
  attributes.Read("lineSpacing", m_style.line_spacing);
  attributes.Read("wrap", m_style.wrap);
  attributes.Read("markup", m_style.markup);
  attributes.Read("overflow", m_may_overflow);

  // Needs the font size read above. At size 40, a colour alone gives an outline of 4 or a shadow 4
  // below; the explicit widths and offsets are read last so that they win.
  const float usual = m_style.size * kUsualDecorationShare;
  if (attributes.Read("outline", m_decoration.outline_color)) {
    m_decoration.outline_width = usual;
  }
  if (attributes.Read("shadow", m_decoration.shadow_color)) {
    m_decoration.shadow_offset = {0, -usual};
  }
  attributes.Read("outlineWidth", m_decoration.outline_width);
  attributes.Read("shadowOffset", m_decoration.shadow_offset);
}

void Lettering::DrawLettering(Painter& painter, Color color, Color tint) const {
  // The colour's alpha fades all layers alike, while its hue is for the fill alone.
  const Color fade = tint * kWhite.WithAlpha(color.a);
  if (fade.a <= 0) {
    return;
  }
  const TextLayout& layout = GetLayout();
  const Vec2 origin = Area().Min();
  // Decorations shrink with the letters: at a scale of 0.5, a width of 4 becomes 2.
  const float outline = m_decoration.outline_width * layout.scale;
  if (m_decoration.shadow_offset != Vec2(0)) {
    // The shadow is grown by the outline too, so it matches the outlined shape.
    DrawLayer(painter, layout, origin + m_decoration.shadow_offset * layout.scale, outline,
              [&](const Letter&) { return m_decoration.shadow_color * fade; });
  }
  if (outline > 0) {
    DrawLayer(painter, layout, origin, outline, [&](const Letter&) { return m_decoration.outline_color * fade; });
  }
  // Alpha is set back to 1 because `fade` already carries it; otherwise 0.5 would count twice and
  // give 0.25.
  DrawLayer(painter, layout, origin, 0,
            [&](const Letter& letter) { return letter.color.value_or(color.WithAlpha(1)) * fade; });
}

}  // namespace lh
