#pragma once

#include "platform/core/ref.h"

namespace lh {

class Camera;

/// Turns a tap on the room into a tap on the topmost piece of furniture there, and hands a built one to the overlay.
/// The home makes it once; its step runs every frame of the home.
class ChapterEventManager : public Tracked {
 public:
  static inline Ref<ChapterEventManager> Instance;

  /// Keeps the first one made.
  ChapterEventManager();

  void Update();

 private:
  Ref<Camera> sceneCamera;
};

}  // namespace lh
