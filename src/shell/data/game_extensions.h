#pragma once

#include <utility>

#include "level_ui/number_effect.h"

namespace lh {

/// The short way for counters and reward windows to animate a number.
class GameExtensions {
 public:
  /// Rolls the label's number to `number` over `duration` seconds.
  static void DONumber(Ref<Text> target, float number, float duration, Action onComplete = {}) {
    NumberEffect::DONumber(target, number, duration, std::move(onComplete));
  }
};

}  // namespace lh
