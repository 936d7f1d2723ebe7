/*
 * Runs the team window as three views, one open at a time, with m_currentView remembering it
 * between showings. Each Show method records its view, redraws the tabs and hides the other two.
 * The join and rank views ask their managers for data, and the join list is filled later from the
 * service's events. The create view edits the one TeamInfo in m_editTeam; CreateTeam completes it
 * with the typed texts and sends it, and the answer returns through OnCreateTeam.
 */
#include "teams/windows/ui_team_list.h"

#include "cloud/ui_change_name.h"
#include "framework/app/state_ui.h"
#include "framework/util/app_extensions.h"
#include "home/map_pop_manager.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/recycling_list.h"
#include "platform/ui/text.h"
#include "shell/analytics/ga.h"
#include "shell/data/local_user.h"
#include "teams/rank/team_rank_manager.h"
#include "teams/rank/ui_team_rank.h"
#include "teams/team_config.h"
#include "teams/team_limits.h"
#include "teams/team_manager.h"
#include "teams/windows/team_window_parts.h"
#include "teams/windows/ui_team_dialog.h"
#include "teams/windows/ui_team_help.h"
#include "teams/windows/ui_team_logo.h"
#include "teams/windows/ui_team_search.h"

namespace lh {

namespace {

constexpr const char* kOpenTab = "kit_tab_on";
constexpr const char* kOtherTab = "kit_tab_off";

}  // namespace

using team_windows::CurrentUI;

UITeamList::UITeamList() = default;
UITeamList::~UITeamList() = default;

// Only stores the name. The form's team takes it when ShowCreateView next runs, and from then on
// it replaces the random logo there.
void UITeamList::SetChooseLogo(const std::string& logo) {
  editLogo = logo;
}

// ---- Life cycle

void UITeamList::OnCreate() {
  AddClickEvent("ButtonClose", {this, &UITeamList::Close});
  AddClickEvent("ImageMask", {this, &UITeamList::Close});
  buttonJoin = Find<Button>("ButtonJoin");
  AddClickEvent(buttonJoin, {this, &UITeamList::ShowJoinView});
  buttonCreate = Find<Button>("ButtonCreate");
  AddClickEvent(buttonCreate, {this, &UITeamList::ShowCreateView});
  AddClickEvent("ButtonSearch", {this, &UITeamList::OpenSearch});
  AddClickEvent("HelpBtn", {this, &UITeamList::OpenHelp});
  buttonRank = Find<Button>("ButtonRank");
  AddClickEvent(buttonRank, {this, &UITeamList::ShowRankView});
  joinView = Find<Node>("JoinView");
  teamListView = Find<RecyclingList>("TeamListView");
  teamListView->SetRowCallback({this, &UITeamList::OnScrollCell});
  loadingView = Find<Node>("LoadingView");
  BindCreateView();
  uiTeamRank = std::make_unique<UITeamRank>();
  uiTeamRank->Init(Find<Node>("RankView"));
  TeamManager& teams = *TeamManager::Instance;
  // These handlers stay registered while the window is hidden, so both of them test Activite()
  // before they touch the view.
  teams.AddOnDataRequesting({this, &UITeamList::OnDataRequesting});
  teams.AddOnDataChecked({this, &UITeamList::OnDataChecked});
  teams.AddOnDataRequestFail({this, &UITeamList::OnDataChecked});
}

void UITeamList::BindCreateView() {
  createView = Find<Node>("CreateView");
  imageLogo = GetChildComponent<Image>("ImageLogo", createView);
  inputName = GetChildComponent<InputField>("InputName", createView);
  inputName->SetCharacterLimit(team_limits::kTeamNameMax);
  inputDescription = GetChildComponent<InputField>("InputDescription", createView);
  inputDescription->SetCharacterLimit(team_limits::kDescriptionMax);
  textType = GetChildComponent<Text>("TextType", createView);
  textLevel = GetChildComponent<Text>("TextLevel", createView);
  textCreatePrice = GetChildComponent<Text>("TextCreatePrice", createView);
  AddClickEvent(GetChildComponent<Button>("ButtonChooseLogo", createView), {this, &UITeamList::ChooseLogo});
  AddClickEvent(GetChildComponent<Button>("ButtonTypeLeft", createView), {this, &UITeamList::ChangeTeamType});
  AddClickEvent(GetChildComponent<Button>("ButtonTypeRight", createView), {this, &UITeamList::ChangeTeamType});
  AddClickEvent(GetChildComponent<Button>("ButtonLevelLeft", createView), {this, &UITeamList::ChangeLevelLeft});
  AddClickEvent(GetChildComponent<Button>("ButtonLevelRight", createView), {this, &UITeamList::ChangeLevelRight});
  // A lambda here, because this click hands CreateTeam's result back to the button.
  AddClickEvent(GetChildComponent<Button>("ButtonCreateTeam", createView), [this] { return CreateTeam(); });
}

void UITeamList::OnPreShow() {
  teamListView->SetEnabled(true);
  uiTeamRank->EnableList();
  // Instance is tested before it is followed, so a missing manager counts as no ranking. If the
  // rank view was open last and ranking is no longer active, neither of the first two branches
  // below matches and the join view opens.
  const bool ranked = TeamRankManager::Instance && TeamRankManager::Instance->IsActive();
  buttonRank->GetNode()->SetActive(ranked);
  if (!ranked) {
    uiTeamRank->Hide();
  }
  if (m_currentView == ViewType::Rank && ranked) {
    ShowRankView();
  } else if (m_currentView == ViewType::Create) {
    ShowCreateView();
  } else {
    ShowJoinView();
  }
  if (IsBlank(LocalUser::Current().GetTeamId())) {
    GA::LogEvent("Team_JoinPop");
  }
}

void UITeamList::OnPreHide() {
  teamListView->SetEnabled(false);
  uiTeamRank->DisableList();
}

void UITeamList::OnHideOver() {
  MapPopManager::RemoveWindow(Name);
}

void UITeamList::OnBackKey() {
  if (!isLoading) {
    Close();
  }
}

void UITeamList::Close() {
  CurrentUI().ClosePop();
}

// ---- The three views

void UITeamList::ShowJoinView() {
  m_currentView = ViewType::Join;
  MarkTab();
  joinView->SetActive(true);
  TeamManager::Instance->RequestData();
  HideCreateView();
  HideRankView();
}

void UITeamList::ShowCreateView() {
  m_currentView = ViewType::Create;
  MarkTab();
  // Made once and then kept, so a type or level chosen earlier survives a change of tab. The name
  // and description stay in their input fields until CreateTeam copies them.
  if (!m_editTeam) {
    m_editTeam = std::make_shared<TeamInfo>();
    m_editTeam->SetTeamType(true);
  }
  const TeamConfig& config = TeamConfig::Instance();
  // Drawn anew at each opening, so the logo can change between two visits until the player picks
  // one; a name in editLogo wins over the draw.
  const std::string drawn = config.logoHead + std::to_string(Random::Range(0, config.logoCount));
  m_editTeam->SetTeamLogo(editLogo.empty() ? drawn : editLogo);
  RefreshEditTeamView();
  HideJoinView();
  HideRankView();
  textCreatePrice->SetText(std::to_string(config.createTeamPrice));
  createView->SetActive(true);
}

void UITeamList::ShowRankView() {
  m_currentView = ViewType::Rank;
  MarkTab();
  uiTeamRank->Show();
  TeamRankManager::Instance->RequestData();
  HideCreateView();
  HideJoinView();
}

void UITeamList::MarkTab() {
  // Holds pointers to the Ref members, so the Refs are not copied. With Create open the loop sets
  // kit_tab_off, kit_tab_on and kit_tab_off in turn.
  const std::pair<const Ref<Button>*, ViewType> tabs[] = {
      {&buttonJoin, ViewType::Join}, {&buttonCreate, ViewType::Create}, {&buttonRank, ViewType::Rank}};
  for (const auto& [button, view] : tabs) {
    const char* sprite = view == m_currentView ? kOpenTab : kOtherTab;
    AppExtensions::SetSprite((*button)->GetNode()->Get<Image>(), sprite);
  }
}

void UITeamList::HideJoinView() {
  joinView->SetActive(false);
}

void UITeamList::HideCreateView() {
  createView->SetActive(false);
}

void UITeamList::HideRankView() {
  uiTeamRank->Hide();
}

void UITeamList::ShowLoading() {
  team_windows::SetLoading(loadingView, isLoading, true);
}

void UITeamList::HideLoading() {
  team_windows::SetLoading(loadingView, isLoading, false);
}

// ---- The form

void UITeamList::RefreshEditTeamView() {
  team_windows::ShowLogo(imageLogo, *m_editTeam);
  textType->SetText(team_windows::TypeText(*m_editTeam));
  textLevel->SetText(std::to_string(m_editTeam->requiredLevel()));
}

void UITeamList::ChangeTeamType() {
  m_editTeam->SetTeamType(!m_editTeam->teamType());
  RefreshEditTeamView();
}

void UITeamList::ChangeLevelLeft() {
  requiredLevel.Left(*m_editTeam);
  RefreshEditTeamView();
}

void UITeamList::ChangeLevelRight() {
  requiredLevel.Right(*m_editTeam);
  RefreshEditTeamView();
}

void UITeamList::OpenSearch() {
  CurrentUI().PopSub<UITeamSearch>();
}

void UITeamList::OpenHelp() {
  CurrentUI().PopSub<UITeamHelp>();
}

void UITeamList::ChooseLogo() {
  CurrentUI().PopSub<UITeamLogo>();
}

bool UITeamList::CreateTeam() {
  // Nothing is sent while the player still needs a name. The naming window gets CreateTeam_ as its
  // finish handler, which starts this method afresh and drops the result, since no button waits
  // for it then.
  if (team_windows::NeedsName()) {
    const Ref<UIChangeName> name = CurrentUI().Get<UIChangeName>();
    name->SetOnFinish({this, &UITeamList::CreateTeam_});
    CurrentUI().PopSub<UIChangeName>();
    return false;
  }
  m_editTeam->SetTeamName(inputName->Value());
  m_editTeam->SetDescription(inputDescription->Value());
  ShowLoading();
  // Both flags are set before the call because OnCreateTeam may run inside it. A refusal inside
  // finds m_creating true and makes this return false; a refusal that comes later finds it false,
  // when the button has long been told true.
  m_refusedAtOnce = false;
  m_creating = true;
  TeamManager::Instance->CreateTeam(m_editTeam, {this, &UITeamList::OnCreateTeam});
  m_creating = false;
  return !m_refusedAtOnce;
}

void UITeamList::OnCreateTeam(TeamResult result) {
  HideLoading();
  if (result == TeamResult::Success) {
    // m_refusedAtOnce stays false on this path, so a founding that succeeds inside the call also
    // returns true.
    CurrentUI().Pop<UITeamDialog>();
    return;
  }
  m_refusedAtOnce = m_creating;
  team_windows::ShowResult(result);
}

// ---- The join list and the service's answers

void UITeamList::OnScrollCell(const Ref<Node>& row, int index) {
  const TeamRecords<TeamInfo>& teams = TeamManager::Instance->GetJoinTeams();
  // The row count dates from the last OnDataChecked, and the service's list may have changed
  // since. With a count of 10 and 8 teams left, rows 8 and 9 are left as they are instead of
  // reading past the end.
  if (index >= static_cast<int>(teams.size())) {
    return;
  }
  team_windows::RowOf(teamItems, row, "Team_Btn_Join").RefreshView(teams[index]);
}

void UITeamList::OnDataRequesting() {
  if (Activite()) {
    ShowLoading();
  }
}

void UITeamList::OnDataChecked() {
  if (!Activite()) {
    return;
  }
  // The request may have begun while the window was not active, and then no loading view was
  // opened for it.
  if (isLoading) {
    HideLoading();
  }
  teamListView->SetRowCount(static_cast<int>(TeamManager::Instance->GetJoinTeams().size()));
  teamListView->RefillFrom(0);
}

}  // namespace lh
