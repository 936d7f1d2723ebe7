#pragma once

#include <memory>
#include <vector>

#include "platform/core/json_record.h"
#include "stage/game_elements.h"

namespace lh {

/// What a special piece is worth at the end of a level.
struct BombCoinConfig {
  GameElements element = GameElements::None;
  int weight = 0;  ///< Its relative chance of being what a leftover step turns into.
  int coin = 0;

  LH_JSON_FIELDS(element, weight, coin);
};

/// The asset "MatchConfig": the pace of the board, and the coins for finishing a level. Times are in seconds.
struct MatchConfig {
  /// Reads the asset anew from the game data bundle, which must be loaded. Throws if it is missing or malformed.
  static std::shared_ptr<MatchConfig> Load();
  /// What the application loaded as it started; null before that.
  static const MatchConfig* Instance();

  int FinishRewardCoins = 300;
  std::vector<BombCoinConfig> bombCoinConfig;
  float BLOCKOFFSET = 0;  ///< The gap between two cells, in world units.

  // After t seconds a piece has fallen DropAcc * t * t + DropSpeed * t cells.
  float DropSpace = 0.1f;  ///< Between two pieces that enter one column.
  float DropAcc = 10;
  float DropSpeed = 9;
  float SlideSpeed = 10;

  float EatTime = 0.3f;
  float EatAniTime = 0.11f;
  float MoveTime = 0.2f;           ///< One leg of a swap.
  float defaultStartDuration = 3;  ///< How long the targets are shown before play.
  float ShowHelpTimeInterval = 3;  ///< Idle time before a hint.
  float ShowHelpAnimDuration = 2;
  float ShowNoPossibleExhangeTextTime = 1;
  float StepRewardInterval = 200;  ///< Between the rewards for leftover steps. The asset must set it.

  // The special pieces and their pairs. An interval lies between one cell, or ring, and the next.
  float EatLineEffectInterval = 0.035f;
  float Line_Bomb_EffectInterval = 0.05f;
  float Line_Bomb_EffectStartDelay = 0;
  float BombEffectInterval = 0.1f;
  float EatBigBombEffectStartDelay = 0.05f;
  float RainbowEatDelayTime = 1.07f;
  float RainbowLineFireDelay = 0.3f;
  float RainbowLineFireTime = 0.2f;
  float DoubleRainbowEatDelay = 0.99f;
  float DoubleRainbowCameraDelay = 1.667f;
  float SuperEffectDuration = 0.6f;
  float SuperRainbowCameraDelay = 1;
  float DoubleRainbowEatInterval = 0.1f;

  LH_JSON_FIELDS(FinishRewardCoins, bombCoinConfig, BLOCKOFFSET, DropSpace, DropAcc, DropSpeed, SlideSpeed, EatTime,
                 EatAniTime, MoveTime, defaultStartDuration, ShowHelpTimeInterval, ShowHelpAnimDuration,
                 ShowNoPossibleExhangeTextTime, StepRewardInterval, EatLineEffectInterval, Line_Bomb_EffectInterval,
                 Line_Bomb_EffectStartDelay, BombEffectInterval, EatBigBombEffectStartDelay, RainbowEatDelayTime,
                 RainbowLineFireDelay, RainbowLineFireTime, DoubleRainbowEatDelay, DoubleRainbowCameraDelay,
                 SuperEffectDuration, SuperRainbowCameraDelay, DoubleRainbowEatInterval);
};

}  // namespace lh
