#pragma once

#include "platform/core/enum_names.h"

namespace lh {

/// Where the running level stands.
LH_ENUM(TGameFlow, EGameState_ResortAnim, EGameState_Playing, EGameState_EffectTime, EGameState_SugarCrushAnim,
        EGameState_EndEatingSpecial, EGameState_EndStepRewarding, EGameState_End, EGameState_UnStart,
        EGameState_GameFaile, EGameState_GameRealFaile, EGameState_FTUE, EGameState_PrePlaying,
        EGameState_RewardTimeEnd);

}  // namespace lh
