#pragma once

#include <optional>
#include <string_view>

#include "events/build_progress/build_progress_reward_setting.h"
#include "platform/core/json_record.h"
#include "platform/core/ref.h"

namespace lh {

/// Rewards the player as a room fills with furniture: a milestone of the room's bar is due when the pieces built reach
/// its count exactly, and is paid in the furniture-unlock sequence of the home.
///
/// A due milestone is stored until it is paid, so that a quit while the bar grows does not lose it: the next start
/// credits it, and the home shows it when it is entered.
class BuildProgressManager : public Tracked {
 public:
  static inline Ref<BuildProgressManager> instance;
  static constexpr std::string_view kRewardSource = "BuildProgress";
  /// The due milestone, as `DueMilestone`, from the moment it is found until it is credited.
  static constexpr std::string_view kDueKey = "BuildProgress_Due";

  struct DueMilestone {
    int roomId = 0;
    int index = 0;

    LH_JSON_FIELDS(roomId, index);
  };

  /// The first one made; it credits a milestone that a quit left unpaid.
  BuildProgressManager();

  /// A milestone of the bar is reached now, or one found before waits to be paid.
  bool HasBuildReward();
  /// Pays the milestone, then lets the build go on; with none to pay it goes on at once.
  void SendBuildReward();
  /// The bar grows to the pieces now built.
  void PlayProgressEffect();
  /// At the home's entry: shows what the start credited of an unpaid milestone.
  void ShowRecoveredReward();

  /// The index of the milestone being paid, which the bar animates; -1 for none.
  int collectingBox = -1;
  std::optional<BuildProgressRewardSetting::BuildProgressTarget> m_target;

 private:
  void RecoverDueMilestone();

  bool m_recovered = false;
};

}  // namespace lh
