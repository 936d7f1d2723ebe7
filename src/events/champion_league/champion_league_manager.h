#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/ref.h"

namespace lh {

/// The league for players who have won every released level: harder levels replayed in a random order under the
/// league's own numbers, with milestone rewards every few wins. Its state lives under keys that begin "champion_".
class ChampionLeagueManager : public Tracked {
 public:
  static inline Ref<ChampionLeagueManager> instance;
  static constexpr int kMilestones = 3;
  static constexpr std::string_view CURRENT_STAGE = "champion_current_stage";
  static constexpr std::string_view REAL_STAGE = "champion_real_stage";
  static constexpr std::string_view CUP_COUNT = "champion_cup_count";
  static constexpr std::string_view PERSONAL_ROUND_STAGE = "champion_personal_round_stage";
  static constexpr std::string_view PERSONAL_REWARDS = "champion_personal_rewards";
  static constexpr std::string_view PLAYED_STAGE = "champion_played_stage";

  ChampionLeagueManager();

  /// Open to a player who has won every released level, while the switch is on.
  void DetectActive();
  bool IsActive() const { return m_isActive; }

  /// Once a process: reads the league's keys while it is open, else deletes them. The cup count is always read.
  void InitData();
  /// Counts a won league level: the numbers move on, a due milestone queues the league window, the level leaves the
  /// pool.
  void OnStageFinish();
  /// Makes the league's next level the current one. False, with an error line, when the pool has no level to play.
  bool LoadStage();

  /// True with the index of the first milestone due; false with -1. A milestone is due once its count is reached.
  bool NeedSendPersonalRewards(int& index) const;
  /// Pays and shows a milestone. The last one ends the round.
  void SendPersonalRewards(int rewardIndex);

  int CurrentStage() const { return m_currentStage; }
  void SetCurrentStage(int stage);
  int PersonalRoundStage() const { return m_personalRoundStage; }
  void SetPersonalRoundStage(int stage);
  int CurRealStageNum() const { return m_curRealStageNum; }
  void SetCurRealStageNum(int stage);
  int CupCount() const { return m_cupCount; }
  void SetCupCount(int count);

  /// The real levels still to play in this cycle of the pool.
  const std::vector<int>& LeagueStages() const { return m_leagueStages; }

  /// The league's level, as its button shows it.
  int m_currentStage = 1;
  /// Per milestone, 1 once claimed in this round.
  std::array<int, kMilestones> hadPersonalRewards{};

 private:
  int m_curRealStageNum = 0;
  int m_cupCount = 0;
  int m_personalRoundStage = 0;
  /// Real levels won in this cycle of the pool, and those still to play.
  std::vector<int> m_playedStages;
  std::vector<int> m_leagueStages;
  bool m_isActive = false;
  bool m_isInit = false;

  void LoadRound();
  void DeleteRound();
  void StartCycle();
  void ChooseLevel();
  bool LoadChosenLevel();
  void DropFromPool(int stage);
  void RecordPlayed();
  void StoreRewardFlags();
  void LogPlayedGroup() const;
};

}  // namespace lh
