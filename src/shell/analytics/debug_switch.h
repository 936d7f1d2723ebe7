#pragma once

#include "platform/scene/component.h"

namespace lh {

/// The developer switches.
// TODO(shell): the other switches, and making the first one `Instance`.
class DebugSwitch : public Component {
 public:
  static inline Ref<DebugSwitch> Instance;

  /// The game plays by itself, with every feature switched off.
  bool AutoTest = false;
};

}  // namespace lh
