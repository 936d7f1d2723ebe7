#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/render/drawable.h"
#include "platform/render/sprite_mask.h"

namespace lh {

using MaskSet = std::vector<Ref<SpriteMask>>;

/// A drawable, with the masks that reach it if it heeds any.
struct SortedDrawable {
  Ref<Drawable> drawable;
  MaskSet masks;
};

/// The running drawables of the whole scene from back to front, by the rules told at `Drawable`, `SortingGroup` and
/// `SpriteMask`. Every camera draws its share of them in this order.
std::vector<SortedDrawable> SortScene();

/// The drawing order as the last frame left the scene, kept so that what needs it between two frames sorts the scene
/// once: the drawing, and the taps of the next frame, which reach what the player saw. A tap's hit test would otherwise
/// sort a scene of thousands of nodes for each point that it tries.
class FrameDrawingOrder {
 public:
  /// Sorts the scene if no order is kept.
  static const std::vector<SortedDrawable>& Get();
  /// Counts the orders sorted so far, so that a user can tell when to work out again what it takes from one.
  static uint64_t Number() { return Data().number; }
  /// Keeps an order that was just sorted, as the drawing does.
  static void Keep(std::vector<SortedDrawable> order);
  /// Drops the kept order; the engine does so while a frame changes the scene.
  static void Forget() { Data().order.reset(); }

 private:
  struct Kept {
    std::optional<std::vector<SortedDrawable>> order;
    uint64_t number = 0;
  };

  static Kept& Data();
};

}  // namespace lh
