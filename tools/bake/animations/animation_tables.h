#pragma once

#include <string_view>
#include <vector>

#include "bake/unit.h"

namespace lh::bake {

// Rows of these tables, and of the five in `kChannels`, hold one JSON record each.
inline constexpr std::string_view kAnimationTable = "Agile";
inline constexpr std::string_view kWindowSchemaTable = "WindowSchema";

// These rows only serve a check: the animations that a window cannot wait for, each with the reason, and those that
// windows do wait for.
inline constexpr std::string_view kEndlessAnimations = "endless animations";
inline constexpr std::string_view kAwaitedAnimations = "awaited animations";

/// Gathers the seven tables of the animation database, and checks that every window's show and hide comes to an end.
Unit GatherAnimationTables(const std::vector<Unit>& sources, Errors& errors);

}  // namespace lh::bake
