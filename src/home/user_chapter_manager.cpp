#include "home/user_chapter_manager.h"

#include <cmath>
#include <stdexcept>

#include "cloud/cloud_login_manager.h"
#include "events/coin_tax/coin_tax_manager.h"
#include "framework/records/room_data.h"
#include "home/chapter_manager.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "shell/data/db.h"
#include "shell/data/local_user.h"

namespace lh {
namespace {

constexpr const char* kTag = "UserChapterManager: ";

int PriceAt(const FurnitureData& furniture, int chapterId, int roomOrder) {
  return furniture.GetGold(ChapterManager::GetRoomLevel(chapterId, roomOrder));
}

bool IsAvailableRoom(int roomId) {
  const LocalUser& user = LocalUser::Current();
  return ChapterManager::GetRoomId(user.AvailableChapter, user.AvailableRoomOrder) == roomId;
}

}  // namespace

std::shared_ptr<FurnitureInfo> UserRoom::Get(int furnitureId) const {
  for (const std::shared_ptr<FurnitureInfo>& furniture : furnitures) {
    if (furniture->furnitureId == furnitureId) {
      return furniture;
    }
  }
  return nullptr;
}

UserChapterManager::UserChapterManager() {
  if (Instance) {
    throw std::logic_error("重复的单例");
  }
  Instance = this;
}

UserChapterManager::~UserChapterManager() = default;

// ---- The stored records

void UserChapterManager::LoadUserRoomsData() {
  m_userRooms = {};
  for (const int roomId : ChapterManager::RoomIds()) {
    const std::string text = DB::GetString(RoomKey(roomId));
    std::shared_ptr<UserRoom> room;
    if (!IsBlank(text)) {
      room = std::make_shared<UserRoom>();
      try {
        ReadJsonText(text, *room);
      } catch (const std::exception& error) {
        Log::Warning(kTag + RoomKey(roomId) + " is unreadable, and counts as no progress: " + error.what());
        room.reset();
      }
    }
    m_userRooms[roomId] = room;
  }
  // TODO(home): the migrations of older records and the fixes of room ids, and their upload.
}

void UserChapterManager::SaveRoom(int roomId) {
  const std::string key = RoomKey(roomId);
  const std::shared_ptr<UserRoom>* room = m_userRooms.Find(roomId);
  if (!room) {
    Log::Error(kTag + std::string("SaveRoom:没有") + key + "的数据");
    return;
  }
  if (!*room) {
    Log::Error(kTag + std::string("SaveRoom:") + key + "的数据为空!");
    return;
  }
  DB::SetString(key, ToJsonText(**room));
  if (CloudLoginManager::Instance) {
    CloudLoginManager::Instance->UploadUserData();
  }
}

void UserChapterManager::DeleteRoomDB(int roomId) {
  DB::DeleteKey(RoomKey(roomId));
}

// ---- Progress

std::shared_ptr<UserRoom> UserChapterManager::GetUserRoom(int roomId) const {
  const std::shared_ptr<UserRoom>* room = m_userRooms.Find(roomId);
  return room ? *room : nullptr;
}

std::shared_ptr<UserRoom> UserChapterManager::GetUserRoom(int chapterId, int roomOrder) const {
  return GetUserRoom(ChapterManager::GetRoomId(chapterId, roomOrder));
}

bool UserChapterManager::HasFurnitures(int chapterId, int roomOrder) const {
  const std::shared_ptr<UserRoom> room = GetUserRoom(chapterId, roomOrder);
  return room && room->HasFurniture();
}

bool UserChapterManager::ActiviteFurniture(int chapterId, int roomOrder, int furnitureId) const {
  const std::shared_ptr<UserRoom> room = GetUserRoom(chapterId, roomOrder);
  return room && room->IsBuilt(furnitureId);
}

bool UserChapterManager::IsFinishedRoom(const std::shared_ptr<UserRoom>& room) const {
  if (!room) {
    return false;
  }
  const std::shared_ptr<RoomData> catalogue = ChapterManager::GetRoom(room->roomId);
  return catalogue && room->furnitures.size() == catalogue->furnitures.size();
}

bool UserChapterManager::IsFinishedRoom(int chapterId, int roomOrder) const {
  return IsFinishedRoom(GetUserRoom(chapterId, roomOrder));
}

bool UserChapterManager::IsFinishedChapter(int chapterId) const {
  const std::shared_ptr<ChapterData> chapter = ChapterManager::GetChapter(chapterId);
  if (!chapter) {
    return false;
  }
  const int rooms =
      chapterId == ChapterManager::MaxChapterID() ? ChapterManager::MaxRoomOrder() : chapter->roomsId.Count();
  for (int order = 1; order <= rooms; ++order) {
    if (!IsFinishedRoom(chapterId, order)) {
      return false;
    }
  }
  return true;
}

void UserChapterManager::CheckFinishAllArea() {
  LocalUser& user = LocalUser::Current();
  user.SetFinishAllArea(user.AvailableChapter == ChapterManager::MaxChapterID() &&
                        user.AvailableRoomOrder >= ChapterManager::MaxRoomOrder());
}

int UserChapterManager::GetUnlockRoomCount() const {
  const LocalUser& user = LocalUser::Current();
  int count = user.AvailableRoomOrder;
  for (int id = 1; id < user.AvailableChapter; ++id) {
    if (const std::shared_ptr<ChapterData> chapter = ChapterManager::GetChapter(id)) {
      count += chapter->roomsId.Count();
    }
  }
  return count;
}

// ---- What finishing every room would cost

int UserChapterManager::MissingCoinsOfRooms() const {
  int total = 0;
  for (const auto& [roomId, progress] : m_userRooms) {
    if (IsFinishedRoom(progress)) {
      continue;
    }
    const std::shared_ptr<RoomData> room = ChapterManager::GetRoom(roomId);
    const int chapterId = ChapterManager::GetChapterId(roomId);
    const int order = ChapterManager::GetRoomOrder(roomId);
    for (const std::shared_ptr<FurnitureData>& furniture : room->furnitures) {
      if (!progress || !progress->IsBuilt(furniture->id)) {
        total += PriceAt(*furniture, chapterId, order);
      }
    }
  }
  return total;
}

int UserChapterManager::TaxOfTheAvailableRoom() const {
  const LocalUser& user = LocalUser::Current();
  const std::shared_ptr<RoomData> room = ChapterManager::GetRoom(user.AvailableChapter, user.AvailableRoomOrder);
  if (user.TaxPercent == 0 || !room) {
    return 0;
  }
  const std::shared_ptr<UserRoom> progress = GetUserRoom(user.AvailableChapter, user.AvailableRoomOrder);
  int tax = 0;
  for (const std::shared_ptr<FurnitureData>& furniture : room->furnitures) {
    if (!progress || !progress->IsBuilt(furniture->id)) {
      const float price = static_cast<float>(PriceAt(*furniture, -1, -1));
      tax += static_cast<int>(std::nearbyint(user.TaxPercent * price));
    }
  }
  return tax;
}

int UserChapterManager::GetNotEnoughCoinCount() const {
  const LocalUser& user = LocalUser::Current();
  int total = MissingCoinsOfRooms() + TaxOfTheAvailableRoom();
  if (!user.FinishAllArea() && CoinTaxManager::instance) {
    int roomTaxes = 0;
    for (const auto& [roomId, progress] : m_userRooms) {
      if (!IsFinishedRoom(progress) && !IsAvailableRoom(roomId)) {
        roomTaxes += CoinTaxManager::instance->GetRoomMaxCoinTax(ChapterManager::GetChapterId(roomId),
                                                                 ChapterManager::GetRoomOrder(roomId));
      }
    }
    total += std::min(user.TaxCoin, roomTaxes);
  }
  return total - user.Coins;
}

// ---- Entering rooms, building, styles
// TODO(home): entering and changing rooms, building, styles, and the developer window's bulk building.

void UserChapterManager::ArrivedRoom(int /*chapterId*/, int /*roomOrder*/) {}
void UserChapterManager::ChangeRoom(int /*chapterId*/, int /*roomOrder*/) {}
bool UserChapterManager::UnlockFurniture(int /*furnitureId*/, int /*style*/) {
  return false;
}
UserChapterManager::BuildResult UserChapterManager::CheckObjUnlock(
    const std::shared_ptr<FurnitureInfo::Item>& /*item*/) const {
  return BuildResult::Success;
}
std::shared_ptr<FurnitureInfo::Item> UserChapterManager::GetUserFurnitureInfoItem(const FurnitureData& /*furniture*/,
                                                                                  int /*style*/) const {
  return nullptr;
}
void UserChapterManager::UnlockUserObj(const FurnitureData& /*furniture*/, int /*style*/) {}
void UserChapterManager::ChangeCurSelectObj(int /*furnitureId*/, int /*style*/) {}
void UserChapterManager::CleanRoomData(int /*chapterId*/, int /*roomOrder*/) {}
void UserChapterManager::UnlockAllFurniture(int /*chapterId*/, int /*roomOrder*/, bool /*keepLast*/) {}
void UserChapterManager::UnlockAllFurnitureForStory(int /*chapterId*/, int /*roomOrder*/) {}

}  // namespace lh
