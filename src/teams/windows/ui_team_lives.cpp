/*
 * Lists the lives messages that TeamManager holds and collects them one at a time. Each showing
 * asks for fresh data, and the service's events lead to ShowLives, which picks one of three views
 * by the number of messages and the player's team id. A tap on a row goes through AddLives to
 * OnAddLives, which either closes the window or redraws it by ShowLives. Fetching and collecting
 * share isLoading, so the back key is held off during both.
 */
#include "teams/windows/ui_team_lives.h"

#include "contract/team_limits.h"
#include "framework/app/state_ui.h"
#include "framework/localization/localization_manager.h"
#include "platform/core/text.h"
#include "platform/ui/button.h"
#include "platform/ui/recycling_list.h"
#include "platform/ui/text.h"
#include "shell/data/heart_manager.h"
#include "shell/data/local_user.h"
#include "teams/team_manager.h"
#include "teams/windows/team_window_parts.h"
#include "teams/windows/ui_team_dialog.h"
#include "teams/windows/ui_team_list.h"

namespace lh {

UITeamLives::UITeamLives() = default;
UITeamLives::~UITeamLives() = default;

void UITeamLives::OnCreate() {
  textTotalLives = Find<Text>("TextTotalLives");
  livesView = Find<Node>("LivesView");
  liveListView = Find<RecyclingList>("LiveListView");
  liveListView->SetRowCallback({this, &UITeamLives::OnScrollCell});
  joinView = Find<Node>("JoinView");
  requestView = Find<Node>("RequestView");
  loadingView = Find<Node>("LoadingView");
  loadingView->SetActive(false);
  AddClickEvent("ButtonClose", {this, &UITeamLives::Close});
  AddClickEvent("ImageMask", {this, &UITeamLives::Close});
  AddClickEvent("ButtonJoin", {this, &UITeamLives::OpenTeamList});
  AddClickEvent("ButtonRequest", {this, &UITeamLives::OpenTeamDialog});
  TeamManager& teams = *TeamManager::Instance;
  teams.AddOnDataRequesting({this, &UITeamLives::OnDataRequesting});
  teams.AddOnDataChecked({this, &UITeamLives::OnDataChecked});
  // A failed refresh shows what the service still holds.
  teams.AddOnDataRequestFail({this, &UITeamLives::OnDataChecked});
}

void UITeamLives::OnPreShow() {
  liveListView->SetEnabled(true);
  RefreshLivesView();
}

void UITeamLives::OnPreHide() {
  liveListView->SetEnabled(false);
}

void UITeamLives::OnBackKey() {
  if (!isLoading) {
    Close();
  }
}

void UITeamLives::Close() {
  team_windows::CurrentUI().ClosePop();
}

void UITeamLives::RefreshLivesView() {
  // The total reads 0 and neither the join nor the request view is offered until ShowLives knows
  // the count, so a player with lives waiting is not first told to look for some.
  textTotalLives->SetText("0");
  livesView->SetActive(true);
  requestView->SetActive(false);
  joinView->SetActive(false);
  TeamManager::Instance->RequestData();
}

void UITeamLives::OnDataRequesting() {
  if (Activite()) {
    ShowLoading();
  }
}

void UITeamLives::OnDataChecked() {
  if (Activite()) {
    ShowLives();
  }
}

void UITeamLives::ShowLives() {
  // OnAddLives has already ended the loading when it calls ShowLives, while OnDataChecked has not.
  if (isLoading) {
    HideLoading();
  }
  const int count = static_cast<int>(TeamManager::Instance->ReceiveLivesMessages().size());
  textTotalLives->SetText(std::to_string(count));
  if (count == 0) {
    liveListView->ClearRows();
    liveListView->SetRowCount(0);
    liveListView->RefillFrom(0);
    livesView->SetActive(false);
    // The team id alone decides here, not GetCurrentTeam(). A player whose team record has not
    // been fetched still gets requestView, and OpenTeamDialog answers the missing record with a
    // toast.
    const bool inTeam = !IsBlank(LocalUser::Current().GetTeamId());
    joinView->SetActive(!inTeam);
    requestView->SetActive(inTeam);
    return;
  }
  joinView->SetActive(false);
  requestView->SetActive(false);
  livesView->SetActive(true);
  liveListView->SetRowCount(count);
  liveListView->RefillFrom(0);
}

void UITeamLives::OnScrollCell(const Ref<Node>& row, int index) {
  const TeamRecords<PersonalMessage>& lives = TeamManager::Instance->ReceiveLivesMessages();
  if (index >= static_cast<int>(lives.size())) {
    return;
  }
  const std::shared_ptr<PersonalMessage> message = lives[index];
  team_windows::Part<Text>(row, "TextName")
      ->SetText(team_windows::Fitted(message->userName(), team_limits::kPlayerNameMax));
  Event<>& click = team_windows::Part<Button>(row, "ButtonAdd")->OnClick();
  // Rows are reused. Without Clear, a row that showed message 0 and now shows message 7 would
  // collect both on one tap.
  click.Clear();
  // The handler holds the message itself and not its index, because after a refresh the same index
  // may mean another message.
  click.Add(this, [this, message] { AddLives(message); });
}

void UITeamLives::AddLives(const std::shared_ptr<PersonalMessage>& lives) {
  // Comes before the request: if the answer ran inside the call, loading shown afterwards would
  // have nothing left to end it.
  ShowLoading();
  TeamManager::Instance->AddTeamLives(lives, {this, &UITeamLives::OnAddLives});
}

void UITeamLives::OnAddLives(TeamResult result) {
  HideLoading();
  if (result != TeamResult::Success) {
    team_windows::ShowResult(result);
    return;
  }
  // Full hearts end the collecting even if messages remain; otherwise the list is read again from
  // the service for the next one.
  if (HeartManager::IsFullHeart()) {
    Close();
    return;
  }
  ShowLives();
}

void UITeamLives::OpenTeamList() {
  team_windows::CurrentUI().Pop<UITeamList>();
}

void UITeamLives::OpenTeamDialog() {
  // The team window needs the team's record, which only a reachable service has fetched.
  if (!TeamManager::Instance->GetCurrentTeam()) {
    team_windows::ShowToast(LocalizationManager::GetLocalizationStr("Team_NoNetwork"));
    return;
  }
  team_windows::CurrentUI().Pop<UITeamDialog>();
}

void UITeamLives::ShowLoading() {
  team_windows::SetLoading(loadingView, isLoading, true);
}

void UITeamLives::HideLoading() {
  team_windows::SetLoading(loadingView, isLoading, false);
}

}  // namespace lh
