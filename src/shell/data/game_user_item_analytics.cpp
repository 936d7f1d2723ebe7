/*
 * Reports to analytics what the inventory gains and loses. Credits and uses of items share one
 * path, LogItemChange, and differ in the ResourceReport they hand in: a gain for an added item, a
 * cost for a used one. GameUserItemManager calls in after it has changed its entries, so a balance
 * read here is the one after the change. Backgrounds have an id instead of a GameItem and take a
 * path of their own.
 */
#include <algorithm>

#include "platform/core/format.h"
#include "platform/core/text.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/data/game_user_item_manager.h"
#include "shell/data/resource_report.h"

namespace lh {
namespace {

constexpr GameItem kItemsWithReportedBalance[] = {GameItem::ItemPreGame_Rainbow, GameItem::ItemPreGame_Bomb,
                                                  GameItem::ItemPreGame_DoubleFly, GameItem::Item_Add5Step};

void LogItemChange(const ResourceReport& report, GameItem item, bool isTimeLimited) {
  const std::string name = EnumName(item);
  const std::string number = ToText(static_cast<int>(item));
  report.LogVirtualCurrency("Item" + number);
  report.LogFlow("Item", name, number);

  const std::string_view resource = isTimeLimited ? "TimeLimitItem" : "Item";
  report.LogTotal(resource);
  report.LogDesignEvent(isTimeLimited ? "Item:TimeLimit:{0}:{1}" : "Item:Normal:{0}:{1}", name);
  report.LogBySource(resource);

  // For the items in this list the stock goes out too: with 3 held and 1 just used, the count read
  // here is 2.
  if (std::ranges::count(kItemsWithReportedBalance, item) > 0) {
    report.LogBalance(name, GameUserItemManager::Instance->GetItemCount(item));
  }
}

}  // namespace

void GameUserItemManager::LogAddItemEvent(GameItem item, int count, int timeLimit, std::string_view source) {
  LogItemChange(ResourceReport::Gain(count, source), item, timeLimit != 0);
}

void GameUserItemManager::LogUseItemEvent(GameItem item, int count, std::string_view source,
                                          UserItemType userItemType) {
  // Each type but Normal goes out as time-limited. UseItem calls this for Normal and Time only, so
  // the use of a FreeBox entry is not reported.
  LogItemChange(ResourceReport::Cost(count, source), item, userItemType != UserItemType::Normal);
}

void GameUserItemManager::LogAddBackGroundEvent(int id, std::string_view source) {
  constexpr std::string_view kResource = "BackGround";
  // Id 3 gives "BackGround3".
  const std::string name = Format("{0}{1}", kResource, id);
  FireBaseDimension::LogEvent(FireBaseDimension::Earn_Virtual_Currency, {{"virtual_currency_name", name}});

  const ResourceReport report = ResourceReport::Gain(1, source);
  report.LogFlow(kResource, kResource, ToText(id));
  report.LogDesignEvent("Resources:{0}:{1}", kResource);
  report.LogDesignEvent("Item:Normal:{0}:{1}", name);
  report.LogBySource(IsBlank(source) ? "Item" : kResource);
}

}  // namespace lh
