#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <ostream>

#include "platform/core/math.h"
#include "platform/render/bitmap.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"

namespace lh {

/// A drawn picture for a test to look at: `EXPECT_THAT(Picture::OfScreen().At(10, 20), IsColor(kRed))`. Points count
/// from the bottom left corner with y up, as screen positions do.
class Picture {
 public:
  explicit Picture(Bitmap bitmap) : m_bitmap(std::move(bitmap)) {}
  /// Draws the scene now, without a window.
  static Picture OfScreen();

  Pixel At(int x, int y) const;
  /// How many pixels are close to that colour, and the rectangle around them (empty if there are none).
  int Count(Color color) const;
  Rect BoundsOf(Color color) const;

  /// For `SavePng`, when a test is to be seen with one's own eyes.
  const Bitmap& GetBitmap() const { return m_bitmap; }

 private:
  Bitmap m_bitmap;
};

inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kGreen{0, 1, 0, 1};
inline constexpr Color kBlue{0, 0, 1, 1};

/// Matches a pixel of that colour, give or take rounding.
testing::Matcher<Pixel> IsColor(Color color);

/// A sprite of one colour, `size` logical pixels large.
std::shared_ptr<Sprite> SolidSprite(Color color, IVec2 size = IVec2(100));

/// Sets the screen's size and adds a camera through which world (x, y) is the pixel (x, y).
Ref<Camera> AddPixelCamera(IVec2 screen_size);

void PrintTo(const Pixel& pixel, std::ostream* stream);

}  // namespace lh
