#pragma once

#include "framework/app/app.h"
#include "framework/app/state.h"
#include "platform/scene/node.h"

namespace lh {

/// The object pool of the current state, from which the board's views come; null when no game runs.
inline StateObjectPool* CurrentStatePool() {
  const Ref<State> state = App::Instance ? App::Instance->CurentState() : Ref<State>();
  return state ? &state->Pool : nullptr;
}

/// Destroys a view's object: by the pool that made it, or by itself.
inline void DisposeView(Ref<Node> object) {
  if (!object) {
    return;
  }
  object->SetActive(false);
  StateObjectPool* pool = CurrentStatePool();
  if (pool && pool->IsCacheObject(object)) {
    pool->Dispose(object);
  } else {
    object->Destroy();
  }
}

}  // namespace lh
