#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// The standings of the race.
// TODO(events): the window and its layout.
class UIStageRace final : public UIWindow {};

/// Explains the race.
// TODO(events): the window and its layout.
class UIStageRaceHelp final : public UIWindow {};

/// Hands out the prize of the race.
// TODO(events): the window and its layout.
class UIStageRaceReward final : public UIWindow {};

}  // namespace lh
