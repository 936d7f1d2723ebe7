#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/json_record.h"
#include "platform/core/ref.h"

namespace lh {

/// Corrects the levels' steps for each cohort of players. Tables replace the designed number, and a player who reaches
/// a checkpoint within few days gets a difficulty level, which takes a share of the steps away.
class FixStageStepManager : public Tracked {
 public:
  struct StageStep {
    int stage = 0;
    int step = 0;
    LH_JSON_FIELDS(stage, step);
  };

  struct StageStepData {
    std::vector<StageStep> StageSteps;
    LH_JSON_FIELDS(StageSteps);
  };

  struct PassSpeedCheck {
    int checkLevel = 0;
    /// Days of play, ascending. The difficulty level is the number of them that the player has not passed.
    std::vector<int> ltPhase;
    LH_JSON_FIELDS(checkLevel, ltPhase);
  };

  struct PassSpeedCheckConfig {
    std::vector<PassSpeedCheck> PassSpeedConfigs;
    /// The share of the steps taken away at each difficulty level, from 1.
    std::vector<float> hardfloat;
    LH_JSON_FIELDS(PassSpeedConfigs, hardfloat);
  };

  /// The first one made.
  static inline Ref<FixStageStepManager> Instance;

  FixStageStepManager();

  /// From the loaded bundles and the remote flags; once, until `ResetConfig`.
  void LoadConfig();
  void ResetConfig() { m_hasLoad = false; }

  /// 0 when no table lists the stage.
  int GetFixStageStep(int stageNum, int dimension) const;

  /// After a win: sets the difficulty level if the player has just reached a checkpoint.
  void CheckPassSpeed();
  /// Once on this device.
  void LogJoinEvent();
  bool IsCheckPassSpeedActive() const;
  /// How many of these steps the difficulty level takes away.
  int GetReduceStep(int step);
  /// For a player who keeps losing one stage.
  void ResetLevel();

  int CurrentHardLevel() const;
  void SetCurrentHardLevel(int level);

 private:
  using TablesByDimension = std::unordered_map<int, StageStepData>;

  void LoadStepTables();
  void LoadPassSpeedRules();
  /// Logs an error if not.
  bool HasPassSpeedRules() const;

  TablesByDimension m_stageStepDictionary;
  TablesByDimension m_hardStageStepDictionary;
  bool m_hasLoad = false;
  std::optional<PassSpeedCheckConfig> speedCheckConfig;
};

}  // namespace lh
