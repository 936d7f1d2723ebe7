#pragma once

namespace lh {

/// The overlay on the decorated room: its furniture buttons and the furniture selector.
class MapManager {
 public:
  // TODO(home): block and unblock the overlay's buttons.
  static void LockEvent() {}
  static void UnLockEvent() {}
};

}  // namespace lh
