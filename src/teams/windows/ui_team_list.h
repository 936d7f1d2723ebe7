#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/ui/ui_window.h"
#include "teams/windows/team_window_parts.h"

namespace lh {

class InputField;
class RecyclingList;
class UITeamRank;

/// The team window of a player without a team: the teams to join, the form that founds one, and the leaderboards.
/// The open view, the form's team, its chosen logo and its level step last as long as the window object, so closing
/// and opening it again keeps them.
class UITeamList final : public UIWindow {
 public:
  enum class ViewType { Join = 0, Create = 1, Rank = 2 };

  UITeamList();
  ~UITeamList() override;

  /// The logo window's choice for the team being founded.
  void SetChooseLogo(const std::string& logo);

  ViewType currentView() const { return m_currentView; }
  const std::shared_ptr<TeamInfo>& editTeam() const { return m_editTeam; }

 private:
  void OnCreate() override;
  void OnPreShow() override;
  void OnPreHide() override;
  void OnHideOver() override;
  void OnBackKey() override;

  void BindCreateView();
  void ShowJoinView();
  void ShowCreateView();
  void ShowRankView();
  /// The open view's tab is drawn as chosen.
  void MarkTab();
  void HideJoinView();
  void HideCreateView();
  void HideRankView();
  void ShowLoading();
  void HideLoading();
  void RefreshEditTeamView();
  void ChangeTeamType();
  void ChangeLevelLeft();
  void ChangeLevelRight();
  void OpenSearch();
  void OpenHelp();
  void ChooseLogo();
  /// False when refused at once, so that the button sounds its refusal.
  bool CreateTeam();
  void CreateTeam_() { CreateTeam(); }
  void OnCreateTeam(TeamResult result);
  void OnScrollCell(const Ref<Node>& row, int index);
  void OnDataRequesting();
  /// Also for a failed fetch: the list shows what the service still holds.
  void OnDataChecked();
  void Close();

  Ref<Node> joinView;
  Ref<RecyclingList> teamListView;
  team_windows::TeamRows teamItems;
  Ref<Node> createView;
  Ref<Image> imageLogo;
  Ref<InputField> inputName;
  Ref<InputField> inputDescription;
  Ref<Text> textType;
  Ref<Text> textLevel;
  Ref<Text> textCreatePrice;
  Ref<Button> buttonJoin;
  Ref<Button> buttonCreate;
  Ref<Button> buttonRank;
  std::unique_ptr<UITeamRank> uiTeamRank;
  Ref<Node> loadingView;
  ViewType m_currentView = ViewType::Join;
  std::shared_ptr<TeamInfo> m_editTeam;
  std::string editLogo;
  team_windows::RequiredLevelSteps requiredLevel;
  bool isLoading = false;
  /// The founding's completion ran before `CreateTeam` returned, and with a failure.
  bool m_refusedAtOnce = false;
  bool m_creating = false;
};

}  // namespace lh
