#pragma once

#include "platform/core/enum_names.h"

namespace lh {

/// Where the running level stands.
LH_ENUM(TGameFlow, EGameState_ResortAnim, EGameState_Playing, EGameState_EffectTime, EGameState_SugarCrushAnim,
        EGameState_EndEatingSpecial, EGameState_EndStepRewarding, EGameState_End, EGameState_UnStart,
        EGameState_GameFaile, EGameState_GameRealFaile, EGameState_FTUE, EGameState_PrePlaying,
        EGameState_RewardTimeEnd);

/// Why a level is being lost: its steps ran out, no reshuffle gave a move, or the player gave up.
LH_ENUM(TGameFailReason, None, StepLimit, CanNotRestore, QuitBySelf);

/// How far the board-wide effect of `EGameState_EffectTime` has come.
LH_ENUM(TSpecialEffectStep, UnStart, Step1, Step2, Step3, WaittingToEnd);

}  // namespace lh
