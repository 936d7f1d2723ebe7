/*
 * Draws the sprites of a bundle into a grid of captioned cells and returns it as PNG.
 * DrawContactSheet collects the sprites of all atlases with their decoded pages, chooses a nearly
 * square grid, and moves the pen to the corner of each cell in turn. The drawing functions
 * therefore work in coordinates of the cell, and paint in order: ground, sprite, captions.
 */
#include "bake/art/contact_sheet.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "bake/art/surface.h"
#include "platform/assets/atlas.h"
#include "platform/assets/bundle.h"
#include "platform/core/math.h"

#ifdef __SANITIZE_ADDRESS__
// The captions make the system's font library read its configuration, of which it never frees a few bytes.
extern "C" const char* __lsan_default_suppressions() {
  // LeakSanitizer calls this function by its fixed name and ignores the leaks that match the
  // pattern.
  return "leak:libfontconfig.so";
}
#endif

namespace lh::bake {
namespace {

constexpr int kCellWidth = 160;
constexpr int kCellHeight = 168;
constexpr int kGap = 4;
constexpr int kCaptionLine = 14;
// The picture is 152 by 132: a gap comes off on both sides, and two caption lines off the height
// as well.
constexpr int kPictureWidth = kCellWidth - 2 * kGap;
constexpr int kPictureHeight = kCellHeight - 2 * kGap - 2 * kCaptionLine;
constexpr double kCaptionSize = 12;
constexpr float kPixelsPerUnitOnScreen = 100;

constexpr Color kPaper{0.11f, 0.08f, 0.22f};
constexpr Color kNight{0.23f, 0.18f, 0.43f};
constexpr Color kCream{0.95f, 0.86f, 0.70f};
constexpr Color kFaint{0.62f, 0.58f, 0.78f};

// Sprites of one page share its surface, which lives until the last of them is gone.
struct Exhibit {
  AtlasSprite sprite;
  std::shared_ptr<const Surface> page;
};

void AddExhibits(const Bundle& bundle, const std::string& atlasPath, std::vector<Exhibit>& exhibits) {
  // Made anew for each atlas, because page numbers mean something only within one. Each page is
  // decoded once, when its first sprite turns up.
  std::map<int, std::shared_ptr<const Surface>> pages;
  for (const AtlasSprite& sprite : Atlas::Decode(bundle.ReadEntry(atlasPath).value())) {
    std::shared_ptr<const Surface>& page = pages[sprite.page];
    if (!page) {
      const std::string path = Atlas::PagePath(Bundle::AssetNameOf(atlasPath), sprite.page);
      page = std::make_shared<Surface>(Surface::FromPng(bundle.ReadEntry(path).value()));
    }
    exhibits.push_back({sprite, page});
  }
}

void SetColor(cairo_t* pen, Color color) {
  cairo_set_source_rgb(pen, color.r, color.g, color.b);
}

void DrawGround(cairo_t* pen) {
  SetColor(pen, kNight);
  cairo_rectangle(pen, 0, 0, kPictureWidth, kPictureHeight);
  cairo_fill(pen);
  SetColor(pen, kCream);
  cairo_move_to(pen, kPictureWidth, 0);
  cairo_line_to(pen, kPictureWidth, kPictureHeight);
  cairo_line_to(pen, kPictureWidth / 3.0, kPictureHeight);
  // Filling closes the path, which makes a triangle with its slanted edge from the top right
  // corner to a third of the way along the bottom.
  cairo_fill(pen);
}

/// At its size on screen, or smaller if the cell is.
void DrawSprite(cairo_t* pen, const Exhibit& exhibit) {
  const AtlasSprite& sprite = exhibit.sprite;
  const Vec2 size(sprite.width, sprite.height);
  // The smallest of the three wins: 400 by 200 pixels at 200 to the unit would be scaled by 0.5,
  // but the width allows only 0.38, so it is shown at 152 by 76.
  const float scale =
      std::min({kPixelsPerUnitOnScreen / sprite.pixelsPerUnit, kPictureWidth / size.x, kPictureHeight / size.y});
  // On a whole pixel, so that a sprite shown at scale 1 is not blurred.
  const Vec2 corner = glm::round((Vec2(kPictureWidth, kPictureHeight) - size * scale) * 0.5f);
  cairo_save(pen);
  cairo_translate(pen, corner.x, corner.y);
  cairo_scale(pen, scale, scale);
  // Shifts the page so that the sprite's corner lands on the origin; the rectangle then keeps its
  // neighbours on the page out.
  cairo_set_source_surface(pen, exhibit.page->Handle(), -sprite.x, -sprite.y);
  cairo_rectangle(pen, 0, 0, size.x, size.y);
  cairo_fill(pen);
  // Undoes the scale too, which would otherwise shrink the captions.
  cairo_restore(pen);
}

void DrawCaption(cairo_t* pen, int line, Color color, const std::string& text) {
  // Set afresh each time, as the caption before may have shrunk it.
  cairo_set_font_size(pen, kCaptionSize);
  cairo_text_extents_t extents;
  cairo_text_extents(pen, text.c_str(), &extents);
  if (extents.width > kPictureWidth) {
    // Shrinks a long caption in proportion: one 304 wide is set at size 6 to fit into 152.
    cairo_set_font_size(pen, kCaptionSize * kPictureWidth / extents.width);
  }
  SetColor(pen, color);
  cairo_move_to(pen, 0, kPictureHeight + line * kCaptionLine);
  cairo_show_text(pen, text.c_str());
}

void DrawCell(cairo_t* pen, const Exhibit& exhibit) {
  const AtlasSprite& sprite = exhibit.sprite;
  // Undoes the density, so the caption gives the size as drawn in the sheet: 80 by 40 pixels at
  // density 2 reads "40 x 20".
  const float density = sprite.pixelsPerUnit / kPixelsPerUnitOnScreen;
  const Vec2 size = Vec2(sprite.width, sprite.height) / density;
  DrawGround(pen);
  DrawSprite(pen, exhibit);
  DrawCaption(pen, 1, kWhite, sprite.name);
  DrawCaption(pen, 2, kFaint, fmt::format("{:.0f} x {:.0f}", size.x, size.y));
}

}  // namespace

std::string DrawContactSheet(const Bundle& bundle) {
  std::vector<Exhibit> exhibits;
  for (const std::string& path : bundle.ExactAssetPaths()) {
    if (path.ends_with(".atlas")) {
      AddExhibits(bundle, path, exhibits);
    }
  }
  if (exhibits.empty()) {
    throw std::runtime_error(fmt::format("the bundle {} has no sprites", bundle.Name()));
  }

  const int count = static_cast<int>(exhibits.size());
  // Ten sprites give 4 columns, as the root of 10 is rounded up, and (10 + 3) / 4 = 3 rows, the
  // last one partly filled.
  const int columns = static_cast<int>(std::ceil(std::sqrt(count)));
  Surface sheet(columns * kCellWidth, (count + columns - 1) / columns * kCellHeight);
  const Surface::Pen pen = sheet.NewPen();
  SetColor(pen.get(), kPaper);
  cairo_paint(pen.get());
  for (int i = 0; i < count; ++i) {
    const IVec2 corner = IVec2(i % columns * kCellWidth, i / columns * kCellHeight) + kGap;
    // Drops the shift of the cell before, since translations add up.
    cairo_identity_matrix(pen.get());
    cairo_translate(pen.get(), corner.x, corner.y);
    DrawCell(pen.get(), exhibits[static_cast<size_t>(i)]);
  }
  return sheet.ToPng();
}

}  // namespace lh::bake
