#include "platform/scene/screen.h"

#include <gmock/gmock.h>

namespace lh {
namespace {

struct Window {
  IVec2 size;
  IVec2 picture;
  IVec2 origin;
};

// A window of a shape that the game lays out is the picture; a taller or wider one holds the nearest such shape in its
// middle.
const Window kWindows[] = {
    {{1280, 720}, {1280, 720}, {0, 0}},  {{960, 720}, {960, 720}, {0, 0}},       {{2520, 1080}, {2520, 1080}, {0, 0}},
    {{720, 1280}, {720, 540}, {0, 370}}, {{3440, 1080}, {2520, 1080}, {460, 0}}, {{1, 1}, {1, 1}, {0, 0}},
};

class ScreenTest : public testing::TestWithParam<Window> {};

TEST_P(ScreenTest, HoldsThePictureToTheShapesThatAreLaidOut) {
  const Window& window = GetParam();
  Screen::FitInWindow(window.size);
  EXPECT_EQ(Screen::Size(), window.picture);
  EXPECT_EQ(Screen::Origin(), window.origin);
  EXPECT_EQ(Screen::WindowSize(), window.size);
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenTest, testing::ValuesIn(kWindows));

TEST(ScreenTest, APointOfTheWindowLandsOnThePictureWhereItIsDrawn) {
  Screen::FitInWindow({720, 1280});
  // The window's middle is the picture's, and the top of the picture stands 370 pixels below the window's.
  EXPECT_EQ(Screen::FromWindow({0.5f, 0.5f}), Vec2(360, 270));
  EXPECT_EQ(Screen::FromWindow({0, 370.0f / 1280}), Vec2(0, 540));
}

TEST(ScreenTest, TellsOfAChangeOfThePictureOnly) {
  Screen::SetSize({1280, 720});
  int changes = 0;
  const Event<>::Listener counted([&changes] { ++changes; });
  Screen::OnResize().Add(counted);
  Screen::FitInWindow({1280, 720});
  Screen::FitInWindow({1280, 2000});
  Screen::FitInWindow({1280, 1500});
  EXPECT_EQ(changes, 1);
  Screen::OnResize().Remove(counted);
}

}  // namespace
}  // namespace lh
