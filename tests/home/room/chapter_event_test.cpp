#include "home/room/chapter_event_manager.h"

#include "events/coin_tax/coin_tax_manager.h"
#include "events/festival/festival_manager.h"
#include "home/map/map_manager.h"
#include "home/room/room_scene.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "platform/ui/box.h"
#include "platform/ui/image.h"
#include "platform/ui/pointers.h"
#include "room_fixture.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/global_vars.h"
#include "shell/settings/lumenhall_setting_data.h"

namespace lh {
namespace {

/// The test room with the sofa in its second style and the rug built, the lamp standing as a rug of its own until it
/// is built, and the overlay over it in its plain mode. Taps are real; the room takes them in the frame after.
class ChapterEventTest : public RoomFixtureTest {
 protected:
  ChapterEventTest() {
    LumenhalleApp::SettingData = std::make_shared<LumenhallSettingData>();
    GlobalVars::cameraMap = Scene::Find("SceneCamera")->Get<Camera>();
    MapManager::Create();
    Enter({Built(1, 2), Built(3, 1)});
    MapManager::OnRoomChange(1, 1);
    MapManager::ChangeMode(MapMode::Normal);
    Settle();
  }

  /// Where a point of the room, in its own units, is on the screen.
  static Vec2 OnScreen(Vec2 inRoom) {
    const DVec3 world = RoomScene::Root()->ToWorld(DVec3(inRoom, 0));
    return Vec2(GlobalVars::cameraMap->WorldToScreen(world));
  }

  void TapRoomAt(Vec2 screenPoint) {
    TapAt(screenPoint);
    m_events.Update();
  }

  testing::AssertionResult TapPiece(int furnitureId) {
    testing::AssertionResult tapped = Tap(ChapterManager::furnitureObjs.at(furnitureId - 1));
    m_events.Update();
    return tapped;
  }

  ChapterEventManager m_events;
  FestivalManager m_festival;
  CoinTaxManager m_tax;
};

TEST_F(ChapterEventTest, ATapOnABuiltPieceOpensItsStylesAndTheOneDrawnOnTopTakesIt) {
  Enter({Built(1, 2), Built(2, 1), Built(3, 1)});
  // The sofa at depth 5 stands over the rug at depth 2 here.
  const Vec2 overlap = OnScreen({-200, -360});
  ASSERT_FALSE(Pointers::IsOverControl(overlap));
  TapRoomAt(overlap);
  EXPECT_EQ(MapManager::GetMapMode(), MapMode::FurnitureSelector);
  EXPECT_EQ(MapManager::GetFurnitureId(), 1);

  // While styles are open, the room drops a tap: the whole screen takes taps then, but one that came before they
  // opened may still be waiting.
  MapManager::ChangeMode(MapMode::Normal);
  Settle();
  const Vec2 lampTop = OnScreen({250, 100});
  TapAt(lampTop);
  MapManager::ProcessChapterEvent(ChapterManager::GetRoom(1)->furnitures[2]);
  Settle();  // past the overlay's own guard against quick clicks
  m_events.Update();
  EXPECT_EQ(MapManager::GetFurnitureId(), 3);
  MapManager::ChangeMode(MapMode::Normal);
  Settle();
  TapRoomAt(lampTop);
  EXPECT_EQ(MapManager::GetFurnitureId(), 2);
}

TEST_F(ChapterEventTest, NeitherAnUnbuiltPieceNorTheInterfaceOverTheRoomOpensAnything) {
  ASSERT_TRUE(TapPiece(2)) << "the lamp's stand-in";
  EXPECT_EQ(MapManager::GetMapMode(), MapMode::Normal);

  // A control over the whole sofa takes the tap: the room never hears of it.
  const Ref<Node> cover = Node::Create("Cover", MapManager::Root());
  cover->Add<Box>()->FillParent();
  cover->Add<Image>();
  RunFrames();
  EXPECT_THAT(Pointers::FindTapPoint(ChapterManager::furnitureObjs[0]).obstacle, testing::HasSubstr("covered by"));
  TapRoomAt(OnScreen({-300, -250}));
  EXPECT_EQ(MapManager::GetMapMode(), MapMode::Normal);
}

}  // namespace
}  // namespace lh
