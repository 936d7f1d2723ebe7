#pragma once

#include "platform/core/enum_names.h"

namespace lh {

/// How the cloud save settles a field on which device and cloud differ. `UseBetter` takes the larger value, `Customer`
/// asks the handler registered for the key, and `Mix` combines the cloud's value with the changes made on the device.
LH_ENUM(SyncMode, UseBetter, UseLower, UseServer, UseClient, Customer, Mix);

}  // namespace lh
