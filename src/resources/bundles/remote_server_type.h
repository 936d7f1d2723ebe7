#pragma once

#include "platform/core/enum_names.h"

namespace lh {

/// Which kind of content server a build talks to.
LH_ENUM(RemoteServerType, Local, Test, Release);

}  // namespace lh
