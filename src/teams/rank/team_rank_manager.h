#pragma once

#include <optional>

#include "platform/core/callback.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "teams/team_data_state.h"
#include "teams/team_records.h"

namespace lh {

/// The four leaderboards: teams by score and members by level, over all teams (world) and over one language (local).
/// Each is one sorted, limited query of the team tables, fetched until it is checked and then kept for the run. The
/// player's own team and membership are patched in as the team service's live records, shared with it, and the list
/// is sorted again, so that a changed score or level stands where it belongs without a new fetch.
class TeamRankManager : public Tracked {
 public:
  static inline Ref<TeamRankManager> Instance;

  /// A second instance throws "重复的单例:TeamRankManager".
  TeamRankManager();

  bool IsActive() const { return m_isActive; }
  /// On entry into a home state: teams on, the boards switched on, and the player far enough.
  void DetectActive();
  /// Once, while active.
  void InitData();
  /// Starts the query of each board that is due, and tells whether all four are prepared. Before the cloud login
  /// nothing is asked, which would be answered 401: the request waits for the login, and tells of a failure meanwhile.
  void RequestData();
  /// Prepares each board whose answer came, in a home state's frame, and asks for those that waited for the login.
  void Update();

  void InitDataState();
  /// Prepares all four lists again with the current own records.
  void RefreshRank();
  void RefreshTeamWorldRank();
  void RefreshTeamLocalRank();
  void RefreshPlayerWorldRank();
  void RefreshPlayerLocalRank();
  /// The leaderboard's state to `Checked`, and its list prepared.
  void CheckTeamWorldRank();
  void CheckTeamLocalRank();
  void CheckPlayerWorldRank();
  void CheckPlayerLocalRank();

  void AddOnDataRequesting(Action listener);
  void AddOnDataChecked(Action listener);
  void AddOnDataRequestFail(Action listener);

  /// Best first.
  const TeamRecords<TeamInfo>& GetTeamWorldRank() const { return m_teamWorldRank; }
  const TeamRecords<TeamInfo>& GetTeamLocalRank() const { return m_teamLocalRank; }
  const TeamRecords<TeamMember>& GetPlayerWorldRank() const { return m_playerWorldRank; }
  const TeamRecords<TeamMember>& GetPlayerLocalRank() const { return m_playerLocalRank; }
  /// The own entry's index; -1 when it is not in the list.
  int GetTeamWorldOrder() const { return m_teamWorldOrder; }
  int GetTeamLocalOrder() const { return m_teamLocalOrder; }
  int GetPlayerWorldOrder() const { return m_playerWorldOrder; }
  int GetPlayerLocalOrder() const { return m_playerLocalOrder; }

  /// Develop mode only: the local leaderboards of another language, fetched anew.
  void SetLocalRank(int index);
  /// The language of the local leaderboards: the own team's, else the device's.
  int32_t LocalLanguage() const;
  /// The player world leaderboard counts memberships changed after this, in milliseconds since 1970; none below 1 day.
  std::optional<double> PlayerWorldCutOff() const;

  /// The team service's record of the player's own team, while the player has a team and that record is the one
  /// loaded; null otherwise (also while the service shows another team).
  static std::shared_ptr<TeamInfo> OwnTeam();
  /// The team service's record of the player's own membership, while the player has a team; null otherwise.
  static std::shared_ptr<TeamMember> OwnMember();
  static bool IsOwnTeam(const TeamInfo& team);
  static bool IsOwnMember(const TeamMember& member);

 private:
  /// Tests reach the state through it.
  friend struct TeamRankManagerProbe;

  void OnDataStateChange(TeamRequestState state);

  void RequestTeamWorldRank();
  void RequestTeamLocalRank();
  void RequestPlayerWorldRank();
  void RequestPlayerLocalRank();
  /// Runs one sorted, limited query; its answer replaces the board's entries, a failure keeps them.
  template <class T>
  void Fetch(std::optional<TeamDataState> TeamRankManager::*state, TeamRecords<T> TeamRankManager::*board,
             const char* table, CloudQuery query, int32_t capacity);
  bool AllChecked() const;

  std::optional<TeamDataState> m_teamWorldRankState;
  TeamRecords<TeamInfo> m_teamWorldRank;
  int m_teamWorldOrder = -1;
  std::optional<TeamDataState> m_teamLocalRankState;
  TeamRecords<TeamInfo> m_teamLocalRank;
  int m_teamLocalOrder = -1;
  std::optional<TeamDataState> m_playerWorldRankState;
  TeamRecords<TeamMember> m_playerWorldRank;
  int m_playerWorldOrder = -1;
  std::optional<TeamDataState> m_playerLocalRankState;
  TeamRecords<TeamMember> m_playerLocalRank;
  int m_playerLocalOrder = -1;
  bool m_isActive = false;
  bool m_initData = false;
  Event<> m_onDataRequesting;
  Event<> m_onDataChecked;
  Event<> m_onDataRequestFail;
  bool m_allDataChecked = false;
  /// A `RequestData` came before the login: it runs again once the login is done.
  bool m_requestAfterLogin = false;
  int32_t m_tempLanguage = -1;
};

}  // namespace lh
