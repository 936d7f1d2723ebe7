/*
 * Exercises the overlay of buttons on the room map: which pieces are on offer, what each button
 * shows in each mode, the price board, the back key and the camera. Furnish builds a small
 * catalogue and matching progress records, then changes the room so that the offers are worked
 * out. From there tests record pieces as built, switch modes or tap buttons, and read the result
 * from MapManager or from its nodes. Progress changed behind the manager's back counts only after
 * RefreshCanBuildList.
 */
#include "home/map/map_manager.h"

#include <memory>
#include <vector>

#include "events/coin_tax/coin_tax_manager.h"
#include "events/festival/festival_manager.h"
#include "framework/records/chapter_data.h"
#include "framework/records/room_data.h"
#include "home/chapter_manager.h"
#include "home/user_chapter_manager.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/screen.h"
#include "platform/ui/text.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/windows/screen_fitting.h"
#include "shell/windows/window_test.h"
#include "shop/subscription/subscribe_manager.h"
#include "support/picture.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

/// How a piece is offered: its priority, group and order.
struct Offer {
  // The lowest number among the unbuilt pieces is offered; pieces with a higher number wait until
  // those are built.
  int priority;
  // Groups 1 to 10 take part, each with the pieces of its lowest unbuilt order.
  int group;
  int order;
};

/// The overlay over chapter 1 with rooms 1 and 2, whose pieces the test chooses; the player stands in room 1.
class MapManagerTest : public ShellWindowTest {
 protected:
  MapManagerTest() {
    Boot();
    LumenhalleApp::SettingData = std::make_shared<LumenhallSettingData>();
    GlobalVars::cameraMap = Scene::Find("SceneCamera")->Get<Camera>();
    // Build appends to this room's list, so the record has to exist before a test builds anything.
    m_progress.currentUserRoom = std::make_shared<UserRoom>();
    MapManager::Create();
  }

  /// Room 1 gets pieces 1, 2, ... offered as given; room 2 the same pieces.
  void Furnish(const std::vector<Offer>& offers) {
    ChapterSetting chapters;
    auto chapter = std::make_shared<ChapterData>();
    chapter->id = 1;
    RoomSetting rooms;
    for (const int id : {1, 2}) {
      chapter->roomsId.list.push_back({id});
      auto room = std::make_shared<RoomData>();
      room->id = id;
      for (size_t i = 0; i < offers.size(); ++i) {
        // Each room gets piece objects of its own under the same ids, so the two rooms differ only
        // in which one the player stands in.
        room->furnitures.push_back(Piece(static_cast<int>(i) + 1, offers[i]));
      }
      rooms.rooms.push_back(room);
    }
    chapters.chapters.push_back(chapter);
    ChapterManager::LoadRoomSettingData(chapters, rooms);
    for (size_t i = 0; i < offers.size(); ++i) {
      auto record = std::make_shared<FurnitureInfo>();
      record->furnitureId = static_cast<int>(i) + 1;
      // Two entries, to match the two looks that Piece gives each piece.
      record->unlockObjIds = {std::make_shared<FurnitureInfo::Item>(), std::make_shared<FurnitureInfo::Item>()};
      m_progress.furnitureInfosDefault.push_back(record);
    }
    // Comes last because it works out the offers from the catalogue and records set up above;
    // tests read Offered() straight afterwards.
    MapManager::OnRoomChange(1, 1);
  }

  static std::shared_ptr<FurnitureData> Piece(int id, Offer offer) {
    auto piece = std::make_shared<FurnitureData>();
    piece->id = id;
    piece->nickName = "UIStage_Goals";  // any text of the game will do
    piece->unlockPriority = offer.priority;
    piece->unlockGroup = offer.group;
    piece->unlockOrder = offer.order;
    // Puts the piece in price tier 1 at every room level, so the price does not depend on where
    // the room stands.
    piece->goldLevel = std::vector<int32_t>(FurnitureData::kRoomLevels, 1);
    piece->iconResName = "kit_gift";
    // Piece 1 lies at x 100 and piece 2 at x 200, both at y 50. The camera and screen-shape tests
    // rely on these positions.
    piece->buildPos = Vec3(100.0f * static_cast<float>(id), 50, 0);
    piece->iconDatas = {FurnitureData::Item{.id = 1, .view = {}, .condition = {}},
                        FurnitureData::Item{.id = 2, .view = {}, .condition = {}}};
    return piece;
  }

  // Only adds the record. The offers stay as they were until the test calls RefreshCanBuildList.
  void Build(int furnitureId) {
    m_progress.currentUserRoom->furnitures.push_back(
        std::make_shared<FurnitureInfo>(FurnitureInfo{.furnitureId = furnitureId, .currentObjId = 1}));
  }

  static std::vector<int> Offered() { return MapManager::CanBuildFurnitures().Items(); }

  /// Taps the button over a piece.
  static void TapPiece(int furnitureId) {
    // A failed ASSERT leaves only this helper, not the calling test, and it requires a function
    // that returns void.
    ASSERT_TRUE(Tap(MapManager::Root()->Find("BtnObj" + std::to_string(furnitureId))->Find("Btn")));
    Settle();
  }

  UserChapterManager m_progress;
  FestivalManager m_festival;
  CoinTaxManager m_tax;
};

TEST_F(MapManagerTest, OffersTheLowestPriorityAndTheLowestOrderOfEachGroup) {
  // Numbers in the last column are piece ids, which count from 1 in the order of the offers. In
  // the first row piece 1 has priority 2 and drops out against pieces 2 and 3. In the row of five,
  // the groups run from 5 down to 1, so sorting by group gives 5, 4, 3, 2, and piece 1 in group 5
  // falls past the limit of four.
  const struct {
    const char* what;
    std::vector<Offer> offers;
    std::vector<int> offered;
  } cases[] = {
      {"a lower priority wins", {{2, 1, 1}, {1, 1, 1}, {1, 2, 1}}, {2, 3}},
      {"the lowest order of a group", {{1, 1, 3}, {1, 1, 2}, {1, 1, 4}}, {2}},
      {"ties of order are all offered", {{1, 1, 2}, {1, 1, 2}, {1, 2, 1}}, {1, 2, 3}},
      {"by group, then in list order", {{1, 3, 1}, {1, 1, 1}, {1, 2, 1}}, {2, 3, 1}},
      {"at most four", {{1, 5, 1}, {1, 4, 1}, {1, 3, 1}, {1, 2, 1}, {1, 1, 1}}, {5, 4, 3, 2}},
      {"groups outside 1 to 10 never", {{1, 0, 1}, {1, 11, 1}, {1, 10, 1}}, {3}},
  };
  for (const auto& [what, offers, offered] : cases) {
    SCOPED_TRACE(what);
    // Furnish appends, so without this the records of the previous row would stay beside the new
    // ones.
    m_progress.furnitureInfosDefault.clear();
    Furnish(offers);
    EXPECT_THAT(Offered(), ElementsAreArray(offered));
  }
}

TEST_F(MapManagerTest, BuiltPiecesMakeWayForTheNext) {
  Furnish({{1, 1, 1}, {1, 1, 2}, {2, 1, 1}});
  Build(1);
  MapManager::RefreshCanBuildList();
  // Piece 3 has priority 2 and still waits, although piece 1 is built, because piece 2 with
  // priority 1 is not.
  EXPECT_THAT(Offered(), ElementsAre(2));
  Build(2);
  MapManager::RefreshCanBuildList();
  EXPECT_THAT(Offered(), ElementsAre(3));
}

TEST_F(MapManagerTest, AChosenPieceIsTheOnlyOfferOfItsRoomUntilBuilt) {
  Furnish({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}});
  // Piece 3 has the last priority of the three, so only the choice can bring it forward.
  MapManager::SetChooseFurnitureId(3);
  MapManager::RefreshCanBuildList();
  EXPECT_THAT(Offered(), ElementsAre(3));

  // In another room the choice does not hold, so that room still offers its own pieces.
  LocalUser::Current().SetCurrentChapterRoomOrder(1, 2);
  MapManager::RefreshCanBuildList();
  EXPECT_THAT(Offered(), ElementsAre(1));

  // Back in its own room the choice is met by building piece 3, and the offers return to the
  // lowest priority, which is piece 1.
  LocalUser::Current().SetCurrentChapterRoomOrder(1, 1);
  Build(3);
  MapManager::RefreshCanBuildList();
  EXPECT_THAT(Offered(), ElementsAre(1));
}

TEST_F(MapManagerTest, ButtonsShowWhatThePlayerMayDoInEachMode) {
  Furnish({{1, 1, 1}, {1, 1, 2}, {1, 2, 1}});
  Build(3);
  MapManager::RefreshCanBuildList();
  MapManager::ChangeMode(MapMode::Normal);
  Settle();
  const auto modes = [] {
    std::vector<MapManager::MapBtnMode> found;
    for (int id = 1; id <= 3; ++id) {
      // Buttons() hands out a const list, and the cast is what lets GetMapBtn be called on it. The
      // lookup goes by piece id, not by position.
      found.push_back(const_cast<MapManager::MapBtnList&>(MapManager::Buttons()).GetMapBtn(id)->Mode());
    }
    return found;
  };
  using enum MapManager::MapBtnMode;
  // Piece 1 can be built, piece 2 waits behind it in the same group, and piece 3 is built. Normal
  // mode shows only what can be built; the preview below also shows the waiting piece as locked
  // and the built one as changeable.
  EXPECT_THAT(modes(), ElementsAre(CanBuild, Hide, Hide));
  EXPECT_TRUE(MapManager::Root()->Find("BtnObj1")->IsActive());
  EXPECT_FALSE(MapManager::Root()->Find("BtnObj3")->IsActive());
  MapManager::ChangeMode(MapMode::Preview);
  Settle();
  EXPECT_THAT(modes(), ElementsAre(CanBuild, Lock, CanChange));
  EXPECT_TRUE(MapManager::Root()->Find("BtnObj3")->IsActive());
  // The rest of the buttons serve no piece.
  EXPECT_EQ(MapManager::Buttons().Buttons().size(), 30u);
  // Position 3 is the fourth button, the first one past the three pieces.
  EXPECT_EQ(MapManager::Buttons().Buttons()[3]->Mode(), None);
}

TEST_F(MapManagerTest, ARepeatedModeKeepsTheModeBefore) {
  MapManager::ChangeMode(MapMode::Normal);
  MapManager::ChangeMode(MapMode::Preview);
  // Asking for the same mode again must not record Preview as the mode before itself, or the back
  // key would lead nowhere.
  MapManager::ChangeMode(MapMode::Preview);
  Settle();
  EXPECT_TRUE(MapManager::OnBackKey());
  EXPECT_EQ(MapManager::GetMapMode(), MapMode::Normal);
  // Normal has no mode to go back to, so the key is reported as not handled.
  EXPECT_FALSE(MapManager::OnBackKey());
}

TEST_F(MapManagerTest, ThePriceBoardShowsTheSubscribersPriceBesideThePiece) {
  Furnish({{1, 1, 1}});
  // Enough for the price of the piece, so the tap leads on to the price board.
  LocalUser::Current().Coins = 500;
  // Made once the settings are in, as at start-up.
  SubscribeManager subscription(true);
  MapManager::ChangeMode(MapMode::Normal);
  Settle();
  TapPiece(1);
  EXPECT_EQ(MapManager::GetMapMode(), MapMode::FurnitureSelector);
  EXPECT_EQ(MapManager::GetSelectorMode(), MapManager::MapSelectorMode::UnlockFur);
  const Ref<Node> board = MapManager::Root()->Find("UnlockBoard");
  EXPECT_TRUE(board->IsActive());
  // Tier 1 is 150 coins, and 150 at 0.8 is 120.
  EXPECT_EQ(board->Find("CoinCount")->Get<Text>()->GetText(), "120");
  EXPECT_EQ(board->Find("DiscountCoinText")->Get<Text>()->GetText(), "150");
  // The board shows the text that the key "UIStage_Goals" stands for, not the key itself.
  EXPECT_EQ(board->Find("FurNameText")->Get<Text>()->GetText(), "Goals");
  // It opens above a piece that pops up.
  EXPECT_TRUE(board->Find("ArrowDown")->IsActive());
  EXPECT_FALSE(board->Find("ArrowUp")->IsActive());

  // The under button leaves the selector, back to the buttons.
  ASSERT_TRUE(Tap(MapManager::Root()->Find("UnderBtn")));
  Settle();
  EXPECT_EQ(MapManager::GetMapMode(), MapMode::Normal);
  EXPECT_FALSE(board->IsActive());
}

TEST_F(MapManagerTest, TheBackKeyLeavesASelectorOpenedFromThePreview) {
  Furnish({{1, 1, 1}});
  LocalUser::Current().Coins = 500;
  MapManager::ChangeMode(MapMode::Normal);
  // The selector is opened from the preview on purpose: the back key has to return there and not
  // to Normal, the mode before it.
  MapManager::ChangeMode(MapMode::Preview);
  Settle();
  TapPiece(1);
  ASSERT_EQ(MapManager::GetMapMode(), MapMode::FurnitureSelector);
  EXPECT_TRUE(MapManager::OnBackKey());
  EXPECT_EQ(MapManager::GetMapMode(), MapMode::Preview);
}

TEST_F(MapManagerTest, TheCameraZoomsOntoAPieceWithinTheRoomAndBack) {
  Furnish({{1, 1, 1}});
  const Ref<Camera> camera = GlobalVars::cameraMap;
  const float whole = camera->Size();
  bool arrived = false;
  MapManager::FocusFurniture(1, [&arrived] { arrived = true; });
  // The camera needs frames to travel, so the callback must not run within the call. Settle then
  // brings it to the end.
  EXPECT_FALSE(arrived);
  Settle();
  EXPECT_TRUE(arrived);
  EXPECT_FLOAT_EQ(camera->Size(), whole * MapManager::focusZoom);
  // The camera ends on the x of piece 1, which Piece sets to 100 for this id.
  EXPECT_FLOAT_EQ(camera->GetNode()->LocalPosition().x, 100);

  // A second focus does not move, and so has arrived at once; so has a return from where the camera stands.
  bool again = false;
  MapManager::FocusFurniture(1, [&again] { again = true; });
  EXPECT_TRUE(again);
  bool back = false;
  MapManager::FocusRoomCenter([&back] { back = true; });
  EXPECT_FALSE(back);
  Settle();
  EXPECT_TRUE(back);
  EXPECT_FLOAT_EQ(camera->Size(), whole);
  bool still = false;
  MapManager::FocusRoomCenter([&still] { still = true; });
  EXPECT_TRUE(still);
}

TEST_F(MapManagerTest, TheCameraStopsAtTheEdgeOfTheRoom) {
  Furnish({{1, 1, 1}});
  // The limits are taken while the room holds only piece 1, before the distant piece is added
  // below.
  MapManager::FocusFurniture(1);  // keeps the limits of this room
  Settle();
  MapManager::FocusRoomCenter();
  Settle();
  auto far = Piece(9, {1, 1, 1});
  far->buildPos = Vec3(5000, -5000, 0);
  // Goes straight into the room's list without a room change, so that the piece can be focused by
  // its id while the limits stay as they are.
  ChapterManager::GetRoom(1, 1)->furnitures.push_back(far);
  MapManager::FocusFurniture(9);
  Settle();
  const Vec3 at = GlobalVars::cameraMap->GetNode()->LocalPosition();
  // The piece lies far beyond both edges, at 5000 and -5000, so each axis must stop at its own
  // limit. The signs checked below place the right limit on the positive side and the bottom one
  // on the negative side.
  EXPECT_FLOAT_EQ(at.x, MapManager::cameraLimitRight);
  EXPECT_FLOAT_EQ(at.y, MapManager::cameraLimitBottom);
  EXPECT_GT(MapManager::cameraLimitRight, 0);
  EXPECT_LT(MapManager::cameraLimitBottom, 0);
}

TEST_F(MapManagerTest, ButtonsStayOnTheirPiecesAtEveryScreenShape) {
  const Ref<Node> room = Node::Create("Room", Scene::Find("Scene"));
  // The room is rescaled with the screen, so its pieces move on screen while their local positions
  // stay the same.
  room->Add<AdaptationScale>();
  Furnish({{1, 1, 1}, {2, 2, 1}});
  const std::vector<Ref<Node>> pieces = {Node::Create("Piece1", room), Node::Create("Piece2", room)};
  pieces[0]->SetLocalPosition(Vec3(100, 50, 0));
  pieces[1]->SetLocalPosition(Vec3(200, 50, 0));
  // The size of a piece must not shift its button, so the second one is three times as large.
  pieces[1]->SetLocalScale(Vec3(3));
  for (const Ref<Node>& piece : pieces) {
    piece->Add<SpriteRenderer>()->SetSprite(SolidSprite(kRed));
  }
  const Ref<Camera> sceneCamera = GlobalVars::cameraMap;
  const Ref<Camera> uiCamera = Scene::Find("UICamera")->Get<Camera>();
  MapManager::ChangeMode(MapMode::Normal);
  // The shapes are 16:9, then the narrower 4:3, then the wider 7:3, all at the same height.
  for (const IVec2 screen : {IVec2{1280, 720}, IVec2{960, 720}, IVec2{1680, 720}}) {
    SCOPED_TRACE(screen.x);
    Screen::SetSize(screen);
    // The fitting is refreshed after the new size is set and before the room change, so the
    // buttons are placed from the new shape.
    ScreenAdaption::Instance().RefreshScreen();
    MapManager::OnRoomChange(1, 1);
    // Normal mode would hide the button of piece 2, which waits behind piece 1; the preview shows
    // both.
    MapManager::ChangeMode(MapMode::Preview);
    Settle();
    for (int id = 1; id <= 2; ++id) {
      // Piece and button are seen by different cameras, so their world positions cannot be
      // compared. Both are turned into screen pixels first, and one pixel of difference is
      // allowed.
      const Vec3 piece = sceneCamera->WorldToScreen(pieces[static_cast<size_t>(id) - 1]->WorldPosition());
      const Vec3 button =
          uiCamera->WorldToScreen(MapManager::Root()->Find("BtnObj" + std::to_string(id))->WorldPosition());
      EXPECT_NEAR(button.x, piece.x, 1);
      EXPECT_NEAR(button.y, piece.y, 1);
    }
    // Leaves the preview, so that the next shape enters it anew instead of asking for a mode that
    // is already set.
    MapManager::ChangeMode(MapMode::Normal);
    Settle();
  }
}

}  // namespace
}  // namespace lh
