#pragma once

#include <string>

#include "framework/ui/ui_window.h"

namespace lh {

/// The privacy policy and the terms, and in consent mode the player's agreement to the ads' use of data.
class UIPrivacyPolicy final : public UIWindow {
 public:
  // TODO(home_ui): the window and its layout.
  void SetPrivacyPolicy(bool /*consentMode*/, const std::string& /*serviceUrl*/, const std::string& /*privacyUrl*/) {}
};

}  // namespace lh
