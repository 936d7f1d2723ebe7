#pragma once

#include <cstdint>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace lh {

class Camera;
struct Gesture;

/// Turns a tap on the room into a tap on the topmost piece of furniture there, and hands a built one to the overlay.
/// The home makes it once; its step runs every frame of the home.
class ChapterEventManager : public Tracked {
 public:
  static constexpr const char* Tag = "ChapterEventManager";

  static inline Ref<ChapterEventManager> Instance;

  /// Keeps the first one made.
  ChapterEventManager();

  /// Takes the tap that began since the last step, if any, and passes it on.
  void Update();

  /// The layer of the colliders that taps on the room look for.
  static uint32_t MapLayer();

 private:
  void OnTouchStart(const Gesture& touch);
  /// Hands the piece under the point to the overlay, if it is built and the overlay is free to take it.
  void HandleTap(Vec2 screenPoint);

  Ref<Camera> sceneCamera;
  static inline bool m_isTouching = false;
  static inline Vec2 m_touchPos{0};
};

}  // namespace lh
