#pragma once

#include "platform/core/enum_names.h"

namespace lh {

/// The colour of a piece or an obstacle. Level files store the values. `Super` is none of the six piece colours.
LH_ENUM(TBlockColor, None, Purple, Green, Pink, Yellow, Red, Blue, Super, MaxCount);

}  // namespace lh
