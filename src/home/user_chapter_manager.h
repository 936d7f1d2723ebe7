#pragma once

#include <memory>

#include "framework/records/view_data.h"
#include "platform/core/ref.h"

namespace lh {

/// The player's record of one room.
struct UserRoom {
  // TODO(home): the pieces that are built.
  bool HasFurniture() const { return false; }
  bool IsBuilt(int /*furnitureId*/) const { return false; }
};

/// What the player has built in each room of the home.
class UserChapterManager : public Tracked {
 public:
  static inline Ref<UserChapterManager> Instance;

  // TODO(home): refuse a second instance.
  UserChapterManager() { Instance = this; }

  // TODO(home): look at the player's record of the room.
  std::shared_ptr<UserRoom> GetUserRoom(int /*chapterId*/, int /*roomOrder*/) const { return nullptr; }
  bool IsFinishedRoom(int /*chapterId*/, int /*roomOrder*/) const { return false; }
  bool IsFinishedChapter(int /*chapterId*/) const { return false; }

  // TODO(home): show the view in the room scene, in the furniture's place.
  void RefreshFurniture(int /*furnitureId*/, const ViewData& /*view*/) {}

  // TODO(home): count the rooms up to the furthest one.
  int GetUnlockRoomCount() const { return 1; }

  // TODO(home): work out `LocalUser::FinishAllArea`.
  void CheckFinishAllArea() {}

  /// The coins that the player lacks to finish every room; negative when there are more than enough.
  // TODO(home): sum up the prices.
  int GetNotEnoughCoinCount() const { return 0; }

  // TODO(home): read the stored rooms.
  void LoadUserRoomsData() {}
};

}  // namespace lh
