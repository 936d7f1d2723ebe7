#pragma once

#include "platform/device/device.h"

namespace lh {

/// Asks the system. The graphics processor is known only once the window is open.
DeviceFacts ReadMachineFacts();

}  // namespace lh
