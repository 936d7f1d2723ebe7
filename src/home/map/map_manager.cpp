#include "home/map/map_manager.h"

#include "framework/records/room_data.h"

namespace lh {

// TODO(home): the overlay. Until it is built, the room has no buttons and the camera does not move.

void MapManager::Create() {}
void MapManager::LockEvent() {}
void MapManager::UnLockEvent() {}
void MapManager::ChangeMode(MapMode /*mode*/) {}
MapMode MapManager::GetMapMode() {
  return MapMode::None;
}
bool MapManager::IsPlayingAgile() {
  return false;
}
bool MapManager::OnBackKey() {
  return false;
}
void MapManager::OnRoomChange(int /*chapterId*/, int /*roomOrder*/) {}
void MapManager::RefreshCanBuildList() {}
void MapManager::SetChooseFurnitureId(int /*furnitureId*/) {}
int MapManager::GetFurnitureId() {
  return 0;
}
void MapManager::ProcessChapterEvent(const std::shared_ptr<FurnitureData>& /*furniture*/) {}

void MapManager::FocusFurniture(int /*furnitureId*/, Action completion) {
  completion();
}

void MapManager::FocusRoomCenter(Action completion) {
  completion();
}

}  // namespace lh
