#pragma once

#include <string>
#include <string_view>

namespace lh {

/// The text asset of that name, from the loaded bundles. Throws if none of them holds it.
std::string ReadBundledText(std::string_view name);

}  // namespace lh
