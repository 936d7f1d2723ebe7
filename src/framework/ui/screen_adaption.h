#pragma once

#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace lh {

/// How the real screen compares with the 1920 by 1080 area that everything is designed for. Whatever has to fit the
/// screen listens here, and is told when the game refreshes it and when the player resizes the window.
class ScreenAdaption final : public Tracked {
 public:
  static ScreenAdaption& Instance();

  /// Measures the screen and its cut-out anew, without telling anyone.
  void Init();
  /// Measures the screen, and tells the listeners in the order they were added.
  void RefreshScreen();
  /// Refreshes if the screen's size has changed since the last call.
  void OnUpdate();

  void AddListener(Action listener) { onScreenSizeChange.Add(std::move(listener)); }
  void RemoveListener(const Action& listener) { onScreenSizeChange.Remove(listener); }

  const float GameWidth = 1920;
  const float GameHeight = 1080;
  float DefaultAspect = 0;
  float Aspect = 0;
  /// The display's cut-out, in pixels.
  float FringeSize = 0;

 private:
  ScreenAdaption();

  Event<> onScreenSizeChange;
  IVec2 lastSize{0};
};

/// The base of the components that fit something to the screen: once when they wake, and again at every refresh.
class AdaptationBase : public Component {
 protected:
  virtual void DoAwake() {}
  virtual void DoDestroy() {}
  virtual void OnScreenChange() = 0;

 private:
  void OnWake() final;
  void OnDestroy() final;
};

}  // namespace lh
