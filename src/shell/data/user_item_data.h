#pragma once

#include <memory>
#include <vector>

#include "platform/core/date_time.h"
#include "platform/core/json_record.h"
#include "shell/data/game_item.h"

namespace lh {

/// Counted, time-limited, or temporary and never stored.
LH_ENUM(UserItemType, Normal, Time, FreeBox);

/// One entry of the inventory.
struct GameUserItem {
  /// Zero once the time is up, and for an entry that is not time-limited.
  TimeSpan LeftTime() const;

  GameItem Item{};
  int Count = 0;
  UserItemType Type = UserItemType::Normal;
  /// In UTC; the minimum for an entry that does not end.
  DateTime EndTime;
  LH_JSON_FIELDS(Item, Count, Type, EndTime);
};

using GameUserItems = std::vector<std::shared_ptr<GameUserItem>>;

/// The inventory as it is stored on the device.
struct UserItemData {
  /// Drops entries that were stored as null.
  void OnAfterDeserialize();

  GameUserItems m_normalItems;
  GameUserItems m_timerItems;
  std::vector<int> m_backGroundIds;
  LH_JSON_FIELDS(m_normalItems, m_timerItems, m_backGroundIds);
};

}  // namespace lh
