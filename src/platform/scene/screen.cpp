/*
 * Keeps the one placement of the picture within its window and maps window positions to picture
 * pixels. SetSize makes the picture fill the window, while FitInWindow cuts it to an allowed shape
 * and centres it; both go through Place, which announces a changed size.
 */
#include "platform/scene/screen.h"

#include <algorithm>
#include <cmath>

namespace lh {
namespace {

struct Placement {
  IVec2 size{1280, 720};
  IVec2 window{1280, 720};
  IVec2 origin{0};
};

Placement& Current() {
  static Placement placement;
  return placement;
}

void Place(const Placement& placement) {
  // Stored before the event is raised, so listeners that ask for the size get the new one.
  const IVec2 before = std::exchange(Current(), placement).size;
  if (before != placement.size) {
    Screen::OnResize().RaiseGuarded();
  }
}

/// The window's width, or its height, cut to the nearest shape that the game lays out.
IVec2 HeldToShapes(IVec2 window) {
  const float aspect = static_cast<float>(window.x) / static_cast<float>(window.y);
  if (aspect < Screen::kNarrowest) {
    return {window.x, static_cast<int>(std::lround(window.x / Screen::kNarrowest))};
  }
  if (aspect > Screen::kWidest) {
    return {static_cast<int>(std::lround(window.y * Screen::kWidest)), window.y};
  }
  return window;
}

}  // namespace

IVec2 Screen::Size() {
  return Current().size;
}

void Screen::SetSize(IVec2 size) {
  const IVec2 usable = glm::max(size, IVec2(1));
  Place({.size = usable, .window = usable, .origin = IVec2(0)});
}

void Screen::FitInWindow(IVec2 window) {
  // HeldToShapes divides by the height, which must not be 0.
  const IVec2 usable = glm::max(window, IVec2(1));
  const IVec2 size = glm::max(HeldToShapes(usable), IVec2(1));
  Place({.size = size, .window = usable, .origin = (usable - size) / 2});
}

Event<>& Screen::OnResize() {
  static Event<> event;
  return event;
}

IVec2 Screen::WindowSize() {
  return Current().window;
}

IVec2 Screen::Origin() {
  return Current().origin;
}

Vec2 Screen::FromWindow(Vec2 share) {
  const Placement& placement = Current();
  // Flips y: in a 1280 by 720 window with origin 0, a share of (0.25, 0.25) is pixel (320, 540).
  const Vec2 pixel = Vec2(share.x, 1 - share.y) * Vec2(placement.window);
  return pixel - Vec2(placement.origin);
}

}  // namespace lh
