#pragma once

#include "framework/app/state.h"

namespace lh {

/// The boot state, which ends at the title.
// TODO(shell): load the common bundles and make the managers.
class StartState : public State {};

}  // namespace lh
