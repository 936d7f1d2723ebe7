/*
 * Shows the current team with its members and lets the player join it. Showing the window draws
 * the facts already held and fetches the members; that answer asks the service for its data, and
 * the report that they are checked fills the list. Every step reads the current team and members
 * from TeamManager afresh, since both can change while a request runs. A successful join ends in
 * the team window, or closes this one when the request still has to be accepted.
 */
#include "teams/windows/ui_team_info.h"

#include <algorithm>

#include "cloud/ui_change_name.h"
#include "framework/app/state_ui.h"
#include "framework/localization/localization_manager.h"
#include "framework/util/app_extensions.h"
#include "platform/core/text.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/recycling_list.h"
#include "platform/ui/text.h"
#include "shell/data/local_user.h"
#include "teams/team_config.h"
#include "teams/team_limits.h"
#include "teams/team_manager.h"
#include "teams/windows/team_window_parts.h"
#include "teams/windows/ui_team_dialog.h"

namespace lh {
namespace {

/// The service holds the members it fetched last: a late answer can make them another team's than the one shown.
bool HoldsMembersOf(const TeamInfo& team) {
  // True for an empty list too, so a team without fetched members shows no rows and does not set
  // off another fetch. A single member with a different team id makes it false.
  return std::ranges::all_of(
      TeamManager::Instance->GetTeamMembers(),
      [&team](const std::shared_ptr<TeamMember>& member) { return member->teamId() == team.Id(); });
}

bool JoinRewardDue() {
  // A configured reward of zero counts as none due, so the join button keeps its plain label.
  return !TeamManager::Instance->HasJoinReward() && TeamConfig::Instance().joinReward.count > 0;
}

}  // namespace

// ---- A member's row

UITeamInfo::UIMemberItem::UIMemberItem(const Ref<Node>& row)
    : imageRank(team_windows::Part<Image>(row, "ImageRank")),
      textRank(team_windows::Part<Text>(row, "TextRank")),
      textName(team_windows::Part<Text>(row, "TextName")),
      textVipName(team_windows::Part<Text>(row, "TextVipName")),
      textLevel(team_windows::Part<Text>(row, "TextLevel")),
      textHelps(team_windows::Part<Text>(row, "TextHelps")) {}

void UITeamInfo::UIMemberItem::RefreshView(const std::shared_ptr<TeamMember>& member, int index) {
  const std::string name = team_windows::Fitted(member->userName(), team_limits::kPlayerNameMax);
  team_windows::ShowPlayerName(textName, textVipName, name, member->hasTicket());
  textLevel->SetText(std::to_string(member->userLevel()));
  textHelps->SetText(team_windows::HelpsText(*member));
  team_windows::ShowPlace(imageRank, textRank, index);
}

// ---- The window

UITeamInfo::UITeamInfo() = default;
UITeamInfo::~UITeamInfo() = default;

void UITeamInfo::OnCreate() {
  teamInfoView = Find<Node>("TeamInfoView");
  teamFacts.Bind(teamInfoView);
  buttonJoinTeam = GetChildComponent<Button>("ButtonJoinTeam", teamInfoView);
  textJoinLabel = GetChildComponent<Text>("Text", buttonJoinTeam->GetNode());
  textJoinReward = GetChildComponent<Text>("TextJoinReward", teamInfoView);
  memberListView = Find<RecyclingList>("MemberListView");
  memberListView->SetRowCallback({this, &UITeamInfo::OnScrollCell});
  loadingView = Find<Node>("LoadingView");
  AddClickEvent(buttonJoinTeam, {this, &UITeamInfo::JoinTeam});
  AddClickEvent("ButtonClose", {this, &UITeamInfo::Close});
  AddClickEvent("ImageMask", {this, &UITeamInfo::Close});
  TeamManager& teams = *TeamManager::Instance;
  // Subscribed at creation and not at each showing, so reports can arrive while the window is
  // hidden. That is why each of the three handlers checks Activite before it does anything.
  teams.AddOnDataRequesting({this, &UITeamInfo::OnDataRequesting});
  teams.AddOnDataChecked({this, &UITeamInfo::OnDataChecked});
  teams.AddOnDataRequestFail({this, &UITeamInfo::OnDataRequestFail});
}

void UITeamInfo::OnPreShow() {
  memberListView->SetEnabled(true);
  RefreshTeamInfo();
  RefreshMember();
}

void UITeamInfo::OnPreHide() {
  memberListView->SetEnabled(false);
}

void UITeamInfo::OnBackKey() {
  Close();
}

void UITeamInfo::Close() {
  team_windows::CurrentUI().ClosePop();
}

void UITeamInfo::RefreshTeamInfo() {
  const std::shared_ptr<TeamInfo>& team = TeamManager::Instance->GetCurrentTeam();
  if (!team) {
    return;
  }
  teamFacts.Show(*team);
  // Worked out once, so that the button's label and the amount beside it cannot disagree.
  const bool rewardDue = JoinRewardDue();
  textJoinLabel->SetText(LocalizationManager::GetLocalizationStr(rewardDue ? "Team_Btn_Join_1" : "Team_Btn_Join"));
  textJoinReward->GetNode()->SetActive(rewardDue);
  if (rewardDue) {
    textJoinReward->SetText(std::to_string(TeamConfig::Instance().joinReward.count));
  }
}

// ---- The members

void UITeamInfo::RefreshMember() {
  // Left before the loading view is raised, since without a request no answer would come to lower
  // it.
  const std::shared_ptr<TeamInfo>& team = TeamManager::Instance->GetCurrentTeam();
  if (!team) {
    return;
  }
  ShowLoading();
  TeamManager::Instance->RefreshMembers(team->Id(), {this, &UITeamInfo::OnRefreshMember});
}

void UITeamInfo::OnRefreshMember(TeamResult result) {
  HideLoading();
  if (result != TeamResult::Success) {
    team_windows::ShowResult(result);
    return;
  }
  RefreshTeamInfo();
  // The list itself fills when the service next tells that its data are checked.
  TeamManager::Instance->RequestData();
}

void UITeamInfo::OnScrollCell(const Ref<Node>& row, int index) {
  const TeamRecords<TeamMember>& members = TeamManager::Instance->GetTeamMembers();
  // The service's list can be shorter by now than the row count given to the view. With 3 members,
  // rows 0 to 2 are filled and row 3 is left as it is.
  if (index >= static_cast<int>(members.size())) {
    return;
  }
  // The lookup adds an empty entry for a new row node, so the parts are searched for once per node
  // and the object serves every later member shown there.
  std::unique_ptr<UIMemberItem>& item = memberItems[row.Get()];
  if (!item) {
    item = std::make_unique<UIMemberItem>(row);
  }
  item->RefreshView(members[index], index);
}

void UITeamInfo::OnDataRequesting() {
  if (Activite()) {
    ShowLoading();
  }
}

void UITeamInfo::OnDataChecked() {
  if (!Activite()) {
    return;
  }
  const std::shared_ptr<TeamInfo>& team = TeamManager::Instance->GetCurrentTeam();
  if (team && !HoldsMembersOf(*team)) {
    // A late answer for a team looked at before took the place of this one's members: fetch them again.
    RefreshMember();
    // The list is left alone for now: the new fetch asks for data again when it succeeds, and the
    // next checked report comes back through here.
    return;
  }
  RefillMembers();
  RefreshTeamInfo();
}

void UITeamInfo::OnDataRequestFail() {
  // The rows are filled from what the service still holds, which also lowers the loading view.
  if (Activite()) {
    RefillMembers();
  }
}

void UITeamInfo::RefillMembers() {
  if (isLoading) {
    HideLoading();
  }
  const std::shared_ptr<TeamInfo>& team = TeamManager::Instance->GetCurrentTeam();
  // Matters most after a failed request, which does not check the members first: an empty list is
  // shown in place of another team's members.
  const bool shown = team && HoldsMembersOf(*team);
  memberListView->SetRowCount(shown ? static_cast<int>(TeamManager::Instance->GetTeamMembers().size()) : 0);
  memberListView->RefillFrom(0);
}

// ---- Joining

void UITeamInfo::JoinTeam() {
  if (team_windows::NeedsName()) {
    // The callback is set before the name window opens, and it runs this method again from the
    // top. The name is therefore checked once more, and the join goes out when none is needed any
    // longer.
    team_windows::CurrentUI().Get<UIChangeName>()->SetOnFinish({this, &UITeamInfo::JoinTeam});
    team_windows::CurrentUI().PopSub<UIChangeName>();
    return;
  }
  ShowLoading();
  TeamManager::Instance->JoinTeam({this, &UITeamInfo::OnJoinTeam});
}

void UITeamInfo::OnJoinTeam(TeamResult result) {
  HideLoading();
  if (result != TeamResult::Success) {
    team_windows::ShowResult(result);
    return;
  }
  // A member now, of the team the join was for, whatever this window shows by the time the join ends.
  const bool joined = !IsBlank(LocalUser::Current().GetTeamId());
  // Success has two meanings, told apart by the player's team id: set means the player is in the
  // team, blank means the request is still pending.
  if (!joined) {
    // The request waits for the team's leaders: back to the window this one was opened over, unless the player
    // went back already.
    if (Activite()) {
      Close();
    }
    return;
  }
  // Asked for before the team window opens, as the members held so far were fetched for a player
  // outside the team.
  TeamManager::Instance->RequestData();
  StateUI& ui = team_windows::CurrentUI();
  // The stack is cleared first, so that closing the team window does not lead back to the windows
  // used for joining.
  ui.ClearWindowStack();
  ui.Pop<UITeamDialog>();
}

void UITeamInfo::ShowLoading() {
  team_windows::SetLoading(loadingView, isLoading, true);
}

void UITeamInfo::HideLoading() {
  team_windows::SetLoading(loadingView, isLoading, false);
}

}  // namespace lh
