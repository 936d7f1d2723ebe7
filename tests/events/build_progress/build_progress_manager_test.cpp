/*
 * Checks the build milestones of a room: how default targets follow from the number of pieces,
 * when a milestone falls due, and that it is paid once even if the game quits in between.
 * HasBuildReward stores a due milestone in the DB as room and index before it is paid. The
 * constructor of the next manager credits what it finds there and removes the entry, so building a
 * second manager stands for a restart.
 */
#include "events/build_progress/build_progress_manager.h"

#include <memory>
#include <vector>

#include "events/build_progress/build_progress_reward_setting.h"
#include "events/rewards_test.h"
#include "home/user_chapter_manager.h"
#include "shell/data/db.h"

namespace lh {
namespace {

using Target = BuildProgressRewardSetting::BuildProgressTarget;

Target CoinsAt(int pieces, int coins) {
  CommonReward reward;
  reward.type = ResType::Coin;
  reward.count = coins;
  return {.needBuildCount = pieces, .reward = {reward}};
}

TEST(BuildProgressSettingTest, ARoomWithoutARecordGetsAQuarterThreeFifthsAndAllOfItsPieces) {
  struct Case {
    int pieces;
    std::vector<int> counts;
  };
  // The shares are rounded down: of 10 pieces a quarter is 2 and three fifths are 6. In a room of
  // 3 the first target becomes 0 pieces and the second 1, while the last is always the full count.
  const Case cases[] = {{12, {3, 7, 12}}, {10, {2, 6, 10}}, {3, {0, 1, 3}}, {4, {1, 2, 4}}};
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.pieces);
    const BuildProgressRewardSetting::BuildProgressData data = BuildProgressRewardSetting::DefaultData(9, entry.pieces);
    std::vector<int> counts;
    for (const Target& target : data.targets) {
      counts.push_back(target.needBuildCount);
    }
    EXPECT_EQ(counts, entry.counts);
  }
  const BuildProgressRewardSetting::BuildProgressData data = BuildProgressRewardSetting::DefaultData(9, 12);
  const CommonReward& heart = data.targets[0].reward.at(0);
  const CommonReward& rainbow = data.targets[1].reward.at(0);
  const CommonReward& bomb = data.targets[2].reward.at(0);
  // The heart is given by count and has no time limit; the two infinite items have count 0 and a
  // time limit instead.
  EXPECT_EQ(std::tuple(heart.gameItem, heart.count, heart.timeLimit), std::tuple(GameItem::Item_AddOneHeart, 1, 0));
  EXPECT_EQ(std::tuple(rainbow.gameItem, rainbow.count, rainbow.timeLimit),
            std::tuple(GameItem::Item_InfiniteRainbow, 0, 10));
  EXPECT_EQ(std::tuple(bomb.gameItem, bomb.count, bomb.timeLimit), std::tuple(GameItem::Item_InfiniteBomb, 0, 15));
}

TEST(BuildProgressSettingTest, ARoomWithARecordGetsItsFirst) {
  BuildProgressRewardSetting setting;
  // Two records share the room id, and the differing piece counts, 2 and 3, show which one was
  // returned.
  setting.Datas = {{.roomId = 4, .targets = {CoinsAt(2, 10)}}, {.roomId = 4, .targets = {CoinsAt(3, 10)}}};
  EXPECT_EQ(setting.GetData(4).targets.at(0).needBuildCount, 2);
}

/// The room shown is room 0 of no catalogue, with its milestones at 2, 4 and 4 pieces.
class BuildProgressTest : public RewardsTest {
 protected:
  BuildProgressTest() {
    m_settings->Record(buildProgressRewardSetting).Datas = {
        {.roomId = 0, .targets = {CoinsAt(2, 10), CoinsAt(4, 20), CoinsAt(4, 30)}}};
    UserChapterManager::Instance->currentUserRoom = std::make_shared<UserRoom>();
  }

  static void Build(int pieces) {
    std::vector<std::shared_ptr<FurnitureInfo>>& built = UserChapterManager::Instance->currentUserRoom->furnitures;
    // The slots added share one blank piece, which is enough because these tests depend on the
    // number of pieces alone.
    built.resize(pieces, std::make_shared<FurnitureInfo>());
  }
};

TEST_F(BuildProgressTest, AMilestoneIsDueAtItsExactCountAndTheLaterOfTwoIsPaid) {
  BuildProgressManager manager;
  Build(1);
  EXPECT_FALSE(manager.HasBuildReward());
  // Targets 1 and 2 both ask for 4 pieces. The later one wins, so the box is 2 and the reward 30
  // coins, not 20.
  Build(4);
  EXPECT_TRUE(manager.HasBuildReward());
  EXPECT_EQ(manager.collectingBox, 2);
  EXPECT_EQ(manager.m_target->reward.at(0).count, 30);
  EXPECT_EQ(DB::GetString(BuildProgressManager::kDueKey), R"({"roomId":0,"index":2})");
  // Past the count nothing new is due, and the found one still waits to be paid.
  Build(5);
  EXPECT_TRUE(manager.HasBuildReward());
  EXPECT_EQ(manager.collectingBox, -1);
}

TEST_F(BuildProgressTest, AMilestoneLeftUnpaidByAQuitIsCreditedOnceAtTheNextStart) {
  {
    // The manager goes out of scope with its milestone unpaid, which plays the quit; only the DB
    // entry survives it.
    BuildProgressManager manager;
    Build(2);
    ASSERT_TRUE(manager.HasBuildReward());
    EXPECT_EQ(DB::GetString(BuildProgressManager::kDueKey), R"({"roomId":0,"index":0})");
  }
  {
    BuildProgressManager restarted;
    EXPECT_EQ(CoinsGained(), 10);
    EXPECT_FALSE(DB::HasKey(BuildProgressManager::kDueKey));
  }
  BuildProgressManager again;
  EXPECT_EQ(CoinsGained(), 10);
}

TEST_F(BuildProgressTest, AnUnpaidMilestoneThatTheSettingsLostIsDroppedWithALine) {
  // The settings have indexes 0 to 2, so 7 finds no target. The entry has to go all the same, or
  // each start would meet it again.
  DB::SetString(BuildProgressManager::kDueKey, R"({"roomId":0,"index":7})");
  BuildProgressManager manager;
  EXPECT_EQ(CoinsGained(), 0);
  EXPECT_FALSE(DB::HasKey(BuildProgressManager::kDueKey));
  EXPECT_EQ(TakeErrors().size(), 1u);
}

}  // namespace
}  // namespace lh
