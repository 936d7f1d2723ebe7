#pragma once

#include "platform/scene/component.h"

namespace lh {

/// Marks a part of a layout that one kind of phone must not show. Here nothing is hidden.
class HideOnIOS final : public Component {};

}  // namespace lh
