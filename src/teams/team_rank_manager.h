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

  // TODO(teams): the developers' choice of the language whose boards are fetched, by its index in the list of
  // languages.
  void SetLocalRank(int /*index*/) {}
};

}  // namespace lh
