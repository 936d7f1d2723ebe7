#pragma once

#include <optional>
#include <string_view>

#include "platform/core/math.h"

namespace lh {

class Attributes;

/// The point of a rectangle that a word such as "center", "left" or "top-right" names, from (0, 0) at the bottom left
/// to (1, 1) at the top right.
std::optional<Vec2> AlignmentNamed(std::string_view word);

/// Reads such a word, in the manner of `Attributes::Read`.
bool ReadAlignment(const Attributes& attributes, std::string_view name, Vec2& target);

}  // namespace lh
