#pragma once

#include <memory>

#include "platform/core/callback.h"

namespace lh {

struct FurnitureData;

enum class MapMode { None, Normal, Preview, FurnitureSelector, Hide };

/// The overlay on the decorated room: a button over every piece of furniture, the selector with its price and style
/// boards, and the map camera that zooms onto a piece. One overlay for the process, built by the first visit home.
///
/// The modes and the input guard live in `map_manager.cpp`, the buttons in `map_buttons.cpp`, the boards in
/// `map_selector.cpp`, buying in `map_buying.cpp` and the camera in `map_camera.cpp`.
class MapManager {
 public:
  enum class MapSelectorMode { None, UnlockFur, UnlockObj, SelectObj, PlayingAnim, Hide };
  enum class MapBtnMode { None, CanBuild, Hide, ShowPercent, CanChange, Lock };

  static void Create();

  /// The overlay ignores taps while locked.
  static void LockEvent();
  static void UnLockEvent();

  static void ChangeMode(MapMode mode);
  static MapMode GetMapMode();
  static MapMode CurrentMode() { return GetMapMode(); }
  /// An overlay animation or a build runs.
  static bool IsPlayingAgile();
  /// True when the overlay took the back key.
  static bool OnBackKey();

  /// A room became current.
  static void OnRoomChange(int chapterId, int roomOrder);
  /// Works out which pieces may be built now.
  static void RefreshCanBuildList();
  /// A story's route makes this the one piece on offer, until it is built; -1 lifts that.
  static void SetChooseFurnitureId(int furnitureId);
  /// The piece that the selector works on.
  static int GetFurnitureId();
  /// A tap on a built piece in the room.
  static void ProcessChapterEvent(const std::shared_ptr<FurnitureData>& furniture);

  /// The map camera zooms onto a piece of the current room, or back to the whole room. `completion` runs when the
  /// camera has arrived, also at once when it had nowhere to go.
  static void FocusFurniture(int furnitureId, Action completion = nullptr);
  static void FocusRoomCenter(Action completion = nullptr);
};

}  // namespace lh
