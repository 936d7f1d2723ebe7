#pragma once

namespace lh {

enum class MapMode { None, Normal, Preview, FurnitureSelector, Hide };

/// The overlay on the decorated room: its furniture buttons and the furniture selector.
class MapManager {
 public:
  // TODO(home): build the overlay.
  static void Create() {}

  // TODO(home): block and unblock the overlay's buttons.
  static void LockEvent() {}
  static void UnLockEvent() {}

  // TODO(home): the modes, and leaving one by the back key.
  static void ChangeMode(MapMode /*mode*/) {}
  static bool OnBackKey() { return false; }
  static MapMode CurrentMode() { return MapMode::None; }
};

}  // namespace lh
