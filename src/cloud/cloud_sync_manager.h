#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/callback.h"
#include "platform/core/event.h"
#include "platform/core/json_fwd.h"
#include "platform/core/ordered_map.h"
#include "platform/core/ref.h"
#include "shell/data/sync_tag.h"

namespace lh {

class CloudUser;
class LocalUser;

/// Merges the player's profile with its copy in the cloud, field by field, in the order of `LocalUser::SyncTags()`.
/// Each field has a mode for each direction; a field of mode `Customer` is merged by the handlers that the game
/// registers under its key. `CloudLoginManager` makes and owns it.
///
/// The merge from the cloud runs once after each login. The first one after an install takes the cloud's balances
/// unless the local ones are the cloud's plus the changes made here since; every later one keeps the local balances.
/// The merge to the cloud writes into the record in memory only; the record's upload then sends what changed.
///
/// A key that fails, its handler's included, is logged and skipped in both directions; the others still merge.
class CloudSyncManager : public Tracked {
 public:
  /// Takes the key it was registered under.
  using SyncMethod = Callback<void(const std::string&)>;

  static inline Ref<CloudSyncManager> Instance;
  /// Raised as each merge starts: to the profile, and to the cloud.
  static inline Event<> OnSyncDataToClient;
  static inline Event<> OnSyncDataToCloud;

  CloudSyncManager() { Instance = this; }

  /// Takes the profile's tagged fields; again, it starts afresh.
  void SetSyncLocalObject(LocalUser& localUser);
  /// The cloud's side of both merges.
  void SetSyncServerObject(std::shared_ptr<CloudUser> serverUser);
  /// The handlers of a `Customer` key; a key registered twice throws `std::invalid_argument`.
  void AddCustomerSyncMethod(const std::string& cloudKey, SyncMethod toClient, SyncMethod toCloud);

  /// Every tagged field's value under its key, for registering a new account: numbers as numbers, texts as texts.
  JsonObject GetNeedSyncData() const;
  std::vector<std::string> GetSyncKeys() const;

  /// The merge from the cloud; `callback` runs at its end, whatever failed on the way.
  void SyncDataToClient(Action callback = nullptr);
  /// The merge to the cloud.
  void SyncDataToCloud();

 private:
  void MergeKeyToClient(const SyncTag& tag, bool isFirstMerge);
  void MergeKeyToCloud(const SyncTag& tag);
  void MergeIntToClient(const SyncTag& tag, int& value, bool isFirstMerge);
  void MergeStringToClient(const SyncTag& tag, std::string& value);
  void MergeIntToCloud(const SyncTag& tag, int value);
  void MergeStringToCloud(const SyncTag& tag, const std::string& value);
  /// Of a `Mix` field.
  int MixedValue(const std::string& key, int local, bool isFirstMerge) const;
  static void CallMethod(const OrderedMap<std::string, SyncMethod>& methods, const std::string& key);
  /// Logs a failure of one key, which the merge then skips.
  template <class F>
  static void GuardKey(const std::string& key, F&& merge);

  LocalUser* m_localUser = nullptr;
  std::shared_ptr<CloudUser> m_serverUser;
  OrderedMap<std::string, SyncTag> m_cloudSyncFlagMap;
  OrderedMap<std::string, SyncMethod> m_customerSyncToClientMap;
  OrderedMap<std::string, SyncMethod> m_customerSyncToServerMap;
};

}  // namespace lh
