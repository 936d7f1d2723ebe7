/*
 * Checks how the manager chooses the current festival, gates it, keeps its coin balance, counts
 * down to its end and decides which festival chapters are open. Shipped festivals come from the
 * settings record and a remote one from a stored preference; DetectActive combines them and fixes
 * the current festival, which the later queries rely on. Player progress is built as stored room
 * records matched against a small catalogue of chapters and rooms. The manager is reached through
 * a static instance, which some tests point at a manager of their own.
 */
#include "events/festival/festival_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "events/festival/festival_setting.h"
#include "framework/records/chapter_data.h"
#include "framework/records/room_data.h"
#include "home/chapter_manager.h"
#include "platform/core/wall_clock.h"
#include "platform/store/prefs.h"
#include "shell/data/db.h"
#include "shell/data/local_user.h"
#include "shell/flags/cloud_flag.h"
#include "shell/flags/fire_base_flag.h"
#include "shell/player_data_test.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// It is Christmas 2026, the player has reached level 40, and the festival switch is on.
class FestivalManagerTest : public PlayerDataTest {
 protected:
  // DetectActive is not called here: each test first fills in its festivals, and a detection
  // before that would find none.
  FestivalManagerTest() {
    CloudFlag::SetInstance(std::make_unique<FireBaseFlag>());
    WallClock::Set(DateTime(2026, 12, 24, 12));
    m_settings->moduleSwitch["Festival"] = {.cloudKey = "Festival", .state = true};
    m_settings->OpenFestivalLevel = 30;
    m_settings->DefaultFestivalCoin = 100;
    LocalUser::Current().SetAvailabeStage(40);
  }

  static FestivalSetting Festival(std::string name, std::string start, std::string end, int chapter = 4) {
    return {.startDate = std::move(start),
            .endDate = std::move(end),
            .festivalName = std::move(name),
            .chapterId = chapter};
  }

  // Takes the place of a downloaded setting. The text has no effect until a manager next reads its
  // festivals, so call this before DetectActive or InitCoins.
  static void SetRemote(const std::string& json) { Prefs::SetString("FirebaseFlagFestivalRemoteConfig", json); }

  /// The player's record of room 7 with those pieces built.
  static void Build(std::vector<int> built) {
    UserRoom room{.roomId = 7, .furnitures = {}};
    for (const int piece : built) {
      room.furnitures.push_back(std::make_shared<FurnitureInfo>(FurnitureInfo{.furnitureId = piece}));
    }
    DB::SetString(UserChapterManager::RoomKey(7), ToJsonText(room));
    UserChapterManager::Instance->LoadUserRoomsData();
  }

  static FestivalManager& Manager() { return *FestivalManager::instance; }

  /// The festival chapter 4 with its room 7 of two pieces at 150 coins, and the career's chapter 1 with room 1.
  static void LoadCatalogue() {
    ChapterSetting chapters;
    RoomSetting rooms;
    for (const auto& [chapter, room, type] :
         {std::tuple{1, 1, ChapterType::Career}, std::tuple{4, 7, ChapterType::Festival}}) {
      auto record = std::make_shared<ChapterData>();
      record->id = chapter;
      record->type = type;
      record->roomsId.list.push_back({room});
      chapters.chapters.push_back(record);
      auto roomData = std::make_shared<RoomData>();
      roomData->id = room;
      for (int piece = 1; piece <= 2; ++piece) {
        auto furniture = std::make_shared<FurnitureData>();
        furniture->id = piece;
        // The catalogue record holds no coin price, just a 1 for each room level. The 150 coins
        // show up in the CoinEnough test, as the sum asked for one unbuilt piece.
        furniture->goldLevel = std::vector<int32_t>(FurnitureData::kRoomLevels, 1);
        roomData->furnitures.push_back(furniture);
      }
      rooms.rooms.push_back(roomData);
    }
    ChapterManager::LoadRoomSettingData(chapters, rooms);
  }
};

// When the dates of several festivals hold, the later entry in the list wins, so swapping
// christmas and winter swaps the result. A date without a time means midnight: a festival ending
// on 2026-12-24 is already over at noon that day. The remote record is matched by name: winter cut
// to 1 and 2 December gives way to christmas, while spring, which was not shipped, is ignored.
TEST_F(FestivalManagerTest, TheLastFestivalInForceWhoseDatesHoldTodayIsCurrent) {
  struct Case {
    std::vector<FestivalSetting> shipped;
    std::string remote;
    std::string current;  ///< Empty for none.
  };
  const FestivalSetting christmas = Festival("christmas", "2026-12-18", "2027-01-06");
  const FestivalSetting winter = Festival("winter", "2026-12-01", "2027-02-01", 5);
  const Case cases[] = {
      {{christmas}, "", "christmas"},
      {{christmas, winter}, "", "winter"},
      {{winter, christmas}, "", "christmas"},
      {{Festival("christmas", "2026-12-25", "2027-01-06")}, "", ""},
      {{Festival("christmas", "2026-12-01", "2026-12-24")}, "", ""},  // ended at midnight
      {{Festival("christmas", " ", "2027-01-06")}, "", ""},
      {{Festival("christmas", "2026-12-01", "")}, "", ""},
      // A remote festival replaces the shipped one of its name in place, and adds none.
      {{christmas, winter},
       R"({"startDate": "2026-12-01", "endDate": "2026-12-02", "festivalName": "winter"})",
       "christmas"},
      {{christmas}, R"({"startDate": "2026-12-01", "endDate": "2027-12-02", "festivalName": "spring"})", "christmas"},
      {{Festival("christmas", "2027-12-18", "2028-01-06")},
       R"({"startDate": "2026-12-20", "endDate": "2026-12-31", "festivalName": "christmas", "chapterId": 4})",
       "christmas"},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.remote + " " + std::to_string(entry.shipped.size()));
    m_settings->Record(festivalSetting) = entry.shipped;
    SetRemote(entry.remote);
    // A manager can hold on to a festival it found earlier, as the next test shows, so each case
    // gets a new one to keep the previous result out.
    FestivalManager festivals;
    FestivalManager::instance = &festivals;
    festivals.DetectActive();
    EXPECT_EQ(festivals.CurrentFestivalStr(), entry.current);
    EXPECT_EQ(festivals.IsActive(), !entry.current.empty());
  }
}

// The two kinds of bad input differ in reach. An unreadable date in a shipped festival costs that
// entry alone, while unreadable remote text empties the whole list. Both report one error that
// quotes the offending text.
TEST_F(FestivalManagerTest, AFestivalThatDoesNotReadIsSkippedWithALineAndTheOthersStillRun) {
  m_settings->Record(festivalSetting) = {Festival("christmas", "2026-12-18", "2027-01-06"),
                                         Festival("winter", "the first snow", "2027-02-01", 5)};
  Manager().DetectActive();
  EXPECT_EQ(Manager().CurrentFestivalStr(), "christmas");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("the first snow")));

  // A remote festival that does not read leaves none in force, but the one found before stays current.
  SetRemote("{not json");
  Manager().DetectActive();
  EXPECT_TRUE(FestivalManager::settings.empty());
  EXPECT_EQ(Manager().CurrentFestivalStr(), "christmas");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("{not json")));
}

// The opening level is inclusive: 29 closes the gate and 30 meets it. While the gate is closed the
// chapter id reads as 0, even though the dates still hold.
TEST_F(FestivalManagerTest, TheGateWantsTheSwitchTheLevelAndACurrentFestival) {
  m_settings->Record(festivalSetting) = {Festival("christmas", "2026-12-18", "2027-01-06")};
  Manager().DetectActive();
  EXPECT_TRUE(Manager().IsActive());
  EXPECT_EQ(Manager().GetActivedFestivalChapterId(), 4);
  EXPECT_TRUE(Manager().IsActivitingFestivalChapter(4));
  EXPECT_FALSE(Manager().IsActivitingFestivalChapter(1));

  LocalUser::Current().SetAvailabeStage(29);
  Manager().DetectActive();
  EXPECT_FALSE(Manager().IsActive());
  EXPECT_EQ(Manager().GetActivedFestivalChapterId(), 0);

  // The level is put back to a passing value in the same step as the switch goes off, so the
  // switch is the one condition left that can close the gate.
  LocalUser::Current().SetAvailabeStage(30);
  m_settings->moduleSwitch["Festival"].state = false;
  Manager().DetectActive();
  EXPECT_FALSE(Manager().IsActive());
}

TEST_F(FestivalManagerTest, OnlyChristmasKeepsABalanceUnderTheKeyThatTheCloudMerges) {
  m_settings->Record(festivalSetting) = {Festival("christmas", "2026-12-18", "2027-01-06")};
  // The first call finds no stored balance and grants the default 100, in memory and in DB
  // together.
  Manager().InitCoins();
  EXPECT_EQ(LocalUser::Current().ChristmasCoin, 100);
  EXPECT_EQ(DB::GetInt("ChristmasCoin"), 100);

  // Despite its name, SetCoins adds its amount to the balance: 100 and -30 give 70. For a festival
  // other than christmas it stores nothing, so easter still reads 0.
  Manager().SetCoins("christmas", -30);
  Manager().SetCoins("easter", 500);
  EXPECT_EQ(Manager().GetCoin("christmas"), 70);
  EXPECT_EQ(Manager().GetCoin("easter"), 0);
  EXPECT_EQ(DB::GetInt("ChristmasCoin"), 70);

  // The next start loads the balance, even with a remote festival that does not read; nothing is granted again.
  SetRemote("{not json");
  // Clearing the value in memory means that 70 can come back only from DB. A repeated grant would
  // show up as 100 or 170.
  LocalUser::Current().ChristmasCoin = 0;
  FestivalManager next;
  next.InitCoins();
  EXPECT_EQ(LocalUser::Current().ChristmasCoin, 70);
  EXPECT_EQ(DB::GetInt("ChristmasCoin"), 70);
}

// From noon on 24 December to noon on 29 December is 5 days or 120 hours; the flag chooses between
// the two forms. With 51 hours left, from 27 December 9:00, the day form is no longer used even
// when asked for, so the hours run past 24. Once the end has passed the text stays at zero and
// does not go negative.
TEST_F(FestivalManagerTest, TheCountdownJoinsItsDaysAndWaitsAtZeroPastTheEnd) {
  m_settings->Record(festivalSetting) = {Festival("christmas", "2026-12-18", "2026-12-29 12:00")};
  EXPECT_EQ(Manager().GetDeltaTime(true), "");
  Manager().DetectActive();
  // With no texts loaded, the key Text_Day appears in place of its translation.
  EXPECT_EQ(Manager().GetDeltaTime(true), "5Text_Day");
  EXPECT_EQ(Manager().GetDeltaTime(false), "120:00:00");
  EXPECT_EQ(Manager().endTime, DateTime(2026, 12, 29, 12));

  WallClock::Set(DateTime(2026, 12, 27, 9));
  EXPECT_EQ(Manager().GetDeltaTime(true), "51:00:00");
  WallClock::Set(DateTime(2026, 12, 30));
  EXPECT_EQ(Manager().GetDeltaTime(true), "00:00:00");
  TakeErrors();  // The texts are not loaded here.
}

// CoinEnough compares the balance with the price of the pieces still unbuilt. With piece 1 built,
// piece 2 remains at 150 coins, so 149 is too little and 150 is exactly enough.
TEST_F(FestivalManagerTest, CoinsKeepDroppingUntilTheyPayForWhatIsLeftOfTheChapter) {
  LoadCatalogue();
  m_settings->Record(festivalSetting) = {Festival("christmas", "2026-12-18", "2027-01-06")};
  Manager().DetectActive();
  LocalUser& user = LocalUser::Current();
  user.ChristmasCoin = 1000;
  // The player has never entered room 7.
  EXPECT_FALSE(Manager().CoinEnough());

  Build({1});
  user.ChristmasCoin = 149;
  EXPECT_FALSE(Manager().CoinEnough());
  user.ChristmasCoin = 150;
  EXPECT_TRUE(Manager().CoinEnough());

  // A chapter that the catalogue lacks asks for nothing, and says so.
  m_settings->Record(festivalSetting) = {Festival("christmas", "2026-12-18", "2027-01-06", 9)};
  Manager().DetectActive();
  EXPECT_TRUE(Manager().CoinEnough());
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("catalogue")));

  // Without a festival there is nothing to pay for.
  WallClock::Set(DateTime(2027, 2, 1));
  // The first manager still holds christmas from the steps above; a new one shows the state of a
  // player who starts after the festival.
  FestivalManager later;
  FestivalManager::instance = &later;
  later.DetectActive();
  EXPECT_TRUE(later.CoinEnough());
}

// Ownership counts any single piece in the chapter's rooms: piece 2 of room 7 is enough to reopen
// chapter 4 a year later.
TEST_F(FestivalManagerTest, APastFestivalChapterStaysOpenToWhoeverOwnsFurnitureThere) {
  LoadCatalogue();
  m_settings->Record(festivalSetting) = {Festival("christmas", "2025-12-18", "2026-01-06")};
  Manager().DetectActive();
  EXPECT_FALSE(Manager().IsFestivalChapterCanUse(4));
  Build({2});
  EXPECT_TRUE(Manager().IsFestivalChapterCanUse(4));
  EXPECT_FALSE(Manager().IsFestivalChapterCanUse(1));  // not a festival chapter

  // The running festival's chapter is open before anything is built in it.
  m_settings->Record(festivalSetting) = {Festival("christmas", "2026-12-18", "2027-01-06", 5)};
  Manager().DetectActive();
  // Chapter 5 is not in the catalogue loaded above, so being the current festival's chapter is
  // enough by itself, with no furniture and no chapter record.
  EXPECT_TRUE(Manager().IsFestivalChapterCanUse(5));
}

}  // namespace
}  // namespace lh
