#pragma once

#include <string>
#include <vector>

#include "events/champion_league/champion_league_config.h"

namespace lh {

/// What the league's board shows of a round, worked out from the milestones alone: the window only draws it.
namespace ChampionLeagueBoard {

using Milestones = std::vector<ChampionLeagueConfig::PersonalReward>;

/// The milestones that the board shows: its three boxes.
int BoxCount(const Milestones& milestones);
/// League levels in a round: the last shown milestone's count. 0 without milestones.
int RoundLength(const Milestones& milestones);
/// The round that a league level falls in, from 1. A league without milestones stays in round 1.
int RoundNumber(int currentStage, int roundLength);
/// The share of the round won, 0 to 1.
float RoundFill(int roundStage, int roundLength);
/// The first box whose count is still ahead; 0 when every count is reached.
int NextBox(const Milestones& milestones, int roundStage);
/// The picture of box `box` (from 0), closed or taken.
std::string BoxSprite(int box, bool collected);
/// The picture that the preview shows for a reward.
std::string RewardIcon(const CommonReward& reward);

}  // namespace ChampionLeagueBoard

}  // namespace lh
