#include <cstdlib>
#include <memory>
#include <string>

#include "framework/app/app.h"
#include "framework/framework_test.h"
#include "home/chapter_manager.h"
#include "home/room/chapter_event.h"
#include "home/room/room_scene.h"
#include "home/user_chapter_manager.h"
#include "platform/core/json_record.h"
#include "platform/render/paper_filter.h"
#include "platform/render/renderer.h"
#include "platform/scene/node.h"
#include "resources/bundles/game_bundle_manager.h"
#include "shell/data/db.h"
#include "shell/data/local_user.h"

namespace lh {
namespace {

ViewData View(std::string resName, Vec3 pos) {
  return {.resName = std::move(resName), .pos = pos, .scale = Vec3(1)};
}

FurnitureData::Item Style(int id, std::string resName, Vec3 pos) {
  return {.id = id, .view = View(std::move(resName), pos)};
}

/// The test room of the bundle "room/room_fixture", as room 1: a sofa in two styles at depth 5, a lamp at depth 6
/// that stands as a rug until it is built, and a rug at depth 2.
std::shared_ptr<RoomData> FixtureRoom() {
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

std::shared_ptr<FurnitureInfo> Built(int furnitureId, int currentObjId) {
  auto info = std::make_shared<FurnitureInfo>();
  info->furnitureId = furnitureId;
  info->currentObjId = currentObjId;
  return info;
}

class RoomDisplayTest : public FrameworkTest {
 protected:
  RoomDisplayTest() {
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

TEST_F(RoomDisplayTest, ShowsEachPieceInItsStyleAndTheUnbuiltAsTheyStoodBefore) {
  Enter({});
  EXPECT_EQ(Shown(1), "");
  EXPECT_EQ(Shown(2), "Obj2_fixture_view_rug") << "the lamp's place before it is built";
  EXPECT_EQ(m_progress.furnitureInfosDefault.size(), 3u);
  EXPECT_EQ(m_progress.furnitureInfosDefault[0]->unlockObjIds.size(), 2u);
  ASSERT_TRUE(RoomScene::Find("ObjBg"));
  Shoot("room_empty");

  // A stored style of 0, or one that the piece lacks, loads as the first.
  Enter({Built(1, 0), Built(2, 1), Built(3, 7)});
  EXPECT_EQ(Shown(1), "Obj1_fixture_view_sofa_1");
  EXPECT_EQ(Shown(2), "Obj2_fixture_view_lamp");
  EXPECT_EQ(Shown(3), "Obj3_fixture_view_rug");
  const Ref<Node> sofa = ChapterManager::furnitureObjs[0];
  EXPECT_EQ(sofa->Parent()->Name(), "Depth5");
  EXPECT_EQ(sofa->Find("Hit")->Get<ChapterEvent>()->furniture->id, 1);
  Shoot("room_half");
}

TEST_F(RoomDisplayTest, ABuildHidesThePieceUntilItsAnimationStartsThenCallsBack) {
  Enter({});
  const std::shared_ptr<FurnitureData> lamp = ChapterManager::GetRoom(1)->furnitures[1];
  bool built = false;
  m_progress.RefreshFurniture(*lamp, lamp->iconDatas[0].view, true, true, 0.5f, [&built] { built = true; });
  EXPECT_EQ(Shown(2), "") << "hidden while the delay runs";
  EXPECT_TRUE(ChapterManager::furnitureObjs[1]);
  ASSERT_TRUE(RunUntil([&built] { return built; }, 5));
  EXPECT_EQ(Shown(2), "Obj2_fixture_view_lamp");
  EXPECT_EQ(RoomScene::Root()->FindPath("Depth6")->ChildCount(), 1) << "the rug it stood in for is gone";

  // A preview of an unbuilt piece, cancelled, brings back what stood there.
  m_progress.DestroyFurniture(*lamp, lamp->iconDatas[0].view);
  EXPECT_EQ(Shown(2), "Obj2_fixture_view_rug");
}

TEST_F(RoomDisplayTest, TheRebuildOfAFinishedRoomEndsEvenWithAStyleOfZero) {
  Enter({Built(1, 0), Built(2, 1), Built(3, 1)});
  App::Instance->isLowDevice = true;
  int finished = 0;
  ASSERT_TRUE(m_progress.TryPlayRoomCompleteEffect([&finished] { ++finished; }));
  ASSERT_TRUE(RunUntil([&finished] { return finished > 0; }, 20));
  RunSeconds(3);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(Shown(1), "Obj1_fixture_view_sofa_1");
  EXPECT_EQ(Shown(2), "Obj2_fixture_view_lamp");
  EXPECT_EQ(Shown(3), "Obj3_fixture_view_rug");
}

TEST_F(RoomDisplayTest, ThePaperVariantDrawsTheRoomOnPaperThenGivesItsColoursBack) {
  Enter({Built(1, 2), Built(2, 1)});
  EXPECT_FALSE(m_progress.TryPlayRoomCompleteEffect([] {})) << "a piece is missing";
  Enter({Built(1, 2), Built(2, 1), Built(3, 1)});
  int finished = 0;
  ASSERT_TRUE(m_progress.TryPlayRoomCompleteEffect([&finished] { ++finished; }));
  ASSERT_TRUE(RunUntil([] { return RoomScene::Paper()->IsEnabled(); }, 5));
  EXPECT_EQ(RoomScene::Paper()->settings.intensity, 0.7f);
  RunSeconds(1.2f);
  Shoot("room_paper");
  ASSERT_TRUE(RunUntil([&finished] { return finished > 0; }, 20));
  EXPECT_FALSE(RoomScene::Paper()->IsEnabled());
  Shoot("room_finished");
}

}  // namespace
}  // namespace lh
