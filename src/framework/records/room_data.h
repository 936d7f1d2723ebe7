#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/records/view_data.h"
#include "platform/core/enum_names.h"

namespace lh {

/// The side of a piece of furniture on which its pop-up opens.
LH_ENUM(PopDir, Up, Down);

/// What it takes to choose a style, beyond building the piece.
struct UnlockCondition {
  bool IsEmpty() const { return ads == 0 && money == 0 && task == 0 && activity == 0; }

  /// Advertisements to watch, or gems to pay.
  int32_t ads = 0;
  int32_t money = 0;
  /// Not 0 for a style that a task, or an event, unlocks.
  int32_t task = 0;
  int32_t activity = 0;

  LH_JSON_FIELDS(ads, money, task, activity);
};

/// One piece of a room's furniture, with its styles.
struct FurnitureData {
  static constexpr size_t kRoomLevels = 7;

  /// A style. Ids count from 1.
  struct Item {
    int32_t id = 0;
    ViewData view;
    UnlockCondition condition;

    LH_JSON_FIELDS(id, view, condition);
  };

  /// The price in coins in a room of that level, from 1 to 7. Without a valid tier it is 0, and an error is logged.
  int32_t GetGold(int roomLevel) const;

  int32_t gold = 0;
  /// The price tier, from 1 to 7, for each room level.
  std::vector<int32_t> goldLevel = std::vector<int32_t>(kRoomLevels);
  /// The animation with which it is built, if its view has no clip for that.
  std::string buildAnim;
  std::string iconResName;
  Vec3 particleShapeScale{0};
  Vec3 particleOffset{0};
  Vec3 basePos{0};
  /// Whether `baseView` stands in its place until it is built.
  bool baseObj = false;
  ViewData baseView;
  bool highLigh = false;
  int32_t id = 0;
  std::string nickName;
  /// The lowest priority is offered first, and within each group the lowest order.
  int32_t unlockPriority = 0;
  int32_t unlockGroup = 0;
  int32_t unlockOrder = 0;
  int32_t depth = 0;
  Vec3 buildPos{0};
  Vec3 tipPos{0};
  PopDir popdir = PopDir::Up;
  Vec3 popPos{0};
  Vec3 focusPos{0};
  std::vector<Item> iconDatas;

  LH_JSON_FIELDS(gold, goldLevel, buildAnim, iconResName, particleShapeScale, particleOffset, basePos, baseObj,
                 baseView, highLigh, id, nickName, unlockPriority, unlockGroup, unlockOrder, depth, buildPos, tipPos,
                 popdir, popPos, focusPos, iconDatas);
};

/// One room of the home.
struct RoomData {
  /// Plays the room's music.
  void Listen() const;

  /// Whether it is drawn for screens from 4:3 to 19:9, rather than for 16:9 alone.
  bool adaptive = true;
  std::string roomName;
  int32_t id = 0;
  /// Empty for the usual music of the home.
  std::string music;
  ViewData room_bg;
  std::vector<ViewData> room_effect;
  std::vector<std::shared_ptr<FurnitureData>> furnitures;

  LH_JSON_FIELDS(adaptive, roomName, id, music, room_bg, room_effect, furnitures);
};

/// The settings asset "RoomSetting".
struct RoomSetting {
  std::vector<std::shared_ptr<RoomData>> rooms;

  LH_JSON_FIELDS(rooms);
};

}  // namespace lh
