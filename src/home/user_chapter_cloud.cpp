/*
 * Carries room progress to and from the cloud in groups of three rooms, one text field per group.
 * Going up, GetRoomGroupSyncData turns the records in memory into compact entries and writes them
 * as JSON. Coming down, MergeCloudGroup parses a field, turns its entries back into records fitted
 * to the catalogue, and takes those that are further along than the local ones;
 * SyncCloudDataToRoom takes them without that comparison. Rooms that are taken pass through
 * WriteCloudRoom, which replaces the record in m_userRooms and saves it.
 */
#include <algorithm>

#include "framework/records/room_data.h"
#include "home/chapter_manager.h"
#include "home/user_chapter_manager.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "shell/data/db.h"

namespace lh {
namespace {

constexpr const char* kTag = "UserChapterManager: ";
constexpr int kRoomsPerGroup = 3;

bool HoldsRoom(const std::shared_ptr<UserChapterManager::R>& slot) {
  return slot && slot->id != 0;
}

// There is one flag per style, in style order, so a missing entry is written as 0; leaving it out
// would shift the later flags to the wrong styles.
UserChapterManager::F ToCloud(const FurnitureInfo& built) {
  UserChapterManager::F build{.id = built.furnitureId, .t = built.currentObjId, .l = {}};
  for (const std::shared_ptr<FurnitureInfo::Item>& style : built.unlockObjIds) {
    build.l.push_back(style && style->unlock ? 1 : 0);
  }
  return build;
}

// Flags 0, 1, 0 open style 2 alone, while 0, 0 opens both. Only the flags travel: what a locked
// style asks for is looked up in the defaults by GetUserFurnitureInfoItem.
std::shared_ptr<FurnitureInfo> FromCloud(const UserChapterManager::F& build) {
  auto built = std::make_shared<FurnitureInfo>(FurnitureInfo{.furnitureId = build.id, .currentObjId = build.t});
  // A list without a single unlocked style stands for all of them unlocked.
  const bool unlocksAll = std::ranges::none_of(build.l, [](int32_t flag) { return flag > 0; });
  for (const int32_t flag : build.l) {
    built->unlockObjIds.push_back(
        std::make_shared<FurnitureInfo::Item>(FurnitureInfo::Item{.unlock = unlocksAll || flag > 0}));
  }
  return built;
}

}  // namespace

int UserChapterManager::GroupCount() {
  const int rooms = static_cast<int>(ChapterManager::RoomIds().size());
  // Rounds up, so a part-filled last group counts: 7 rooms give (7 + 2) / 3 = 3 groups.
  return (rooms + kRoomsPerGroup - 1) / kRoomsPerGroup;
}

std::string UserChapterManager::GroupField(int group) {
  return "Chapter" + std::to_string(group);
}

std::string UserChapterManager::GetRoomGroupSyncData(int group) const {
  G sync;
  for (int slot = 0; slot < kRoomsPerGroup; ++slot) {
    // Groups count from 1 and the room ids run on through them: group 2 covers rooms 4, 5 and 6.
    const int roomId = kRoomsPerGroup * (group - 1) + slot + 1;
    const std::shared_ptr<UserRoom> room = GetUserRoom(roomId);
    if (!room) {
      continue;
    }
    auto entry = std::make_shared<R>(R{.id = roomId, .builds = {}});
    for (const std::shared_ptr<FurnitureInfo>& built : room->furnitures) {
      entry->builds.push_back(std::make_shared<F>(ToCloud(*built)));
    }
    sync.r[slot] = entry;
  }
  return ToJsonText(sync);
}

std::shared_ptr<UserChapterManager::G> UserChapterManager::ReadGroup(const std::string& field,
                                                                     const std::string& text) {
  auto group = std::make_shared<G>();
  try {
    ReadJsonText(text, *group);
  } catch (const std::exception& error) {
    Log::Warning(kTag + Format("the cloud's {0} is unreadable and is left out: {1}", field, error.what()));
    return nullptr;
  }
  return group;
}

std::shared_ptr<UserRoom> UserChapterManager::RoomFromCloud(const R& room) const {
  if (!m_userRooms.Contains(room.id)) {
    Log::Warning(kTag + Format("the cloud holds room {0}, which the catalogue lacks; it is left out", room.id));
    return nullptr;
  }
  auto progress = std::make_shared<UserRoom>(UserRoom{.roomId = room.id, .furnitures = {}});
  for (const std::shared_ptr<F>& build : room.builds) {
    if (build) {
      progress->furnitures.push_back(FromCloud(*build));
    }
  }
  // Fitting comes before the merge compares piece counts, so repeated or unknown pieces cannot
  // make the cloud's room look further along.
  FitToCatalogue(*progress);
  return progress;
}

void UserChapterManager::WriteCloudRoom(const std::shared_ptr<UserRoom>& room) {
  // The map changes before SaveRoom runs, because SaveRoom writes the record that the map holds.
  m_userRooms[room->roomId] = room;
  // The record shown points into the map: it follows the new one.
  if (currentUserRoom && currentUserRoom->roomId == room->roomId) {
    currentUserRoom = room;
  }
  SaveRoom(room->roomId);
}

void UserChapterManager::SyncCloudDataToRoom(const G& group) {
  for (const std::shared_ptr<R>& slot : group.r) {
    if (!HoldsRoom(slot)) {
      continue;
    }
    if (const std::shared_ptr<UserRoom> room = RoomFromCloud(*slot)) {
      WriteCloudRoom(room);
    }
  }
}

void UserChapterManager::MergeGroupRoomByRoom(const G& group) {
  std::vector<int> seen;
  for (const std::shared_ptr<R>& slot : group.r) {
    if (!HoldsRoom(slot)) {
      continue;
    }
    if (std::ranges::find(seen, slot->id) != seen.end()) {
      Log::Warning(kTag + Format("the cloud lists room {0} twice; the first stays", slot->id));
      continue;
    }
    // Marked before the entry is converted, so a later duplicate is passed over even if this one
    // yields no room.
    seen.push_back(slot->id);
    const std::shared_ptr<UserRoom> cloud = RoomFromCloud(*slot);
    // Progress is measured in pieces: 5 in the cloud against 3 here is taken, but 3 against 3
    // keeps the local record and its styles.
    const std::shared_ptr<UserRoom> local = GetUserRoom(slot->id);
    // Only a room that the cloud has further along is taken; the others reach the cloud with the next upload.
    if (cloud && (!local || local->furnitures.size() < cloud->furnitures.size())) {
      WriteCloudRoom(cloud);
    }
  }
}

void UserChapterManager::MergeCloudGroup(const std::string& field, const std::string& cloudText) {
  // While a fixed upload is pending, the cloud's copy is ignored; RequestUpload clears the key
  // once that upload arrives.
  if (DB::GetInt(kWaitFixUploadKey) == 1 || IsBlank(cloudText)) {
    return;
  }
  const std::shared_ptr<G> cloud = ReadGroup(field, cloudText);
  if (!cloud) {
    return;
  }
  const std::shared_ptr<R> first = cloud->r.empty() ? nullptr : cloud->r.front();
  // The first slot decides for the whole group: if it needs a fix, nothing of the group is merged
  // here.
  if (HoldsRoom(first) && NeedFixServerData(field, first->id)) {
    FixServerRoomId();
    return;
  }
  MergeGroupRoomByRoom(*cloud);
}

}  // namespace lh
