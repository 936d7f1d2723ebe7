#pragma once

#include "platform/core/callback.h"

namespace lh {

/// For callbacks that are meant to run once.
class SafeCall {
 public:
  /// Calls what the variable holds and then clears it, unless the call stored another callback there. The variable
  /// must outlive the call.
  template <class... Params, class... Args>
  static void Call(Callback<void(Params...)>& variable, Args&&... args) {
    const Callback<void(Params...)> called = variable;
    called(std::forward<Args>(args)...);
    if (variable == called) {
      variable = nullptr;
    }
  }
};

}  // namespace lh
