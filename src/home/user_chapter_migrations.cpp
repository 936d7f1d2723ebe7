/*
 * Carries room progress kept in older layouts and room numberings over to the records in use now,
 * both on the device and in groups downloaded from the cloud. Local repairs test m_userRooms for a
 * room's key before they write to it, so the records must be loaded first; repaired rooms are
 * stored through SaveRoom. Cloud repairs edit a working copy in m_serverDatas and hand it to
 * MergeRepairedGroups, which merges it into local progress, empties it and asks for an upload.
 * Renumbered or switched rooms also raise the wait flag, which holds back further cloud merges
 * until an upload has arrived.
 */
#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "cloud/cloud_login_manager.h"
#include "framework/app/app.h"
#include "framework/records/room_data.h"
#include "home/chapter_manager.h"
#include "home/user_chapter_manager.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"

namespace lh {
namespace {

constexpr const char* kTag = "UserChapterManager: ";
constexpr const char* kFixTag = "FixRoomID: ";
constexpr const char* kRenumberedKey = "FixedRoomId40300";
/// Saves written by this build number or earlier still use the old numbering of rooms.
constexpr int kLastOldNumbering = 40299;
// Must equal the number of entries in kOldChapters: a chapter missing there maps to no room, yet
// its old record would still be deleted.
constexpr int kOldChapterCount = 5;
constexpr const char* kFirstGroup = "Chapter1";
constexpr const char* kRoomABSource = "ConfirmRoomABTest";
/// Refunds of a finished room are at the dearest level.
constexpr int kFinishedRoomRefundLevel = 7;
constexpr int kCheapestRoomLevel = 1;
constexpr int kRoomsPerABGroup = 3;
constexpr int kFirstRoomA = 1;
constexpr int kFirstRoomB = 29;
/// A group of cloud rooms of the B numbering starts here.
constexpr int kFirstCloudRoomB = 11;
constexpr int kCloudStyles = 3;

struct OldChapter {
  int chapter;
  int rooms;
  int firstRoomId;
};

// Chapter, number of rooms, first room id. The ranges follow on without gaps: chapter 3 has five
// rooms from 8, so 8 to 12, and chapter 4 starts at 13.
constexpr OldChapter kOldChapters[] = {{1, 3, 1}, {2, 4, 4}, {3, 5, 8}, {4, 3, 13}, {5, 3, 16}};

using Renumbering = std::pair<int, int>;

constexpr Renumbering kSkin2Renumbering[] = {{1, 32}};
// Order matters, because a move onto a room that still holds a record is refused. An id that is
// both source and destination must be vacated first: {1, 44} stands before {21, 1}, and {21, 1}
// before {40, 21}. With {21, 1} first, a player with progress in both rooms would keep room 21
// unmoved.
constexpr Renumbering kSkin1Renumbering[] = {
    {1, 44},  {2, 45},  {3, 46},  {4, 47},  {5, 48},  {6, 49},  {11, 50}, {10, 51}, {9, 52},  {13, 53}, {14, 54},
    {15, 55}, {7, 56},  {8, 57},  {12, 58}, {17, 59}, {19, 60}, {16, 61}, {18, 62}, {20, 63}, {21, 1},  {22, 2},
    {23, 3},  {24, 4},  {26, 6},  {27, 7},  {25, 5},  {28, 8},  {29, 9},  {30, 10}, {31, 11}, {32, 12}, {33, 13},
    {34, 14}, {35, 15}, {36, 16}, {37, 17}, {38, 18}, {39, 19}, {40, 21}, {41, 22}};

/// The edition's table, or none.
std::span<const Renumbering> EditionRenumbering() {
  if (App::Skin() == AppSkin::Skin1()) {
    return kSkin1Renumbering;
  }
  if (App::Skin() == AppSkin::Skin2()) {
    return kSkin2Renumbering;
  }
  // An empty span makes the loops over the table do nothing, so callers need no separate case for
  // other editions.
  return {};
}

bool IsInCatalogue(int roomId) {
  return ChapterManager::GetRoom(roomId) != nullptr;
}

// Gives 0 for a room that the catalogue lacks, the same as for a room without pieces.
int FurnitureCount(int roomId) {
  const std::shared_ptr<RoomData> room = ChapterManager::GetRoom(roomId);
  return room ? static_cast<int>(room->furnitures.size()) : 0;
}

/// Older releases kept every room of a chapter in one record, by the room's order there.
struct UserChapter {
  // In these records `roomId` holds the room's order within the chapter, from 1, and not an id of
  // the catalogue.
  std::vector<std::shared_ptr<UserRoom>> rooms;

  LH_JSON_FIELDS(rooms);
};

std::shared_ptr<UserChapter> ReadOldChapter(const std::string& text) {
  auto chapter = std::make_shared<UserChapter>();
  try {
    ReadJsonText(text, *chapter);
  } catch (const std::exception& error) {
    Log::Warning(kTag + std::string("an old chapter record is unreadable: ") + error.what());
    return nullptr;
  }
  return chapter;
}

}  // namespace

// ---- The old records of whole chapters

int UserChapterManager::GetRoomIdByOldChapter(int oldChapter, int oldRoomOrder) {
  // Chapter 3, order 2 gives 8 + 2 - 1 = 9. Chapter 3, order 6 is past its five rooms and falls
  // through to 0, which callers take as no room.
  for (const OldChapter& old : kOldChapters) {
    if (old.chapter == oldChapter && oldRoomOrder >= 1 && oldRoomOrder <= old.rooms) {
      return old.firstRoomId + oldRoomOrder - 1;
    }
  }
  return 0;
}

void UserChapterManager::ConvertOldChapterData() {
  for (int chapter = 1; chapter <= kOldChapterCount; ++chapter) {
    const std::string key = "UserChapter" + std::to_string(chapter);
    if (!DB::HasKey(key)) {
      continue;
    }
    if (const std::shared_ptr<UserChapter> old = ReadOldChapter(DB::GetString(key))) {
      for (const std::shared_ptr<UserRoom>& room : old->rooms) {
        ConvertOldRoom(chapter, room);
      }
    }
    // The key goes after one pass, whether or not its text could be read, so a later load does not
    // convert the chapter again.
    DB::DeleteKey(key);
  }
}

void UserChapterManager::ConvertOldRoom(int oldChapter, const std::shared_ptr<UserRoom>& room) {
  if (!room) {
    return;
  }
  const int roomId = GetRoomIdByOldChapter(oldChapter, room->roomId);
  if (roomId == 0) {
    return;
  }
  if (!m_userRooms.Contains(roomId)) {
    Log::Warning(kTag + Format("an old record of room {0} finds no such room in the catalogue; it is left", roomId));
    return;
  }
  const std::shared_ptr<UserRoom> current = GetUserRoom(roomId);
  // The record with more built pieces wins, and a tie keeps the current one. With 4 pieces now and
  // 4 in the old record nothing changes; with 3 now, the old record replaces it.
  if (current && current->roomId != 0 && current->furnitures.size() >= room->furnitures.size()) {
    return;
  }
  // Replaces the order within the chapter by the real id. This comes before the fitting, which
  // gets nothing but the record to tell it which room is meant.
  room->roomId = roomId;
  FitToCatalogue(*room);
  m_userRooms[roomId] = room;
  SaveRoom(roomId);
}

// ---- The renumbering of rooms of two editions

void UserChapterManager::FixClientRoomId() {
  const std::span<const Renumbering> table = EditionRenumbering();
  if (table.empty() || DB::GetInt(kRenumberedKey) != 0 || App::LastVersionNum > kLastOldNumbering) {
    return;
  }
  // Runs once per device. A second pass would read ids that are already new as old ones: the
  // record moved from 21 to 1 would go on to 44 if that room were free.
  DB::SetInt(kRenumberedKey, 1);
  for (const auto& [oldId, newId] : table) {
    FixId(oldId, newId);
  }
  if (m_fixRoom.empty()) {
    return;
  }
  Log::Info(kFixTag + Format("Fix ClientID m_fixRoom.size() :{0}", m_fixRoom.size()));
  // The whole table has been walked by now. Until this loop the moved records exist only in
  // m_fixRoom, as FixId has already deleted their old keys from the store.
  for (const auto& [roomId, room] : m_fixRoom) {
    Log::Info(kFixTag + Format("Fix ClientID Key: {0} Value{1}", roomId, ToJsonText(*room)));
    FitToCatalogue(*room);
    m_userRooms[roomId] = room;
    SaveRoom(roomId);
  }
  // The cloud may still hold these rooms under their old ids, so its groups must not be merged
  // until the repaired ones are uploaded.
  DB::SetInt(kWaitFixUploadKey, 1);
}

bool UserChapterManager::CanMoveRoomTo(int oldId, int newId) const {
  if (!m_userRooms.Contains(newId)) {
    Log::Warning(kFixTag +
                 Format("room {0} would move to room {1}, which the catalogue lacks; it stays", oldId, newId));
    return false;
  }
  // Both places count as taken: the store for a record that never moved, and m_fixRoom for one
  // that an earlier table entry moved there but that is not stored yet.
  if (!IsBlank(DB::GetString(RoomKey(newId))) || m_fixRoom.Contains(newId)) {
    Log::Warning(kFixTag + Format("room {0} would move onto room {1}, which keeps its own; it stays", oldId, newId));
    return false;
  }
  return true;
}

void UserChapterManager::FixId(int oldId, int newId) {
  Log::Info(kFixTag + Format("Start Fix ClientID, Old ID:{0} New ID: {1}", oldId, newId));
  const std::string text = DB::GetString(RoomKey(oldId));
  std::shared_ptr<UserRoom> old;
  if (!IsBlank(text)) {
    old = std::make_shared<UserRoom>();
    try {
      ReadJsonText(text, *old);
    } catch (const std::exception&) {
      old.reset();
    }
  }
  // A blank record and an unreadable one end alike here: nothing moves, and the stored text stays
  // under its old key.
  if (!old) {
    Log::Info(kFixTag + std::string("oldData == null"));
    return;
  }
  if (!CanMoveRoomTo(oldId, newId)) {
    return;
  }
  auto moved = std::make_shared<UserRoom>();
  moved->Copy(*old);
  // Has to follow Copy, which also takes over the source's room id.
  moved->roomId = newId;
  m_fixRoom[newId] = moved;
  // Clears the value but keeps the key, since a catalogue room without progress is a key that
  // holds null. Find is used because indexing could add a key for an old id outside the catalogue.
  if (std::shared_ptr<UserRoom>* entry = m_userRooms.Find(oldId)) {
    *entry = nullptr;
  }
  DeleteRoomDB(oldId);
  Log::Info(kFixTag + Format("Fix ClientID FurCount:{0}NewRoomID{1}", moved->furnitures.size(), newId));
}

// The first group answers for the whole save, because FixServerRoomId then downloads and renumbers
// every group. Without a cloud session or user the answer is false.
bool UserChapterManager::NeedFixServerData(const std::string& groupName, int firstRoomId) const {
  const bool isRenumbered = App::Skin() == AppSkin::Skin1() || App::Skin() == AppSkin::Skin2();
  // Room 1 exists in both numberings: only the build that wrote the save tells them apart.
  const CloudLoginManager* cloud = CloudLoginManager::Instance.Get();
  const bool isOldSave = cloud && cloud->CurrentUser && cloud->CurrentUser->AppVer() <= kLastOldNumbering;
  return isRenumbered && groupName == kFirstGroup && firstRoomId == 1 && isOldSave;
}

void UserChapterManager::FixServerRoomId() {
  m_serverDatas = DownloadServerGroups();
  for (const auto& [oldId, newId] : EditionRenumbering()) {
    FixSeverID(oldId, newId);
  }
  Log::Info(kFixTag + Format("Start Fix ServerID, m_serverDatas.Count = {0}", m_serverDatas.size()));
  MergeRepairedGroups();
}

// Looks through all groups before changing anything, so that a new id in use in any of them stops
// the move. Every entry with the old id is renamed, repeated ones included. The table's order
// counts here too: room 1 must have become 44 before 21 can become 1.
void UserChapterManager::FixSeverID(int oldId, int newId) {
  Log::Info(kFixTag + Format("Start Fix ServerID, Old ID:{0} New ID: {1}", oldId, newId));
  std::vector<std::shared_ptr<R>> moving;
  bool isTaken = false;
  for (const std::shared_ptr<G>& group : m_serverDatas) {
    for (const std::shared_ptr<R>& room : group->r) {
      if (room && room->id == oldId) {
        moving.push_back(room);
      }
      isTaken |= room && room->id == newId;
    }
  }
  if (moving.empty()) {
    return;
  }
  if (!IsInCatalogue(newId) || isTaken) {
    Log::Warning(kFixTag + Format("the cloud's room {0} cannot become room {1}; it stays", oldId, newId));
    return;
  }
  for (const std::shared_ptr<R>& room : moving) {
    // The groups share these room objects, so the new id shows in m_serverDatas at once. The room
    // keeps its slot in its old group.
    room->id = newId;
  }
}

std::vector<std::shared_ptr<UserChapterManager::G>> UserChapterManager::DownloadServerGroups() const {
  std::vector<std::shared_ptr<G>> groups;
  const int count = GroupCount();
  Log::Info(kFixTag + Format("groupCount = {0}", count));
  const CloudLoginManager* cloud = CloudLoginManager::Instance.Get();
  if (!cloud || !cloud->CurrentUser) {
    return groups;
  }
  for (int group = 1; group <= count; ++group) {
    const std::string field = GroupField(group);
    const std::string text = cloud->CurrentUser->GetString(field);
    if (IsBlank(text)) {
      continue;
    }
    Log::Info(kFixTag + field + " " + text);
    // An unreadable group is left out and the rest are still repaired, so positions in the result
    // need not match group numbers.
    if (std::shared_ptr<G> parsed = ReadGroup(field, text)) {
      groups.push_back(std::move(parsed));
    }
  }
  return groups;
}

void UserChapterManager::MergeRepairedGroups() {
  if (m_serverDatas.empty()) {
    return;
  }
  for (const std::shared_ptr<G>& group : m_serverDatas) {
    MergeGroupRoomByRoom(*group);
  }
  m_serverDatas.clear();
  // Raised before the request, because a good upload counts as the arrival of the repaired rooms
  // only while this flag is waiting.
  DB::SetInt(kWaitFixUploadKey, 1);
  RequestUpload();
}

// ---- The A/B test of the first chapter

void UserChapterManager::ConfirmRoomABClient() {
  const bool isRoomB = GlobalVars::IsRoomBUser();
  if (GlobalVars::NotRoomABTestUser()) {
    if (isRoomB) {
      ConfirmRoomAB(false);
    }
    return;
  }
  if (App::ABUser == 0 && isRoomB) {
    ConfirmRoomAB(false);
  } else if (App::ABUser == 1 && !isRoomB) {
    ConfirmRoomAB(true);
  }
}

void UserChapterManager::ConfirmRoomAB(bool userBToUserA) {
  for (int k = 0; k < kRoomsPerABGroup; ++k) {
    const int roomA = kFirstRoomA + k;
    const int roomB = kFirstRoomB + k;
    const std::shared_ptr<UserRoom> recordA = GetUserRoom(roomA);
    const std::shared_ptr<UserRoom> recordB = GetUserRoom(roomB);
    // Pairs run 1 with 29, 2 with 30 and 3 with 31. A pair finished on both sides keeps both
    // records, and a pair without any record has nothing to move.
    const bool bothFinished = IsFinishedRoom(recordA) && IsFinishedRoom(recordB);
    if (bothFinished || (!recordA && !recordB)) {
      continue;
    }
    if (userBToUserA) {
      SwitchUserRoomData(recordB, roomB, recordA, roomA);
    } else {
      SwitchUserRoomData(recordA, roomA, recordB, roomB);
    }
  }
  DB::SetInt(kWaitFixUploadKey, 1);
}

// Pays the catalogue's price at the given level for each piece of that room found in the record.
// Recorded pieces that the room lacks bring nothing, and the styles unlocked for a piece do not
// change the sum.
void UserChapterManager::RefundBuilt(const UserRoom& built, int catalogueRoomId, int level) const {
  const std::shared_ptr<RoomData> room = ChapterManager::GetRoom(catalogueRoomId);
  if (!room) {
    return;
  }
  for (const std::shared_ptr<FurnitureData>& furniture : room->furnitures) {
    if (built.IsBuilt(furniture->id)) {
      LocalUser::Current().AddCoin(furniture->GetGold(level), kRoomABSource);
    }
  }
}

// The target's room must be in the catalogue, as its data is used here without a test;
// SwitchUserRoomData checks that beforehand. The entries are new, so unlocking their styles
// touches no other record.
void UserChapterManager::BuildEverything(UserRoom& target) const {
  target.furnitures.clear();
  const std::shared_ptr<RoomData> room = ChapterManager::GetRoom(target.roomId);
  for (const std::shared_ptr<FurnitureData>& furniture : room->furnitures) {
    const std::shared_ptr<FurnitureInfo> info = NewFurnitureInfo(*furniture, 1);
    for (const std::shared_ptr<FurnitureInfo::Item>& style : info->unlockObjIds) {
      style->unlock = true;
    }
    target.furnitures.push_back(info);
  }
}

// An unfinished source is paid back in coins and the target stays as it was, possibly null. A
// finished source makes the target complete: finished room 1 with no record for room 29 gives a
// new record 29 with every piece built. In each case the source's record is then removed.
void UserChapterManager::SwitchUserRoomData(const std::shared_ptr<UserRoom>& source, int sourceId,
                                            std::shared_ptr<UserRoom> target, int targetId) {
  if (!source && !target) {
    return;
  }
  if (!m_userRooms.Contains(targetId) || !m_userRooms.Contains(sourceId)) {
    Log::Warning(kTag + Format("rooms {0} and {1} are not both in the catalogue; neither moves", sourceId, targetId));
    return;
  }
  if (source) {
    UserRoom copy;
    copy.Copy(*source);
    if (!IsFinishedRoom(std::make_shared<UserRoom>(copy))) {
      RefundBuilt(copy, sourceId, kCheapestRoomLevel);
    } else {
      if (target) {
        RefundBuilt(copy, targetId, kFinishedRoomRefundLevel);
      } else {
        target = std::make_shared<UserRoom>(UserRoom{.roomId = targetId, .furnitures = {}});
      }
      BuildEverything(*target);
    }
  }
  DeleteRoomDB(sourceId);
  // Both keys were checked above, so these assignments never add a room. A null target simply
  // means no progress there and is not stored.
  m_userRooms[sourceId] = nullptr;
  m_userRooms[targetId] = target;
  if (target) {
    SaveRoom(targetId);
  }
}

// Has a side effect: on true, the repair of all downloaded groups has already run, not only a test
// of this one. A first room of 1 for a room B user starts the move from A to B.
bool UserChapterManager::NeedFixABTestServerData(const std::string& groupName, int firstRoomId) {
  if (!GlobalVars::IsRemoteConfirmRoomAB() || App::Skin() != AppSkin::Starloft() || groupName != kFirstGroup) {
    return false;
  }
  const bool isRoomB = GlobalVars::IsRoomBUser();
  if (firstRoomId == kFirstRoomA && isRoomB) {
    FixServerABRoomData(false);
  } else if (firstRoomId == kFirstCloudRoomB && !isRoomB) {
    FixServerABRoomData(true);
  } else {
    return false;
  }
  return true;
}

void UserChapterManager::FixServerABRoomData(bool isBtoA) {
  m_serverDatas = DownloadServerGroups();
  // Indexed by distance from the first room of each numbering, so room 30 lands in roomsB[1]. A
  // room absent from the cloud leaves null, and of a repeated one the last counts. The entries are
  // shared with m_serverDatas, so edits to them are what gets merged.
  std::array<std::shared_ptr<R>, kRoomsPerABGroup> roomsA;
  std::array<std::shared_ptr<R>, kRoomsPerABGroup> roomsB;
  for (const std::shared_ptr<G>& group : m_serverDatas) {
    for (const std::shared_ptr<R>& room : group->r) {
      if (room && room->id >= kFirstRoomA && room->id < kFirstRoomA + kRoomsPerABGroup) {
        roomsA[room->id - kFirstRoomA] = room;
      } else if (room && room->id >= kFirstRoomB && room->id < kFirstRoomB + kRoomsPerABGroup) {
        roomsB[room->id - kFirstRoomB] = room;
      }
    }
  }
  bool changed = false;
  for (int k = 0; k < kRoomsPerABGroup; ++k) {
    // The |= evaluates the call each time, so a change in the first pair does not keep the later
    // pairs from being handled.
    changed |= isBtoA ? SwitchServerData(roomsB[k], kFirstRoomB + k, roomsA[k], kFirstRoomA + k)
                      : SwitchServerData(roomsA[k], kFirstRoomA + k, roomsB[k], kFirstRoomB + k);
  }
  if (!changed) {
    // Drops the working copy without an upload request or a wait flag, since no room was altered.
    m_serverDatas.clear();
    return;
  }
  MergeRepairedGroups();
}

bool UserChapterManager::SwitchServerData(const std::shared_ptr<R>& source, int sourceId,
                                          const std::shared_ptr<R>& target, int targetId) const {
  if (!source) {
    return false;
  }
  // The count of pieces alone decides whether a room is complete. A partly built source is
  // emptied, so the merge finds nothing in it that is ahead of local progress.
  if (static_cast<int>(source->builds.size()) != FurnitureCount(sourceId)) {
    source->builds.clear();
    return true;
  }
  if (!target) {
    return true;
  }
  const int pieces = FurnitureCount(targetId);
  if (static_cast<int>(target->builds.size()) == pieces) {
    return false;
  }
  target->builds.clear();
  const std::shared_ptr<RoomData> room = ChapterManager::GetRoom(targetId);
  // Rebuilds the target as complete: each catalogue piece shows style 1 and has kCloudStyles
  // entries of 1, so {1, 1, 1}. The list was cleared first so that pieces already built do not
  // appear twice.
  for (int piece = 0; room && piece < pieces; ++piece) {
    target->builds.push_back(
        std::make_shared<F>(F{.id = room->furnitures[piece]->id, .t = 1, .l = std::vector<int32_t>(kCloudStyles, 1)}));
  }
  return true;
}

}  // namespace lh
