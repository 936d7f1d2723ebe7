#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace lh {

class UIBuildProgressReward;

/// What the overlay's sources share and nobody else needs.
namespace map_parts {

/// The build-progress window if it has been made; it is never made for the overlay.
Ref<UIBuildProgressReward> ProgressWindow();
void HideProgressWindow();

/// A text of the current language.
std::string Localized(const std::string& key);

/// Both coordinates within a squared distance of 1e-10 of zero: a point that was never set.
bool IsUnset(Vec3 point);

}  // namespace map_parts
}  // namespace lh
