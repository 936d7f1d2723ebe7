#pragma once

#include <array>

#include "platform/core/ref.h"

namespace lh {

class UIWindow;

/// The windows that follow a won level, one after another. Each waits in a slot, and lower slots pop first.
class GamePopManager {
 public:
  /// Takes the first free slot from `order` on. False if the window is waiting already, or there is no such slot.
  static bool SetPopWindowOnGameEnd(Ref<UIWindow> window, int order);
  static bool HasWindow(Ref<UIWindow> window);
  static bool RemoveWindow(Ref<UIWindow> window);
  static void ClearWindow() { m_onGameEndNeedPopWindow = {}; }

  static bool NeedPopWindowOnGameEnd();
  /// Pops the first one, if there is any.
  static void PopWindowOnGameEnd();

 private:
  static constexpr int kSlots = 15;

  static inline std::array<Ref<UIWindow>, kSlots> m_onGameEndNeedPopWindow;
};

}  // namespace lh
