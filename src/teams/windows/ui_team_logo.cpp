/*
 * Fills a list with one button per logo number and hands the tapped logo's name to UITeamList.
 */
#include "teams/windows/ui_team_logo.h"

#include "framework/app/state_ui.h"
#include "framework/util/app_extensions.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/recycling_list.h"
#include "teams/team_config.h"
#include "teams/windows/team_window_parts.h"
#include "teams/windows/ui_team_list.h"

namespace lh {

void UITeamLogo::OnCreate() {
  logoListView = Find<RecyclingList>("LogoListView");
  logoListView->SetRowCallback({this, &UITeamLogo::OnScrollCell});
  AddClickEvent("ButtonClose", {this, &UITeamLogo::Close});
  AddClickEvent("ImageMask", {this, &UITeamLogo::Close});
}

void UITeamLogo::OnPreShow() {
  logoListView->SetEnabled(true);
  if (!isInit) {
    isInit = true;
    logoListView->SetRowCount(TeamConfig::Instance().logoCount);
  }
  logoListView->RefillFrom(0);
}

void UITeamLogo::OnPreHide() {
  logoListView->SetEnabled(false);
}

void UITeamLogo::Close() {
  team_windows::CurrentUI().ClosePop();
}

void UITeamLogo::OnScrollCell(const Ref<Node>& row, int index) {
  // The name is logoHead plus the row number counted from 0, so a logoCount of 3 gives the endings
  // 0, 1 and 2.
  const std::string logo = TeamConfig::Instance().logoHead + std::to_string(index);
  const Ref<Button> button = GetChildComponent<Button>("ButtonLogo", row);
  AppExtensions::SetSprite(button->GetNode()->Get<Image>(), logo);
  // A recycled row still carries the handler of its earlier logo, and one tap would then choose
  // and close twice.
  button->OnClick().Clear();
  button->OnClick().Add(this, [this, logo] {
    // Stored before Close, so the choice is already there if closing brings the form back.
    team_windows::CurrentUI().Get<UITeamList>()->SetChooseLogo(logo);
    Close();
  });
}

}  // namespace lh
