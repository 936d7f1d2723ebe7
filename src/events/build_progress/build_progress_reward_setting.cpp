/*
 * Supplies a room's milestones: the configured record if there is one, otherwise three computed
 * from the number of pieces in the room. The computed ones are built anew on each call, so a
 * changed piece count moves them.
 */
#include "events/build_progress/build_progress_reward_setting.h"

#include <algorithm>
#include <memory>

#include "framework/records/room_data.h"
#include "home/chapter_manager.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/settings/lumenhall_setting_data.h"

namespace lh {
namespace {

constexpr int kRainbowMinutes = 10;
constexpr int kBombMinutes = 15;

BuildProgressRewardSetting::BuildProgressTarget Milestone(int count, GameItem item, int minutes) {
  CommonReward reward;
  reward.type = ResType::Item;
  reward.gameItem = item;
  // An item is given either by number or by time: 0 minutes means one piece, while 10 minutes
  // means count 0 and a time limit of 10.
  reward.count = minutes == 0 ? 1 : 0;
  reward.timeLimit = minutes;
  return {.needBuildCount = count, .reward = {reward}};
}

int PiecesOf(int roomId) {
  const std::shared_ptr<RoomData> room = ChapterManager::GetRoom(roomId);
  return room ? static_cast<int>(room->furnitures.size()) : 0;
}

}  // namespace

const BuildProgressRewardSetting& BuildProgressRewardSetting::Instance() {
  static const BuildProgressRewardSetting kNone;
  return LumenhalleApp::SettingData ? LumenhalleApp::SettingData->Record(buildProgressRewardSetting) : kNone;
}

BuildProgressRewardSetting::BuildProgressData BuildProgressRewardSetting::DefaultData(int roomId, int pieces) {
  // Integer division rounds down, and multiplying by 3 first keeps the share from becoming 0: 18
  // pieces give 4, 10 and 18. Below 4 pieces the first count is 0, which HasBuildReward never
  // pays.
  return {.roomId = roomId,
          .targets = {Milestone(pieces / 4, GameItem::Item_AddOneHeart, 0),
                      Milestone(pieces * 3 / 5, GameItem::Item_InfiniteRainbow, kRainbowMinutes),
                      Milestone(pieces, GameItem::Item_InfiniteBomb, kBombMinutes)}};
}

BuildProgressRewardSetting::BuildProgressData BuildProgressRewardSetting::GetData(int roomId) const {
  const auto found = std::ranges::find(Datas, roomId, &BuildProgressData::roomId);
  if (found != Datas.end()) {
    return *found;
  }
  return DefaultData(roomId, PiecesOf(roomId));
}

}  // namespace lh
