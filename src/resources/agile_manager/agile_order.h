#pragma once

#include "platform/core/enum_names.h"

namespace lh {

/// The bands of sorting orders for flying copies, from back to front. `Max` counts them and is not one itself.
LH_ENUM(AgileOrder, Low, Middle, Top, Max);

}  // namespace lh
