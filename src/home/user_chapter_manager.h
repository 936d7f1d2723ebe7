#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/records/view_data.h"
#include "platform/core/json_record.h"
#include "platform/core/ordered_map.h"
#include "platform/core/ref.h"

namespace lh {

struct FurnitureData;
struct UnlockCondition;

/// One built piece of furniture: the style it shows and what each of its styles still asks.
struct FurnitureInfo {
  /// A style, in the catalogue's order, and what unlocking it takes.
  struct Item {
    int32_t ads = 0;
    int32_t money = 0;
    int32_t task = 0;
    int32_t activity = 0;
    int32_t objId = 0;
    bool unlock = false;

    LH_JSON_FIELDS(ads, money, task, activity, objId, unlock);
  };

  int32_t furnitureId = 0;
  /// From 1.
  int32_t currentObjId = 0;
  std::vector<std::shared_ptr<Item>> unlockObjIds;

  LH_JSON_FIELDS(furnitureId, currentObjId, unlockObjIds);
};

/// The player's record of one room: its built furniture, in the order they were built.
struct UserRoom {
  bool HasFurniture() const { return !furnitures.empty(); }
  bool IsBuilt(int furnitureId) const { return Get(furnitureId) != nullptr; }
  /// The entry of the piece, or null while it is not built.
  std::shared_ptr<FurnitureInfo> Get(int furnitureId) const;

  int32_t roomId = 0;
  std::vector<std::shared_ptr<FurnitureInfo>> furnitures;

  LH_JSON_FIELDS(roomId, furnitures);
};

/// What the player has built in each room of the home, stored room by room under "UserRoom" and the room's id.
///
/// Building, choosing styles and entering a room wait for the room scene.
class UserChapterManager : public Tracked {
 public:
  static inline Ref<UserChapterManager> Instance;

  /// Refuses a second one.
  UserChapterManager();
  ~UserChapterManager() override;

  static std::string RoomKey(int roomId) { return "UserRoom" + std::to_string(roomId); }

  /// Reads the record of every room of the catalogue; a blank or unreadable one is no progress.
  void LoadUserRoomsData();
  /// Stores the room's record and asks for an upload.
  void SaveRoom(int roomId);
  void DeleteRoomDB(int roomId);

  /// Null for a room without progress.
  std::shared_ptr<UserRoom> GetUserRoom(int roomId) const;
  std::shared_ptr<UserRoom> GetUserRoom(int chapterId, int roomOrder) const;
  bool HasFurnitures(int chapterId, int roomOrder) const;
  bool ActiviteFurniture(int chapterId, int roomOrder, int furnitureId) const;
  bool IsFinishedRoom(const std::shared_ptr<UserRoom>& room) const;
  bool IsFinishedRoom(int chapterId, int roomOrder) const;
  /// Every released room of the chapter is finished.
  bool IsFinishedChapter(int chapterId) const;

  /// The player stands in the last released room.
  void CheckFinishAllArea();
  /// The coins that the player lacks to finish every room; zero or negative when there are enough.
  int GetNotEnoughCoinCount() const;
  /// The rooms of the chapters before the available one, and the available room's order.
  int GetUnlockRoomCount() const;

  // TODO(home): show the view in the room scene, in the furniture's place.
  void RefreshFurniture(int /*furnitureId*/, const ViewData& /*view*/) {}

  std::shared_ptr<UserRoom> currentUserRoom;

 private:
  int MissingCoinsOfRooms() const;
  int TaxOfTheAvailableRoom() const;

  /// Every room of the catalogue is a key; one without progress holds null.
  OrderedMap<int, std::shared_ptr<UserRoom>> m_userRooms;
};

}  // namespace lh
