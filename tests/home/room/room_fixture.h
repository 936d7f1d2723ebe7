#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/records/chapter_data.h"
#include "framework/records/room_data.h"
#include "home/chapter_manager.h"
#include "home/user_chapter_manager.h"
#include "platform/core/json_record.h"
#include "platform/render/renderer.h"
#include "platform/scene/node.h"
#include "resources/bundles/game_bundle_manager.h"
#include "shell/data/db.h"
#include "shell/data/local_user.h"
#include "shell/windows/window_test.h"

namespace lh {

inline ViewData View(std::string resName, Vec3 pos) {
  return {.resName = std::move(resName), .pos = pos, .scale = Vec3(1)};
}

inline FurnitureData::Item Style(int id, std::string resName, Vec3 pos) {
  return {.id = id, .view = View(std::move(resName), pos)};
}

/// The test room of the bundle "room/room_fixture", as room 1: a sofa in two styles at depth 5, a lamp at depth 6
/// that stands as a rug until it is built, and a rug at depth 2.
inline std::shared_ptr<RoomData> FixtureRoom() {
  auto room = std::make_shared<RoomData>();
  room->id = 1;
  room->room_bg = View("fixture_view_bg", Vec3(0));
  auto sofa = std::make_shared<FurnitureData>();
  sofa->id = 1;
  sofa->depth = 5;
  sofa->iconDatas = {Style(1, "fixture_view_sofa_1", {-300, -250, 0}),
                     Style(2, "fixture_view_sofa_2", {-300, -250, 0})};
  auto lamp = std::make_shared<FurnitureData>();
  lamp->id = 2;
  lamp->depth = 6;
  lamp->baseObj = true;
  lamp->baseView = View("fixture_view_rug", {300, -420, 0});
  lamp->iconDatas = {Style(1, "fixture_view_lamp", {250, -150, 0})};
  auto rug = std::make_shared<FurnitureData>();
  rug->id = 3;
  rug->depth = 2;
  rug->iconDatas = {Style(1, "fixture_view_rug", {-200, -420, 0})};
  room->furnitures = {sofa, lamp, rug};
  return room;
}

inline std::shared_ptr<FurnitureInfo> Built(int furnitureId, int currentObjId) {
  auto info = std::make_shared<FurnitureInfo>();
  info->furnitureId = furnitureId;
  info->currentObjId = currentObjId;
  return info;
}

/// The test room entered as the home enters a room, with the real display.
class RoomFixtureTest : public ShellWindowTest {
 protected:
  RoomFixtureTest() {
    Boot();
    LoadBundle("datas/gamedatas");
    LoadBundle("room/room_fixture");
    LoadBundle("effect/effects");
    ChapterSetting chapters;
    ReadJsonText(GameBundleManager::GetTextAsset("ChapterSetting")->Text(), chapters);
    RoomSetting rooms;
    rooms.rooms = {FixtureRoom()};
    ChapterManager::LoadRoomSettingData(chapters, rooms);
    LocalUser::Current().SetCurrentChapterRoomOrder(1, 1);
  }

  /// Stores the room's progress and enters it as the home does.
  void Enter(std::vector<std::shared_ptr<FurnitureInfo>> built) {
    UserRoom room;
    room.roomId = 1;
    room.furnitures = std::move(built);
    DB::SetString(UserChapterManager::RoomKey(1), ToJsonText(room));
    m_progress.LoadUserRoomsData();
    m_progress.currentUserRoom = m_progress.GetUserRoom(1);
    m_progress.RefreshCurRoomFurnitureInfo();
    m_progress.ShowUserFurnitures();
    m_progress.RefreshStaticRes();
    RunFrames(2);
  }

  static std::string Shown(int furnitureId) {
    const Ref<Node>& object = ChapterManager::furnitureObjs.at(furnitureId - 1);
    return object && object->IsActive() ? object->Name() : "";
  }

  /// For looking at with one's own eyes: set LUMENHALL_SHOTS to a folder.
  static void Shoot(const std::string& name) {
    if (const char* folder = std::getenv("LUMENHALL_SHOTS")) {
      EXPECT_TRUE(Renderer::CaptureScreen().SavePng(std::string(folder) + "/" + name + ".png"));
    }
  }

  UserChapterManager m_progress;
};

}  // namespace lh
