#pragma once

#include "platform/core/callback.h"
#include "platform/core/ref.h"

namespace lh {

class Text;

/// Rolls the number that a label shows to a new value.
class NumberEffect {
 public:
  // TODO(level_ui): the roll.
  static void DONumber(Ref<Text> /*text*/, float /*target*/, float /*duration*/, Action /*onComplete*/) {}

  // TODO(level_ui): step the rolls.
  static void OnUpdate() {}
};

}  // namespace lh
