#pragma once

#include <string>

namespace lh {

/// How long the home's short notices stay.
inline constexpr float kHomeToastSeconds = 2;

/// A short notice of the home's windows: a localised text, without an icon.
void ShowHomeToast(const std::string& key);

}  // namespace lh
