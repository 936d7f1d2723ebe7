#pragma once

namespace lh {

/// The panel of the home screen: its buttons and currency counters.
class HudManager {
 public:
  // TODO(home_ui): block and unblock the panel's buttons.
  static void LockEvent() {}
  static void UnLockEvent() {}

  // TODO(home_ui): the panel.
  static void Create() {}
  static void Show() {}
  static void Hide() {}
  static void Update() {}
};

}  // namespace lh
