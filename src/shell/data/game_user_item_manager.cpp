/*
 * Keeps the inventory in memory as three lists: counted entries, timed entries and temporary ones,
 * of which the last is not part of the stored record. GetItem picks the entry that a use draws on,
 * and UseItem takes from it. Uses, sweeps and cloud loads only raise a request count, which Update
 * or Flush turns into one save; credits save at once. Listeners are told of a credit or a stored
 * use after the lists have changed, so they read the new counts.
 */
#include "shell/data/game_user_item_manager.h"

#include <algorithm>

#include "framework/app/app.h"
#include "framework/game_debug.h"
#include "framework/message_center.h"
#include "platform/core/format.h"
#include "platform/scene/time.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/data/request_upload.h"
#include "shell/time/timer.h"

namespace lh {
namespace {

using Entry = std::shared_ptr<GameUserItem>;

constexpr float kSecondsBetweenSweeps = 60;
constexpr float kSecondsBetweenSaves = 1;

constexpr GameItem kBoosters[] = {GameItem::ItemPreGame_Rainbow,    GameItem::ItemPreGame_Bomb,
                                  GameItem::ItemPreGame_DoubleFly,  GameItem::ItemInGame_Hammer,
                                  GameItem::ItemInGame_CrossHammer, GameItem::ItemInGame_Switch};

Entry MakeEntry(GameItem item, int count, UserItemType type, DateTime endTime = {}) {
  return std::make_shared<GameUserItem>(GameUserItem{item, count, type, endTime});
}

// A use can bring an entry down to 0 and leave it in its list, so the count is tested as well as
// the item.
bool Holds(const GameUserItem& entry, GameItem item) {
  return entry.Item == item && entry.Count > 0;
}

Entry FirstHolding(const GameUserItems& entries, GameItem item) {
  const auto found = std::ranges::find_if(entries, [item](const Entry& entry) { return Holds(*entry, item); });
  return found == entries.end() ? nullptr : *found;
}

// With ends in 30, 10 and 20 minutes the choice moves from the first to the second and stays
// there. The gift that would be lost soonest is thus used up first.
Entry FirstToEnd(const GameUserItems& entries, GameItem item) {
  Entry best;
  for (const Entry& entry : entries) {
    // Among entries whose time is up, none has less time left than the first.
    if (Holds(*entry, item) && (!best || (entry->EndTime < best->EndTime && best->LeftTime() > TimeSpan()))) {
      best = entry;
    }
  }
  return best;
}

int CountIn(const GameUserItems& entries, GameItem item) {
  int count = 0;
  for (const Entry& entry : entries) {
    if (entry->Item == item) {
      count += entry->Count;
    }
  }
  return count;
}

// The minimum date stands for no end. Time left is exactly zero once the end has passed.
bool HasEnded(const Entry& entry) {
  return entry->EndTime != DateTime::Min() && entry->LeftTime() == TimeSpan();
}

/// The second booster that is taken into a level marks a player who likes them.
void CountPreGameUse() {
  constexpr std::string_view kKey = "TotalUsedPreGameItemCount";
  const int earlierUses = DB::GetInt(kKey);
  // The test is for exactly 1, so the score is added at the second use and not again at the third.
  if (earlierUses == 1) {
    App::AddHighValueUserScore("UseBooster");
  }
  DB::SetInt(kKey, earlierUses + 1);
}

void AnnounceChange() {
  MessageCenter::Instance().SendMessage(MessageName::ON_USER_ITEM_CHANGE);
}

}  // namespace

GameUserItemManager::GameUserItemManager() {
  Instance = this;
  ReloadItemData();
}

void GameUserItemManager::ReloadItemData() {
  // Emptied first, so that a missing or unreadable record leaves an empty inventory and not the
  // previous one. Temporary items are untouched.
  userItemDatas = {};
  if (!DB::HasKey(kStoreKey)) {
    return;
  }
  const std::string text = DB::GetString(kStoreKey);
  try {
    userItemDatas = FromJsonText<UserItemData>(text);
  } catch (const JsonError& error) {
    // The cloud restores an inventory only where none is stored.
    GameDebug::LogError("GameUserItemManager", Format("The stored inventory cannot be read: {0}", error.what()));
    // The text is set aside before its key goes, so the unreadable record is kept.
    DB::SetString(kUnreadableStoreKey, text);
    DB::DeleteKey(kStoreKey);
  }
}

void GameUserItemManager::ReloadItemData(std::string_view data) {
  if (!data.empty()) {
    // Parsing comes before the assignment: if it throws, the inventory in memory stays as it was
    // and no save is asked for.
    userItemDatas = FromJsonText<UserItemData>(data);
    RequestSave();
  }
}

// Timed gifts are not merged, since each has its own end: two gifts of 30 minutes, given 10
// minutes apart, end 10 minutes apart. Counted items are added to an entry that still holds some.
void GameUserItemManager::AddItem(GameItem item, int count, int timeLimit, std::string_view source) {
  if (timeLimit > 0) {
    const DateTime endTime = GlobalVars::TimeUtcNow().AddMinutes(timeLimit);
    userItemDatas.m_timerItems.push_back(MakeEntry(item, count, UserItemType::Time, endTime));
  } else if (const Entry entry = FirstHolding(userItemDatas.m_normalItems, item)) {
    entry->Count += count;
  } else {
    userItemDatas.m_normalItems.push_back(MakeEntry(item, count, UserItemType::Normal));
  }
  // Storing comes before the listeners and the report, so the credit is on record before other
  // code runs.
  SaveCredit();
  AnnounceChange();
  LogAddItemEvent(item, count, timeLimit, source);
}

void GameUserItemManager::AddBackGround(int id, std::string_view source) {
  userItemDatas.m_backGroundIds.push_back(id);
  SaveCredit();
  AnnounceChange();
  LogAddBackGroundEvent(id, source);
}

void GameUserItemManager::AddTemporaryItem(GameItem item, int count) {
  // Unlike FirstHolding this also finds an entry that was used up to 0, and fills it again. The
  // type FreeBox tells UseItem that nothing stored has changed.
  const auto found = std::ranges::find(m_temporaryItem, item, &GameUserItem::Item);
  if (found != m_temporaryItem.end()) {
    (*found)->Count += count;
  } else {
    m_temporaryItem.push_back(MakeEntry(item, count, UserItemType::FreeBox));
  }
}

void GameUserItemManager::ClearTemporaryItem() {
  m_temporaryItem.clear();
}

void GameUserItemManager::ClearUserItem() {
  userItemDatas = {};
  RequestSave();
}

std::shared_ptr<GameUserItem> GameUserItemManager::GetItem(GameItem item) const {
  if (Entry temporary = FirstHolding(m_temporaryItem, item)) {
    return temporary;
  }
  if (Entry timed = FirstToEnd(userItemDatas.m_timerItems, item)) {
    return timed;
  }
  return FirstHolding(userItemDatas.m_normalItems, item);
}

bool GameUserItemManager::UseItem(GameItem item, int count, std::string_view source) {
  const Entry entry = GetItem(item);
  // One entry must cover the whole use. With 1 timed and 3 counted hammers, GetItem gives the
  // timed entry, so a use of 2 fails and changes nothing, although GetItemCount says 4.
  if (item == GameItem::None || !entry || entry->Count < count) {
    return false;
  }
  if (source == "PreGame") {
    CountPreGameUse();
  }
  entry->Count -= count;
  // Temporary entries are not in the stored record, so their use needs no save; it is not
  // announced or reported either.
  if (entry->Type == UserItemType::Normal || entry->Type == UserItemType::Time) {
    RequestSave();
    AnnounceChange();
    LogUseItemEvent(item, count, source, entry->Type);
  }
  return true;
}

int GameUserItemManager::GetItemCount(GameItem item) const {
  const int stored = CountIn(userItemDatas.m_normalItems, item) + CountIn(userItemDatas.m_timerItems, item);
  return GlobalVars::IsInLevel() ? stored + CountIn(m_temporaryItem, item) : stored;
}

int GameUserItemManager::GetNormalItemCount() const {
  int count = 0;
  for (const GameItem booster : kBoosters) {
    // GetItemCount adds timed entries, and temporary ones during a level, so this can exceed what
    // GetTotalItemCount finds in the counted list.
    count += GetItemCount(booster);
  }
  return count;
}

int GameUserItemManager::GetTotalItemCount() const {
  int count = 0;
  for (const Entry& entry : userItemDatas.m_normalItems) {
    count += entry->Count;
  }
  return count;
}

void GameUserItemManager::Update() {
  if (Timer::GetSysTimeSinceStartUp() - lastUpdateTime > kSecondsBetweenSweeps) {
    lastUpdateTime = Timer::GetSysTimeSinceStartUp();
    RemoveEndedItems();
  }
  // The time moves only when something is saved. A change after a quiet second is stored in this
  // very call; one that comes 0.4 seconds after a save waits for the rest of the second.
  if (Time::Now() - m_saveTime > kSecondsBetweenSaves) {
    Flush();
  }
}

void GameUserItemManager::RemoveEndedItems() {
  // The ended entries are copied out before the event, so a handler may add items without
  // disturbing this loop. During the event they are still in the inventory; afterwards each is
  // erased by its pointer, not by its item, so other gifts of the same item stay.
  GameUserItems ended;
  std::ranges::copy_if(userItemDatas.m_timerItems, std::back_inserter(ended), HasEnded);
  if (ended.empty()) {
    return;
  }
  OnItemTimeOut.Raise(ended);
  for (const Entry& entry : ended) {
    std::erase(userItemDatas.m_timerItems, entry);
  }
  RequestSave();
}

void GameUserItemManager::Flush() {
  if (m_saveRequestCount > 0) {
    m_saveRequestCount = 0;
    m_saveTime = Time::Now();
    Save();
  }
}

/// A credit is stored in its own frame: the frame that marks a reward as paid holds its items too, so that a kill
/// soon after can neither lose them nor pay them again. Uses and sweeps wait for the next save.
void GameUserItemManager::SaveCredit() {
  // The save below writes the whole inventory, waiting uses included, so earlier requests are
  // settled with it.
  m_saveRequestCount = 0;
  m_saveTime = Time::Now();
  Save();
}

void GameUserItemManager::Save() {
  // The request count is left alone here: after a direct call with a change still waiting, Update
  // saves once more.
  DB::SetString(kStoreKey, ToJsonText(userItemDatas));
  DB::Save();
  RequestUpload();
}

}  // namespace lh
