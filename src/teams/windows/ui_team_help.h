#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// Invites a player without a team to join one: how much the first team pays while that is still due, else what a
/// team gives. Opened over the team list it goes back there; from the home's queue it leads on to the list.
class UITeamHelp final : public UIWindow {
 private:
  void OnCreate() override;
  void OnPreShow() override;
  void OnBackKey() override;

  Ref<Node> m_continueObj;
  Ref<Node> gropCoin;
  Ref<Node> gropJoin;
};

}  // namespace lh
