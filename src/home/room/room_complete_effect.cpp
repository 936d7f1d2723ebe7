#include "home/user_chapter_manager.h"

namespace lh {

// TODO(home): the celebration of a finished room.

bool UserChapterManager::TryPlayRoomCompleteEffect(Action /*onFinish*/) {
  return false;
}

}  // namespace lh
