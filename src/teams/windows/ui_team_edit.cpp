/*
 * Lets the player change a team's description, type and required level on a private copy of the
 * current team's record. Showing the window makes the copy, each change goes into the copy and
 * redraws the form from it, and saving hands the copy to TeamManager. A failed save leaves the
 * window open with the edits in place.
 */
#include "teams/windows/ui_team_edit.h"

#include "contract/team_limits.h"
#include "framework/app/state_ui.h"
#include "framework/localization/localization_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "teams/team_manager.h"

namespace lh {

void UITeamEdit::OnCreate() {
  imageLogo = Find<Image>("ImageLogo");
  textName = Find<Text>("TextName");
  inputDescription = Find<InputField>("InputDescription");
  inputDescription->SetCharacterLimit(team_limits::kDescriptionMax);
  textType = Find<Text>("TextType");
  textLevel = Find<Text>("TextLevel");
  loadingView = Find<Node>("LoadingView");
  AddClickEvent("ButtonClose", {this, &UITeamEdit::Close});
  AddClickEvent("ImageMask", {this, &UITeamEdit::Close});
  // Both arrows call the same method: the type has two values, so a step either way is the same
  // flip.
  AddClickEvent("ButtonTypeLeft", {this, &UITeamEdit::ChangeTeamType});
  AddClickEvent("ButtonTypeRight", {this, &UITeamEdit::ChangeTeamType});
  AddClickEvent("ButtonLevelLeft", {this, &UITeamEdit::ChangeLevelLeft});
  AddClickEvent("ButtonLevelRight", {this, &UITeamEdit::ChangeLevelRight});
  AddClickEvent("ButtonSave", {this, &UITeamEdit::SaveTeam});
}

void UITeamEdit::OnPreShow() {
  const std::shared_ptr<TeamInfo>& team = TeamManager::Instance->GetCurrentTeam();
  // Without a current team an empty record stands in, so the methods below can use the copy
  // without a null check.
  m_editTeam = team ? TypedCopy<TeamInfo>(*team) : std::make_shared<TeamInfo>();
  // Must follow the copy, as the steps start from that record.
  requiredLevel.Start(*m_editTeam);
  RefreshTeamInfo();
}

void UITeamEdit::OnBackKey() {
  if (!isLoading) {
    Close();
  }
}

void UITeamEdit::Close() {
  team_windows::CurrentUI().ClosePop();
}

void UITeamEdit::RefreshTeamInfo() {
  team_windows::ShowLogo(imageLogo, *m_editTeam);
  textName->SetText(team_windows::Fitted(m_editTeam->teamName(), team_limits::kTeamNameMax));
  // Overwrites what is in the field, so a handler that skips KeepDescription before this loses the
  // typed text.
  inputDescription->SetValue(m_editTeam->description());
  const char* type = m_editTeam->teamType() ? "UITeamEdit_Open" : "UITeamEdit_Close";
  textType->SetText(LocalizationManager::GetLocalizationStr(type));
  textLevel->SetText(std::to_string(m_editTeam->requiredLevel()));
}

void UITeamEdit::KeepDescription() {
  m_editTeam->SetDescription(inputDescription->Value());
}

void UITeamEdit::ChangeTeamType() {
  KeepDescription();
  m_editTeam->SetTeamType(!m_editTeam->teamType());
  RefreshTeamInfo();
}

void UITeamEdit::ChangeLevelLeft() {
  KeepDescription();
  requiredLevel.Left(*m_editTeam);
  RefreshTeamInfo();
}

void UITeamEdit::ChangeLevelRight() {
  KeepDescription();
  requiredLevel.Right(*m_editTeam);
  RefreshTeamInfo();
}

void UITeamEdit::SaveTeam() {
  // Takes in text typed since the last arrow click, which nothing else has copied yet.
  KeepDescription();
  ShowLoading();
  TeamManager::Instance->SaveTeamInfo(m_editTeam, {this, &UITeamEdit::OnSaveTeam});
}

void UITeamEdit::OnSaveTeam(TeamResult result) {
  // Comes first on success and failure alike, because the back key does nothing while `isLoading`
  // is set.
  HideLoading();
  if (result != TeamResult::Success) {
    team_windows::ShowResult(result);
    return;
  }
  // Closed while the save ran: the pop-up now on top is another window's.
  if (Activite()) {
    Close();
  }
}

void UITeamEdit::ShowLoading() {
  team_windows::SetLoading(loadingView, isLoading, true);
}

void UITeamEdit::HideLoading() {
  team_windows::SetLoading(loadingView, isLoading, false);
}

}  // namespace lh
