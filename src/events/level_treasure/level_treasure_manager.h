#pragma once

#include <string_view>

#include "platform/core/ref.h"

namespace lh {

/// The weekend treasure: on Friday and Saturday, a number of levels won after the event began opens a chest of
/// rewards, once a weekend. Its state is three keys and a countdown that ends with Saturday.
class LevelTreasureManager : public Tracked {
 public:
  static inline Ref<LevelTreasureManager> instance;
  static constexpr std::string_view START_LEVEL = "StartLevelTreasureLevel";
  static constexpr std::string_view COLLECTED_REWARD = "CollectedReward";
  static constexpr std::string_view TREASURE_TIME = "LevelTreasureTime";

  LevelTreasureManager() { instance = this; }

  // TODO(events): the gate, which also begins the weekend's event.
  void DetectActive() {}
  bool IsActive() const { return m_isActive; }
  void StartActive();
  // TODO(events): the levels passed towards the chest, and handing it out once.
  int PassedCount() const { return 0; }
  bool CanGetReward() const { return false; }
  bool CollectedAll() const;
  void GetTreasure() {}

 private:
  bool m_isActive = false;
};

}  // namespace lh
