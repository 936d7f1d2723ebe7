#include "teams/team_manager.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "cloud/cloud_login_manager.h"
#include "cloud/rest/cloud_request.h"
#include "events/common/event_gate.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/localization/localization_manager.h"
#include "framework/message_center.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/device/device.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/flags/module_switch.h"
#include "teams/team_config.h"
#include "teams/team_unanswered_lives.h"

namespace lh {
namespace {

/// Seconds between two fetches of each data set; 0: only when it is not checked.
constexpr int32_t kTeamInterval = 0;
constexpr int32_t kMemberInterval = 300;
constexpr int32_t kReceiveTeamMessageInterval = 180;
constexpr int32_t kSendTeamMessageInterval = 300;
constexpr int32_t kReceivePersonalMessageInterval = 300;
constexpr int32_t kSendPersonalMessageInterval = 0;
constexpr int32_t kJoinTeamsInterval = 0;

int NextLevel() {
  return LocalUser::Current().AvailabeStage;
}

/// 00:00 of the week's Sunday that holds `now`; today when today is Sunday.
DateTime SundayOf(DateTime now) {
  return now.Date().AddDays(-static_cast<int>(now.DayOfWeek()));
}

bool IsChecked(const std::optional<TeamDataState>& poller) {
  return poller && poller->GetState() == TeamRequestState::Checked;
}

bool IsWaiting(const std::optional<TeamDataState>& poller) {
  return poller && poller->GetState() == TeamRequestState::RequestSuccess;
}

bool HasFailed(const std::optional<TeamDataState>& poller) {
  return poller && poller->GetState() == TeamRequestState::RequestFail;
}

/// What the service keeps owed to the backend for the account logged in: the lives given and not settled, the counts
/// and claims not written, the join and the founding whose answers never came, the answers the cloud did not take.
constexpr std::array kOwedKeys = {TeamUnansweredLives::kStoreKey,  TeamUncountedLives::kRequestsKey,
                                  TeamUncountedLives::kHelpsKey,   TeamUnwrittenClaims::kStoreKey,
                                  TeamManager::kUnansweredJoinKey, TeamManager::kUnpaidFoundingKey,
                                  TeamManager::kReplyFailedKey};

bool PopUpIsOpen() {
  const Ref<State> state = App::Instance ? App::Instance->CurentState() : Ref<State>();
  return state && state->UI.CurrentPop();
}

}  // namespace

TeamManager::TeamManager() {
  if (Instance) {
    throw std::logic_error("重复的单例:TeamManager");
  }
  Instance = this;
}

// ---- Life cycle

void TeamManager::DetectActive() {
  m_isActive = EventGate::IsOpen(ModuleSwitch::Instance().Get("Team"), TeamConfig::Instance().teamOpenLevel);
}

void TeamManager::InitData() {
  if (!m_isActive || m_initData) {
    return;
  }
  m_initData = true;
  MakePollers();
  m_lastSunday = SundayOf(GlobalVars::ServerTime());
  m_hasResetHelps = DB::GetInt(kHasResetHelpsKey) == 1;
  m_hasJoinReward = DB::GetInt(kHasJoinRewardKey) == 1;
  m_changedStage = NextLevel();
  MessageCenter& messages = MessageCenter::Instance();
  messages.AddListener(MessageName::ON_NAME_CHANGE, Action(this, &TeamManager::SyncMemberName));
  messages.AddListener(MessageName::ON_STAGE_NUMBER_CHANGE, Action(this, &TeamManager::OnStageChange));
  messages.AddListener(MessageName::ON_BUY_BATTLE_PASS, Action(this, &TeamManager::SendBattlePassGift));
  LoadReplyFailedMessage();
}

void TeamManager::MakePollers() {
  const TeamDataState::StateCallback told(this, &TeamManager::OnDataStateChange);
  const TeamDataState::Condition inTeam(this, &TeamManager::HasTeamId);
  // A player in a team has no join request to wait for: the sent messages are fetched once, then only after a reset.
  const TeamDataState::Condition withoutTeamOrUnchecked(
      this, [this] { return !HasTeamId() || !IsChecked(m_sendTeamMessageState); });
  m_teamState.emplace(kTeamInterval, told, inTeam);
  m_memberState.emplace(kMemberInterval, told, inTeam);
  m_receiveTeamMessageState.emplace(kReceiveTeamMessageInterval, told, inTeam);
  m_sendTeamMessageState.emplace(kSendTeamMessageInterval, told, withoutTeamOrUnchecked);
  m_receivePersonalMessageState.emplace(kReceivePersonalMessageInterval, told, TeamDataState::Condition());
  m_sendPersonalMessageState.emplace(kSendPersonalMessageInterval, told, TeamDataState::Condition());
  m_joinTeamsState.emplace(kJoinTeamsInterval, told, TeamDataState::Condition());
  for (TeamDataState* poller : Pollers()) {
    poller->SetIgnoreInterval(m_ignoreRefreshInterval);
  }
}

std::vector<TeamDataState*> TeamManager::Pollers() {
  std::vector<TeamDataState*> pollers;
  for (std::optional<TeamDataState>* poller :
       {&m_teamState, &m_memberState, &m_receiveTeamMessageState, &m_receivePersonalMessageState,
        &m_sendTeamMessageState, &m_sendPersonalMessageState, &m_joinTeamsState}) {
    if (*poller) {
      pollers.push_back(&**poller);
    }
  }
  return pollers;
}

bool TeamManager::HasTeamId() const {
  return !IsBlank(LocalUser::Current().GetTeamId());
}

std::string TeamManager::PlayerAccount() {
  const CloudLoginManager* login = CloudLoginManager::Instance.Get();
  return login ? login->Account : std::string();
}

std::string TeamManager::PlayerUserId() {
  const CloudLoginManager* login = CloudLoginManager::Instance.Get();
  return login && login->CurrentUser ? login->CurrentUser->UserId() : std::string();
}

bool TeamManager::IsLoggedIn() {
  const CloudLoginManager* login = CloudLoginManager::Instance.Get();
  return login && login->CurrLoginState == CloudLoginState::LoginSuccess;
}

void TeamManager::ForgetWhatAnotherAccountIsOwed() {
  const std::string account = PlayerUserId();
  const std::string keptFor = DB::GetString(kOwedAccountKey);
  if (account.empty() || account == keptFor) {
    return;
  }
  // None kept for yet: what a store holds is the account's that it was made by, as far as can be told.
  if (!keptFor.empty()) {
    Log::Warning("Team: another account is logged in; what the device kept owed for the last one is forgotten");
    for (const char* key : kOwedKeys) {
      DB::DeleteKey(key);
    }
    m_replyFailedMessage.clear();
    m_replyFailedMessageChanged = false;
  }
  DB::SetString(kOwedAccountKey, account);
}

void TeamManager::RequestData() {
  if (!m_isActive || !m_initData) {
    return;
  }
  // Asked without the account, the player's own messages would come back empty and pass as checked, and a gift or a
  // life already given could be given again: nothing is asked before the login, and the windows show what is held.
  if (!IsLoggedIn()) {
    m_requestAfterLogin = true;
    m_onDataRequestFail.Raise();
    return;
  }
  m_requestAfterLogin = false;
  ForgetWhatAnotherAccountIsOwed();
  if (!m_ownMembershipLooked) {
    LookForOwnMembership();
  }
  const std::string teamId = LocalUser::Current().GetTeamId();
  if (m_teamState->NeedRefresh()) {
    RefreshTeam(teamId);
  }
  if (m_memberState->NeedRefresh()) {
    RefreshMembers(teamId);
  }
  if (m_receiveTeamMessageState->NeedRefresh()) {
    RefreshReceiveTeamMessage(teamId);
  }
  if (m_receivePersonalMessageState->NeedRefresh()) {
    RefreshReceivePersonalMessage();
  }
  if (m_sendTeamMessageState->NeedRefresh()) {
    RefreshSendTeamMessage();
  }
  if (m_sendPersonalMessageState->NeedRefresh()) {
    RefreshSendPersonalMessage();
  }
  if (m_joinTeamsState->NeedRefresh()) {
    RefreshJoinTeams();
  }
  // A query started above has cleared the flag.
  if (m_allDataChecked) {
    m_onDataChecked.Raise();
  } else if (AnyOnItsWay()) {
    m_onDataRequesting.Raise();
  } else {
    // Nothing was asked, and a data set that failed waits for its next time: no loading would ever end.
    m_onDataRequestFail.Raise();
  }
  if (IsChecked(m_memberState)) {
    ResetMemberHelps();
  }
  if (IsChecked(m_receiveTeamMessageState) && IsChecked(m_receivePersonalMessageState)) {
    RefreshReplyFailedMessage();
  }
  SaveReplyFailedMessage();
}

void TeamManager::OnDataStateChange(TeamRequestState state) {
  if (state == TeamRequestState::Requesting) {
    m_allDataChecked = false;
    m_failureReported = false;
  } else if (state == TeamRequestState::RequestFail) {
    m_onDataRequestFail.Raise();
  }
}

void TeamManager::Update() {
  if (!m_isActive || !m_initData) {
    return;
  }
  if (m_needLeaveTeam && !PopUpIsOpen()) {
    m_needLeaveTeam = false;
    AutoLeaveTeam();
  }
  if (IsLoggedIn()) {
    ForgetWhatAnotherAccountIsOwed();
  }
  if (m_requestAfterLogin && IsLoggedIn()) {
    RequestData();
  }
  if (m_allDataChecked) {
    return;
  }
  RunDueChecks();
  RunWaitingJoin();
  if (AllChecked()) {
    if (!m_unansweredLivesLooked) {
      SettleUnansweredLives();
    }
    WriteUncountedLives();
    WriteUnwrittenClaims();
    // Set before the listeners run: one that starts a query clears it again, and its answer is then checked.
    m_allDataChecked = true;
    m_onDataChecked.Raise();
    return;
  }
  RetryFailed();
}

void TeamManager::RetryFailed() {
  // Before the login the data request waits for it, and says so once.
  if (!IsLoggedIn() || AnyOnItsWay()) {
    return;
  }
  const std::vector<TeamDataState*> pollers = Pollers();
  const bool failed = std::any_of(pollers.begin(), pollers.end(), [](const TeamDataState* poller) {
    return poller->GetState() == TeamRequestState::RequestFail;
  });
  if (!failed) {
    return;
  }
  // Everything asked has come back, and what failed waits: the windows end their loading and say so, once.
  if (!m_failureReported) {
    m_failureReported = true;
    m_onDataRequestFail.Raise();
  }
  const bool due = std::any_of(pollers.begin(), pollers.end(), [](TeamDataState* poller) {
    return poller->GetState() == TeamRequestState::RequestFail && poller->NeedRefresh();
  });
  if (due) {
    RequestData();
  }
}

void TeamManager::RunDueChecks() {
  if (IsWaiting(m_teamState)) {
    CheckTeam();
  }
  if (IsWaiting(m_memberState) && IsChecked(m_teamState)) {
    CheckMembers();
  }
  if (IsWaiting(m_sendTeamMessageState)) {
    CheckSendTeamMessage();
  }
  if (IsWaiting(m_receivePersonalMessageState)) {
    CheckReceivePersonalMessage();
  }
  if (IsWaiting(m_sendPersonalMessageState)) {
    CheckSendPersonalMessage();
  }
  if (IsWaiting(m_receiveTeamMessageState) && IsChecked(m_memberState) && IsChecked(m_sendPersonalMessageState) &&
      IsChecked(m_sendTeamMessageState)) {
    CheckReceiveTeamMessage();
  }
}

void TeamManager::RunWaitingJoin() {
  if (!m_hasJoinRequest) {
    return;
  }
  if (IsChecked(m_memberState) && IsChecked(m_sendTeamMessageState) && IsChecked(m_receivePersonalMessageState)) {
    m_hasJoinRequest = false;
    ProcessJoinTeam();
  } else if (HasFailed(m_memberState) || HasFailed(m_sendTeamMessageState) ||
             HasFailed(m_receivePersonalMessageState)) {
    m_hasJoinRequest = false;
    const Completion told = m_onJoinTeam;
    told(TeamResult::NetworkError);
  }
}

bool TeamManager::AnyOnItsWay() {
  const std::vector<TeamDataState*> pollers = Pollers();
  return std::any_of(pollers.begin(), pollers.end(), [this](const TeamDataState* poller) {
    return poller->GetState() == TeamRequestState::Requesting ||
           (poller->GetState() == TeamRequestState::RequestSuccess && !IsHeldByFailure(*poller));
  });
}

bool TeamManager::IsHeldByFailure(const TeamDataState& poller) const {
  // The checks that wait for others, as `RunDueChecks` orders them.
  if (&poller == &*m_memberState) {
    return HasFailed(m_teamState);
  }
  if (&poller == &*m_receiveTeamMessageState) {
    return HasFailed(m_memberState) || HasFailed(m_sendPersonalMessageState) || HasFailed(m_sendTeamMessageState);
  }
  return false;
}

bool TeamManager::AllChecked() {
  const std::vector<TeamDataState*> pollers = Pollers();
  return !pollers.empty() && std::all_of(pollers.begin(), pollers.end(), [](const TeamDataState* poller) {
    return poller->GetState() == TeamRequestState::Checked;
  });
}

void TeamManager::AddOnDataRequesting(Action listener) {
  m_onDataRequesting.Add(std::move(listener));
}

void TeamManager::AddOnDataChecked(Action listener) {
  m_onDataChecked.Add(std::move(listener));
}

void TeamManager::AddOnDataRequestFail(Action listener) {
  m_onDataRequestFail.Add(std::move(listener));
}

void TeamManager::AddOnDialogRefused(Action listener) {
  m_onDialogRefused.Add(std::move(listener));
}

// ---- Broadcasts

void TeamManager::SyncMemberName() {
  const std::string& nickName = LocalUser::Current().NickName;
  const std::string& teamId = LocalUser::Current().GetTeamId();
  if (!m_isActive || !m_currentMember || m_currentMember->teamId().empty() || m_currentMember->teamId() != teamId ||
      m_currentMember->userName() == nickName) {
    return;
  }
  m_currentMember->SetUserName(nickName);
  SaveCloudObject(m_currentMember);
}

void TeamManager::OnStageChange() {
  const int next = NextLevel();
  if (!HasTeamId() || !m_currentTeam || !m_currentMember || m_currentMember->userLevel() == next) {
    return;
  }
  // Nothing is saved here: the next member check writes the level and counts the score again.
  m_currentMember->SetUserLevel(next);
  std::stable_sort(m_teamMembers.begin(), m_teamMembers.end(),
                   [](const std::shared_ptr<TeamMember>& a, const std::shared_ptr<TeamMember>& b) {
                     return a->userLevel() > b->userLevel();
                   });
  m_currentTeam->SetTeamScore(m_currentTeam->teamScore() + GetChangeStage());
}

int TeamManager::GetChangeStage() {
  const int next = NextLevel();
  const int change = next - m_changedStage;
  m_changedStage = next;
  return change;
}

// ---- Stored flags

void TeamManager::SetHasResetHelps(bool reset) {
  m_hasResetHelps = reset;
  DB::SetInt(kHasResetHelpsKey, reset ? 1 : 0);
}

void TeamManager::SetHasJoinReward(bool granted) {
  m_hasJoinReward = granted;
  DB::SetInt(kHasJoinRewardKey, granted ? 1 : 0);
}

// ---- Status

int TeamManager::GetPendingMessageCount() const {
  return HasTeamId() && m_currentTeam ? m_pendingMessageCount : 0;
}

bool TeamManager::NoNetwork() const {
  const bool offline = !App::Instance || App::Instance->Net() == App::NetState::None;
  return offline || !IsLoggedIn();
}

bool TeamManager::NeedPopTeam() const {
  return m_isActive && !NoNetwork() && !HasTeamId() && m_allDataChecked;
}

int TeamManager::ReceivedLivesCount() const {
  return m_isActive ? static_cast<int>(m_receiveLivesMessages.size()) : 0;
}

// "Team_WrongName" and "Team_NetworkError" are the profile's and the home's texts, which teams share.
std::string TeamManager::GetResultContent(TeamResult result) const {
  const std::string text = LocalizationManager::GetLocalizationStr("Team_" + std::string(EnumName(result)));
  switch (result) {
    case TeamResult::WaitDialogInterval:
      return Format(text, kDialogMessageSendInterval);
    case TeamResult::LivesLimit:
      return Format(text, TeamConfig::Instance().livesLimit);
    case TeamResult::MoneyNotEnough:
      return Format(text, TeamConfig::Instance().createTeamPrice);
    default:
      return text;
  }
}

int32_t TeamManager::GetTeamLanguage() {
  const SystemLanguage device = Device::Language();
  const bool shown =
      device == SystemLanguage::English || LocalizationManager::ConvertLanguage(device) != GameLanguage::English;
  return shown ? static_cast<int32_t>(device) : static_cast<int32_t>(TeamLanguage::Other);
}

bool TeamManager::IsPlayersRecord(const CloudObject& record, const std::string& userId) const {
  const CloudLoginManager* login = CloudLoginManager::Instance.Get();
  if (!login) {
    return false;
  }
  if (!userId.empty() && userId == login->Account) {
    return true;
  }
  // A sign-in with a games service renames the account but leaves the records it made: their owner is still ours.
  const std::string owner = record.Owner();
  return !owner.empty() && owner == PlayerUserId();
}

std::string TeamManager::LoggedUserId(const std::string& userId) {
  return CloudTool::AccountTag(userId);
}

}  // namespace lh
