#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/json_record.h"

namespace lh {

/// Watches a new player's first levels, and gives a strong one fewer steps; so too everyone in the champion league.
/// How many fewer depends on the level's grade.
class DynamicStage {
 public:
  struct StageLevel {
    int Stage = 0;
    /// The grade. As a rule, the higher it is, the fewer steps are taken away.
    float Level = 0;
    LH_JSON_FIELDS(Stage, Level);
  };

  struct StageLevelData {
    std::vector<StageLevel> StageLevels;
    LH_JSON_FIELDS(StageLevels);
  };

  static constexpr std::string_view Key_PlayedStage = "DynamicStage_PlayedStage";
  static constexpr std::string_view Key_IsOpenUser = "DynamicStage_IsOpenUser";
  /// The stages that a watched player must pass to prove strong.
  static constexpr int openStage = 55;

  /// Made on first use, which needs the settings.
  static DynamicStage& Instance();

  /// Reads the stored verdict. A player without one is watched only on the first day.
  void Init();
  /// After a win that opened a new stage.
  void AddPlayedStage();
  bool IsVanguardUser() const { return isOpenUser; }

  /// Read from the loaded bundles and then kept; empty while they lack it.
  const StageLevelData& GetStageLevelData();

  // A cut never ends below 20 steps, and so gives a level that had fewer 20 as well.

  int GetVanguardUserStep(int stageNum, int totalStep);
  int GetLeagueStep(int stageNum, int totalStep);

  /// The player has proved strong.
  bool isOpenUser = false;

 private:
  std::optional<float> GradeOf(int stageNum);

  int playedStage = 0;
  bool needCheckUser = false;
  std::optional<StageLevelData> stageLevelData;
};

}  // namespace lh
