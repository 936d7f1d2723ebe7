/*
 * Works out what the league's board shows from the milestone list and plain stage numbers, keeping
 * no state between calls. BoxCount caps the list, RoundLength reads the last milestone within that
 * cap, and the round's number and fill are derived from that length.
 */
#include "events/champion_league/champion_league_board.h"

#include <algorithm>

#include "events/champion_league/champion_league_manager.h"
#include "stage/game_uitil.h"

namespace lh::ChampionLeagueBoard {

int BoxCount(const Milestones& milestones) {
  return std::min(static_cast<int>(milestones.size()), ChampionLeagueManager::kMilestones);
}

int RoundLength(const Milestones& milestones) {
  const int boxes = BoxCount(milestones);
  return boxes == 0 ? 0 : milestones[boxes - 1].passLevel;
}

int RoundNumber(int currentStage, int roundLength) {
  if (roundLength <= 0) {
    return 1;
  }
  // Levels count from 1, hence the shift: with 15 levels to a round, level 15 gives 1 and level 16
  // gives 2.
  return (currentStage - 1) / roundLength + 1;
}

float RoundFill(int roundStage, int roundLength) {
  if (roundLength <= 0) {
    return 0;
  }
  return std::clamp(static_cast<float>(roundStage) / static_cast<float>(roundLength), 0.0f, 1.0f);
}

int NextBox(const Milestones& milestones, int roundStage) {
  for (int box = 0; box < BoxCount(milestones); ++box) {
    // A count just reached no longer counts as ahead, so the search moves on to the next box.
    if (milestones[box].passLevel > roundStage) {
      return box;
    }
  }
  return 0;
}

std::string BoxSprite(int box, bool collected) {
  return "c_room_progress_gift" + std::to_string(box + 1) + (collected ? "_empty" : "");
}

std::string RewardIcon(const CommonReward& reward) {
  return reward.type == ResType::Money ? "c_item_gems" : GameUitil::GetPurchasedItemImg(reward.gameItem);
}

}  // namespace lh::ChampionLeagueBoard
