#pragma once

#include <string_view>

#include "platform/core/ref.h"

namespace lh {

struct LevelTreasureSetting;

/// The weekend treasure: on Friday and Saturday, a number of levels won after the event began opens a chest of
/// rewards, once a weekend. Its state is three keys and a countdown that ends with Saturday.
///
/// The countdown, not the weekday, tells whether a home entry begins a new weekend: an event begun on Friday keeps
/// its start level on Saturday. The keys outlive the weekend, so the levels passed count on from the old start until
/// the next one.
class LevelTreasureManager : public Tracked {
 public:
  static inline Ref<LevelTreasureManager> instance;
  static constexpr std::string_view START_LEVEL = "StartLevelTreasureLevel";
  static constexpr std::string_view COLLECTED_REWARD = "CollectedReward";
  static constexpr std::string_view TREASURE_TIME = "LevelTreasureTime";
  /// Released levels that must be left for the event to begin.
  static constexpr int kLevelsLeftToOpen = 10;

  LevelTreasureManager() { instance = this; }

  /// The switch, the weekend, the open level and the levels left; begins the weekend's event. Active until the
  /// chest is taken.
  void DetectActive();
  bool IsActive() const { return m_isActive; }
  /// Begins the weekend's event unless its countdown runs: the start level is today's, the chest not yet taken.
  void StartActive();

  /// Levels passed since the event began; 0 before it ever began.
  int PassedCount() const;
  /// Enough levels passed, and the chest not yet taken.
  bool CanGetReward() const;
  bool CollectedAll() const;
  /// Credits the chest's rewards once a start, and marks it taken in the same frame.
  void GetTreasure();

  /// The levels to pass; 0 without settings.
  static int NeedPassLevel();

 private:
  static bool IsWeekend();
  static bool EnoughLevelsLeft();
  static const LevelTreasureSetting* Setting();

  bool m_isActive = false;
};

}  // namespace lh
