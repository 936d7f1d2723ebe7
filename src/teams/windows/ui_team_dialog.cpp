/*
 * Runs the team window with its three tabs: chat, members and rank. Opening the chat or members
 * tab asks TeamManager for data, and its reports come back through the handlers added in OnCreate,
 * which end in ShowData filling the list of the visible tab. The lists then call back for single
 * rows, whose controllers are kept by row object. Sending a message, asking for lives and acting
 * on a member share one course: loading goes up, TeamManager is called, and the answer takes
 * loading down and shows a toast or the new data. The open member actions are window state, drawn
 * when rows are filled.
 */
#include "teams/windows/ui_team_dialog.h"

#include <algorithm>

#include "contract/team_limits.h"
#include "events/rewards/game_reward_manager.h"
#include "framework/app/state_ui.h"
#include "framework/localization/localization_manager.h"
#include "framework/util/app_extensions.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/recycling_list.h"
#include "platform/ui/text.h"
#include "shell/windows/ui_message_box.h"
#include "teams/rank/team_rank_manager.h"
#include "teams/rank/ui_team_rank.h"
#include "teams/team_config.h"
#include "teams/team_manager.h"
#include "teams/windows/team_window_parts.h"
#include "teams/windows/ui_team_about.h"

namespace lh {

UITeamDialog::UITeamDialog() = default;
UITeamDialog::~UITeamDialog() = default;

// Goes by the player's rank first, then by the tapped member's. A co-leader who taps another
// co-leader gets None, a leader who taps one gets both actions. A rank that is neither Member nor
// CoLeader reaches the last return, so a rank added later would have a leader's actions unless it
// is handled above.
UITeamDialog::MemberActions UITeamDialog::ActionsOn(MemberType player, MemberType tapped, bool tappedIsPlayer) {
  if (tappedIsPlayer || player == MemberType::Member) {
    return MemberActions::None;
  }
  if (player == MemberType::CoLeader) {
    // A co-leader removes plain members only.
    return tapped == MemberType::Member ? MemberActions::KickOut : MemberActions::None;
  }
  return MemberActions::CoLeaderAndKickOut;
}

std::string UITeamDialog::AgeText(TimeSpan age) {
  // A time stamp ahead of the server's clock was made just now, as far as anyone can tell.
  age = std::max(age, TimeSpan());
  // The limits are strict: 25 hours read "1d1h ago", but exactly 24 hours fall through to the next
  // case and read "24h0min ago".
  if (age.TotalHours() > 24) {
    return Format("{0}d{1}h ago", age.Days(), age.Hours());
  }
  if (age.TotalMinutes() > 60) {
    // Uses the total, not the hours part, because exactly 24 hours come here and their hours part
    // is 0. The minutes below do the same for exactly one hour, which reads "60min0sec ago".
    return Format("{0}h{1}min ago", static_cast<int>(age.TotalHours()), age.Minutes());
  }
  return Format("{0}min{1}sec ago", static_cast<int>(age.TotalMinutes()), age.Seconds());
}

// ---- Creation

void UITeamDialog::OnCreate() {
  imageLogo = Find<Image>("ImageLogo");
  AddClickEvent("ButtonClose", {this, &UITeamDialog::Close});
  AddClickEvent("ImageMask", {this, &UITeamDialog::Close});
  buttonMessage = Find<Button>("ButtonMessage");
  AddClickEvent(buttonMessage, {this, &UITeamDialog::ShowMessageView});
  buttonMembers = Find<Button>("ButtonMembers");
  AddClickEvent(buttonMembers, {this, &UITeamDialog::ShowMembersView});
  buttonRank = Find<Button>("ButtonRank");
  AddClickEvent(buttonRank, {this, &UITeamDialog::ShowRankView});
  BindMessageView();
  BindMembersView();
  uiTeamRank = std::make_unique<UITeamRank>();
  uiTeamRank->Init(Find<Node>("RankView"));
  loadingView = Find<Node>("LoadingView");
  cannotLoadView = Find<Node>("CannotLoadView");
  loadingView->SetActive(false);
  TeamManager& teams = *TeamManager::Instance;
  // Added once at creation, not at each showing, so reports can arrive while the window is hidden.
  // That is why the handlers, or ShowData for them, ask Activite() before they fill lists or raise
  // the loading view.
  teams.AddOnDataRequesting({this, &UITeamDialog::OnDataRequesting});
  teams.AddOnDataChecked({this, &UITeamDialog::OnDataChecked});
  teams.AddOnDataRequestFail({this, &UITeamDialog::OnDataRequestFail});
  teams.AddOnDialogRefused({this, &UITeamDialog::OnDialogRefused});
}

void UITeamDialog::BindMessageView() {
  messageView = Find<Node>("MessageView");
  dialogListView = GetChildComponent<RecyclingList>("DialogListView", messageView);
  dialogListView->SetRowCallback({this, &UITeamDialog::OnMessageScrollCell});
  AddClickEvent(GetChildComponent<Button>("ButtonSendMessage", messageView), {this, &UITeamDialog::ClickSendMessage});
  const Ref<Button> buttonRequestLives = GetChildComponent<Button>("ButtonRequestLives", messageView);
  AddClickEvent(buttonRequestLives, [this] { return SendRequest(); });
  textRequestTime = Find(std::string("TextRequestTime"), buttonRequestLives->GetNode());
  textRequestTimeLabel = GetChildComponent<Text>("Label", textRequestTime);
  inputMessage = GetChildComponent<InputField>("InputMessage", messageView);
  inputMessage->SetCharacterLimit(team_limits::kChatMax);
  // Ending the edit is what sends the message; ButtonSendMessage only starts the editing.
  inputMessage->OnEndEdit().Add(this, [this](const std::string& content) { SendMessage(content); });
}

void UITeamDialog::BindMembersView() {
  membersView = Find<Node>("MembersView");
  memberListView = GetChildComponent<RecyclingList>("MemberListView", membersView);
  memberListView->SetRowCallback({this, &UITeamDialog::OnMemberScrollCell});
  textCapacity = GetChildComponent<Text>("TextCapacity", membersView);
  AddClickEvent(GetChildComponent<Button>("ButtonAboutTeam", membersView), {this, &UITeamDialog::OpenAbout});
}

// ---- Showing

void UITeamDialog::OnPreShow() {
  // The counterpart of OnPreHide, which disables the lists. They are enabled before
  // ShowMessageView, whose request may lead to filling them.
  dialogListView->SetEnabled(true);
  memberListView->SetEnabled(true);
  uiTeamRank->EnableList();
  // The rank manager may be absent, which counts like an inactive rank: the tab has no button.
  const bool ranked = TeamRankManager::Instance && TeamRankManager::Instance->IsActive();
  buttonRank->GetNode()->SetActive(ranked);
  if (!ranked) {
    uiTeamRank->Hide();
  }
  RefreshTeamInfo();
  ShowMessageView();
}

void UITeamDialog::OnShowOver() {
  // A show cut short by a hide ends here too, while the window is still showing: a reward window popped over it then
  // would hide it again, and again. The rewards wait for the next showing.
  if (State != UIWindowState::Show) {
    return;
  }
  // The join reward is granted just before this window opens.
  GameRewardManager& rewards = *GameRewardManager::Instance;
  if (rewards.HasReward()) {
    rewards.Show(WindowMode::PopSub);
  }
}

void UITeamDialog::OnPreHide() {
  dialogListView->SetEnabled(false);
  memberListView->SetEnabled(false);
  uiTeamRank->DisableList();
  // Closes the member actions, so the next showing starts with none open.
  HideEditView();
}

void UITeamDialog::OnUpdate() {
  // Asked anew at each update, so the countdown runs without a timer here, and a blank text hides
  // it.
  const std::string wait = TeamManager::Instance->GetRequestTimeStr();
  textRequestTime->SetActive(!IsBlank(wait));
  textRequestTimeLabel->SetText(wait);
}

void UITeamDialog::OnBackKey() {
  if (!isLoading) {
    Close();
  }
}

void UITeamDialog::Close() {
  team_windows::CurrentUI().ClosePop();
}

void UITeamDialog::OpenAbout() {
  team_windows::CurrentUI().PopSub<UITeamAbout>();
}

void UITeamDialog::RefreshTeamInfo() {
  const std::shared_ptr<TeamInfo>& team = TeamManager::Instance->GetCurrentTeam();
  if (!team) {
    return;
  }
  team_windows::ShowLogo(imageLogo, *team);
  textCapacity->SetText(team_windows::CapacityText(*team));
}

void UITeamDialog::ShowMessageView() {
  uiTeamRank->Hide();
  membersView->SetActive(false);
  messageView->SetActive(true);
  MarkTab(buttonMessage);
  // Comes after the views are switched: ShowData picks the list by whether messageView is active,
  // so an answer arriving inside the call would otherwise fill the list of the tab just left.
  TeamManager::Instance->RequestData();
}

void UITeamDialog::ShowMembersView() {
  uiTeamRank->Hide();
  membersView->SetActive(true);
  messageView->SetActive(false);
  MarkTab(buttonMembers);
  TeamManager::Instance->RequestData();
}

void UITeamDialog::ShowRankView() {
  membersView->SetActive(false);
  messageView->SetActive(false);
  HideEditView();
  uiTeamRank->Show();
  MarkTab(buttonRank);
  TeamRankManager::Instance->RequestData();
}

void UITeamDialog::MarkTab(const Ref<Button>& open) {
  for (const Ref<Button>& tab : {buttonMessage, buttonMembers, buttonRank}) {
    AppExtensions::SetSprite(tab->GetNode()->Get<Image>(), tab == open ? "kit_tab_on" : "kit_tab_off");
  }
}

// ---- The service's reports

void UITeamDialog::ShowLoading() {
  team_windows::SetLoading(loadingView, isLoading, true);
}

void UITeamDialog::HideLoading() {
  team_windows::SetLoading(loadingView, isLoading, false);
}

void UITeamDialog::OnDataRequesting() {
  if (Activite()) {
    cannotLoadView->SetActive(false);
    ShowLoading();
  }
}

void UITeamDialog::OnDataChecked() {
  // Done even while the window is hidden, so that a notice from an earlier failure is gone at the
  // next showing.
  cannotLoadView->SetActive(false);
  ShowData(ListStart::First);
}

// The common end of loading, failing and sending. The row count is set before the refill, since
// the rows are laid out from it. The newest message is the last one, so Newest goes to the end of
// the chat, while First goes to its top. When the chat is not the visible tab the member list is
// filled, and `start` has no effect.
void UITeamDialog::ShowData(ListStart start) {
  if (!Activite()) {
    return;
  }
  if (isLoading) {
    HideLoading();
  }
  RefreshTeamInfo();
  const TeamManager& teams = *TeamManager::Instance;
  if (messageView->IsActiveSelf()) {
    dialogListView->SetRowCount(static_cast<int>(teams.ReceiveTeamMessage().size()));
    if (start == ListStart::Newest) {
      dialogListView->RefillToEnd();
    } else {
      dialogListView->RefillFrom(0);
    }
    return;
  }
  memberListView->SetRowCount(static_cast<int>(teams.GetTeamMembers().size()));
  // The player's own row is shown whole, the list scrolled as little as that takes.
  memberListView->RefillShowing(OwnMemberIndex());
}

// Gives -1 when no record is the player's, for example while the member list is empty.
int UITeamDialog::OwnMemberIndex() const {
  const TeamManager& teams = *TeamManager::Instance;
  const TeamRecords<TeamMember>& members = teams.GetTeamMembers();
  for (size_t i = 0; i < members.size(); ++i) {
    if (teams.IsPlayersRecord(*members[i], members[i]->userId())) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void UITeamDialog::OnDataRequestFail() {
  // Comes first because it takes the loading view down and draws the records TeamManager still
  // holds; the notice is then shown along with them.
  ShowData(ListStart::First);
  if (Activite()) {
    cannotLoadView->SetActive(true);
  }
}

void UITeamDialog::OnDialogRefused() {
  if (Activite() && messageView->IsActiveSelf()) {
    // Redraws the rows where they stand instead of jumping to the first or newest message. The row
    // count is not set again here.
    dialogListView->RefillInPlace();
  }
}

// ---- Rows

void UITeamDialog::OnMessageScrollCell(const Ref<Node>& row, int index) {
  const TeamManager& teams = *TeamManager::Instance;
  const TeamRecords<TeamMessage>& messages = teams.ReceiveTeamMessage();
  // The list asks by the count it was last given, and the records may have become fewer since;
  // such a row is left as it is.
  if (index >= static_cast<int>(messages.size())) {
    return;
  }
  std::unique_ptr<UIMessageItem>& item = messageItems[row.Get()];
  if (!item) {
    item = std::make_unique<UIMessageItem>(*this, row);
  }
  const std::shared_ptr<TeamMessage>& message = messages[index];
  // The message doesn't supply the pass, so its author is looked up among the members. An author
  // who is no longer a member is shown without one.
  bool hasTicket = false;
  for (const std::shared_ptr<TeamMember>& member : teams.GetTeamMembers()) {
    if (member->userId() == message->userId()) {
      hasTicket = member->hasTicket();
      break;
    }
  }
  item->RefreshView(message, hasTicket);
}

void UITeamDialog::OnMemberScrollCell(const Ref<Node>& row, int index) {
  const TeamRecords<TeamMember>& members = TeamManager::Instance->GetTeamMembers();
  if (index >= static_cast<int>(members.size())) {
    return;
  }
  std::unique_ptr<UIMemberItem>& item = memberItems[row.Get()];
  if (!item) {
    item = std::make_unique<UIMemberItem>(*this, row);
  }
  item->RefreshView(members[index], index);
  // Called for closed rows too: a row object that showed another member's open actions would
  // otherwise keep them when it is used again.
  item->ShowActions(IsOpenFor(*members[index]) ? m_openActions : MemberActions::None);
}

// Compares user ids, not pointers, so the actions stay on the same member when the records are
// replaced by newly loaded ones. m_tappedMember alone doesn't mean open, as it outlives the
// closing; m_openActions decides.
bool UITeamDialog::IsOpenFor(const TeamMember& member) const {
  return m_openActions != MemberActions::None && m_tappedMember && member.userId() == m_tappedMember->userId();
}

// ---- Chat and lives

void UITeamDialog::ClickSendMessage() {
  inputMessage->BeginEditing();
}

void UITeamDialog::SendMessage(const std::string& content) {
  // Ending an edit without typing also comes here, and must send nothing.
  if (content.empty()) {
    return;
  }
  ShowLoading();
  TeamManager::Instance->SendDialogMessage(content, {this, &UITeamDialog::OnSendMessage});
}

void UITeamDialog::OnSendMessage(TeamResult result) {
  HideLoading();
  if (result != TeamResult::Success) {
    team_windows::ShowResult(result);
    return;
  }
  // Only a success clears the field, so after a refusal the player's text is still there to send
  // again. No change event is raised for the clearing.
  inputMessage->SetValueWithoutNotify("");
  ShowData(ListStart::Newest);
}

bool UITeamDialog::SendRequest() {
  ShowLoading();
  // OnSendRequest only ever sets the flag. Without this line one refusal would make all later
  // requests return false as well.
  m_requestRefused = false;
  // The service answers before it returns, so the flag is known here.
  TeamManager::Instance->SendRequestLivesMessage({this, &UITeamDialog::OnSendRequest});
  return !m_requestRefused;
}

void UITeamDialog::OnSendRequest(TeamResult result) {
  HideLoading();
  if (result != TeamResult::Success) {
    m_requestRefused = true;
    team_windows::ShowResult(result);
    return;
  }
  ShowData(ListStart::Newest);
}

// ---- Member actions

void UITeamDialog::OnClickMember(const Ref<Node>& memberCell) {
  // Closes whatever was open before looking at the tap, so tapping a member who allows no action
  // simply closes the actions of another.
  m_openActions = MemberActions::None;
  const auto found = memberItems.find(memberCell.Get());
  // Without the player's own record there is no rank to judge by, and nothing opens.
  const std::shared_ptr<TeamMember>& player = TeamManager::Instance->GetCurrentMember();
  if (found != memberItems.end() && player) {
    const std::shared_ptr<TeamMember>& tapped = found->second->teamMember();
    const bool tappedIsPlayer = TeamManager::Instance->IsPlayersRecord(*tapped, tapped->userId());
    m_openActions = ActionsOn(player->memberType(), tapped->memberType(), tappedIsPlayer);
    if (m_openActions != MemberActions::None) {
      m_tappedMember = tapped;
    }
  }
  // One refill does both halves: it closes the row that was open and opens the tapped one, as each
  // filled row asks IsOpenFor.
  memberListView->RefillInPlace();
}

void UITeamDialog::HideEditView() {
  // The exchange closes and tells in one step whether anything was open, so the list is refilled
  // only when a row must change. m_tappedMember stays set: a question still on screen needs it
  // when the player agrees.
  if (std::exchange(m_openActions, MemberActions::None) != MemberActions::None && memberListView) {
    memberListView->RefillInPlace();
  }
}

void UITeamDialog::SetCoLeader() {
  if (!m_tappedMember) {
    return;
  }
  // One button serves both directions: a plain member is asked about for promotion, a co-leader
  // for removal from that rank.
  const bool promote = m_tappedMember->memberType() == MemberType::Member;
  const std::string_view question = promote ? "Team_SetCoLeaderAsk" : "Team_RemoveCoLeaderAsk";
  AskAboutMember(Format(LocalizationManager::GetLocalizationStr(question), TappedName()),
                 {this, &UITeamDialog::ChangeCoLeader});
}

void UITeamDialog::KickOut() {
  if (!m_tappedMember) {
    return;
  }
  // The name is argument 1 here and argument 0 in the co-leader questions, so the localized texts
  // must keep to those positions.
  AskAboutMember(Format(LocalizationManager::GetLocalizationStr("Team_KickOutAsk"), std::string(), TappedName()),
                 {this, &UITeamDialog::RemoveMember});
}

// The name goes into a question as an argument, never as the pattern.
std::string UITeamDialog::TappedName() const {
  return team_windows::Fitted(m_tappedMember->userName(), team_limits::kPlayerNameMax);
}

void UITeamDialog::AskAboutMember(const std::string& tips, Action onAgree) {
  team_windows::CurrentUI()
      .Get<UIMessageBox>()
      ->SetTitle(LocalizationManager::GetLocalizationStr("UI_Message"))
      .SetTips(tips)
      .SetLeftButton()
      .SetRightButton(std::move(onAgree))
      .ShowMessage();
}

void UITeamDialog::ChangeCoLeader() {
  ShowLoading();
  // Passes no direction: the question was worded from the member's rank, but the call itself hands
  // over only the member.
  TeamManager::Instance->SetCoLeader(m_tappedMember, {this, &UITeamDialog::OnMemberAction});
}

void UITeamDialog::RemoveMember() {
  ShowLoading();
  TeamManager::Instance->KickOutMember(m_tappedMember, {this, &UITeamDialog::OnMemberAction});
}

void UITeamDialog::OnMemberAction(TeamResult result) {
  HideLoading();
  // The actions close on failure as well, since they were chosen for the rank the member had at
  // the tap.
  HideEditView();
  if (result != TeamResult::Success) {
    team_windows::ShowResult(result);
    return;
  }
  // Redraws from the records TeamManager now holds, without asking for them again.
  OnDataChecked();
}

}  // namespace lh
