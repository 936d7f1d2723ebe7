#pragma once

#include "framework/ui/ui_window.h"
#include "platform/core/callback.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace lh {

class Node;

/// The left panel of a level: the level number, the steps left, the targets and, at the end, the coins won.
class UIGameLeft final : public UIWindow {
 public:
  static inline Ref<UIGameLeft> Instance;

  // TODO(level_ui): show the target's new count.
  void RefreshCollectTarget(int /*index*/, int /*added*/) {}
  // TODO(level_ui): the goal icons and the reward counter of a timed stage; where they stand, in the world.
  Vec3 GetCollectPosition(int /*index*/) const { return {}; }
  Ref<Node> GetCollectTrans(int /*index*/) const { return {}; }
  Vec3 GetRewardPosition() const { return {}; }
  void RefreshRewardCount() {}
  // TODO(level_ui): the panel and its layout; the counters, their effects and where they stand.
  void PlayStepEffect() {}
  void LockStepNum() {}
  void UnlockStepNum() {}
  void PlayLowMovesAgile() {}
  void SwitchCoinAndTarget(bool /*showCoin*/) {}
  /// Calls back once the effect is over.
  void PlayTimeEndEffect(Action onEnd) { onEnd(); }
  Vec3 GetCoinPosition() const { return {}; }
  void OnGetCoin() {}

  /// The world position of the step number, from when the panel finished showing.
  Vec3 StepTransformPos{};
};

}  // namespace lh
