/*
 * Tests the stored form of a race and the rules its racers move by. A race is saved as JSON under
 * one key and read back, with values that can be worked out again left out of the text; a text
 * that fails the checks loads as no race and reports one error. The remaining tests cover the
 * limits on a racer's level, handles to a single racer that outlive the race, and the shuffle used
 * by the manager.
 */
#include "events/stage_race/stage_race_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "events/stage_race/stage_race_fixture.h"
#include "events/stage_race/stage_race_manager.h"
#include "shell/data/db.h"
#include "shell/player_data_test.h"

namespace lh {
namespace {

/// The player's data, and a race of five made by hand.
class StageRaceDataTest : public PlayerDataTest {
 protected:
  static std::shared_ptr<StageRaceData> MakeRace() { return MakeTestRace(); }
};

TEST_F(StageRaceDataTest, ARaceComesBackFromTheStoreAsItWasSaved) {
  const std::shared_ptr<StageRaceData> saved = MakeRace();
  saved->Save();
  const std::string text = DB::GetString(StageRaceData::kStoreKey);
  // A find result of 0 means that the text begins with these fields, in this order.
  EXPECT_EQ(text.find(R"({"startTime":)" + std::to_string(DateTime(2026, 1, 26).Ticks()) + R"(,"start_stage":20,)"), 0u)
      << text;
  // The end level follows from the start and the length, 20 + 22 = 42, so it is left out of the
  // text and set on loading.
  EXPECT_EQ(text.find("end_stage"), std::string::npos) << text;
  EXPECT_EQ(text.find("old_rank"), std::string::npos) << text;

  const std::shared_ptr<StageRaceData> loaded = StageRaceData::Load();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->GetStartTime(), DateTime(2026, 1, 26));
  EXPECT_EQ(loaded->total_stage, 22);
  // The helper that builds the race sets no login time; it comes from the clock at the moment the
  // race was made.
  EXPECT_EQ(loaded->lastLoginTime, DateTime(2026, 1, 31, 9).Ticks());
  EXPECT_EQ(loaded->allRank, saved->allRank);
  EXPECT_EQ(loaded->allRankOld, saved->allRankOld);
  EXPECT_TRUE(loaded->hasGetReward);
  EXPECT_FALSE(loaded->IsFinished);
  EXPECT_EQ(loaded->userOldRank, 5);
  for (int id = 0; id < StageRaceData::kRacers; ++id) {
    const StageRaceUserData& racer = loaded->userDatas[id];
    const StageRaceUserData& original = saved->userDatas[id];
    EXPECT_EQ(racer.name, original.name);
    EXPECT_EQ(racer.stage, original.stage);
    EXPECT_EQ(racer.final_rank, original.final_rank);
    EXPECT_EQ(racer.portrait_type, original.portrait_type);
    EXPECT_EQ(racer.last_add_stage_time, original.last_add_stage_time);
    EXPECT_EQ(racer.end_stage, 42) << "set again at every load";
    // The saved racers held 5 - id here, so 0 shows that the value was dropped and not carried
    // over.
    EXPECT_EQ(racer.old_rank, 0) << "never stored";
  }
  // A place is the position in allRank plus one. In {4, 3, 2, 1, 0} racer 0 is fifth and racer 4
  // first; an id that is not in the list gives 0.
  EXPECT_EQ(loaded->GetUserRank(0), 5);
  EXPECT_EQ(loaded->GetUserRank(4), 1);
  EXPECT_EQ(loaded->GetUserRank_Old(4), 5);
  EXPECT_EQ(loaded->GetUserRank(7), 0);
}

TEST_F(StageRaceDataTest, AStoredTextThatIsNoWholeRaceIsNoRaceAndStaysInTheStore) {
  // Makes one change to a whole race and returns its text, so each case built this way has a
  // single reason to be refused.
  const auto withRacers = [](auto change) {
    std::shared_ptr<StageRaceData> race = MakeRace();
    change(*race);
    return ToJsonText(*race);
  };
  const std::string cases[] = {
      "{not json",
      R"({"total_stage":"many"})",
      withRacers([](StageRaceData& race) { race.userDatas.pop_back(); }),
      withRacers([](StageRaceData& race) { std::swap(race.userDatas[1].id, race.userDatas[2].id); }),
      withRacers([](StageRaceData& race) {
        // The length is right but 3 stands twice and 4 is missing, so a check of the size alone
        // would let it through.
        race.allRank = {0, 1, 2, 3, 3};
      }),
      withRacers([](StageRaceData& race) { race.allRankOld.clear(); }),
      withRacers([](StageRaceData& race) { race.allRank.push_back(5); }),
      withRacers([](StageRaceData& race) { race.total_stage = 0; }),
  };
  for (const std::string& text : cases) {
    DB::SetString(StageRaceData::kStoreKey, text);
    EXPECT_FALSE(StageRaceData::Load()) << text;
    const std::vector<std::string> errors = TakeErrors();
    // Taking the errors empties them, so each bad text must account for exactly one.
    ASSERT_EQ(errors.size(), 1u) << text;
    EXPECT_NE(errors[0].find("StageRaceData"), std::string::npos) << errors[0];
    // The refused text stays as it was; loading neither deletes nor rewrites it.
    EXPECT_EQ(DB::GetString(StageRaceData::kStoreKey), text);
  }
  DB::DeleteKey(StageRaceData::kStoreKey);
  EXPECT_FALSE(StageRaceData::Load());
  EXPECT_TRUE(TakeErrors().empty()) << "no race stored is no fault";
}

TEST_F(StageRaceDataTest, ARacerMovesUpToTheEndAndNeverBackUntilItHasAPlace) {
  std::shared_ptr<StageRaceData> race = MakeRace();
  // The racers made by hand carry no end level, and the limit of 42 checked below relies on it.
  race->Init();
  StageRaceUserData& racer = race->userDatas[1];
  // Racer 1 stood at 21, and the result is the number of levels gained: 30 - 21 = 9.
  EXPECT_EQ(racer.SetStage(30), 9);
  // A lower level gains 0 and leaves the racer at 30; adding 100 then stops at 42 instead of 130.
  EXPECT_EQ(racer.SetStage(25), 0);
  racer.AddStage(100);
  EXPECT_EQ(racer.stage, 42);
  racer.SyncShowStage(false);
  EXPECT_EQ(racer.last_show_stage, 42);

  // Racer 3 already has a final place, so neither call moves it from level 23.
  StageRaceUserData& placed = race->userDatas[3];
  EXPECT_EQ(placed.SetStage(40), 0);
  placed.AddStage(5);
  EXPECT_EQ(placed.stage, 23);
  // The shown level goes to the end at 42, although the racer's own level stays at 23.
  placed.SyncShowStage(true);
  EXPECT_EQ(placed.last_show_stage, 42);
}

TEST_F(StageRaceDataTest, AHeldRacerOutlivesTheClearedRace) {
  std::shared_ptr<StageRaceData> race = MakeRace();
  const std::shared_ptr<StageRaceUserData> racer = ShareRacer(race, 2);
  // The ids run from 0 to 4, so 5 gives a null handle.
  EXPECT_FALSE(ShareRacer(race, 5));
  // Lets go of the race while the racer is still held; its name must stay readable.
  race.reset();
  EXPECT_EQ(racer->name, "Ölwen-2");
}

TEST_F(StageRaceDataTest, TheShuffleDealsEveryElementOnceAndEmptiesItsInput) {
  std::vector<int> values = {1, 2, 3, 4};
  std::vector<int> shuffled = StageRaceManager::TmpShuffle(values);
  EXPECT_TRUE(values.empty());
  // The order after the shuffle is not fixed, so the values are sorted before they are compared.
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, (std::vector<int>{1, 2, 3, 4}));
  std::vector<int> none;
  EXPECT_TRUE(StageRaceManager::TmpShuffle(none).empty());
}

}  // namespace
}  // namespace lh
