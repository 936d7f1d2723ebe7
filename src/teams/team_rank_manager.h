#pragma once

#include "platform/core/ref.h"

namespace lh {

/// The contest between teams.
class TeamRankManager : public Tracked {
 public:
  static inline Ref<TeamRankManager> Instance;

  TeamRankManager() { Instance = this; }

  // TODO(teams): the gate.
  void DetectActive() {}
  bool IsActive() const { return false; }

  // TODO(teams): the stored data, the requests and their polling.
  void InitData() {}
  void RequestData() {}
  void Update() {}
};

}  // namespace lh
