#include "platform/render/display.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>

#include "platform/scene/screen.h"

namespace lh {
namespace {

constexpr int kSmallestWidth = 480;
constexpr int kSmallestHeight = 270;
/// The most of the desktop that a new window takes, which leaves room for its frame.
constexpr float kLargestDesktopShare = 0.9f;

struct DisplayState {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool is_shown = false;
};

DisplayState g_display;

[[noreturn]] void FailWithSdlReason(const std::string& what) {
  throw DisplayError(what + " (" + SDL_GetError() + ")");
}

void StartVideo() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    FailWithSdlReason("There is no display to open a window on");
  }
}

/// Trying Wayland where it cannot be makes its library print a line of its own, ahead of ours.
void SkipWaylandIfAbsent() {
#ifdef __linux__
  if (!SDL_getenv("XDG_RUNTIME_DIR") && !SDL_getenv("WAYLAND_DISPLAY")) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm,offscreen");  // SDL_VIDEODRIVER still overrides this
  }
#endif
}

/// Without a display SDL quietly falls back to a driver whose windows nobody can see.
bool FellBackToUnseenDriver() {
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const bool was_asked = asked && std::string_view(asked).find(driver) != std::string_view::npos;
  return !was_asked && (driver == "offscreen" || driver == "dummy" || driver == "evdev");
}

/// The factor, at most 1, that makes a window of this size fit the desktop.
float FitToDesktop(int width, int height) {
  SDL_Rect desktop;
  if (SDL_GetDisplayUsableBounds(0, &desktop) != 0 || (width <= desktop.w && height <= desktop.h)) {
    return 1;
  }
  return kLargestDesktopShare * std::min(static_cast<float>(desktop.w) / width, static_cast<float>(desktop.h) / height);
}

void CreateWindowAndContext(const std::string& title, int width, int height, Uint32 flags) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
    SDL_GL_SetAttribute(channel, 8);
  }
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, Display::kStencilBits);
  g_display.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                      flags | SDL_WINDOW_OPENGL);
  g_display.context = g_display.window ? SDL_GL_CreateContext(g_display.window) : nullptr;
  if (!g_display.context) {
    FailWithSdlReason("OpenGL ES 3 is needed, and is not available");
  }
}

}  // namespace

void Display::OpenWindow(const std::string& title, int width, int height) {
  if (HasContext()) {
    throw DisplayError("The window must be opened once, before anything is drawn");
  }
  SkipWaylandIfAbsent();
  StartVideo();
  if (FellBackToUnseenDriver()) {
    throw DisplayError("There is no display to open a window on");
  }
  const float fit = FitToDesktop(width, height);
  CreateWindowAndContext(title, static_cast<int>(width * fit), static_cast<int>(height * fit),
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  g_display.is_shown = true;
  SDL_SetWindowMinimumSize(g_display.window, kSmallestWidth, kSmallestHeight);
  SDL_GL_SetSwapInterval(1);
  UpdateScreenSize();
}

bool Display::HasWindow() {
  return g_display.is_shown;
}

bool Display::IsVisible() {
  return HasWindow() && (SDL_GetWindowFlags(g_display.window) & SDL_WINDOW_MINIMIZED) == 0;
}

void Display::RequireContext() {
  if (HasContext()) {
    return;
  }
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  // Nobody reads window events in such a run, so SDL must not turn an interrupt into one.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  StartVideo();
  CreateWindowAndContext("", 1, 1, SDL_WINDOW_HIDDEN);
}

bool Display::HasContext() {
  return g_display.context != nullptr;
}

void Display::UpdateScreenSize() {
  if (!HasWindow()) {
    return;
  }
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(g_display.window, &width, &height);
  if (width > 0 && height > 0 && IVec2(width, height) != Screen::WindowSize()) {
    Screen::FitInWindow({width, height});
  }
}

float Display::PixelsPerPoint() {
  if (!HasWindow()) {
    return 1;
  }
  int points = 0;
  int pixels = 0;
  SDL_GetWindowSize(g_display.window, &points, nullptr);
  SDL_GL_GetDrawableSize(g_display.window, &pixels, nullptr);
  return points > 0 ? static_cast<float>(pixels) / points : 1;
}

void Display::Present() {
  SDL_GL_SwapWindow(g_display.window);
}

}  // namespace lh
