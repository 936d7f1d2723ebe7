#pragma once

#include "platform/core/ref.h"

namespace lh {

/// The weekly race through levels against four opponents.
class StageRaceManager : public Tracked {
 public:
  static inline Ref<StageRaceManager> instance;

  StageRaceManager() { instance = this; }

  // TODO(events): the gate.
  void DetectActive() {}
  bool IsActive() const { return false; }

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
  // TODO(events): whether the race's reward is to be handed out, and whether its window may open now.
  bool IsShowReward() const { return false; }
  bool CanPopUp() const { return false; }
};

}  // namespace lh
