#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cloud/portarit_manager.h"
#include "platform/core/date_time.h"
#include "platform/core/json_record.h"

namespace lh {

/// One of the five racers of a race: the player (id 0) or a computer-run opponent. Its level in the race is `stage`;
/// it stops at `end_stage`, and once it has a final rank it never moves again.
struct StageRaceUserData {
  int id = 0;
  bool isUser = false;
  int portrait = 0;
  int portrait_frame = 0;
  std::string name;
  int stage = 0;
  /// 0 while the racer still races; 1 to 5 once its place is settled.
  int final_rank = 0;
  /// 1 to 4 for an opponent, 0 for the player.
  int strategy = 0;
  /// Counts the player's wins for the opponent that moves one level for every two.
  int user_pass_stage = 0;
  /// The `stage` at which the race window last drew the racer.
  int last_show_stage = 0;
  /// Local ticks of the opponent's last move by the time of day; 0, the year-1 date, before its first.
  int64_t last_add_stage_time = 0;
  PortaritManager::EPortaritType portrait_type = PortaritManager::EPortaritType::Normal;

  /// Not stored: the race's start level plus its length, set at every load.
  int end_stage = 0;
  /// Not stored: the 1-based place before the latest ranking.
  int old_rank = 0;

  LH_JSON_FIELDS(id, isUser, portrait, portrait_frame, name, stage, final_rank, strategy, user_pass_stage,
                 last_show_stage, last_add_stage_time, portrait_type);

  bool HasFinalRank() const { return final_rank != 0; }
  /// What the race window has shown: the end when the car arrived, else the current level.
  void SyncShowStage(bool isFinished);
  /// Moves on by `addStage` levels, up to the end; a racer with a final rank stays.
  void AddStage(int addStage);
  /// Moves on to `newStage`, up to the end and never back, and returns the gain; a racer with a final rank stays.
  int SetStage(int newStage);
};

/// The one race of the week, kept in the store as JSON under `kStoreKey`. The five racers stand at their ids in
/// `userDatas`, the player first; `allRank` holds their ids in the order of the standings. Windows and rows that show
/// the race hold it by `std::shared_ptr`, so a claim that clears the race leaves what they show intact.
class StageRaceData {
 public:
  static constexpr std::string_view kStoreKey = "StageRace_Data";
  static constexpr int kRacers = 5;

  StageRaceData() = default;
  /// A new race of `total_stage` levels from the player's level `stage`, for the week that began at `startTime`.
  StageRaceData(DateTime startTime, int stage, int total_stage);

  /// The stored race, or nothing. A text that does not read as a whole race is logged and left in the store.
  static std::shared_ptr<StageRaceData> Load();
  /// The race from a stored text, or the reason why it is none.
  static std::shared_ptr<StageRaceData> Read(std::string_view text, std::string* problem = nullptr);
  void Save() const;

  /// Sets every racer's `end_stage`.
  void Init();
  DateTime GetStartTime() const { return DateTime(startTime); }
  int EndStage() const { return start_stage + total_stage; }

  /// Puts the racers in order; with `forceRank` every racer's place is settled, else only those at the end.
  void CalRank(bool forceRank);
  /// The 1-based place of a racer in the standings, or 0 when it is not in them.
  int GetUserRank(int id) const;
  /// The same in the standings last shown on the level-start board.
  int GetUserRank_Old(int id) const;

  int start_stage = 0;
  int total_stage = 0;
  int64_t lastLoginTime = 0;
  std::vector<StageRaceUserData> userDatas;
  std::vector<int> allRank;
  std::vector<int> allRankOld;
  /// The player took the prize while the race was still open.
  bool hasGetReward = false;
  /// The open period is over and the player's place in the first three is settled.
  bool IsFinished = false;
  /// More than a day has passed after the open period without the prize taken.
  bool IsAutoReward = false;
  /// The player's place as the home panel last showed it; 0 until first set.
  int userOldRank = 0;

  LH_JSON_FIELDS(startTime, start_stage, total_stage, lastLoginTime, userDatas, allRank, allRankOld, hasGetReward,
                 IsFinished, IsAutoReward, userOldRank);

 private:
  std::optional<std::string> Problem() const;

  int64_t startTime = 0;
};

/// A racer of `race` that keeps the whole race alive while it is held.
std::shared_ptr<StageRaceUserData> ShareRacer(const std::shared_ptr<StageRaceData>& race, int id);

}  // namespace lh
