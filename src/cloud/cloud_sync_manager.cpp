/*
 * Merges the player's profile with the cloud record, key by key, in either direction. The tags of
 * LocalUser drive it: each names a key, a field and one mode per direction, and the mode picks the
 * rule that settles the two values. Both the profile and the cloud record must be set before a
 * merge, or it is logged and left out. Merging to the client writes the field and the key-value
 * store together, while merging to the cloud changes only the record in memory and sends nothing
 * itself.
 */
#include "cloud/cloud_sync_manager.h"

#include <algorithm>
#include <stdexcept>
#include <variant>

#include "cloud/cloud_user.h"
#include "cloud/sync_values.h"
#include "framework/game_debug.h"
#include "platform/core/format.h"
#include "platform/core/json.h"
#include "shell/data/db.h"
#include "shell/data/local_user.h"

namespace lh {
namespace {

constexpr std::string_view kTag = "Cloud";
/// Absent until the first merge from the cloud after an install.
constexpr std::string_view kFirstInstallKey = "CloudSync_FirstInstall";

// Lets std::visit choose a lambda by the field's type. A type added to the tag's variant does not
// compile until each visit handles it.
template <class... Fs>
struct Overloaded : Fs... {
  using Fs::operator()...;
};

// The store's entry for what changed locally under a key: "Coins" gives "Coins_Change".
std::string ChangeKey(const std::string& key) {
  return key + "_Change";
}

}  // namespace

void CloudSyncManager::SetSyncLocalObject(LocalUser& localUser) {
  // Only the address is kept, so the profile must outlive its use here.
  m_localUser = &localUser;
  // Emptied first, so that setting a profile again does not trip the duplicate check below.
  m_cloudSyncFlagMap.clear();
  for (const SyncTag& tag : LocalUser::SyncTags()) {
    if (!m_cloudSyncFlagMap.TryAdd(std::string(tag.Key), tag)) {
      throw std::invalid_argument("Two fields of the profile are tagged \"" + std::string(tag.Key) + "\"");
    }
  }
}

void CloudSyncManager::SetSyncServerObject(std::shared_ptr<CloudUser> serverUser) {
  m_serverUser = std::move(serverUser);
}

void CloudSyncManager::AddCustomerSyncMethod(const std::string& cloudKey, SyncMethod toClient, SyncMethod toCloud) {
  // Both maps are filled together, so testing one of them covers both directions.
  if (m_customerSyncToClientMap.Contains(cloudKey)) {
    throw std::invalid_argument("The cloud key \"" + cloudKey + "\" has its handlers already");
  }
  m_customerSyncToClientMap[cloudKey] = std::move(toClient);
  m_customerSyncToServerMap[cloudKey] = std::move(toCloud);
}

JsonObject CloudSyncManager::GetNeedSyncData() const {
  JsonObject data;
  if (!m_localUser) {
    return data;
  }
  // Takes each tagged field whatever its modes are, and whether or not it has changed.
  for (const auto& [key, tag] : m_cloudSyncFlagMap) {
    std::visit([&](auto field) { data[key] = ToJson(m_localUser->*field); }, tag.Field);
  }
  return data;
}

std::vector<std::string> CloudSyncManager::GetSyncKeys() const {
  return m_cloudSyncFlagMap.Keys();
}

template <class F>
void CloudSyncManager::GuardKey(const std::string& key, F&& merge) {
  // Each key is guarded on its own: a value that cannot be read is logged with its key, and the
  // remaining keys still merge.
  try {
    merge();
  } catch (const std::exception& error) {
    GameDebug::LogError(kTag, "自动同步错误，请检查LocalUser中的配置 " + key + "err:" + error.what());
  }
}

void CloudSyncManager::SyncDataToClient(Action callback) {
  OnSyncDataToClient.Raise();
  if (!m_localUser || !m_serverUser) {
    GameDebug::LogError(kTag, "The merge from the cloud has no profile or no cloud record, and is left out");
    // The callback runs here too, so a caller waiting for the merge is not left hanging. The
    // first-merge mark is untouched, and the next merge still counts as the first.
    callback();
    return;
  }
  // Read before it is set and handed to each key, so that all keys of one merge agree on whether
  // it is the first.
  const bool isFirstMerge = DB::GetInt(kFirstInstallKey) == 0;
  DB::SetInt(kFirstInstallKey, 1);
  for (const auto& [key, tag] : m_cloudSyncFlagMap) {
    GuardKey(key, [&] { MergeKeyToClient(tag, isFirstMerge); });
  }
  callback();
}

void CloudSyncManager::SyncDataToCloud() {
  OnSyncDataToCloud.Raise();
  if (!m_localUser || !m_serverUser) {
    GameDebug::LogError(kTag, "The merge to the cloud has no profile or no cloud record, and is left out");
    return;
  }
  for (const auto& [key, tag] : m_cloudSyncFlagMap) {
    GuardKey(key, [&] { MergeKeyToCloud(tag); });
  }
}

void CloudSyncManager::MergeKeyToClient(const SyncTag& tag, bool isFirstMerge) {
  if (tag.ToClient == SyncMode::Customer) {
    CallMethod(m_customerSyncToClientMap, std::string(tag.Key));
    return;
  }
  std::visit(Overloaded{[&](int LocalUser::*field) { MergeIntToClient(tag, m_localUser->*field, isFirstMerge); },
                        [&](std::string LocalUser::*field) { MergeStringToClient(tag, m_localUser->*field); }},
             tag.Field);
  // Not reached when the merge above throws, so a balance that could not be merged does not get
  // this mark.
  if (tag.ToClient == SyncMode::Mix) {
    DB::SetInt("Mix" + std::string(tag.Key), 1);
  }
}

void CloudSyncManager::MergeKeyToCloud(const SyncTag& tag) {
  if (tag.ToServer == SyncMode::Customer) {
    CallMethod(m_customerSyncToServerMap, std::string(tag.Key));
    return;
  }
  std::visit(Overloaded{[&](int LocalUser::*field) { MergeIntToCloud(tag, m_localUser->*field); },
                        [&](std::string LocalUser::*field) { MergeStringToCloud(tag, m_localUser->*field); }},
             tag.Field);
}

void CloudSyncManager::MergeIntToClient(const SyncTag& tag, int& value, bool isFirstMerge) {
  const std::string key(tag.Key);
  // Worked out apart from the field: if reading the cloud's value throws, neither the profile nor
  // the store has been changed.
  int merged = value;
  switch (tag.ToClient) {
    case SyncMode::UseBetter:
      merged = std::max(value, ReadSyncInt(*m_serverUser, key));
      break;
    case SyncMode::UseLower:
      merged = std::min(value, ReadSyncInt(*m_serverUser, key));
      break;
    case SyncMode::UseServer:
      merged = ReadSyncInt(*m_serverUser, key);
      break;
    case SyncMode::Mix:
      merged = MixedValue(key, value, isFirstMerge);
      break;
    default:
      // A mode without a rule in this direction leaves the field and the store alone.
      return;
  }
  value = merged;
  DB::SetInt(key, merged);
  if (tag.ToClient == SyncMode::Mix) {
    // Storing the value added its step to the changes; the cloud's value has them all now.
    DB::DeleteKey(ChangeKey(key));
  }
}

int CloudSyncManager::MixedValue(const std::string& key, int local, bool isFirstMerge) const {
  // After the first merge the device's own balance stands, and the cloud's is not even read.
  if (!isFirstMerge) {
    return local;
  }
  const Json* held = m_serverUser->Find(key);
  if (!held || held->is_null()) {
    // A record without the balance says nothing of it: a broken answer must not count as a player with none.
    return local;
  }
  const int cloud = ReadSyncInt(*m_serverUser, key);
  if (cloud < 0) {
    throw SyncValueError(Format("the cloud's \"{0}\" holds a balance below 0", key));
  }
  // The local value stands when it is the cloud's plus what changed here since the cloud last took it.
  const int unsent = DB::GetInt(ChangeKey(key));
  // With 100 in the cloud and 20 unsent, a local 120 is explained and stays. A local 50 is not, so
  // the cloud's 100 replaces it.
  return local == cloud + unsent ? local : cloud;
}

void CloudSyncManager::MergeStringToClient(const SyncTag& tag, std::string& value) {
  // Texts have no better or lower, so UseServer is the one mode that takes the cloud's text.
  if (tag.ToClient != SyncMode::UseServer) {
    return;
  }
  const std::string key(tag.Key);
  value = ReadSyncString(*m_serverUser, key);
  DB::SetString(key, value);
}

void CloudSyncManager::MergeIntToCloud(const SyncTag& tag, int value) {
  const std::string key(tag.Key);
  switch (tag.ToServer) {
    case SyncMode::UseBetter:
      // The record never gets worse: a local 7 against 10 in the cloud writes 10, and a local 12
      // writes 12.
      WriteSyncValue(*m_serverUser, key, Json(std::max(value, ReadSyncInt(*m_serverUser, key))));
      break;
    case SyncMode::UseLower:
      WriteSyncValue(*m_serverUser, key, Json(std::min(value, ReadSyncInt(*m_serverUser, key))));
      break;
    case SyncMode::UseClient:
      WriteSyncValue(*m_serverUser, key, Json(value));
      break;
    // Other modes write nothing, Mix among them, so a mixed balance does not reach the record by
    // this way.
    default:
      break;
  }
}

void CloudSyncManager::MergeStringToCloud(const SyncTag& tag, const std::string& value) {
  if (tag.ToServer == SyncMode::UseClient) {
    WriteSyncValue(*m_serverUser, std::string(tag.Key), Json(value));
  }
}

void CloudSyncManager::CallMethod(const OrderedMap<std::string, SyncMethod>& methods, const std::string& key) {
  // A key without handlers, such as a room group beyond the catalogue, is left alone.
  if (const SyncMethod* method = methods.Find(key)) {
    (*method)(key);
  }
}

}  // namespace lh
