/*
 * Tests the rules of room progress without any display: paying for builds, opening the next room,
 * repairing stored records, merging cloud saves, and moving old records to new room numbers. The
 * fixture builds a small catalogue in memory, so prices and styles are known. Most tests write raw
 * records with Store, have LoadUserRoomsData read them, and then look at the rooms, the store and
 * the collected warnings. Coins, the newest room and the installed version are shared application
 * state, which the tests set before the call that depends on them.
 */
#include <memory>
#include <string>
#include <vector>

#include "cloud/cloud_login_manager.h"
#include "framework/app/app_loader.h"
#include "framework/framework_test.h"
#include "framework/records/chapter_data.h"
#include "framework/records/room_data.h"
#include "home/chapter_manager.h"
#include "home/user_chapter_manager.h"
#include "platform/core/json.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/settings/lumenhall_setting_data.h"

namespace lh {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr int kPieces = 3;
constexpr int kGemStyleCost = 50;
constexpr int kAdViews = 2;
constexpr int kPrice = 150;

/// The shipped shape: chapters 1 to 3 with rooms 1-3, 4-5 and 6, and the festival chapter 4 with room 7. Every room has
/// three pieces at 150 coins, each with a free style, a style for 50 gems and one for two ad views.
class RoomProgressTest : public FrameworkTest {
 protected:
  // The edition is chosen through m_changeBuild, which has to be set before Boot for the
  // application to start with that skin.
  explicit RoomProgressTest(const AppSkin& edition = AppSkin::Starloft()) {
    m_changeBuild = [&edition](BuildSettings& build) { build.Skin = &edition; };
    Boot();
    LumenhalleApp::SettingData = std::make_shared<LumenhallSettingData>();
    ChapterSetting chapters;
    RoomSetting rooms;
    const std::vector<std::vector<int>> chapterRooms = {{1, 2, 3}, {4, 5}, {6}, {7}};
    for (size_t chapter = 0; chapter < chapterRooms.size(); ++chapter) {
      // Chapter ids are the index plus one, so index 3 becomes festival chapter 4 and the three
      // before it are career chapters.
      auto record = std::make_shared<ChapterData>();
      record->id = static_cast<int>(chapter) + 1;
      record->type = chapter == 3 ? ChapterType::Festival : ChapterType::Career;
      for (const int id : chapterRooms[chapter]) {
        record->roomsId.list.push_back({id});
        rooms.rooms.push_back(Room(id));
      }
      chapters.chapters.push_back(record);
    }
    ChapterManager::LoadRoomSettingData(chapters, rooms);
    // The last released room is the first of chapter 3. Career progress must stop there, although
    // the catalogue goes on with a festival chapter.
    GlobalVars::CurrentStageToRoomConfig = {.MaxStageCount = 60, .MaxChapterID = 3, .MaxRoomOrder = 1};
    // Keeps a copy of each warning for TakeWarnings and hands every line on to the sink that was
    // there before, so the normal log still sees it.
    m_outerSink = Log::SetSink({&m_sink, [this](LogLevel level, std::string_view line) {
                                  if (level == LogLevel::Warning) {
                                    m_warnings.emplace_back(line);
                                  }
                                  m_outerSink(level, line);
                                }});
  }

  // The installed sink captures this fixture, so the former one is put back before the members it
  // uses are destroyed.
  ~RoomProgressTest() override { Log::SetSink(m_outerSink); }

  static std::shared_ptr<RoomData> Room(int id) {
    auto room = std::make_shared<RoomData>();
    room->id = id;
    for (int piece = 1; piece <= kPieces; ++piece) {
      auto furniture = std::make_shared<FurnitureData>();
      furniture->id = piece;
      // The same gold level for every piece and room level, so the tests can count on one price.
      furniture->goldLevel = std::vector<int32_t>(FurnitureData::kRoomLevels, 1);
      furniture->iconDatas = {{.id = 1, .view = {}, .condition = {}},
                              {.id = 2, .view = {}, .condition = {.money = kGemStyleCost}},
                              {.id = 3, .view = {}, .condition = {.ads = kAdViews}}};
      room->furnitures.push_back(furniture);
    }
    return room;
  }

  /// A piece as the store keeps it, with the styles' unlock flags.
  static std::string Piece(int id, int shown, std::vector<bool> unlocked = {true, false, false}) {
    FurnitureInfo piece{.furnitureId = id, .currentObjId = shown};
    for (const bool flag : unlocked) {
      piece.unlockObjIds.push_back(std::make_shared<FurnitureInfo::Item>(FurnitureInfo::Item{.unlock = flag}));
    }
    return ToJsonText(piece);
  }

  // Writes the record text straight to the store, past the checks of UserChapterManager, so it can
  // hold broken data. A nonzero namedRoom puts another room id in the text than in the key.
  // Nothing changes in m_progress until LoadUserRoomsData runs.
  static void Store(int roomId, const std::vector<std::string>& pieces, int namedRoom = 0) {
    std::string text = "{\"roomId\":" + std::to_string(namedRoom ? namedRoom : roomId) + ",\"furnitures\":[";
    for (size_t index = 0; index < pieces.size(); ++index) {
      text += (index ? "," : "") + pieces[index];
    }
    DB::SetString(UserChapterManager::RoomKey(roomId), text + "]}");
  }

  // Lists the piece ids in the order the record holds them. A room without a record counts as one
  // with no pieces, so a null pointer gives an empty list.
  static std::vector<int> Built(const std::shared_ptr<UserRoom>& room) {
    std::vector<int> ids;
    for (const std::shared_ptr<FurnitureInfo>& piece : room ? room->furnitures : decltype(room->furnitures){}) {
      ids.push_back(piece->furnitureId);
    }
    return ids;
  }

  static std::vector<bool> Unlocked(const FurnitureInfo& piece) {
    std::vector<bool> flags;
    for (const std::shared_ptr<FurnitureInfo::Item>& style : piece.unlockObjIds) {
      flags.push_back(style->unlock);
    }
    return flags;
  }

  /// Builds what is left of the room in style 1, as a player with enough coins would.
  void Finish(int chapterId, int roomOrder) {
    LocalUser::Current().SetCurrentChapterRoomOrder(chapterId, roomOrder);
    m_progress.currentUserRoom = m_progress.GetUserRoom(chapterId, roomOrder);
    // A room never entered has no record yet. CleanRoomData has to leave a current one behind,
    // because the loop below reads it without a check.
    if (!m_progress.currentUserRoom) {
      m_progress.CleanRoomData(chapterId, roomOrder);
    }
    // Credits the price of three pieces, 450 coins, even when some are built already. The surplus
    // stays with the player.
    LocalUser::Current().AddCoin(kPieces * kPrice, "Test");
    for (int piece = 1; piece <= kPieces; ++piece) {
      if (!m_progress.currentUserRoom->IsBuilt(piece)) {
        ASSERT_TRUE(m_progress.UnlockFurniture(piece, 1));
      }
    }
  }

  // Empties the list as it returns it, so each call gives just the warnings logged since the one
  // before.
  std::vector<std::string> TakeWarnings() { return std::exchange(m_warnings, {}); }

  UserChapterManager m_progress;

 private:
  Tracked m_sink;
  Log::Sink m_outerSink;
  std::vector<std::string> m_warnings;
};

TEST_F(RoomProgressTest, ABuildPaysAtTheNewestRoomsPriceAndUnlocksTheFreeStyles) {
  m_progress.LoadUserRoomsData();
  m_progress.ArrivedRoom(1, 1);
  LocalUser& user = LocalUser::Current();
  user.AddCoin(0, "Test");  // The starting coins are credited at the first use.
  // One coin short, at 149: the build is refused and neither the room nor the coins change.
  user.Coins = kPrice - 1;
  EXPECT_FALSE(m_progress.UnlockFurniture(2, 1));
  EXPECT_THAT(Built(m_progress.currentUserRoom), IsEmpty());
  EXPECT_EQ(user.Coins, kPrice - 1);

  // The coin brings the balance to exactly 150, which is enough, and the build leaves 0.
  user.AddCoin(1, "Test");
  EXPECT_TRUE(m_progress.UnlockFurniture(2, 3));
  EXPECT_EQ(user.Coins, 0);
  const std::shared_ptr<FurnitureInfo> built = m_progress.currentUserRoom->Get(2);
  ASSERT_TRUE(built);
  EXPECT_EQ(built->currentObjId, 3);
  // No ad can be shown here, so the style that asks for views is free.
  EXPECT_THAT(Unlocked(*built), ElementsAre(true, false, true));
  // Style 2 costs 50 gems, so it stayed locked after the build, and asking for it reports the lack
  // of money.
  EXPECT_EQ(m_progress.CheckObjUnlock(built->unlockObjIds[1]), UserChapterManager::BuildResult::Fail_Money);

  m_progress.ChangeCurSelectObj(2, 1);
  // Reading the store again shows that the change from style 3 to style 1 was saved and not just
  // held in memory.
  m_progress.LoadUserRoomsData();
  EXPECT_EQ(m_progress.GetUserRoom(1, 1)->Get(2)->currentObjId, 1);
}

TEST_F(RoomProgressTest, AFinishedNewestRoomOpensTheNextRoomThenChapterThenEndsAtTheLastReleased) {
  m_progress.LoadUserRoomsData();
  LocalUser& user = LocalUser::Current();
  struct Step {
    int chapter, order, nextChapter, nextOrder;
  };
  // The steps go from 1-2 to the next room of the chapter, from the last rooms of chapters 1 and 2
  // to the first room of the next, and from 3-1 nowhere, as it is the last released.
  for (const Step& step : {Step{1, 2, 1, 3}, Step{1, 3, 2, 1}, Step{2, 2, 3, 1}, Step{3, 1, 3, 1}}) {
    SCOPED_TRACE(testing::Message() << step.chapter << "-" << step.order);
    user.SetAvailableChapterRoomOrder(step.chapter, step.order);
    Finish(step.chapter, step.order);
    EXPECT_EQ(user.AvailableChapter, step.nextChapter);
    EXPECT_EQ(user.AvailableRoomOrder, step.nextOrder);
  }
  EXPECT_TRUE(user.FinishAllArea());

  // A finished room that is not the newest opens nothing.
  user.SetAvailableChapterRoomOrder(2, 1);
  Finish(1, 1);
  EXPECT_EQ(user.AvailableChapter, 2);
  EXPECT_EQ(user.AvailableRoomOrder, 1);
}

TEST_F(RoomProgressTest, BadStoredRecordsLoadRepairedWithALogLineAndStayFinishable) {
  // Piece 9 is unknown, piece 1 comes twice, piece 2 shows a style it lacks, piece 3 lists one style of three.
  Store(1, {Piece(9, 1), Piece(1, 2, {true, true, false}), Piece(1, 1), Piece(2, 0), Piece(3, 1, {true})});
  // Stored under room 2, but naming room 5; styles out of range the other way.
  Store(2, {Piece(1, 7)}, 5);
  m_progress.LoadUserRoomsData();

  const std::shared_ptr<UserRoom> first = m_progress.GetUserRoom(1, 1);
  // Piece 9 is dropped, and of the two records for piece 1 the earlier one stays, which is why its
  // style is 2 and not 1.
  EXPECT_THAT(Built(first), ElementsAre(1, 2, 3));
  EXPECT_EQ(first->Get(1)->currentObjId, 2);
  EXPECT_THAT(Unlocked(*first->Get(1)), ElementsAre(true, true, false));
  EXPECT_EQ(first->Get(2)->currentObjId, 1);
  // The short list is filled up to the three styles of the catalogue. The added ones are locked
  // and carry the catalogue's price, here 50 gems for style 2.
  EXPECT_THAT(Unlocked(*first->Get(3)), ElementsAre(true, false, false));
  EXPECT_EQ(first->Get(3)->unlockObjIds[1]->money, kGemStyleCost);
  EXPECT_TRUE(m_progress.IsFinishedRoom(1, 1));
  const std::shared_ptr<UserRoom> second = m_progress.GetUserRoom(1, 2);
  EXPECT_EQ(second->roomId, 2);
  EXPECT_EQ(second->Get(1)->currentObjId, 1);
  // One for each defect: four in room 1 (unknown piece, repeated piece, missing style, short list)
  // and two in room 2 (wrong room id, style 7).
  EXPECT_EQ(TakeWarnings().size(), 6u);

  Finish(1, 2);
  EXPECT_TRUE(m_progress.IsFinishedRoom(1, 2));
}

TEST_F(RoomProgressTest, AGroupHoldsEachRoomsBuildsStylesAndUnlocks) {
  Store(4, {Piece(1, 2, {true, true, false})});
  m_progress.LoadUserRoomsData();
  // Group 2 covers rooms 4 to 6. In each build, "t" is the style shown and "l" holds the unlock
  // flags as 1 or 0. A room without a record is written with id 0 and no builds, so the group
  // keeps its three places.
  EXPECT_EQ(m_progress.GetRoomGroupSyncData(2), R"({"r":[{"id":4,"builds":[{"id":1,"t":2,"l":[1,1,0]}]},)"
                                                R"({"id":0,"builds":[]},{"id":0,"builds":[]}]})");
  // A group beyond the catalogue gives the same shape with three empty places.
  EXPECT_EQ(m_progress.GetRoomGroupSyncData(9),
            R"({"r":[{"id":0,"builds":[]},{"id":0,"builds":[]},{"id":0,"builds":[]}]})");
}

TEST_F(RoomProgressTest, TheCloudIsTakenRoomByRoomWhereItIsFurtherAlong) {
  Store(4, {Piece(1, 1), Piece(2, 1), Piece(3, 1)});
  Store(5, {Piece(1, 1)});
  m_progress.LoadUserRoomsData();
  // The number of built pieces decides: room 4 has one in the cloud against three here, room 5 has
  // two against one, and room 6 has no local record.
  m_progress.MergeCloudGroup("Chapter2", R"({"r":[{"id":4,"builds":[{"id":1,"t":2,"l":[1,1,0]}]},)"
                                         R"({"id":5,"builds":[{"id":2,"t":2,"l":[0,0,0]},{"id":3,"t":1,"l":[0,1,0]}]},)"
                                         R"({"id":6,"builds":[{"id":1,"t":1,"l":[1]}]}]})");
  // Room 4 keeps its three local builds; room 5 and the new room 6 come from the cloud.
  EXPECT_THAT(Built(m_progress.GetUserRoom(4)), ElementsAre(1, 2, 3));
  const std::shared_ptr<UserRoom> fifth = m_progress.GetUserRoom(5);
  EXPECT_THAT(Built(fifth), ElementsAre(2, 3));
  // Piece 2 was sent with no flag set and comes out with its three styles unlocked. Piece 3 keeps
  // its flags as sent, and the single flag of room 6 is filled up with locked styles.
  EXPECT_THAT(Unlocked(*fifth->Get(2)), ElementsAre(true, true, true));
  EXPECT_THAT(Unlocked(*fifth->Get(3)), ElementsAre(false, true, false));
  EXPECT_THAT(Unlocked(*m_progress.GetUserRoom(6)->Get(1)), ElementsAre(true, false, false));
  // The merged room is written to the store during the merge, without a separate save.
  EXPECT_THAT(DB::GetString(UserChapterManager::RoomKey(5)), HasSubstr("\"furnitureId\":3"));
  // Only piece 1 is left to build here, as pieces 2 and 3 came from the cloud.
  Finish(2, 2);
  EXPECT_TRUE(m_progress.IsFinishedRoom(2, 2));
}

TEST_F(RoomProgressTest, BadCloudGroupsLoseNothingAndLeaveARecordThatFinishes) {
  Store(1, {Piece(2, 1)});
  m_progress.LoadUserRoomsData();
  const std::string local = DB::GetString(UserChapterManager::RoomKey(1));
  struct Case {
    const char* why;
    const char* group;
  };
  for (const Case& c : {Case{"unreadable", R"({"r":[{"id":1,"builds":[)"},
                        Case{"a room the catalogue lacks", R"({"r":[{"id":40,"builds":[{"id":1,"t":1,"l":[1]}]}]})"},
                        Case{"no room at all", R"({"r":[null,{"id":0,"builds":[]}]})"}}) {
    SCOPED_TRACE(c.why);
    m_progress.MergeCloudGroup("Chapter1", c.group);
    // Compares the stored text itself, so even a rewrite with the same meaning but another form
    // would fail.
    EXPECT_EQ(DB::GetString(UserChapterManager::RoomKey(1)), local);
  }
  // Three groups leave two warnings. An entry with id 0 is normal input, since the sync data
  // writes one for each room without a record.
  EXPECT_EQ(TakeWarnings().size(), 2u);

  // Unknown and repeated pieces and a bad style of a room that is further along; room 2 listed twice.
  m_progress.MergeCloudGroup("Chapter1", R"({"r":[{"id":1,"builds":[{"id":2,"t":0,"l":[1]},{"id":2,"t":1,"l":[1]},)"
                                         R"({"id":8,"t":1,"l":[1]},{"id":3,"t":9,"l":[]}]},)"
                                         R"({"id":2,"builds":[{"id":1,"t":1,"l":[1,1,1]}]},)"
                                         R"({"id":2,"builds":[{"id":1,"t":1,"l":[1]},{"id":2,"t":1,"l":[1]}]}]})");
  const std::shared_ptr<UserRoom> first = m_progress.GetUserRoom(1);
  // Of the four builds sent, the repeated piece 2 and the unknown piece 8 are dropped. The two
  // that remain are still more than the one local build, so the cloud's room is taken.
  EXPECT_THAT(Built(first), ElementsAre(2, 3));
  // Style 9 does not exist and becomes style 1, and the empty flag list grows to the three styles
  // of the catalogue.
  EXPECT_EQ(first->Get(3)->currentObjId, 1);
  EXPECT_EQ(first->Get(3)->unlockObjIds.size(), 3u);
  // The first listing of room 2 counts, although the second has more builds: the second would have
  // given piece 1 the flags true, false, false.
  EXPECT_THAT(Unlocked(*m_progress.GetUserRoom(2)->Get(1)), ElementsAre(true, true, true));
  EXPECT_THAT(TakeWarnings(), Contains(HasSubstr("room 2 twice")));
  Finish(1, 1);
  EXPECT_TRUE(m_progress.IsFinishedRoom(1, 1));
}

TEST_F(RoomProgressTest, NothingIsMergedWhileRepairedRoomsWaitForTheirUpload) {
  // While this key is set, cloud groups are ignored, so numbers from before the repair cannot come
  // back over the repaired rooms.
  DB::SetInt(UserChapterManager::kWaitFixUploadKey, 1);
  m_progress.LoadUserRoomsData();
  m_progress.MergeCloudGroup("Chapter1", R"({"r":[{"id":1,"builds":[{"id":1,"t":1,"l":[1]}]}]})");
  EXPECT_FALSE(m_progress.GetUserRoom(1));
}

TEST_F(RoomProgressTest, OldChapterRecordsBecomeRoomsUnlessTheRoomIsFurtherAlong) {
  Store(5, {Piece(1, 1), Piece(2, 1)});
  // Old chapter 2 held rooms 4 to 7 by their order; order 5 never existed.
  DB::SetString("UserChapter2", R"({"rooms":[{"roomId":1,"furnitures":[)" + Piece(1, 1) + R"(]},)" +
                                    R"({"roomId":2,"furnitures":[)" + Piece(3, 1) + R"(]},)" +
                                    R"({"roomId":3,"furnitures":[)" + Piece(9, 1) + "," + Piece(2, 1) + R"(]},)" +
                                    R"({"roomId":5,"furnitures":[]}]})");
  DB::SetString("UserChapter4", "not a record");
  m_progress.LoadUserRoomsData();

  // Old orders 1, 2 and 3 of chapter 2 become rooms 4, 5 and 6. Room 5 keeps its two builds
  // against the old record's one, and room 6 loses the unknown piece 9.
  EXPECT_THAT(Built(m_progress.GetUserRoom(4)), ElementsAre(1));
  EXPECT_THAT(Built(m_progress.GetUserRoom(5)), ElementsAre(1, 2));
  EXPECT_THAT(Built(m_progress.GetUserRoom(6)), ElementsAre(2));
  EXPECT_TRUE(DB::HasKey(UserChapterManager::RoomKey(6)));
  // Old records are removed once they have been handled, including the one that could not be read.
  EXPECT_FALSE(DB::HasKey("UserChapter2"));
  EXPECT_FALSE(DB::HasKey("UserChapter4"));
  // Old chapter 2 ends with room 7, so chapter 3 begins at 8 and its fifth room is 8 + 5 - 1 = 12.
  // A chapter outside the old numbering gives 0, which stands for no room.
  EXPECT_EQ(UserChapterManager::GetRoomIdByOldChapter(3, 5), 12);
  EXPECT_EQ(UserChapterManager::GetRoomIdByOldChapter(6, 1), 0);
}

/// The edition whose rooms were renumbered.
class RenumberedEditionTest : public RoomProgressTest {
 protected:
  RenumberedEditionTest() : RoomProgressTest(AppSkin::Skin1()) {}
};

TEST_F(RenumberedEditionTest, RoomsMoveOnlyIntoEmptyRoomsOfTheCatalogue) {
  App::LastVersionNum = 40299;
  // Room 1 would go to 44, which the catalogue lacks, so it stays; room 21 would then land on it, so it stays too.
  Store(1, {Piece(1, 1)});
  Store(21, {Piece(1, 1), Piece(2, 1)});
  Store(22, {Piece(3, 2)});
  m_progress.LoadUserRoomsData();

  EXPECT_THAT(Built(m_progress.GetUserRoom(1)), ElementsAre(1));
  EXPECT_TRUE(DB::HasKey(UserChapterManager::RoomKey(21)));
  // Room 22 belongs at 2, which is empty and in the catalogue, so the record moves and its old key
  // goes away. The move also sets the upload key that holds back cloud merges.
  EXPECT_THAT(Built(m_progress.GetUserRoom(2)), ElementsAre(3));
  EXPECT_FALSE(DB::HasKey(UserChapterManager::RoomKey(22)));
  EXPECT_EQ(DB::GetInt(UserChapterManager::kWaitFixUploadKey), 1);
  EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("room 1 would move to room 44"), HasSubstr("onto room 1")));

  // Once only.
  Store(22, {Piece(1, 1)});
  m_progress.LoadUserRoomsData();
  EXPECT_TRUE(DB::HasKey(UserChapterManager::RoomKey(22)));
}

TEST_F(RenumberedEditionTest, ALaterInstallNeverRenumbers) {
  // 40300 is the first version that counts as already renumbered, while 40299 in the test before
  // is the last that does not.
  App::LastVersionNum = 40300;
  Store(22, {Piece(3, 2)});
  m_progress.LoadUserRoomsData();
  EXPECT_FALSE(m_progress.GetUserRoom(2));
  EXPECT_TRUE(DB::HasKey(UserChapterManager::RoomKey(22)));
}

TEST_F(RenumberedEditionTest, OnlyACloudSaveOfAnOldBuildCountsAsOldNumbering) {
  CloudLoginManager cloud;
  // Only the first row counts as old. Each of the others changes one thing in it, the build, the
  // group or the room number, to show that all three must match.
  for (const auto& [build, group, first, isOld] : {std::tuple{40299, "Chapter1", 1, true},
                                                   {40300, "Chapter1", 1, false},
                                                   {40299, "Chapter2", 1, false},
                                                   {40299, "Chapter1", 4, false}}) {
    // The build number is read from the cloud user's data and not from App::LastVersionNum, so it
    // has to be set before the question is asked.
    cloud.CurrentUser->SetJson("AppVer", Json(build));
    EXPECT_EQ(m_progress.NeedFixServerData(group, first), isOld) << build << " " << group << " " << first;
  }
}

TEST_F(RoomProgressTest, OtherEditionsNeverRenumber) {
  CloudLoginManager cloud;
  // This version is old enough for the move, and room 22 would have a free place at 2, so it is
  // the edition alone that prevents it.
  App::LastVersionNum = 40000;
  Store(22, {Piece(3, 2)});
  m_progress.LoadUserRoomsData();
  EXPECT_FALSE(m_progress.GetUserRoom(2));
  EXPECT_FALSE(m_progress.NeedFixServerData("Chapter1", 1));
}

}  // namespace
}  // namespace lh
