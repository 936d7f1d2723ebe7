/*
 * Shows the player's current team and lets the player leave it after a question. The details are
 * drawn from TeamManager's records before each showing, by the shared TeamFacts. Leaving runs from
 * the click through the message box to TeamManager, whose answer either shows a toast or replaces
 * the open windows with the team list.
 */
#include "teams/windows/ui_team_about.h"

#include "contract/team_limits.h"
#include "framework/app/state_ui.h"
#include "framework/localization/localization_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/windows/ui_message_box.h"
#include "teams/team_manager.h"
#include "teams/windows/team_window_parts.h"
#include "teams/windows/ui_team_edit.h"
#include "teams/windows/ui_team_list.h"

namespace lh {

void UITeamAbout::OnCreate() {
  teamFacts.Bind(transform);
  buttonEdit = Find<Button>("ButtonEdit");
  loadingView = Find<Node>("LoadingView");
  AddClickEvent("ButtonClose", {this, &UITeamAbout::Close});
  AddClickEvent("ImageMask", {this, &UITeamAbout::Close});
  AddClickEvent("ButtonLeave", {this, &UITeamAbout::ClickLeaveTeam});
  AddClickEvent(buttonEdit, {this, &UITeamAbout::EditTeam});
}

void UITeamAbout::OnBackKey() {
  if (!isLoading) {
    Close();
  }
}

void UITeamAbout::Close() {
  team_windows::CurrentUI().ClosePop();
}

void UITeamAbout::RefreshView() {
  const TeamManager& teams = *TeamManager::Instance;
  const std::shared_ptr<TeamMember>& member = teams.GetCurrentMember();
  // Set before the test for a team, so the button is also hidden when there is no member record or
  // no team to draw.
  buttonEdit->GetNode()->SetActive(member && member->memberType() == MemberType::Leader);
  const std::shared_ptr<TeamInfo>& team = teams.GetCurrentTeam();
  if (!team) {
    return;
  }
  teamFacts.Show(*team);
}

void UITeamAbout::ClickLeaveTeam() {
  team_windows::CurrentUI()
      .Get<UIMessageBox>()
      ->SetTitle(LocalizationManager::GetLocalizationStr("Team_Leave_Title"))
      .SetTips(LocalizationManager::GetLocalizationStr("Team_Leave_Tips"))
      .SetLeftButton()
      .SetRightButton({this, &UITeamAbout::LeaveTeam})
      .ShowMessage();
}

void UITeamAbout::LeaveTeam() {
  // Comes before the call because OnLeaveTeam takes the loading view down: if the answer came
  // inside the call, the view would otherwise go up after it and stay, and the back key would stay
  // blocked.
  ShowLoading();
  TeamManager::Instance->LeaveTeam({this, &UITeamAbout::OnLeaveTeam});
}

void UITeamAbout::OnLeaveTeam(TeamResult result) {
  HideLoading();
  if (result != TeamResult::Success) {
    team_windows::ShowResult(result);
    return;
  }
  // The team window beneath goes too.
  StateUI& ui = team_windows::CurrentUI();
  ui.ClearWindowStack();
  ui.Pop<UITeamList>();
}

void UITeamAbout::EditTeam() {
  team_windows::CurrentUI().Pop<UITeamEdit>();
}

void UITeamAbout::ShowLoading() {
  team_windows::SetLoading(loadingView, isLoading, true);
}

void UITeamAbout::HideLoading() {
  team_windows::SetLoading(loadingView, isLoading, false);
}

}  // namespace lh
