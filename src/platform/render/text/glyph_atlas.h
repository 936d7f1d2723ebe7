#pragma once

#include <map>
#include <memory>
#include <tuple>

#include "platform/core/math.h"
#include "platform/render/text/font.h"
#include "platform/render/texture.h"

namespace lh {

/// White pictures of the glyphs in use, packed into a few textures. A glyph is rendered for the size at which it
/// reaches the screen, so text is sharp in any window; sizes come in coarse steps, so one that pops or pulses needs
/// few.
class GlyphAtlas {
 public:
  struct Picture {
    /// None for a glyph with nothing to see.
    std::shared_ptr<Texture> texture;
    PixelRect source;
    /// From the pen, in fractions of the font size.
    Rect place;
  };

  static GlyphAtlas& Shared();

  /// `screen_size` is the font size in pixels of the screen. `outline`, a fraction of the font size, grows the shape.
  Picture Find(const Glyph& glyph, float screen_size, float outline);

 private:
  /// The face, the index, the thickening, the size in pixels, and the outline in pixels.
  using Key = std::tuple<const Typeface*, unsigned, float, int, float>;

  Picture Add(const Glyph& glyph, int pixel_size, float outline_pixels);
  PixelRect Reserve(IVec2 size);
  void StartPage();

  std::map<Key, Picture> m_pictures;
  std::shared_ptr<Texture> m_page;
  int m_page_count = 0;
  /// Pictures go side by side on shelves: where the next one goes, and where the next shelf begins.
  IVec2 m_cursor{0};
  int m_shelf_bottom = 0;
};

}  // namespace lh
