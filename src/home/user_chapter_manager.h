#pragma once

#include "platform/core/ref.h"

namespace lh {

/// What the player has built in each room of the home.
class UserChapterManager : public Tracked {
 public:
  static inline Ref<UserChapterManager> Instance;

  // TODO(home): refuse a second instance.
  UserChapterManager() { Instance = this; }

  // TODO(home): look at the player's record of the room.
  bool IsFinishedRoom(int /*chapterId*/, int /*roomOrder*/) const { return false; }

  // TODO(home): work out `LocalUser::FinishAllArea`.
  void CheckFinishAllArea() {}

  /// The coins that the player lacks to finish every room; negative when there are more than enough.
  // TODO(home): sum up the prices.
  int GetNotEnoughCoinCount() const { return 0; }
};

}  // namespace lh
