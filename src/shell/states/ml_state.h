#pragma once

#include "framework/app/state.h"

namespace lh {

/// Plays a level straight from the start of the process, with every feature switched off.
// TODO(shell): loading, starting and ticking the level.
class MLState : public State {};

}  // namespace lh
