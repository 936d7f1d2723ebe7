/*
 * Checks the typed text, sends it to TeamManager and lists the teams found. The callback carries
 * the number of the showing that sent it, and OnSearchTeams reads the teams from the service's own
 * list. Tip and list swap places: each showing begins with the tip, and the first search with a
 * hit replaces it with the list.
 */
#include "teams/windows/ui_team_search.h"

#include "contract/team_limits.h"
#include "framework/app/state_ui.h"
#include "framework/localization/localization_manager.h"
#include "platform/core/text.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/recycling_list.h"
#include "platform/ui/text.h"
#include "teams/team_manager.h"

namespace lh {

void UITeamSearch::OnCreate() {
  AddClickEvent("ButtonClose", {this, &UITeamSearch::Close});
  AddClickEvent("ImageMask", {this, &UITeamSearch::Close});
  AddClickEvent("ButtonSearch", {this, &UITeamSearch::SearchTeam});
  inputSearch = Find<InputField>("InputSearch");
  inputSearch->SetCharacterLimit(team_limits::kSearchMax);
  teamListView = Find<RecyclingList>("TeamListView");
  teamListView->SetRowCallback({this, &UITeamSearch::OnScrollCell});
  textSearchTip = Find<Text>("TextSearchTip");
  loadingView = Find<Node>("LoadingView");
}

void UITeamSearch::OnPreShow() {
  // From here on an answer still under way from an earlier showing is dropped, so it can no longer
  // end its own loading. HideLoading does that instead; without it isLoading would stay set and
  // the back key would do nothing.
  ++m_showing;
  HideLoading();
  teamListView->SetEnabled(true);
  inputSearch->SetValue("");
  teamListView->GetNode()->SetActive(false);
  textSearchTip->GetNode()->SetActive(true);
  textSearchTip->SetText(LocalizationManager::GetLocalizationStr("Team_SearchHelpTip"));
}

void UITeamSearch::OnPreHide() {
  teamListView->SetEnabled(false);
}

void UITeamSearch::OnBackKey() {
  if (!isLoading) {
    Close();
  }
}

void UITeamSearch::Close() {
  team_windows::CurrentUI().ClosePop();
}

void UITeamSearch::SearchTeam() {
  // Sent as typed: a leading space is part of the name looked for.
  const std::string text = inputSearch->Value();
  // The minimum is measured in UTF-16 units, not with text.size(), which counts bytes: in UTF-8
  // two letters é have size 4 but only two units.
  if (IsBlank(text) || Utf16Length(text) < team_limits::kSearchMin) {
    team_windows::ShowToast("Type at least three characters");
    return;
  }
  RefreshSearchTeams(text);
}

void UITeamSearch::RefreshSearchTeams(const std::string& text) {
  ShowLoading();
  // The lambda keeps a copy of the number. A search sent in showing 1 and answered in showing 2
  // compares 1 with 2 and does nothing.
  TeamManager::Instance->RefreshSearchTeams(text, {this, [this, showing = m_showing](TeamResult result) {
                                                     if (showing == m_showing) {
                                                       OnSearchTeams(result);
                                                     }
                                                   }});
}

void UITeamSearch::OnSearchTeams(TeamResult result) {
  HideLoading();
  if (result != TeamResult::Success) {
    team_windows::ShowResult(result);
    return;
  }
  const int found = static_cast<int>(TeamManager::Instance->GetSearchTeams().size());
  if (found == 0) {
    // The rows of an earlier search stay.
    team_windows::ShowToast("There are no results for this name");
    return;
  }
  textSearchTip->GetNode()->SetActive(false);
  teamListView->GetNode()->SetActive(true);
  teamListView->SetRowCount(found);
  teamListView->RefillFrom(0);
}

void UITeamSearch::OnScrollCell(const Ref<Node>& row, int index) {
  const TeamRecords<TeamInfo>& teams = TeamManager::Instance->GetSearchTeams();
  // After a search without results the old row count stands while the service's list is empty.
  // With 12 rows from before, row 5 meets size 0 and keeps what it shows.
  if (index >= static_cast<int>(teams.size())) {
    return;
  }
  team_windows::RowOf(teamItems, row, "Team_ViewInfo").RefreshView(teams[index]);
}

void UITeamSearch::ShowLoading() {
  team_windows::SetLoading(loadingView, isLoading, true);
}

void UITeamSearch::HideLoading() {
  team_windows::SetLoading(loadingView, isLoading, false);
}

}  // namespace lh
