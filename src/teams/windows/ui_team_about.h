#pragma once

#include "framework/ui/ui_window.h"
#include "teams/windows/team_window_parts.h"

namespace lh {

/// The player's own team, with leaving it and, for its leader, the way to edit it.
class UITeamAbout final : public UIWindow {
 private:
  void OnCreate() override;
  void OnPreShow() override { RefreshView(); }
  /// Not while leaving.
  void OnBackKey() override;

  void RefreshView();
  void ClickLeaveTeam();
  void LeaveTeam();
  void OnLeaveTeam(TeamResult result);
  /// The edit window in this one's place: closing it goes back to the team window beneath.
  void EditTeam();
  void ShowLoading();
  void HideLoading();
  void Close();

  team_windows::TeamFacts teamFacts;
  Ref<Button> buttonEdit;
  Ref<Node> loadingView;
  bool isLoading = false;
};

}  // namespace lh
