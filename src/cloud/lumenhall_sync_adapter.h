#pragma once

#include "platform/core/ref.h"

namespace lh {

/// The game's own rules for merging the profile with the cloud's.
// TODO(cloud): the rules, and joining the login manager's events.
class LumenhallSyncAdapter : public Tracked {};

}  // namespace lh
