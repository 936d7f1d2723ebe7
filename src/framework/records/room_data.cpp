/*
 * Turns a room's level into a furniture price, and starts a room's music.
 */
#include "framework/records/room_data.h"

#include "framework/game_debug.h"
#include "resources/game_audio_manager.h"

namespace lh {
namespace {

constexpr int32_t kPriceByTier[] = {150, 300, 600, 900, 1200, 1500, 1800};

bool IsFromOneTo(int number, size_t last) {
  return number >= 1 && static_cast<size_t>(number) <= last;
}

}  // namespace

int32_t FurnitureData::GetGold(int roomLevel) const {
  // Level 3 reads `goldLevel[2]`; a tier of 4 there costs 900. The list may be shorter than seven,
  // so its size limits the level too, and tier 0 leads to the error below.
  const int tier = IsFromOneTo(roomLevel, std::min(kRoomLevels, goldLevel.size())) ? goldLevel[roomLevel - 1] : 0;
  if (IsFromOneTo(tier, std::size(kPriceByTier))) {
    return kPriceByTier[tier - 1];
  }
  const std::string first_style = iconDatas.empty() ? "" : iconDatas.front().view.resName;
  GameDebug::LogError("RoomData", "Error Furniture config ------" + first_style);
  return 0;
}

void RoomData::Listen() const {
  GameAudioManager::PlayMusic(music.empty() ? "sound_inmap" : music);
}

}  // namespace lh
