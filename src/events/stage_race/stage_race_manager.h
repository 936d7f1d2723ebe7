#pragma once

#include <array>
#include <memory>
#include <string>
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

  StageRaceManager() { instance = this; }

  // TODO(events): the gate: the switch, the open level, and the race of this week.
  void DetectActive() {}
  bool IsActive() const { return m_isActive; }
  void InitData();
  bool CheckOpen();
  bool CheckExpire();
  void ClearOldData();

  // TODO(events): the race week.
  DateTime GetStartTime() const;
  DateTime GetEndTime() const;
  DateTime GetNoRewardEndTime() const;
  bool IsOpenTime() const;
  bool IsThisWeek(const StageRaceData& race) const;

  // TODO(events): move the opponents on through the time away.
  void OnTodayLogin() {}
  // TODO(events): move the player on after a won level.
  void OnGameWin() {}
  // TODO(events): the race's button on the home panel: shown, its time, and the player's rank before and now.
  bool IsShowInHUD() const { return false; }
  bool IsShowHudAdd = false;
  std::string GetDeltaTime(bool /*showDay*/) const { return {}; }
  int GetUserOldRank() const { return 0; }
  int GetUserRank() const { return 0; }
  void SyncUserRank() {}
  void AnalyticsClick();
  // TODO(events): whether the race's reward is to be handed out, and whether its window may open now.
  bool IsShowReward() const { return false; }
  bool CanPopUp() const { return false; }

  // TODO(events): the race as the windows and the level-start board read it.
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

  // TODO(events): the prizes of the first three, credited and marked once.
  void AcceptReward();
  const std::vector<CommonReward>& GetRewardByRank(int rank) const;
  void OnFinishAcceptReward();

  // TODO(events): the opponents: their names, portraits and strategies, and how they move.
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
  bool m_isActive = false;
};

}  // namespace lh
