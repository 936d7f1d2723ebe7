#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "events/rewards/common_reward.h"
#include "events/stage_race/stage_race_data.h"
#include "platform/core/random.h"
#include "platform/core/ref.h"

namespace lh {

/// The weekly race through levels against four opponents. At the start of each race week a player at the race's
/// level is entered with four computer-run opponents; whoever first wins the race's number of levels finishes first,
/// and the first three earn the prizes of their place. The one race is `CurrentData`, kept in the store.
class StageRaceManager : public Tracked {
 public:
  using StageRaceData = lh::StageRaceData;
  using StageRaceUserData = lh::StageRaceUserData;

  static inline Ref<StageRaceManager> instance;
  static constexpr int kRobotRows = 31;
  static constexpr int kRobotsPerRace = 4;
  /// The opponents' names, a row for each race.
  static const std::array<std::array<const char*, kRobotsPerRace>, kRobotRows> Robots;

  static constexpr std::string_view kAnalyticsTag = "StageRace";
  static constexpr std::string_view kRobotKey = "StageRace_Robot";
  static constexpr std::string_view kFBIDKey = "StageRaceFBID";
  static constexpr std::string_view kRandMinFlag = "StageRaceRand_Min";
  static constexpr std::string_view kRandMaxFlag = "StageRaceRand_Max";

  /// The first manager made loads the race and stays the one instance.
  StageRaceManager();

  /// The switch, the open level, then the race of this week: expired, kept or made.
  void DetectActive();
  bool IsActive() const { return m_isActive; }
  void InitData();
  bool CheckOpen();
  bool CheckExpire();
  void ClearOldData();

  /// The week's start: the latest start day at midnight, today included.
  DateTime GetStartTime() const;
  DateTime GetEndTime() const;
  DateTime GetNoRewardEndTime() const;
  bool IsOpenTime() const;
  bool IsThisWeek(const StageRaceData& race) const;
  /// The time left in the open period, "00:00:00" once it is over.
  std::string GetDeltaTime(bool showDay) const;

  /// At every start: the opponents move on through the time away.
  void OnTodayLogin();
  /// After a won level: the player moves on to the next level, and the opponents after the player.
  void OnGameWin();
  bool IsShowInHUD() const;
  /// Set by a won level; the home panel plays its "+" once and clears it.
  bool IsShowHudAdd = false;
  /// The player's place as the home panel last showed it, and now (1-based; 0 without a race).
  int GetUserOldRank() const;
  int GetUserRank() const;
  void SyncUserRank();
  void AnalyticsClick();
  /// The race is over and its prize is to be handed out without the player asking.
  bool IsShowReward() const;
  /// The race window may pop up by itself: open week, a race, and a network.
  bool CanPopUp() const;

  const std::shared_ptr<StageRaceData>& GetData() const { return CurrentData; }
  /// Null without a race.
  const std::vector<StageRaceUserData>* GetUserDatas() const;
  /// Null without a race; the racer keeps the race alive while it is held.
  std::shared_ptr<StageRaceUserData> GetUserData(int i) const;
  int GetStartStage() const;
  int GetEndStage() const;
  float GetProgress(float stage) const;
  /// The racer at a 1-based place.
  std::shared_ptr<StageRaceUserData> GetUserDataByRank(int rank) const;
  void SyncAllRank();
  void CalRank(bool forceRank);

  /// Credits the prize of the player's place and marks the race as paid, once: a second call credits nothing and
  /// answers false.
  bool AcceptReward();
  const std::vector<CommonReward>& GetRewardByRank(int rank) const;
  void OnFinishAcceptReward();

  // The opponents: their names, portraits and strategies, and how they move.
  std::vector<StageRaceUserData> CreateNewUserData();
  std::array<std::string, kRobotsPerRace> GetNextRobotGroup() const;
  std::vector<PortaritManager::Portarit> GetUserPortraitByRule();
  int GetFBHeadID();
  StageRaceUserData& GetUserDataByStrategy(int strategy);
  void UpdateStrategyByStage(StageRaceUserData& racer, int userStage, int userAddStage);
  void UpdateStrategyByLoginTime(StageRaceUserData& racer, int userStage, double passHours);
  double GetPassHours() const;
  int GetRandomAddStage() const;
  int GetRandAddStageByConfig() const;

  /// The elements of `list` in a random order; `list` is left empty.
  template <class T>
  static std::vector<T> TmpShuffle(std::vector<T>& list) {
    std::vector<T> shuffled;
    shuffled.reserve(list.size());
    while (!list.empty()) {
      const auto picked = list.begin() + Random::Range(0, static_cast<int>(list.size()));
      shuffled.push_back(std::move(*picked));
      list.erase(picked);
    }
    return shuffled;
  }

  /// The race, or null.
  std::shared_ptr<StageRaceData> CurrentData;

 private:
  /// The racer of the player; requires a race.
  StageRaceUserData& Player() const;
  void MakeRace();
  void ClearRace();
  void MoveByLogin(StageRaceUserData& racer, int userStage, double passHours);
  void MoveByTimeOfDay(StageRaceUserData& racer);
  /// S plus the share `factor` of `racer`'s progress, truncated.
  int ShareOf(const StageRaceUserData& racer, float factor) const;
  void LogFinish(bool overTime, int rank) const;

  bool m_isActive = false;
};

}  // namespace lh
