#pragma once

#include <string>

#include "framework/ui/ui_window.h"

namespace lh {

/// The team window of a player without a team: the teams to join, the form that founds one, and the leaderboards.
class UITeamList final : public UIWindow {
 public:
  // TODO(teams): team windows, group 4: the window and its layout.

  /// The logo window's choice for the team being founded.
  void SetChooseLogo(const std::string& logo);
};

}  // namespace lh
