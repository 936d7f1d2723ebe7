#pragma once

#include "platform/core/ref.h"

namespace lh {

/// The league for players who have passed every level.
class ChampionLeagueManager : public Tracked {
 public:
  static inline Ref<ChampionLeagueManager> instance;

  ChampionLeagueManager() { instance = this; }

  // TODO(events): the gate.
  void DetectActive() {}
  bool IsActive() const { return false; }

  // TODO(events): load the round.
  void InitData() {}
  // TODO(events): count a won league level.
  void OnStageFinish() {}
  // TODO(events): make the league's next level the current one; `PlayNextLevel` asks for it while the league runs.
  void LoadStage() {}
  /// The league's level, as its button shows it.
  int m_currentStage = 0;
};

}  // namespace lh
