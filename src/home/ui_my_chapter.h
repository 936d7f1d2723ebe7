#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// The list of the chapters.
// TODO(home): the window and its layout.
class UIMyChapter final : public UIWindow {};

}  // namespace lh
