#pragma once

#include <map>
#include <vector>

#include "platform/core/callback.h"
#include "platform/core/ref.h"

namespace lh {

class Text;

/// Rolls the number that a label shows to a new value: linearly in time, in whole numbers while it runs, and exactly
/// the target once it has arrived. One roll per label; all of them are stepped from the game's frame.
class NumberEffect {
 public:
  /// Starts from what the label shows now (0 when that is no number). A roll of no time only writes the target, and
  /// leaves a roll that is running on the label alone. A new roll on a label replaces its roll and completion.
  static void DONumber(Ref<Text> text, float target, float duration, Action onComplete);

  /// Steps every roll by the frame's time; a roll that has arrived ends one frame later.
  static void OnUpdate();

 private:
  struct NumberItem {
    Ref<Text> text;
    float oldValue = 0;
    float targetValue = 0;
    float currentValue = 0;
    float duration = 0;
    float t = 0;
    Action onComplete;
  };

  using Key = const Text*;

  static bool Step(NumberItem& item, float delta);
  static void FinishItem(Key id) { finishedIds.push_back(id); }

  static inline std::map<Key, NumberItem> showingItems;
  static inline std::vector<Key> finishedIds;
};

}  // namespace lh
