#include "home/user_chapter_manager.h"

namespace lh {

// TODO(home): the repairs of older data.

int UserChapterManager::GetRoomIdByOldChapter(int /*oldChapter*/, int /*oldRoomOrder*/) {
  return 0;
}
bool UserChapterManager::NeedFixServerData(const std::string& /*groupName*/, int /*firstRoomId*/) const {
  return false;
}
void UserChapterManager::FixServerRoomId() {}
bool UserChapterManager::NeedFixABTestServerData(const std::string& /*groupName*/, int /*firstRoomId*/) {
  return false;
}

}  // namespace lh
