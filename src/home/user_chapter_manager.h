#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/records/room_data.h"
#include "framework/records/view_data.h"
#include "platform/core/callback.h"
#include "platform/core/json_record.h"
#include "platform/core/ordered_map.h"
#include "platform/core/ref.h"

namespace lh {

class Node;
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

  /// Takes the source's room and a new entry for each of its pieces; the styles are shared with the source.
  void Copy(const UserRoom& source);

  LH_JSON_FIELDS(roomId, furnitures);
};

/// What the player has built in each room of the home, stored room by room under "UserRoom" and the room's id, and
/// mirrored to the cloud in groups of three rooms. It also puts the rooms on screen: their furniture, background and
/// ambient effects, the build animations, and the celebration of a finished room.
///
/// The progress lives in `user_chapter_manager.cpp`, the repairs of older data in `user_chapter_migrations.cpp`, the
/// cloud groups in `user_chapter_cloud.cpp`, the room on screen in `room_display.cpp` and the finished room's
/// celebration in `room_complete_effect.cpp`.
class UserChapterManager : public Tracked {
 public:
  static inline Ref<UserChapterManager> Instance;
  static constexpr const char* Tag = "UserChapterManager";

  /// What stands between the player and a style.
  enum class BuildResult { None, Success, Fail_Ads, Fail_Money, Faile_Task, Faile_Activity, Faile_Lock, Faile_Gold };
  enum class UnlockType { None, Lock, Chapter, Finish };

  /// The cloud's form of a room group: built pieces, the style shown, and which styles are unlocked.
  struct F {
    int32_t id = 0;
    int32_t t = 0;
    std::vector<int32_t> l;

    LH_JSON_FIELDS(id, t, l);
  };
  struct R {
    int32_t id = 0;
    std::vector<std::shared_ptr<F>> builds;

    LH_JSON_FIELDS(id, builds);
  };
  /// Three rooms, by id; an empty slot or an id of 0 holds no room.
  struct G {
    G() : r(3) {}

    std::vector<std::shared_ptr<R>> r;

    LH_JSON_FIELDS(r);
  };

  /// Refuses a second one.
  UserChapterManager();
  ~UserChapterManager() override;

  static std::string RoomKey(int roomId) { return "UserRoom" + std::to_string(roomId); }
  /// 1 while repaired rooms wait for their upload; the cloud's groups are not merged meanwhile.
  static constexpr const char* kWaitFixUploadKey = "WaitFixRoomDataUpload";

  // ---- Progress (user_chapter_manager.cpp)

  /// Reads the record of every room of the catalogue, then repairs older data; a blank or unreadable one is no
  /// progress.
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

  /// Makes the room current and puts it on screen; the home calls it while it loads.
  void ArrivedRoom(int chapterId, int roomOrder);
  /// Moves the home to another room, by reloading it.
  void ChangeRoom(int chapterId, int roomOrder);
  /// Pays for a piece of the current room in that style and records it, moving the player on once the newest room is
  /// finished. False, with nothing spent or recorded, when the player cannot pay. The caller stores the room.
  bool UnlockFurniture(int furnitureId, int style);
  BuildResult CheckObjUnlock(const std::shared_ptr<FurnitureInfo::Item>& item) const;
  /// The player's item of the style once it is unlocked, or else the catalogue's locked one. Null for a style that
  /// the piece lacks.
  std::shared_ptr<FurnitureInfo::Item> GetUserFurnitureInfoItem(const FurnitureData& furniture, int style) const;
  /// Unlocks a style of a built piece of the current room. Not stored.
  void UnlockUserObj(const FurnitureData& furniture, int style);
  /// Shows another style of a built piece of the current room, and stores the room.
  void ChangeCurSelectObj(int furnitureId, int style);

  /// The player stands in the last released room.
  void CheckFinishAllArea();
  /// The coins that the player lacks to finish every room; zero or negative when there are enough.
  int GetNotEnoughCoinCount() const;
  /// The rooms of the chapters before the available one, and the available room's order.
  int GetUnlockRoomCount() const;

  // For the developer window.
  void CleanRoomData(int chapterId, int roomOrder);
  void UnlockAllFurniture(int chapterId, int roomOrder, bool keepLast);
  void UnlockAllFurnitureForStory(int chapterId, int roomOrder);
  bool LoadDefaultFinish() const { return loadDefaultFinish; }

  // ---- Repairs of older data (user_chapter_migrations.cpp)

  static int GetRoomIdByOldChapter(int oldChapter, int oldRoomOrder);
  /// The downloaded group is in the numbering of an older release.
  bool NeedFixServerData(const std::string& groupName, int firstRoomId) const;
  void FixServerRoomId();
  /// Repairs and merges the downloaded group itself when it returns true.
  bool NeedFixABTestServerData(const std::string& groupName, int firstRoomId);

  // ---- Cloud groups (user_chapter_cloud.cpp)

  /// Groups of three rooms, the last one perhaps short, that hold the catalogue.
  static int GroupCount();
  /// The cloud's key of group N: "Chapter" + N.
  static std::string GroupField(int group);
  /// The JSON text of group N, from local progress.
  std::string GetRoomGroupSyncData(int group) const;
  /// Writes every room that the group holds into local progress, and stores each.
  void SyncCloudDataToRoom(const G& group);
  /// Writes the downloaded group when it is ahead of local progress, room by room.
  void MergeCloudGroup(const std::string& field, const std::string& cloudText);

  // ---- The room on screen (room_display.cpp)

  /// Shows the view in the piece's place; with the build animation and particles if asked, after a delay.
  void RefreshFurniture(const FurnitureData& furniture, const ViewData& view, bool withAgile = false,
                        bool withParticle = false, float delay = 0, Action callBack = nullptr);
  /// The piece is built in the current room.
  bool ActiviteFurniture(int furnitureId) const;
  void RefreshCurRoomFurnitureInfo();
  void ShowUserFurnitures();
  void LoadUserFurnitures();
  void RefreshStaticRes();
  void PlayRefreshParticleEffect(const FurnitureData& furniture);
  /// Takes the piece back to how it stood before it was built.
  void DestroyFurniture(const FurnitureData& furniture, const ViewData& item);
  /// Shows the room as it was before anything was built.
  void HideAllFurniture(int chapterId, int roomOrder);
  /// The style that a built piece shows: the first for a `currentObjId` of 0; null for one that it lacks.
  static const FurnitureData::Item* ShownStyleOf(const FurnitureData& furniture, int currentObjId);

  // ---- The finished room's celebration (room_complete_effect.cpp)

  /// False, with nothing done, when the current room is not finished; else `onFinish` runs once at the end.
  bool TryPlayRoomCompleteEffect(Action onFinish);
  /// Builds every piece of the current room again, one after another; for devices that cannot afford the filters.
  void PlayOldFurnitureCompleteEffect(Action onFinish);
  /// Turns the page on the room drawn on paper; for the others.
  void PlayNewFurnitureCompleteEffect(Action onFinish);
  void PrepareNewFurnitureCompleteEffect();
  void PaperEffectInit();

  std::shared_ptr<UserRoom> currentUserRoom;
  /// For the current room: a record per piece with every style locked, as the catalogue asks.
  std::vector<std::shared_ptr<FurnitureInfo>> furnitureInfosDefault;
  bool loadDefaultFinish = true;

 private:
  // The room on screen
  static std::shared_ptr<RoomData> CurrentRoomData();
  static std::shared_ptr<FurnitureData> FindFurniture(const RoomData& room, int furnitureId);
  static std::shared_ptr<FurnitureInfo> LockedInfoOf(const FurnitureData& furniture);
  void PlayBuildAnimation(const FurnitureData& furniture, const ViewData& view, Ref<Node> object, Ref<Node> retired,
                          bool withParticle, float delay, Action callBack);
  void PlayGrowClip(const FurnitureData& furniture, const ViewData& view, Ref<Node> object, Ref<Node> retired,
                    bool withParticle, Action callBack);
  static void PlaceBackground(const ViewData& background);
  static void PlaceAmbientEffects(const std::vector<ViewData>& effects);

  // The celebration
  void StartCurtainWork(int chapterId, int roomOrder, int roomId);
  void HideRoomOnceLoaded(int chapterId, int roomOrder, int roomId);
  void CelebrateFinishedRoom(Action onFinish);

  // ---- Progress (user_chapter_manager.cpp)

  int MissingCoinsOfRooms() const;
  int TaxOfTheAvailableRoom() const;
  void ClearFurnitureSlots();
  /// A new entry for the piece, its free styles unlocked.
  std::shared_ptr<FurnitureInfo> NewFurnitureInfo(const FurnitureData& furniture, int style) const;
  bool PayInFestivalChapter(int price);
  bool PayInCoins(int price);
  void LogFestivalProgress() const;
  /// The newest room is finished: the next one opens, or every area counts as finished.
  void AdvanceAvailableRoom();
  static void MarkChapterUnlock();
  static std::shared_ptr<FurnitureInfo::Item> StyleOf(const FurnitureInfo& info, int style);
  std::shared_ptr<FurnitureInfo::Item> BuiltStyle(int furnitureId, int style) const;
  /// The room's record, made empty if it had none.
  std::shared_ptr<UserRoom> TakeRoom(int roomId);
  void BuildWithStyleOne(UserRoom& progress, const FurnitureData& furniture) const;
  /// Makes a record fit the catalogue's room: unknown and repeated pieces go, a style out of range becomes the
  /// first, and a short list of styles is filled up with locked ones. Each repair leaves a log line.
  static void FitToCatalogue(UserRoom& room);
  std::shared_ptr<UserRoom> ReadStoredRoom(int roomId) const;

  // ---- Repairs of older data (user_chapter_migrations.cpp)

  void ConvertOldChapterData();
  void ConvertOldRoom(int oldChapter, const std::shared_ptr<UserRoom>& room);
  void FixClientRoomId();
  /// A record moves only into a room of the catalogue that holds nothing of its own.
  bool CanMoveRoomTo(int oldId, int newId) const;
  void FixId(int oldId, int newId);
  void FixSeverID(int oldId, int newId);
  /// Every group of the cloud's save that is not empty.
  std::vector<std::shared_ptr<G>> DownloadServerGroups() const;
  void MergeRepairedGroups();
  void ConfirmRoomABClient();
  void ConfirmRoomAB(bool userBToUserA);
  /// Gives back, in coins at that room level, what the record has built of the room's pieces.
  void RefundBuilt(const UserRoom& built, int catalogueRoomId, int level) const;
  /// Every piece built in style 1, with every style unlocked.
  void BuildEverything(UserRoom& target) const;
  void SwitchUserRoomData(const std::shared_ptr<UserRoom>& source, int sourceId, std::shared_ptr<UserRoom> target,
                          int targetId);
  void FixServerABRoomData(bool isBtoA);
  /// True when it changed something.
  bool SwitchServerData(const std::shared_ptr<R>& source, int sourceId, const std::shared_ptr<R>& target,
                        int targetId) const;

  // ---- Cloud groups (user_chapter_cloud.cpp)

  /// Null, with a log line, for an unreadable one.
  static std::shared_ptr<G> ReadGroup(const std::string& field, const std::string& text);
  /// Null for a room that the catalogue lacks.
  std::shared_ptr<UserRoom> RoomFromCloud(const R& room) const;
  void WriteCloudRoom(const std::shared_ptr<UserRoom>& room);
  /// Takes each room that the cloud has further along, and leaves the others.
  void MergeGroupRoomByRoom(const G& group);
  /// Asks for an upload; while repaired rooms wait for theirs, a good one says they have arrived.
  static void RequestUpload();

  /// Every room of the catalogue is a key; one without progress holds null.
  OrderedMap<int, std::shared_ptr<UserRoom>> m_userRooms;
  /// Records moved by the renumbering of rooms.
  OrderedMap<int, std::shared_ptr<UserRoom>> m_fixRoom;
  /// Cloud groups downloaded for a repair.
  std::vector<std::shared_ptr<G>> m_serverDatas;
};

}  // namespace lh
