/*
 * Fetches four leaderboards, merges the player's own records into them and tells listeners how far
 * the work has come. DetectActive and InitData must have opened the gate and built the states
 * before RequestData does anything. An answer only stores entries and marks its board
 * RequestSuccess; the next Update sorts them, finds the own position and marks the board Checked.
 * Once all four are Checked, the checked event is raised and Update rests until a new request
 * clears `m_allDataChecked`.
 */
#include "teams/rank/team_rank_manager.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "cloud/cloud_login_manager.h"
#include "cloud/rest/cloud_clause.h"
#include "framework/app/app.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "teams/rank/team_rank_config.h"
#include "teams/team_manager.h"

namespace lh {
namespace {

/// The developer panel's languages, by their index there.
constexpr std::array kPanelLanguages = {TeamLanguage::English,
                                        TeamLanguage::ChineseSimplified,
                                        TeamLanguage::Japanese,
                                        TeamLanguage::Russian,
                                        TeamLanguage::French,
                                        TeamLanguage::German,
                                        TeamLanguage::ChineseTraditional,
                                        TeamLanguage::Portuguese,
                                        TeamLanguage::Spanish,
                                        TeamLanguage::Korean};

bool HasTeam() {
  return !IsBlank(LocalUser::Current().GetTeamId());
}

/// The team tables answer an account that is not logged in with 401.
bool IsLoggedIn() {
  const CloudLoginManager* login = CloudLoginManager::Instance.Get();
  return login && login->CurrLoginState == CloudLoginState::LoginSuccess;
}

/// A record that has never been changed counts as the oldest.
DateTime ModifiedAt(const CloudObject& record) {
  return record.Has(team_tables::kModified) ? record.ModifyTime() : DateTime::Min();
}

// The overloads of ScoreOf and IsOwn are what let the board templates below serve teams and
// members alike. A new kind of board entry needs one of each.
int32_t ScoreOf(const TeamInfo& team) {
  return team.teamScore();
}

int32_t ScoreOf(const TeamMember& member) {
  return member.userLevel();
}

bool IsOwn(const TeamInfo& team) {
  return TeamRankManager::IsOwnTeam(team);
}

bool IsOwn(const TeamMember& member) {
  return TeamRankManager::IsOwnMember(member);
}

// Counts from 0, so the leader gives 0. Should the list hold the own record twice, the first one
// counts.
template <class T>
int OrderOf(const TeamRecords<T>& board) {
  const auto found = std::ranges::find_if(board, [](const auto& entry) { return IsOwn(*entry); });
  return found == board.end() ? -1 : static_cast<int>(found - board.begin());
}

/// The own record takes the place of its older copy, or of the last entry when it scores more.
template <class T>
void PatchIn(TeamRecords<T>& board, const std::shared_ptr<T>& own) {
  // The board must not be empty, as `back()` is read below; Prepare sees to that. The number of
  // entries stays the same either way.
  const int order = OrderOf(board);
  if (order >= 0) {
    board[static_cast<size_t>(order)] = own;
  } else if (ScoreOf(*board.back()) < ScoreOf(*own)) {
    // The last entry is the weakest, because the board is in descending order from the query or an
    // earlier sort. If it scores 900, an own record of 950 replaces it and one of 900 does not.
    board.back() = own;
  }
}

/// Best first; of equal scores, the one changed later.
template <class T>
void SortBoard(TeamRecords<T>& board) {
  // Entries equal in both score and time keep their present order, so repeated refreshes do not
  // make them swap places.
  std::ranges::stable_sort(board, [](const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
    if (ScoreOf(*a) != ScoreOf(*b)) {
      return ScoreOf(*a) > ScoreOf(*b);
    }
    return ModifiedAt(*a) > ModifiedAt(*b);
  });
}

/// A board shorter than the least worth showing is emptied.
template <class T>
int Prepare(TeamRecords<T>& board, const std::shared_ptr<T>& own) {
  // With a limit of 10, nine entries are dropped and ten are kept. TeamRankConfig holds the limit
  // at 1 or more, so an empty board always leaves here and never reaches PatchIn. An emptied board
  // stays empty until another answer fills it.
  if (static_cast<int>(board.size()) < TeamRankConfig::Instance().limitCapacity) {
    board.clear();
    return -1;
  }
  if (own) {
    PatchIn(board, own);
  }
  // Sorting has to follow the patch, since the own record may carry a new score, and the position
  // is looked up last because sorting moves entries.
  SortBoard(board);
  return OrderOf(board);
}

}  // namespace

TeamRankManager::TeamRankManager() {
  if (Instance) {
    throw std::logic_error("重复的单例:TeamRankManager");
  }
  Instance = this;
}

// ---- The gate and the fetch cycle

void TeamRankManager::DetectActive() {
  const TeamRankConfig& config = TeamRankConfig::Instance();
  const bool teamsOn = TeamManager::Instance && TeamManager::Instance->IsActive();
  // Worked out afresh on each call, so the gate can close again. The states and boards built
  // earlier remain, and `m_initData` keeps InitData from building them twice.
  m_isActive = teamsOn && config.isActive && LocalUser::Current().AvailabeStage >= config.openLevel;
}

void TeamRankManager::InitData() {
  if (m_isActive && !m_initData) {
    m_initData = true;
    InitDataState();
  }
}

// `emplace` discards any existing state, so calling this directly makes every board forget how far
// its request had come.
void TeamRankManager::InitDataState() {
  const TeamDataState::StateCallback onChange(this, &TeamRankManager::OnDataStateChange);
  m_teamWorldRankState.emplace(0, onChange, TeamDataState::Condition());
  m_teamLocalRankState.emplace(0, onChange, TeamDataState::Condition());
  m_playerWorldRankState.emplace(0, onChange, TeamDataState::Condition());
  m_playerLocalRankState.emplace(0, onChange, TeamDataState::Condition());
}

void TeamRankManager::RequestData() {
  if (!m_isActive || !m_initData) {
    return;
  }
  if (!IsLoggedIn()) {
    // Asked again by the first frame after the login; a window waiting for the boards ends its loading meanwhile.
    m_requestAfterLogin = true;
    m_onDataRequestFail.Raise();
    return;
  }
  m_requestAfterLogin = false;
  // The four states are dereferenced without a check here and in Update: `m_initData` is set just
  // before they are built, and the guard at the top returns without it.
  if (m_teamWorldRankState->NeedRefresh()) {
    RequestTeamWorldRank();
  }
  if (m_teamLocalRankState->NeedRefresh()) {
    RequestTeamLocalRank();
  }
  if (m_playerWorldRankState->NeedRefresh()) {
    RequestPlayerWorldRank();
  }
  if (m_playerLocalRankState->NeedRefresh()) {
    RequestPlayerLocalRank();
  }
  // Read after the four requests, because a state that turns to Requesting clears the flag through
  // OnDataStateChange. When no board was due and all are Checked, listeners hear at once that the
  // data is ready.
  if (m_allDataChecked) {
    m_onDataChecked.Raise();
  } else {
    m_onDataRequesting.Raise();
  }
}

void TeamRankManager::Update() {
  if (!m_isActive || !m_initData) {
    return;
  }
  // RequestData clears `m_requestAfterLogin` once it finds the login, so this runs for one frame
  // only.
  if (m_requestAfterLogin && IsLoggedIn()) {
    RequestData();
  }
  if (m_allDataChecked) {
    return;
  }
  // The Check methods move the state on to Checked, so each answer is prepared once and not again
  // in every frame.
  if (m_teamWorldRankState->GetState() == TeamRequestState::RequestSuccess) {
    CheckTeamWorldRank();
  }
  if (m_teamLocalRankState->GetState() == TeamRequestState::RequestSuccess) {
    CheckTeamLocalRank();
  }
  if (m_playerWorldRankState->GetState() == TeamRequestState::RequestSuccess) {
    CheckPlayerWorldRank();
  }
  if (m_playerLocalRankState->GetState() == TeamRequestState::RequestSuccess) {
    CheckPlayerLocalRank();
  }
  // One failed board is enough to hold the checked event back until it has been fetched and
  // prepared, though the others are already sorted.
  if (AllChecked()) {
    m_onDataChecked.Raise();
    m_allDataChecked = true;
  }
}

bool TeamRankManager::AllChecked() const {
  // A state that has not been built counts as unchecked.
  const auto checked = [](const std::optional<TeamDataState>& state) {
    return state && state->GetState() == TeamRequestState::Checked;
  };
  return checked(m_teamWorldRankState) && checked(m_teamLocalRankState) && checked(m_playerWorldRankState) &&
         checked(m_playerLocalRankState);
}

// Success and Checked are passed over here, since Update deals with them by polling. The failure
// event is raised per board, so four failed queries raise it four times.
void TeamRankManager::OnDataStateChange(TeamRequestState state) {
  if (state == TeamRequestState::Requesting) {
    m_allDataChecked = false;
  } else if (state == TeamRequestState::RequestFail) {
    m_onDataRequestFail.Raise();
  }
}

void TeamRankManager::AddOnDataRequesting(Action listener) {
  m_onDataRequesting.Add(std::move(listener));
}

void TeamRankManager::AddOnDataChecked(Action listener) {
  m_onDataChecked.Add(std::move(listener));
}

void TeamRankManager::AddOnDataRequestFail(Action listener) {
  m_onDataRequestFail.Add(std::move(listener));
}

// ---- The four queries

void TeamRankManager::RequestTeamWorldRank() {
  CloudQuery query;
  // Used twice: as the query's limit, and in Fetch to bound the size of the answer and the number
  // of entries copied from it.
  const int32_t capacity = TeamRankConfig::Instance().teamWorldRankCapacity;
  query.SortByDesc(team_tables::kTeamScore).Limit(capacity);
  Fetch(&TeamRankManager::m_teamWorldRankState, &TeamRankManager::m_teamWorldRank, team_tables::kTeams,
        std::move(query), capacity);
}

void TeamRankManager::RequestTeamLocalRank() {
  CloudQuery query(CloudClause::Equals(team_tables::kLanguage, LocalLanguage()));
  const int32_t capacity = TeamRankConfig::Instance().teamLocalRankCapacity;
  query.SortByDesc(team_tables::kTeamScore).Limit(capacity);
  Fetch(&TeamRankManager::m_teamLocalRankState, &TeamRankManager::m_teamLocalRank, team_tables::kTeams,
        std::move(query), capacity);
}

void TeamRankManager::RequestPlayerWorldRank() {
  const std::optional<double> cutOff = PlayerWorldCutOff();
  // Without a cut-off the query has no clause and ranks all memberships, however long ago they
  // changed.
  CloudQuery query = cutOff ? CloudQuery(CloudClause::GreaterThan(team_tables::kModified, *cutOff)) : CloudQuery();
  const int32_t capacity = TeamRankConfig::Instance().playerWorldRankCapacity;
  query.SortByDesc(team_tables::kUserLevel).Limit(capacity);
  Fetch(&TeamRankManager::m_playerWorldRankState, &TeamRankManager::m_playerWorldRank, team_tables::kMembers,
        std::move(query), capacity);
}

void TeamRankManager::RequestPlayerLocalRank() {
  CloudQuery query(CloudClause::Equals(team_tables::kLanguage, LocalLanguage()));
  const int32_t capacity = TeamRankConfig::Instance().playerLocalRankCapacity;
  query.SortByDesc(team_tables::kUserLevel).Limit(capacity);
  Fetch(&TeamRankManager::m_playerLocalRankState, &TeamRankManager::m_playerLocalRank, team_tables::kMembers,
        std::move(query), capacity);
}

// The pointers to members name one state and its board, and the answer's callback keeps both, so
// four queries can be under way at once without mixing their results. Requesting is set before the
// query is sent, so it cannot overwrite the outcome of an answer that comes at once.
template <class T>
void TeamRankManager::Fetch(std::optional<TeamDataState> TeamRankManager::*state,
                            TeamRecords<T> TeamRankManager::*board, const char* table, CloudQuery query,
                            int32_t capacity) {
  (this->*state)->SetState(TeamRequestState::Requesting);
  const auto onAnswer = [this, state, board, capacity](std::shared_ptr<CloudBucket::Objects> found,
                                                       const CloudRequestState& result) {
    // A successful result without a list counts as a failure too, and the board is not touched.
    if (result.Result != WebRequestResult::Success || !found) {
      (this->*state)->SetState(TeamRequestState::RequestFail);
      return;
    }
    // A board shows as many entries as it asked for, whatever the answer holds.
    this->*board = FirstTypedCopies<T>(*found, static_cast<size_t>(std::max(capacity, 0)), "leaderboard entries");
    (this->*state)->SetState(TeamRequestState::RequestSuccess);
  };
  // A request that cannot even be made fails like one that found no network, so that it is made again.
  const bool sent = Guarded("TeamRankManager", [&] {
    query.ReadAtMost(TeamAnswerBytes(static_cast<size_t>(std::max(capacity, 1))));
    TeamBucket(table)->Query(&query, {this, onAnswer});
  });
  if (!sent) {
    (this->*state)->SetState(TeamRequestState::RequestFail);
  }
}

// The panel's language comes first, in develop mode only; -1 means none was picked. A player whose
// own team is not loaded gets the language from GetTeamLanguage.
int32_t TeamRankManager::LocalLanguage() const {
  if (App::DevelopMode() && m_tempLanguage >= 0) {
    return m_tempLanguage;
  }
  const std::shared_ptr<TeamInfo> team = OwnTeam();
  return team ? team->language() : TeamManager::GetTeamLanguage();
}

std::optional<double> TeamRankManager::PlayerWorldCutOff() const {
  const int days = TeamRankConfig::Instance().rankModifiedDay;
  if (days < 1) {
    return std::nullopt;
  }
  // Counted from midnight UTC, so the cut-off stays the same all day. With 3 days, a call on
  // Friday at 15:30 gives Tuesday 00:00, and the window is 3 days and 15.5 hours long.
  const DateTime from = GlobalVars::TimeUtcNow().Date().AddDays(-days);
  return (from - DateTime::UnixEpoch()).TotalMilliseconds();
}

void TeamRankManager::SetLocalRank(int index) {
  if (!App::DevelopMode()) {
    return;
  }
  // Index 2 picks Japanese. An index outside the list, such as -1 or 10, picks Other and does not
  // take the override back.
  const bool known = index >= 0 && index < static_cast<int>(kPanelLanguages.size());
  m_tempLanguage = static_cast<int32_t>(known ? kPanelLanguages[static_cast<size_t>(index)] : TeamLanguage::Other);
  for (std::optional<TeamDataState>* state :
       {&m_teamWorldRankState, &m_teamLocalRankState, &m_playerWorldRankState, &m_playerLocalRankState}) {
    // States do not exist before InitData. Nothing is fetched here; the mark takes effect when
    // RequestData next asks whether a board is due.
    if (*state) {
      (*state)->SetIgnoreInterval(true);
    }
  }
}

// ---- Preparing the boards

std::shared_ptr<TeamInfo> TeamRankManager::OwnTeam() {
  const std::shared_ptr<TeamInfo> team = TeamManager::Instance ? TeamManager::Instance->GetCurrentTeam() : nullptr;
  // The service may hold a team the player is only looking at, so its id is compared with the
  // player's own before it is patched into a board.
  return team && HasTeam() && IsOwnTeam(*team) ? team : nullptr;
}

std::shared_ptr<TeamMember> TeamRankManager::OwnMember() {
  const std::shared_ptr<TeamMember> member =
      TeamManager::Instance ? TeamManager::Instance->GetCurrentMember() : nullptr;
  return member && HasTeam() ? member : nullptr;
}

bool TeamRankManager::IsOwnTeam(const TeamInfo& team) {
  // Without the HasTeam test, a player with no team would match a record whose id is blank as
  // well.
  return HasTeam() && team.Id() == LocalUser::Current().GetTeamId();
}

bool TeamRankManager::IsOwnMember(const TeamMember& member) {
  // Without a TeamManager no entry counts as the player's own, and the player boards then give -1
  // as the own position.
  return TeamManager::Instance && TeamManager::Instance->IsPlayersRecord(member, member.userId());
}

// Works on the entries already held: no query is sent, no state changes and no event is raised, so
// a caller has to read the lists and positions again itself.
void TeamRankManager::RefreshRank() {
  RefreshTeamWorldRank();
  RefreshTeamLocalRank();
  RefreshPlayerWorldRank();
  RefreshPlayerLocalRank();
}

void TeamRankManager::RefreshTeamWorldRank() {
  // List and position belong together: after an answer has replaced the entries, the position fits
  // them again only once this has run.
  m_teamWorldOrder = Prepare(m_teamWorldRank, OwnTeam());
}

void TeamRankManager::RefreshTeamLocalRank() {
  m_teamLocalOrder = Prepare(m_teamLocalRank, OwnTeam());
}

void TeamRankManager::RefreshPlayerWorldRank() {
  // Both player boards take the same membership record, so a new level shows in each of them after
  // its own refresh.
  m_playerWorldOrder = Prepare(m_playerWorldRank, OwnMember());
}

void TeamRankManager::RefreshPlayerLocalRank() {
  m_playerLocalOrder = Prepare(m_playerLocalRank, OwnMember());
}

// Expects an answer to have been stored, as Update makes sure by testing for RequestSuccess. The
// other three work the same way on their own boards.
void TeamRankManager::CheckTeamWorldRank() {
  m_teamWorldRankState->SetState(TeamRequestState::Checked);
  RefreshTeamWorldRank();
}

void TeamRankManager::CheckTeamLocalRank() {
  m_teamLocalRankState->SetState(TeamRequestState::Checked);
  RefreshTeamLocalRank();
}

void TeamRankManager::CheckPlayerWorldRank() {
  m_playerWorldRankState->SetState(TeamRequestState::Checked);
  RefreshPlayerWorldRank();
}

// Checked means that the answer was processed, not that there is something to show: a board that
// was too short is Checked and empty, with position -1.
void TeamRankManager::CheckPlayerLocalRank() {
  m_playerLocalRankState->SetState(TeamRequestState::Checked);
  RefreshPlayerLocalRank();
}

}  // namespace lh
