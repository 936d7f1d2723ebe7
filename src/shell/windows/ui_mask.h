#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// The shade that the window manager lays under the current pop-up.
class UIMask final : public UIWindow {
  void OnCreate() override { Find<Node>("ImageShadow")->SetActive(true); }
};

}  // namespace lh
