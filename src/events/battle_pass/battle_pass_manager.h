#pragma once

#include <string>

#include "platform/core/ref.h"

namespace lh {

/// The player's progress in one season.
struct BattlePassData {
  // TODO(events): the season's record.
  bool IsCanCollectReward(int /*level*/, bool /*freeReward*/, bool /*exceptPaid*/) const { return false; }
  // TODO(events): the paid track of the season, bought.
  void GetVip() {}
};

/// The season of levelled rewards, with a free and a paid track.
class BattlePassManager : public Tracked {
 public:
  static inline Ref<BattlePassManager> instance;

  BattlePassManager() {
    if (!instance) {
      instance = this;
    }
  }

  // TODO(events): the gate, and the player's progress.
  void DetectActive() {}
  bool IsActive() const { return false; }
  const BattlePassData& CurrentData() const { return m_currentData; }
  BattlePassData& CurrentData() { return m_currentData; }

  // TODO(events): hand out what the player left uncollected in the last season.
  void TryGetLosedReward() {}

  // TODO(events): load the season.
  void InitData() {}
  // TODO(events): the last level of the pass, and the experience of a won level.
  bool FinishPass() const { return false; }
  /// The pass points that the level being played gives, as shown.
  std::string GetThisStageExpStr() const { return "0"; }
  void OnGameWin() {}
  // TODO(events): the season's time left, and the experience that the home panel has not shown yet.
  std::string GetDeltaTime(bool /*showDay*/) const { return {}; }
  int lastAddExp = 0;
  // TODO(events): the paid track.
  bool IsPaidUser() const { return false; }
  // TODO(events): set when the player's pass level rose; a fresh pass has no experience yet and is at level 1.
  bool m_levelUp = false;
  bool IsFreshPass() const { return false; }

 private:
  BattlePassData m_currentData;
};

}  // namespace lh
