#include "framework/records/room_data.h"
#include "home/user_chapter_manager.h"

namespace lh {

// TODO(home): the room on screen. Until it is built, the room stays empty.

void UserChapterManager::RefreshFurniture(const FurnitureData& /*furniture*/, const ViewData& /*view*/,
                                          bool /*withAgile*/, bool /*withParticle*/, float /*delay*/, Action callBack) {
  callBack();
}

bool UserChapterManager::ActiviteFurniture(int furnitureId) const {
  return currentUserRoom && currentUserRoom->IsBuilt(furnitureId);
}

void UserChapterManager::RefreshCurRoomFurnitureInfo() {}
void UserChapterManager::ShowUserFurnitures() {}
void UserChapterManager::LoadUserFurnitures() {}
void UserChapterManager::RefreshStaticRes() {}
void UserChapterManager::PlayRefreshParticleEffect(const FurnitureData& /*furniture*/) {}
void UserChapterManager::DestroyFurniture(const FurnitureData& /*furniture*/, const ViewData& /*item*/) {}
void UserChapterManager::HideAllFurniture(int /*chapterId*/, int /*roomOrder*/) {}

}  // namespace lh
