#include "home/room/chapter_event_manager.h"

#include "platform/render/camera.h"

namespace lh {

// TODO(home): the taps on the room.

ChapterEventManager::ChapterEventManager() {
  if (!Instance) {
    Instance = this;
  }
}

void ChapterEventManager::Update() {}

}  // namespace lh
