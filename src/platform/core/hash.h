#pragma once

#include <string>
#include <string_view>

namespace lh {

/// A 128-bit hash of some bytes (BLAKE2b), as 32 lower-case hex digits.
std::string ContentHash(std::string_view bytes);

/// Whether the text has the form of a `ContentHash`, which also makes it safe in a file name.
bool IsContentHash(std::string_view text);

}  // namespace lh
