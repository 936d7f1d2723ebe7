/*
 * Exercises the record of which furniture the player has built, from stored JSON to finished
 * rooms, missing coins and unlocked areas. The tests write rooms into DB, call LoadUserRoomsData
 * to bring them into the manager, and then query it by chapter and by the room's order within that
 * chapter. SaveRoom goes the other way, by room id. Whether all areas are finished is tested on
 * the player's available chapter and room instead, with no room stored.
 */
#include "home/user_chapter_manager.h"

#include <memory>

#include "framework/framework_test.h"
#include "framework/records/chapter_data.h"
#include "framework/records/room_data.h"
#include "home/chapter_manager.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/settings/lumenhall_setting_data.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Two chapters: rooms 1 and 2, then room 3. Each room has two pieces at 150 coins (tier 1) in every room level.
class UserChapterManagerTest : public FrameworkTest {
 protected:
  UserChapterManagerTest() {
    Boot();
    LumenhalleApp::SettingData = std::make_shared<LumenhallSettingData>();
    ChapterSetting chapters;
    RoomSetting rooms;
    for (const auto& [chapter, ids] : {std::pair{1, std::vector{1, 2}}, std::pair{2, std::vector{3}}}) {
      auto record = std::make_shared<ChapterData>();
      record->id = chapter;
      for (const int id : ids) {
        record->roomsId.list.push_back({id});
        rooms.rooms.push_back(Room(id));
      }
      chapters.chapters.push_back(record);
    }
    ChapterManager::LoadRoomSettingData(chapters, rooms);
    // The last released room is the first of chapter 2, which is room 3, so all three rooms of the
    // catalogue are out.
    GlobalVars::CurrentStageToRoomConfig.MaxChapterID = 2;
    GlobalVars::CurrentStageToRoomConfig.MaxRoomOrder = 1;
  }

  static std::shared_ptr<RoomData> Room(int id) {
    auto room = std::make_shared<RoomData>();
    room->id = id;
    for (int piece = 1; piece <= 2; ++piece) {
      auto furniture = std::make_shared<FurnitureData>();
      furniture->id = piece;
      // The same tier for every room level, so a piece costs 150 whichever level the price is
      // looked up for.
      furniture->goldLevel = std::vector<int32_t>(FurnitureData::kRoomLevels, 1);
      room->furnitures.push_back(furniture);
    }
    return room;
  }

  /// The stored record of a room with those pieces built.
  static void Store(int roomId, std::vector<int> built) {
    UserRoom room{.roomId = roomId, .furnitures = {}};
    for (const int piece : built) {
      room.furnitures.push_back(std::make_shared<FurnitureInfo>(FurnitureInfo{.furnitureId = piece}));
    }
    DB::SetString(UserChapterManager::RoomKey(roomId), ToJsonText(room));
  }

  UserChapterManager m_progress;
};

TEST_F(UserChapterManagerTest, ReadsEachRoomAndTakesAnUnreadableOneForNoProgress) {
  Store(1, {1, 2});
  Store(2, {2});
  // The JSON breaks off inside the list. Room 3 must then read as a room without a record, and
  // rooms 1 and 2 must still load.
  DB::SetString(UserChapterManager::RoomKey(3), "{\"roomId\": 3, \"furnitures\": [");
  m_progress.LoadUserRoomsData();

  EXPECT_TRUE(m_progress.IsFinishedRoom(1, 1));
  // Arguments are the chapter and the order in it, so (1, 2) is room 2, which has piece 2 but
  // lacks piece 1.
  EXPECT_FALSE(m_progress.IsFinishedRoom(1, 2));
  EXPECT_TRUE(m_progress.ActiviteFurniture(1, 2, 2));
  EXPECT_FALSE(m_progress.ActiviteFurniture(1, 2, 1));
  EXPECT_FALSE(m_progress.GetUserRoom(2, 1));
  EXPECT_FALSE(m_progress.HasFurnitures(2, 1));
  EXPECT_FALSE(m_progress.IsFinishedChapter(1));
  // Only the released room of the last chapter counts; it has no progress.
  EXPECT_FALSE(m_progress.IsFinishedChapter(2));
  // A chapter that the catalogue does not have counts as unfinished.
  EXPECT_FALSE(m_progress.IsFinishedChapter(9));
}

TEST_F(UserChapterManagerTest, SavesARoomAsItWasReadAndRefusesOneItLacks) {
  // Piece 2 before piece 1 on purpose: the exact text is compared below, so a save that sorted the
  // pieces would fail.
  Store(2, {2, 1});
  m_progress.LoadUserRoomsData();
  const std::string stored = DB::GetString(UserChapterManager::RoomKey(2));
  // With the stored text gone, what SaveRoom writes can only come from the manager's memory.
  DB::DeleteKey(UserChapterManager::RoomKey(2));
  m_progress.SaveRoom(2);
  EXPECT_EQ(DB::GetString(UserChapterManager::RoomKey(2)), stored);

  // Room 1 is in the catalogue but has no record, while room 7 is not in the catalogue at all.
  // Each gives its own error, and room 1 gets no key in DB.
  m_progress.SaveRoom(1);
  m_progress.SaveRoom(7);
  EXPECT_FALSE(DB::HasKey(UserChapterManager::RoomKey(1)));
  EXPECT_THAT(TakeErrors(),
              ElementsAre(HasSubstr("SaveRoom:UserRoom1的数据为空!"), HasSubstr("SaveRoom:没有UserRoom7的数据")));
}

TEST_F(UserChapterManagerTest, CountsTheCoinsThatFinishingEveryRoomStillTakes) {
  Store(1, {1, 2});
  Store(2, {1});
  m_progress.LoadUserRoomsData();
  LocalUser::Current().Coins = 200;
  // One piece of room 2 and both of room 3.
  EXPECT_EQ(m_progress.GetNotEnoughCoinCount(), 3 * 150 - 200);

  Store(2, {1, 2});
  Store(3, {1, 2});
  m_progress.LoadUserRoomsData();
  // Nothing is left to buy, so the result is 0 - 200: coins to spare come out negative and are not
  // cut off at zero.
  EXPECT_EQ(m_progress.GetNotEnoughCoinCount(), -200);
}

TEST_F(UserChapterManagerTest, TheLastReleasedRoomCountsAsEveryAreaFinished) {
  LocalUser& user = LocalUser::Current();
  user.AvailableChapter = 1;
  user.AvailableRoomOrder = 2;
  m_progress.CheckFinishAllArea();
  EXPECT_FALSE(user.FinishAllArea());
  // Rooms are counted across chapters: the second of chapter 1 gives 2, and the first of chapter 2
  // gives 2 + 1 = 3.
  EXPECT_EQ(m_progress.GetUnlockRoomCount(), 2);
  user.AvailableChapter = 2;
  user.AvailableRoomOrder = 1;
  m_progress.CheckFinishAllArea();
  EXPECT_TRUE(user.FinishAllArea());
  EXPECT_EQ(m_progress.GetUnlockRoomCount(), 3);
}

TEST_F(UserChapterManagerTest, ThereIsOnlyOne) {
  EXPECT_THROW(UserChapterManager(), std::logic_error);
  EXPECT_EQ(UserChapterManager::Instance.Get(), &m_progress);
}

}  // namespace
}  // namespace lh
