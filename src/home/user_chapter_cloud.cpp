#include "home/user_chapter_manager.h"

namespace lh {

// TODO(home): the cloud groups.

std::string UserChapterManager::GetRoomGroupSyncData(int /*group*/) const {
  return {};
}
void UserChapterManager::SyncCloudDataToRoom(const G& /*group*/) {}
void UserChapterManager::MergeCloudGroup(const std::string& /*field*/, const std::string& /*cloudText*/) {}

}  // namespace lh
