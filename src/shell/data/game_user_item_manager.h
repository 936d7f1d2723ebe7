#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "shell/data/user_item_data.h"

namespace lh {

/// The player's inventory: boosters and extra steps, some of them for a limited time, and the board backgrounds.
/// Changes are gathered and stored as one record, at most once a second. The boot state makes it and keeps it alive.
class GameUserItemManager : public Tracked {
 public:
  static constexpr std::string_view kStoreKey = "UserItemData";
  /// Where a stored record that cannot be read is set aside.
  static constexpr std::string_view kUnreadableStoreKey = "UserItemData_Unreadable";

  /// The latest one made; empty before that.
  static inline Ref<GameUserItemManager> Instance;

  GameUserItemManager();

  /// Reads the stored record.
  void ReloadItemData();
  /// Takes a record that came from the cloud; an empty text changes nothing. Throws `JsonError`.
  void ReloadItemData(std::string_view data);

  /// With a `timeLimit` of one minute or more the items get an entry of their own, which ends then.
  void AddItem(GameItem item, int count, int timeLimit, std::string_view source);
  void AddBackGround(int id, std::string_view source);
  void AddTemporaryItem(GameItem item, int count);
  void ClearTemporaryItem();
  void ClearUserItem();

  /// The entry that a use takes: a temporary one, else the one that ends first, else a counted one. Null for none.
  std::shared_ptr<GameUserItem> GetItem(GameItem item) const;
  /// False unless that one entry holds the whole count.
  bool UseItem(GameItem item, int count, std::string_view source);

  /// Temporary items count only during a level.
  int GetItemCount(GameItem item) const;
  /// Of the six boosters.
  int GetNormalItemCount() const;
  /// Of all counted entries.
  int GetTotalItemCount() const;
  std::vector<int>& GetBackGroundList() { return userItemDatas.m_backGroundIds; }

  /// Every frame: removes ended entries once a minute, and stores the changes.
  void Update();
  /// Stores the record now, and asks for an upload.
  void Save();
  /// For pause and quit: saves, if a change is still waiting.
  void Flush();

  /// Between the stored record and the cloud's compact form. An empty text stays empty; rubbish throws `JsonError`.
  static std::string ConvertToCloudData(std::string_view data);
  static std::string ConverToClientData(std::string_view data);

  static void LogAddItemEvent(GameItem item, int count, int timeLimit, std::string_view source);
  static void LogUseItemEvent(GameItem item, int count, std::string_view source, UserItemType userItemType);

  /// With the entries that have just ended.
  Event<const GameUserItems&> OnItemTimeOut;

 private:
  void RemoveEndedItems();
  void RequestSave() { ++m_saveRequestCount; }
  void SaveCredit();
  static void LogAddBackGroundEvent(int id, std::string_view source);

  UserItemData userItemDatas;
  GameUserItems m_temporaryItem;
  float lastUpdateTime = 0;
  int m_saveRequestCount = 0;
  float m_saveTime = 0;
};

}  // namespace lh
