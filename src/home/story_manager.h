#pragma once

#include <string>

#include "platform/core/ref.h"

namespace lh {

/// Plays the conversations that go with the rooms.
class StoryManager : public Tracked {
 public:
  static inline Ref<StoryManager> Instance;

  StoryManager() { Instance = this; }

  // TODO(home): the gate.
  void DetectActive() {}
  bool IsActive() const { return false; }
  // TODO(home): the story being played; empty while none is.
  std::string CurrentStoryName() const { return {}; }
};

}  // namespace lh
