/*
 * Drives the real room display over the small test room and checks what stands in it after
 * loading, building, cancelling a preview and finishing the room. Each test stores progress and
 * enters the room through the fixture, then reads the name of the active object of a piece. Steps
 * that take time are waited for by running frames until a callback has set a local variable.
 */
#include <cstdlib>
#include <memory>
#include <string>

#include "framework/app/app.h"
#include "home/chapter_manager.h"
#include "home/room/chapter_event.h"
#include "home/room/room_scene.h"
#include "home/user_chapter_manager.h"
#include "platform/core/json_record.h"
#include "platform/render/paper_filter.h"
#include "platform/render/renderer.h"
#include "platform/scene/node.h"
#include "resources/bundles/game_bundle_manager.h"
#include "room_fixture.h"
#include "shell/data/db.h"
#include "shell/data/local_user.h"

namespace lh {
namespace {

using RoomDisplayTest = RoomFixtureTest;

// The expected names join the piece's id to the name of its view, so piece 2 is "Obj2_" with the
// rug's view before it is built and with the lamp's view after.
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
  // The style is passed as a view, and piece 2 sits at index 1 of the furniture lists. The half
  // second is the delay during which the object exists but is inactive, which Shown reports as an
  // empty name.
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
  // Frames go on after the first callback, so a second call would raise the count above 1.
  RunSeconds(3);
  EXPECT_EQ(finished, 1);
  // The room waited for its bundle of initial objects, and was built again from them.
  EXPECT_TRUE(GameBundleManager::HasLoaded("room/room1_initial"));
  EXPECT_EQ(Shown(1), "Obj1_fixture_view_sofa_1");
  EXPECT_EQ(Shown(2), "Obj2_fixture_view_lamp");
  EXPECT_EQ(Shown(3), "Obj3_fixture_view_rug");
}

TEST_F(RoomDisplayTest, ThePaperVariantDrawsTheRoomOnPaperThenGivesItsColoursBack) {
  Enter({Built(1, 2), Built(2, 1)});
  // With two of the three pieces built the call returns false and starts no celebration.
  EXPECT_FALSE(m_progress.TryPlayRoomCompleteEffect([] {})) << "a piece is missing";
  Enter({Built(1, 2), Built(2, 1), Built(3, 1)});
  int finished = 0;
  ASSERT_TRUE(m_progress.TryPlayRoomCompleteEffect([&finished] { ++finished; }));
  // The paper filter comes on only some time after the start, so its settings are read once it is
  // enabled.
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
