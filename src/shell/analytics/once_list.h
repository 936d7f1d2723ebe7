#pragma once

#include <string_view>

namespace lh {

/// Adds a name to the list of names stored under `storeKey`. False if it was there already.
bool RememberOnce(std::string_view storeKey, std::string_view name);

}  // namespace lh
