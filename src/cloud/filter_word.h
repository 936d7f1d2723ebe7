#pragma once

#include "platform/core/ref.h"

namespace lh {

/// Decides whether a text that a player has typed may be used.
class FilterWord : public Tracked {
 public:
  static inline Ref<FilterWord> Instance;

  FilterWord() { Instance = this; }

  // TODO(cloud): the list of bad words.
};

}  // namespace lh
