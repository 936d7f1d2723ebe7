/*
 * Checks the lookups over chapters and rooms against the shipped catalogue, together with the
 * answers that depend on the player and on how far the game is released. The fixture loads the
 * catalogue once per test and then sets the price levels and the release cap through globals,
 * which individual tests change before asking again. The last test leaves the catalogue aside and
 * builds a small tree of sorting layers to follow the tutorial light.
 */
#include "home/chapter_manager.h"

#include <memory>

#include "framework/framework_test.h"
#include "home/user_chapter_manager.h"
#include "platform/render/sorting_group.h"
#include "platform/scene/node.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/settings/lumenhall_setting_data.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// The shipped catalogue: chapters 1 to 3 with rooms 1-3, 4-5 and 6, and the festival chapter 4 with room 7.
class ChapterManagerTest : public FrameworkTest {
 protected:
  ChapterManagerTest() {
    Boot();
    LoadBundle("datas/gamedatas");
    ChapterManager::LoadRoomSettingData();
    // The list is read by a room's place counted from 0: room 2 of chapter 1 has place 1 and so
    // level 2, and chapter 3's room has place 5 and so level 6.
    m_settings->RoomLevelArray = {1, 2, 3, 4, 5, 6, 7, 7};
    LumenhalleApp::SettingData = m_settings;
    Cap(3, 1);
  }

  // Sets the last released chapter and room. These are globals, so the constructor sets them again
  // for each test.
  static void Cap(int chapter, int room) {
    GlobalVars::CurrentStageToRoomConfig.MaxChapterID = chapter;
    GlobalVars::CurrentStageToRoomConfig.MaxRoomOrder = room;
  }

  // The app's settings point to this same object, so a test can replace the level list here after
  // the constructor has run.
  std::shared_ptr<LumenhallSettingData> m_settings = std::make_shared<LumenhallSettingData>();
  UserChapterManager m_progress;
};

TEST_F(ChapterManagerTest, TurnsAChapterAndAnOrderIntoARoomAndBack) {
  struct Case {
    int chapter, order, room;
  };
  // A room of 0 stands for no such room. The rows cover an order of 0, one past the chapter's end,
  // an unknown chapter and a negative order; for these GetRoom must give null instead of a
  // neighbouring room.
  for (const Case& c : {Case{1, 1, 1}, Case{1, 3, 3}, Case{2, 1, 4}, Case{2, 2, 5}, Case{3, 1, 6}, Case{1, 0, 0},
                        Case{1, 4, 0}, Case{2, 3, 0}, Case{4, 2, 0}, Case{5, 1, 0}, Case{1, -1, 0}}) {
    SCOPED_TRACE(testing::Message() << c.chapter << "/" << c.order);
    EXPECT_EQ(ChapterManager::GetRoomId(c.chapter, c.order), c.room);
    EXPECT_EQ(ChapterManager::GetRoom(c.chapter, c.order) != nullptr, c.room != 0);
    if (c.room != 0) {
      EXPECT_EQ(ChapterManager::GetRoom(c.chapter, c.order)->id, c.room);
      EXPECT_EQ(ChapterManager::GetChapterId(c.room), c.chapter);
      EXPECT_EQ(ChapterManager::GetRoomOrder(c.room), c.order);
    }
  }
  EXPECT_EQ(ChapterManager::GetChapterId(8), 0);
  EXPECT_EQ(ChapterManager::GetRoomOrder(8), 0);
  EXPECT_EQ(ChapterManager::GetChapter(4)->type, ChapterType::Festival);
  EXPECT_EQ(ChapterManager::GetRoomId(4, 1), 7);
  EXPECT_FALSE(ChapterManager::GetChapter(5));
  EXPECT_EQ(ChapterManager::GetChapter(2)->roomsId.Count(), 2);
}

TEST_F(ChapterManagerTest, RoomsOfTheLastReleasedChapterShareThePlaceOfItsFirst) {
  EXPECT_EQ(ChapterManager::GetRoomIndex(1, 1), 0);
  EXPECT_EQ(ChapterManager::GetRoomIndex(2, 2), 4);
  EXPECT_EQ(ChapterManager::GetRoomIndex(3, 1), 5);
  // With the cap at chapter 2, both of its rooms take place 3, right after the three rooms of
  // chapter 1. Under the cap of chapter 3, room 2 of chapter 2 had place 4.
  Cap(2, 1);
  EXPECT_EQ(ChapterManager::GetRoomIndex(2, 1), 3);
  EXPECT_EQ(ChapterManager::GetRoomIndex(2, 2), 3);
  EXPECT_EQ(ChapterManager::GetRoomLevel(2, 1), ChapterManager::GetRoomLevel(2, 2));
}

TEST_F(ChapterManagerTest, PricesARoomByItsPlaceAndTheAvailableRoomForMinusOne) {
  EXPECT_EQ(ChapterManager::GetRoomLevel(1, 2), 2);
  EXPECT_EQ(ChapterManager::GetRoomLevel(3, 1), 6);
  LocalUser::Current().AvailableChapter = 2;
  LocalUser::Current().AvailableRoomOrder = 2;
  // A -1 in either argument selects the player's own room. Here that is room 2 of chapter 2, at
  // place 4, which gives level 5; the other argument has no effect.
  EXPECT_EQ(ChapterManager::GetRoomLevel(-1, 1), 5);
  EXPECT_EQ(ChapterManager::GetRoomLevel(1, -1), 5);
  // Past the end of the list a room is at the top level.
  m_settings->RoomLevelArray = {1, 2};
  // Room 1 of chapter 2 has place 3, beyond the two entries left. The 7 cannot come from the list,
  // whose highest value is now 2.
  EXPECT_EQ(ChapterManager::GetRoomLevel(2, 1), 7);
}

TEST_F(ChapterManagerTest, TheStateOfAChapterFollowsThePlayer) {
  LocalUser::Current().AvailableChapter = 2;
  EXPECT_EQ(ChapterManager::GetChapterState(2), ChapterManager::ChapterState::Designinig);
  EXPECT_EQ(ChapterManager::GetChapterState(3), ChapterManager::ChapterState::Locked);
  LocalUser::Current().AvailableRoomOrder = 2;
  // The three rooms of chapter 1 and the one before the player's room in chapter 2 make 4; the
  // room being worked on does not count.
  EXPECT_EQ(ChapterManager::GetFinishedRoomCount(), 4);
}

TEST_F(ChapterManagerTest, AMissingRoomStillAsksForItsStandIns) {
  EXPECT_TRUE(ChapterManager::HasInitialFurnitures(9, 1));
  // The missing room is reported as an error but still answers true. Taking the errors here also
  // checks that exactly one was logged.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Null room data! 9 , 1")));
  // No progress has been stored for any room yet.
  EXPECT_TRUE(ChapterManager::HasInitialFurnitures(1, 1));
}

TEST_F(ChapterManagerTest, ATutorialLightLiftsOneDepthLayerAtATime) {
  const Ref<Node> room = Node::Create("Room");
  std::vector<Ref<SortingGroup>> layers;
  for (int depth = 1; depth <= ChapterManager::kDepthLayers; ++depth) {
    const Ref<Node> layer = Node::Create("Depth" + std::to_string(depth), room);
    layers.push_back(layer->Add<SortingGroup>());
    layers.back()->SetSortingOrder(depth);
  }
  ASSERT_TRUE(ChapterManager::GetDepthLayer(5, false));
  // Depths count from 1 and the vector from 0, so depth 5 is layers[4].
  EXPECT_EQ(ChapterManager::ShowFTUELight(5), layers[4]->GetNode());
  EXPECT_EQ(layers[4]->SortingOrder(), 30);
  // Lighting a second layer first puts the former one back to its own order of 5, so two layers
  // are not lifted together.
  ChapterManager::ShowFTUELight(7);
  EXPECT_EQ(layers[4]->SortingOrder(), 5);
  EXPECT_EQ(layers[6]->SortingOrder(), 30);
  ChapterManager::HideFTUELight();
  // The second call has nothing left to restore and must leave the order at 7.
  ChapterManager::HideFTUELight();
  EXPECT_EQ(layers[6]->SortingOrder(), 7);
  room->Destroy();
}

}  // namespace
}  // namespace lh
