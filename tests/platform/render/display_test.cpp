/*
 * Opens a window under different SDL video drivers and checks the error or the picture that
 * results. SetUp clears the environment variables that lead to a display, and the tests that need
 * a driver set one before they call Open.
 */
#include "platform/render/display.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include "platform/render/renderer.h"
#include "platform/scene/screen.h"
#include "render_fixture.h"

namespace lh {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class DisplayTest : public RenderTest {
 protected:
  void SetUp() override {
    // SDL's video state belongs to the whole process, so a driver started earlier would outlast
    // the change of environment below.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
      GTEST_SKIP() << "needs a process of its own, as under ctest";
    }
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"}) {
      unsetenv(name);
    }
  }

  static void Open() { Display::OpenWindow("Test", 640, 360); }
};

TEST_F(DisplayTest, NoDisplayIsAnErrorAndNotAnUnseenWindow) {
  testing::internal::CaptureStderr();
  EXPECT_THAT(Open, ThrowsMessage<DisplayError>(HasSubstr("no display")));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the message is to be the only line";
  EXPECT_FALSE(Display::HasWindow());
}

TEST_F(DisplayTest, NoOpenGlIsAnError) {
  setenv("SDL_VIDEODRIVER", "dummy", true);
  EXPECT_THAT(Open, ThrowsMessage<DisplayError>(HasSubstr("OpenGL ES 3")));
}

TEST_F(DisplayTest, TheWindowIsDrawnUprightAndTheScreenFollowsItsSize) {
  setenv("SDL_VIDEODRIVER", "offscreen", true);
  Open();
  EXPECT_EQ(Screen::Size(), IVec2(640, 360));

  AddShape(kRed, {0, 0, 200, 50});
  Renderer::DrawFrame();
  Pixel bottom;
  // Rows count from the bottom here, so row 10 meets the red lower half only if the picture is
  // upright.
  glReadPixels(320, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &bottom);
  EXPECT_THAT(bottom, IsColor(kRed));
  EXPECT_EQ(glGetError(), GL_NO_ERROR);

  SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 800, 600);
  RunFrames();
  EXPECT_EQ(Screen::Size(), IVec2(800, 600));
}

}  // namespace
}  // namespace lh
