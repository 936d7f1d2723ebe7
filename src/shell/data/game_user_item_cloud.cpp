/*
 * Translates the inventory between the record stored on the device and the compact form for the
 * cloud. Each direction parses the text, copies entry by entry and writes the other layout, and
 * leaves the live inventory alone. A field that is added to the inventory has to be copied in both
 * directions, or it is lost on the round trip.
 */
#include "shell/data/game_user_item_manager.h"

namespace lh {
namespace {

/// An entry as the cloud holds it, under the shortest of names.
struct CloudItem {
  // These keys are the cloud's format: change one, and records written under the old key no longer
  // fill the field.
  void DescribeJson(JsonFields& fields) { fields.Add("t1", item).Add("t2", type).Add("c", count).Add("e", endTicks); }

  GameItem item{};
  UserItemType type{};
  int count = 0;
  int64_t endTicks = 0;
};

struct CloudInventory {
  void DescribeJson(JsonFields& fields) { fields.Add("n", normal).Add("t", timed).Add("b", backGroundIds); }

  std::vector<CloudItem> normal;
  std::vector<CloudItem> timed;
  std::vector<int> backGroundIds;
};

std::shared_ptr<GameUserItem> ToEntry(const CloudItem& item, DateTime endTime) {
  // Here the count comes before the type, in CloudItem after it.
  return std::make_shared<GameUserItem>(GameUserItem{item.item, item.count, item.type, endTime});
}

}  // namespace

std::string GameUserItemManager::ConvertToCloudData(std::string_view data) {
  if (data.empty()) {
    return {};
  }
  const auto local = FromJsonText<UserItemData>(data);
  CloudInventory cloud;
  for (const auto& entry : local.m_normalItems) {
    cloud.normal.push_back({entry->Item, entry->Type, entry->Count, 0});
  }
  for (const auto& entry : local.m_timerItems) {
    cloud.timed.push_back({entry->Item, entry->Type, entry->Count, entry->EndTime.Ticks()});
  }
  cloud.backGroundIds = local.m_backGroundIds;
  return ToJsonText(cloud);
}

std::string GameUserItemManager::ConverToClientData(std::string_view data) {
  if (data.empty()) {
    return {};
  }
  const auto cloud = FromJsonText<CloudInventory>(data);
  UserItemData local;
  for (const CloudItem& item : cloud.normal) {
    // HasEnded takes the minimum date to mean that an entry has no end.
    local.m_normalItems.push_back(ToEntry(item, DateTime::Min()));
  }
  for (const CloudItem& item : cloud.timed) {
    // AddItem reckons ends in UTC; bare ticks do not carry that, so it is marked again here.
    local.m_timerItems.push_back(ToEntry(item, DateTime(item.endTicks).AsUtc()));
  }
  local.m_backGroundIds = cloud.backGroundIds;
  return ToJsonText(local);
}

}  // namespace lh
