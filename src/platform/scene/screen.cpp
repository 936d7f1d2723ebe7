#include "platform/scene/screen.h"

namespace lh {
namespace {

IVec2& CurrentSize() {
  static IVec2 size{1280, 720};
  return size;
}

}  // namespace

IVec2 Screen::Size() {
  return CurrentSize();
}

void Screen::SetSize(IVec2 size) {
  const IVec2 usable = glm::max(size, IVec2(1));
  if (std::exchange(CurrentSize(), usable) != usable) {
    OnResize().RaiseGuarded();
  }
}

Event<>& Screen::OnResize() {
  static Event<> event;
  return event;
}

}  // namespace lh
