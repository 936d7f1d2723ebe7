/*
 * Draws the symbols of a sheet and packs them into the pages of one atlas. CompileArt works in
 * passes: SpriteSettings gives each symbol its size, pivot and border, PackSprites finds the
 * places, then each symbol is drawn and pasted, and the pages are encoded last. Symbols, sprites
 * and places belong together by index, so all three must keep the same order throughout.
 */
#include "bake/art/art_compiler.h"

#include <fmt/format.h>

#include <algorithm>

#include "bake/art/drawing.h"
#include "bake/art/library.h"
#include "bake/art/packer.h"
#include "bake/art/surface.h"
#include "bake/line.h"

namespace lh::bake {
namespace {

// Multiplied by the density, so a sprite drawn at density 2 has 200 pixels to the unit and looks
// as large as at density 1, only finer.
constexpr float kPixelsPerUnitAtDensityOne = 100;

[[noreturn]] void Fail(const Definition& symbol, std::string_view reason) {
  throw SourceError(symbol.element.Where(), fmt::format("\"{}\": {}", symbol.id, reason));
}

/// Reads what a symbol, or else its sheet, says about the sprite that it becomes.
class SpriteSettings {
 public:
  // Keeps references only, so the symbol and the palette must outlive it.
  SpriteSettings(const Definition& symbol, const Palette& palette) : m_symbol(symbol), m_palette(palette) {}

  Rect View() const {
    const std::vector<float> box = Numbers("viewBox", "");
    if (box.size() != 4 || box[2] <= 0 || box[3] <= 0) {
      Fail(m_symbol, "a viewBox is needed: left, top, width and height");
    }
    return {box[0], box[1], box[2], box[3]};
  }

  AtlasSprite Sprite() const {
    const float density = Density();
    // Whole pixels: a view 33 wide at density 1.3 gives 42.9, hence 43. The check comes after the
    // rounding, so a side below half a pixel is refused as 0, and so is a density of zero or less.
    const Vec2 size = glm::round(View().Size() * density);
    if (size.x < 1 || size.y < 1 || size.x > kLargestSpriteSide || size.y > kLargestSpriteSide) {
      Fail(m_symbol, fmt::format("it would be {} by {} pixels, and a side must be 1 to {}: change its density", size.x,
                                 size.y, kLargestSpriteSide));
    }
    const Vec2 pivot = Pivot();
    // Written in units of the viewBox and stored in pixels: 10 at density 2 becomes 20.
    const Vec4 border = Border() * density;
    // Border() runs left, top, right, bottom, but these members run left, bottom, right, top,
    // hence the indices 0, 3, 2, 1. The page and position are filled in later, by PackSprites.
    return {.name = m_symbol.id,
            .width = static_cast<int>(size.x),
            .height = static_cast<int>(size.y),
            .pivotX = pivot.x,
            .pivotY = pivot.y,
            .borderLeft = border[0],
            .borderBottom = border[3],
            .borderRight = border[2],
            .borderTop = border[1],
            .pixelsPerUnit = kPixelsPerUnitAtDensityOne * density};
  }

 private:
  float Density() const {
    const std::vector<float> density = Numbers("density", "1");
    if (density.size() != 1) {
      Fail(m_symbol, "the density must be one number");
    }
    return density[0];
  }

  Vec2 Pivot() const {
    const std::vector<float> pivot = Numbers("pivot", "0.5 0.5");
    if (pivot.size() != 2) {
      Fail(m_symbol, "the pivot must be two fractions, from the left and from the bottom");
    }
    return {pivot[0], pivot[1]};
  }

  /// Left, top, right, bottom.
  Vec4 Border() const {
    const std::vector<float> sides = Numbers("border", "0");
    if (sides.size() != 1 && sides.size() != 4) {
      Fail(m_symbol, "the border must be one number, or four: left, top, right and bottom");
    }
    const Vec4 border = sides.size() == 1 ? Vec4(sides[0]) : Vec4(sides[0], sides[1], sides[2], sides[3]);
    const Rect view = View();
    // Compared in viewBox units, before the density applies. In a view 40 wide, 20 on the left and
    // right is refused, as no middle would remain; 19 on each passes.
    if (std::ranges::min(sides) < 0 || border[0] + border[2] >= view.width || border[1] + border[3] >= view.height) {
      Fail(m_symbol, "the border must lie inside the picture and leave a middle to stretch");
    }
    return border;
  }

  std::vector<float> Numbers(const char* name, const char* fallback) const {
    const pugi::xml_node node = m_symbol.element.node;
    // The symbol's own attribute wins over that of the <svg> root, and the fallback comes last.
    // pugixml answers a missing node or attribute with an empty handle, so the chain needs no
    // checks.
    const char* ofTheSheet = node.root().child("svg").attribute(name).as_string(fallback);
    const Location where = m_symbol.element.Where();
    // The variant fills in the text before it is parsed, so variants of one symbol may differ in
    // these numbers.
    return ParseNumbers(m_symbol.variant.Fill(node.attribute(name).as_string(ofTheSheet), m_palette, where), where);
  }

  const Definition& m_symbol;
  const Palette& m_palette;
};

// Turns a failure to render into a SourceError that names the symbol and its place in the sheet.
Surface Rasterise(const Definition& symbol, const std::string& svg, const AtlasSprite& sprite) {
  try {
    return Surface::FromSvg(svg, sprite.width, sprite.height);
  } catch (const std::runtime_error& error) {
    Fail(symbol, error.what());
  }
}

Surface Draw(const Definition& symbol, const AtlasSprite& sprite, const Library& library) {
  const Rect view = SpriteSettings(symbol, library.Hues()).View();
  Surface picture = Rasterise(symbol, WriteDrawing(symbol, view, library), sprite);
  // A drawing that leaves no mark stops the bake instead of taking up room in the atlas.
  if (picture.IsBlank()) {
    Fail(symbol, "the picture is empty");
  }
  return picture;
}

}  // namespace

void CompileArt(const Source& source, Output& output) {
  Library library(source);
  const std::vector<Definition> symbols = library.Add(source);
  if (symbols.empty()) {
    throw SourceError(source.At(1), "the sheet has no <symbol>");
  }

  Output::PackedAtlas atlas;
  atlas.name = source.Stem();
  std::vector<Location> places;
  for (const Definition& symbol : symbols) {
    atlas.sprites.push_back(SpriteSettings(symbol, library.Hues()).Sprite());
    places.push_back(symbol.element.Where());
  }

  std::vector<Surface> pages;
  // Returns the size of each page and sets the page, x and y of the sprites, which the drawing
  // loop relies on.
  for (const IVec2 size : PackSprites(atlas.sprites)) {
    pages.emplace_back(size.x, size.y);
  }
  for (size_t i = 0; i < symbols.size(); ++i) {
    const AtlasSprite& sprite = atlas.sprites[i];
    // The drawing is a temporary, gone after the paste, so besides the pages only one picture is
    // held at a time.
    pages[static_cast<size_t>(sprite.page)].Paste(Draw(symbols[i], sprite, library), sprite.x, sprite.y, kAtlasMargin);
  }
  for (const Surface& page : pages) {
    // Keeps the order of `pages`, since a sprite refers to its page by index.
    atlas.pages.push_back(page.ToPng());
  }
  output.AddAtlas(std::move(atlas), source.At(1), places);
}

}  // namespace lh::bake
