/*
 * Checks that festival coins are laid on the board when a level is set up, and that this follows
 * the festival's state at that moment. The fixture opens a festival through FestivalManager, then
 * the test starts a parsed stage and scans the board's cells for coins. Between two plays the
 * festival is closed and detected again, and the second board must hold none.
 */
#include <memory>
#include <string>

#include "events/festival/festival_manager.h"
#include "events/festival/festival_setting.h"
#include "framework/records/chapter_data.h"
#include "framework/records/room_data.h"
#include "home/chapter_manager.h"
#include "level/level_fixture.h"
#include "shell/data/local_user.h"
#include "shell/flags/cloud_flag.h"
#include "shell/flags/fire_base_flag.h"
#include "stage/game_block.h"

namespace lh {
namespace {

/// A level played at Christmas 2026, while the festival's chapter 4 still asks for coins: the player has never entered
/// its room 7.
class FestivalLevelTest : public LevelTest {
 protected:
  // DetectActive comes last because it judges the clock, the switch, the level and the festival
  // record set above it; run earlier, it would find no festival open.
  FestivalLevelTest() {
    CloudFlag::SetInstance(std::make_unique<FireBaseFlag>());
    WallClock::Set(DateTime(2026, 12, 24, 12));
    m_settings->moduleSwitch["Festival"] = {.cloudKey = "Festival", .state = true};
    m_settings->OpenFestivalLevel = 30;
    m_settings->Record(festivalSetting) = {
        {.startDate = "2026-12-18", .endDate = "2027-01-06", .festivalName = "christmas", .chapterId = 4}};
    LocalUser::Current().SetAvailabeStage(40);
    LoadCatalogue();
    FestivalManager::instance->DetectActive();
  }

  static void LoadCatalogue() {
    auto chapter = std::make_shared<ChapterData>();
    chapter->id = 4;
    chapter->type = ChapterType::Festival;
    chapter->roomsId.list.push_back({7});
    auto room = std::make_shared<RoomData>();
    // The room lists no furniture, yet CoinEnough stays false, because a room the player has not
    // entered still counts as unpaid.
    room->id = 7;
    ChapterSetting chapters;
    chapters.chapters.push_back(chapter);
    RoomSetting rooms;
    rooms.rooms.push_back(room);
    ChapterManager::LoadRoomSettingData(chapters, rooms);
  }

  /// The cells that carry a festival coin; each is a plain piece without snow.
  int FestivalCoins() {
    int count = 0;
    for (int x = 0; x < 13; ++x) {
      for (int y = 0; y < 4; ++y) {
        const GameBlock* block = Board().GetBlock(x, y);
        count += block->hasFestival ? 1 : 0;
        EXPECT_FALSE(block->hasFestival && (block->hasSnow || block->Element() != GameElements::Block)) << x << y;
      }
    }
    return count;
  }
};

TEST_F(FestivalLevelTest, CoinsLieOnPlainPiecesWithoutSnowWhileTheFestivalIsOpenAsEachPlayIsSetUp) {
  const std::string text =
      "- o o o o o o o o o o o B\n"
      "o o o o o o o o o o o o o\n"
      "o o o o o o o o o o o o o\n"
      "o o o o o o o o o o o o o\n";
  auto stage = ParseStage(text, Legend());
  for (int x = 0; x < 13; ++x) {
    // Snow covers rows 1 and 2 across the full width, 26 of the 52 cells, which leaves rows 0 and
    // 3 for coins.
    stage->Snows.push_back(Position::ToInt(x, 1));
    stage->Snows.push_back(Position::ToInt(x, 2));
  }
  // Coins depend on both conditions, so they are asserted first. Otherwise a count of zero below
  // could come from the setup and not from the level.
  ASSERT_TRUE(FestivalManager::instance->IsActive());
  ASSERT_FALSE(FestivalManager::instance->CoinEnough());

  StartLevel(stage);
  EXPECT_TRUE(logic->m_openFestival);
  EXPECT_GT(FestivalCoins(), 0);
  // Confirms that the snow really was placed; without it the check for coins on snow would pass
  // with nothing to test.
  EXPECT_TRUE(Board().GetBlock(2, 1)->hasSnow);

  // The festival ends between two plays of the level: the retry drops none.
  m_settings->moduleSwitch["Festival"].state = false;
  // The switch alone changes nothing until the manager detects again, so this call must come
  // before the next StartLevel.
  FestivalManager::instance->DetectActive();
  logic->ClearGame();
  StartLevel(stage);
  EXPECT_FALSE(logic->m_openFestival);
  EXPECT_EQ(FestivalCoins(), 0);
}

}  // namespace
}  // namespace lh
