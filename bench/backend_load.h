#pragma once

#include "figures.h"

namespace lh::bench {

/// Players reading their accounts from the cloud backend over the loopback, several at once, first alone and then
/// beside a flood of wrong passwords: "quiet" and "flooded" are reads a second.
Figures BackendReadsUnderAFlood();

}  // namespace lh::bench
