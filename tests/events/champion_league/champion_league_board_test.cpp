#include "events/champion_league/champion_league_board.h"

#include "stage/game_uitil.h"

namespace lh {
namespace {

using ChampionLeagueBoard::Milestones;

Milestones At(std::initializer_list<int> counts) {
  Milestones milestones;
  for (const int count : counts) {
    milestones.push_back({count, {}});
  }
  return milestones;
}

TEST(ChampionLeagueBoardTest, TheRoundIsTheLastShownMilestonesCount) {
  struct Case {
    Milestones milestones;
    int length;
  };
  const Case cases[] = {
      {At({3, 9, 15}), 15},
      // The board has three boxes: a fourth milestone does not lengthen the round.
      {At({3, 9, 15, 30}), 15},
      {At({5}), 5},
      {At({}), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChampionLeagueBoard::RoundLength(c.milestones), c.length) << c.milestones.size();
  }
}

TEST(ChampionLeagueBoardTest, RoundNumberAndFill) {
  struct Case {
    int currentStage, roundStage, length;
    int round;
    float fill;
  };
  const Case cases[] = {
      {1, 0, 15, 1, 0},
      {15, 14, 15, 1, 14.0f / 15},
      {16, 0, 15, 2, 0},
      {31, 15, 15, 3, 1},
      // A round stage past the round, as a config that shrank leaves it, fills the bar and no more.
      {40, 20, 15, 3, 1},
      // Without milestones the board stays in round 1 with an empty bar, rather than dividing by zero.
      {40, 3, 0, 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChampionLeagueBoard::RoundNumber(c.currentStage, c.length), c.round) << c.currentStage;
    EXPECT_FLOAT_EQ(ChampionLeagueBoard::RoundFill(c.roundStage, c.length), c.fill) << c.roundStage;
  }
}

TEST(ChampionLeagueBoardTest, TheNextBoxIsTheFirstWhoseCountIsAhead) {
  const Milestones milestones = At({3, 9, 15});
  for (const auto& [roundStage, next] : {std::pair(0, 0), {2, 0}, {3, 1}, {8, 1}, {9, 2}, {14, 2}, {15, 0}}) {
    EXPECT_EQ(ChampionLeagueBoard::NextBox(milestones, roundStage), next) << roundStage;
  }
}

TEST(ChampionLeagueBoardTest, PicturesOfBoxesAndRewards) {
  EXPECT_EQ(ChampionLeagueBoard::BoxSprite(0, false), "c_room_progress_gift1");
  EXPECT_EQ(ChampionLeagueBoard::BoxSprite(2, true), "c_room_progress_gift3_empty");
  CommonReward gems;
  gems.type = ResType::Money;
  gems.gameItem = GameItem::ItemPreGame_Bomb;
  EXPECT_EQ(ChampionLeagueBoard::RewardIcon(gems), "c_item_gems");
  CommonReward bomb;
  bomb.type = ResType::Item;
  bomb.gameItem = GameItem::ItemPreGame_Bomb;
  EXPECT_EQ(ChampionLeagueBoard::RewardIcon(bomb), GameUitil::GetPurchasedItemImg(GameItem::ItemPreGame_Bomb));
}

}  // namespace
}  // namespace lh
