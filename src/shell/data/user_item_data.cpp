/*
 * Works out the time an inventory entry has left, never below zero, and clears null entries out of
 * loaded lists.
 */
#include "shell/data/user_item_data.h"

#include <algorithm>

#include "shell/data/global_vars.h"

namespace lh {

TimeSpan GameUserItem::LeftTime() const {
  if (Type != UserItemType::Time) {
    return {};
  }
  return std::max(EndTime - GlobalVars::TimeUtcNow(), TimeSpan());
}

void UserItemData::OnAfterDeserialize() {
  std::erase(m_normalItems, nullptr);
  std::erase(m_timerItems, nullptr);
}

}  // namespace lh
