/*
 * Measures the screen's aspect and passes size changes on to the components that fit themselves to
 * it. A window resize reaches `OnUpdate`, which refreshes only if the size really differs, and the
 * refresh then calls `OnScreenChange` on each listening component.
 */
#include "framework/ui/screen_adaption.h"

#include "platform/scene/screen.h"
#include "platform/services/device_plugins.h"

namespace lh {

ScreenAdaption::ScreenAdaption() {
  Init();
  Screen::OnResize().Add(this, &ScreenAdaption::OnUpdate);
}

ScreenAdaption& ScreenAdaption::Instance() {
  // Never deleted, so components destroyed late can still remove their listeners.
  static ScreenAdaption& instance = *new ScreenAdaption;
  return instance;
}

void ScreenAdaption::Init() {
  DefaultAspect = GameWidth / GameHeight;
  Aspect = Screen::Aspect();
  FringeSize = DevicePlugins::Get().NotchSize();
}

void ScreenAdaption::RefreshScreen() {
  Aspect = Screen::Aspect();
  onScreenSizeChange.Raise();
}

void ScreenAdaption::OnUpdate() {
  if (std::exchange(lastSize, Screen::Size()) != Screen::Size()) {
    RefreshScreen();
  }
}

void AdaptationBase::OnWake() {
  // Runs before the first `OnScreenChange`, which may rely on what it sets up.
  DoAwake();
  ScreenAdaption::Instance().AddListener(Callback(this, &AdaptationBase::OnScreenChange));
  OnScreenChange();
}

void AdaptationBase::OnDestroy() {
  DoDestroy();
  ScreenAdaption::Instance().RemoveListener(Callback(this, &AdaptationBase::OnScreenChange));
}

}  // namespace lh
