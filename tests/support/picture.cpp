/*
 * Reads drawn frames back as pixels and builds simple scenes to draw. Wanted colours and the fill
 * of a solid sprite both go through `ToPixel`, so they round alike, and comparisons allow a small
 * slack per channel. Lookups by position go through `At`, which turns y up into the bitmap's rows.
 */
#include "support/picture.h"

#include <fmt/format.h>

#include "platform/render/renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/screen.h"

namespace lh {
namespace {

constexpr int kRoundingSlack = 3;

Pixel ToPixel(Color color) {
  const glm::u8vec4 bytes(glm::round(Vec4(color.r, color.g, color.b, color.a) * 255.0f));
  return {bytes.r, bytes.g, bytes.b, bytes.a};
}

bool AreClose(Pixel a, Pixel b) {
  // The worst channel decides, alpha included: 252 matches 255, 251 does not.
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)}) <=
         kRoundingSlack;
}

MATCHER_P(IsCloseTo, wanted, "is close to " + testing::PrintToString(wanted)) {
  return AreClose(arg, wanted);
}

}  // namespace

Picture Picture::OfScreen() {
  return Picture(Renderer::CaptureScreen());
}

Pixel Picture::At(int x, int y) const {
  if (!m_bitmap.Contains(x, y)) {
    throw std::out_of_range(fmt::format("({}, {}) lies outside the picture", x, y));
  }
  // The bitmap's rows run from the top: in a picture 100 high, y = 10 is row 89.
  return m_bitmap.At(x, m_bitmap.Height() - 1 - y);
}

int Picture::Count(Color color) const {
  const Pixel wanted = ToPixel(color);
  return static_cast<int>(
      std::ranges::count_if(m_bitmap.Pixels(), [wanted](Pixel pixel) { return AreClose(pixel, wanted); }));
}

Rect Picture::BoundsOf(Color color) const {
  const Pixel wanted = ToPixel(color);
  IVec2 min(m_bitmap.Width(), m_bitmap.Height());
  IVec2 max(0);
  for (int y = 0; y < m_bitmap.Height(); ++y) {
    for (int x = 0; x < m_bitmap.Width(); ++x) {
      if (AreClose(At(x, y), wanted)) {
        min = glm::min(min, IVec2(x, y));
        // One past the pixel, so that a single match at (4, 7) gives corners (4, 7) and (5, 8), a
        // rectangle of 1 by 1.
        max = glm::max(max, IVec2(x, y) + 1);
      }
    }
  }
  // A match makes `max` at least (1, 1), so zero means that none was found.
  return max == IVec2(0) ? Rect{} : Rect::FromCorners(min, max);
}

testing::Matcher<Pixel> IsColor(Color color) {
  return IsCloseTo(ToPixel(color));
}

std::shared_ptr<Sprite> SolidSprite(Color color, IVec2 size) {
  return Sprite::FromTexture(Texture::FromBitmap(Bitmap(size.x, size.y, ToPixel(color))));
}

Ref<Camera> AddPixelCamera(IVec2 screen_size) {
  Screen::SetSize(screen_size);
  const Vec2 middle = Vec2(screen_size) / 2.0f;
  const Ref<Camera> camera = Node::Create("Camera")->Add<Camera>();
  // For a screen of 200 by 100 the camera stands at (100, 50) with size 50.
  camera->GetNode()->SetLocalPosition({middle, -10});
  camera->SetSize(middle.y);
  return camera;
}

void PrintTo(const Pixel& pixel, std::ostream* stream) {
  *stream << fmt::format("#{:02x}{:02x}{:02x}{:02x}", pixel.r, pixel.g, pixel.b, pixel.a);
}

}  // namespace lh
