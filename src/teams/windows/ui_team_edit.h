#pragma once

#include <memory>

#include "framework/ui/ui_window.h"
#include "teams/windows/team_window_parts.h"

namespace lh {

class InputField;

/// The leader's editor of the team's description, type and entry level. It works on a copy of the team record, which
/// changes only through a successful save. Name and logo are shown, not changed.
class UITeamEdit final : public UIWindow {
 public:
  const std::shared_ptr<TeamInfo>& editTeam() const { return m_editTeam; }

 private:
  void OnCreate() override;
  void OnPreShow() override;
  /// Closes, unless a save runs.
  void OnBackKey() override;

  void RefreshTeamInfo();
  /// The description being typed goes into the copy first, so that refreshing the form keeps it.
  void KeepDescription();
  void ChangeTeamType();
  void ChangeLevelLeft();
  void ChangeLevelRight();
  void SaveTeam();
  void OnSaveTeam(TeamResult result);
  void ShowLoading();
  void HideLoading();
  void Close();

  Ref<Image> imageLogo;
  Ref<Text> textName;
  Ref<InputField> inputDescription;
  Ref<Text> textType;
  Ref<Text> textLevel;
  Ref<Node> loadingView;
  std::shared_ptr<TeamInfo> m_editTeam;
  team_windows::RequiredLevelSteps requiredLevel;
  bool isLoading = false;
};

}  // namespace lh
