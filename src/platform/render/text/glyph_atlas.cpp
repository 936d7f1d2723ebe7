#include "platform/render/text/glyph_atlas.h"

#include <cmath>

#include "platform/render/text/typeface.h"

namespace lh {
namespace {

constexpr int kPageSide = 1024;
constexpr int kMostPages = 6;
/// A clear rim, so that filtering fades a glyph out instead of reaching its neighbour.
constexpr int kRim = 2;
constexpr uint8_t kFull = 255;
constexpr float kWidestOutline = 0.5f;
constexpr float kOutlineStepsPerPixel = 4;

/// Small text is rendered at up to twice its size: filtered down, it is then crisp wherever it falls between pixels.
int PixelSizeFor(float screen_size) {
  constexpr int kSizes[] = {11, 16, 23, 32, 45, 64, 90, 128, 181, 256, 362};
  constexpr float kOversampling = 1.41f;
  constexpr float kLargestOversampled = 90;
  const float wanted = std::max(screen_size, std::min(screen_size * kOversampling, kLargestOversampled));
  return *std::find_if(std::begin(kSizes), std::end(kSizes) - 1, [wanted](int size) { return size >= wanted; });
}

bool IsOnEdge(const Coverage& shape, int x, int y) {
  return shape.At(x, y) > 0 &&
         std::min({shape.At(x - 1, y), shape.At(x + 1, y), shape.At(x, y - 1), shape.At(x, y + 1)}) < kFull;
}

/// For each pixel of a square, by how much it lies within `radius` of the middle one; a pixel's width counts `kFull`.
std::vector<int> DiscDepths(float radius, int reach) {
  std::vector<int> depths;
  for (int y = -reach; y <= reach; ++y) {
    for (int x = -reach; x <= reach; ++x) {
      depths.push_back(static_cast<int>((radius - std::hypot(x, y)) * kFull));
    }
  }
  return depths;
}

/// The shape with a disc stamped all along its edge. Unlike a stroked path, this leaves no holes however thick it is.
Coverage Grown(const Coverage& shape, float radius) {
  const int reach = static_cast<int>(std::ceil(radius));
  const int side = 2 * reach + 1;
  const std::vector<int> disc = DiscDepths(radius, reach);
  Coverage grown{shape.size + 2 * reach, shape.top_left + IVec2(-reach, reach), {}};
  grown.values.resize(static_cast<size_t>(grown.size.x) * grown.size.y);
  const auto stamp = [&](uint8_t* row, int cover) {
    for (const int* depth = disc.data(); depth != disc.data() + disc.size(); depth += side, row += grown.size.x) {
      for (int i = 0; i < side; ++i) {
        if (const int value = depth[i] + cover; value > row[i]) {
          row[i] = value < kFull ? value : kFull;
        }
      }
    }
  };
  for (int y = 0; y < shape.size.y; ++y) {
    for (int x = 0; x < shape.size.x; ++x) {
      uint8_t& same_pixel = grown.values[(y + reach) * grown.size.x + x + reach];
      same_pixel = std::max(same_pixel, shape.At(x, y));
      if (IsOnEdge(shape, x, y)) {
        stamp(&grown.values[y * grown.size.x + x], shape.At(x, y));
      }
    }
  }
  return grown;
}

Bitmap ToBitmap(const Coverage& shape) {
  Bitmap bitmap(shape.size.x + 2 * kRim, shape.size.y + 2 * kRim);
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      bitmap.At(x, y) = {kFull, kFull, kFull, shape.At(x - kRim, y - kRim)};
    }
  }
  return bitmap;
}

}  // namespace

GlyphAtlas& GlyphAtlas::Shared() {
  static GlyphAtlas atlas;
  return atlas;
}

GlyphAtlas::Picture GlyphAtlas::Find(const Glyph& glyph, float screen_size, float outline) {
  const int pixel_size = PixelSizeFor(screen_size);
  const float outline_steps = std::round(std::min(outline, kWidestOutline) * pixel_size * kOutlineStepsPerPixel);
  const float outline_pixels = outline_steps > 0 ? outline_steps / kOutlineStepsPerPixel : 0;
  const Key key{glyph.face, glyph.index, glyph.thickening, pixel_size, outline_pixels};
  if (const auto found = m_pictures.find(key); found != m_pictures.end()) {
    return found->second;
  }
  const Picture picture = Add(glyph, pixel_size, outline_pixels);
  m_pictures.emplace(key, picture);
  return picture;
}

GlyphAtlas::Picture GlyphAtlas::Add(const Glyph& glyph, int pixel_size, float outline_pixels) {
  Coverage shape = glyph.face->Render(glyph, pixel_size);
  if (shape.values.empty()) {
    return {};
  }
  if (outline_pixels > 0) {
    shape = Grown(shape, outline_pixels);
  }
  const Bitmap bitmap = ToBitmap(shape);
  const IVec2 size(bitmap.Width(), bitmap.Height());
  const PixelRect source = Reserve(size);
  m_page->Update(bitmap, source.x, source.y);
  const IVec2 corner = shape.top_left + IVec2(-kRim, kRim - size.y);
  const float em = pixel_size;
  return {m_page, source, Rect::FromCorners(Vec2(corner) / em, Vec2(corner + size) / em)};
}

PixelRect GlyphAtlas::Reserve(IVec2 size) {
  if (m_cursor.x + size.x > kPageSide) {
    m_cursor = {0, m_shelf_bottom};
  }
  if (!m_page || m_cursor.y + size.y > kPageSide) {
    StartPage();
  }
  const PixelRect place{m_cursor.x, m_cursor.y, size.x, size.y};
  m_cursor.x += size.x;
  m_shelf_bottom = std::max(m_shelf_bottom, m_cursor.y + size.y);
  return place;
}

void GlyphAtlas::StartPage() {
  // Pages are let go and never written over, so what has been recorded with them stays right.
  if (m_page_count == kMostPages) {
    m_pictures.clear();
    m_page_count = 0;
  }
  m_page = Texture::FromBitmap(Bitmap(kPageSide, kPageSide));
  ++m_page_count;
  m_cursor = IVec2(0);
  m_shelf_bottom = 0;
}

}  // namespace lh
