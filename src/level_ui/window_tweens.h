#pragma once

#include <utility>

#include "platform/core/callback.h"
#include "platform/core/ref.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/agile_manager/base_mode.h"

namespace lh {

/// Plays a window's animation on one of its parts, then `then`. A part that the layout lacks plays nothing, and
/// `then` runs at once, so that a sequence never stalls on it.
inline void PlayOn(const char* animation, const Ref<Node>& target, Action then = {}) {
  if (!target) {
    if (then) {
      then();
    }
    return;
  }
  BaseMode& run = AgileManager::Mode2(animation, target);
  if (then) {
    run.OnAllComplete(std::move(then));
  }
  run.Play();
}

/// Only on a part that is shown.
inline void PlayIfActive(const char* animation, const Ref<Node>& target) {
  if (target && target->IsActive()) {
    PlayOn(animation, target);
  }
}

}  // namespace lh
