/*
 * Merges the player's progress between the local stores and the cloud record, through a pair of
 * handlers for each synced key. The `ToClient` handlers bring the record's values into the local
 * stores, and the `ToCloud` handlers write local values into the record; the constructor arranges
 * for an upload after each download. Both directions reach the record through `Record`, which
 * throws when nobody is logged in. `CloudLoginManager` and `CloudSyncManager` must exist before
 * the adapter is made, and the rooms' progress must be loaded before the room handlers run.
 */
#include "cloud/lumenhall_sync_adapter.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "cloud/cloud_login_manager.h"
#include "cloud/cloud_sync_manager.h"
#include "cloud/cloud_user.h"
#include "cloud/profile.h"
#include "cloud/sync_values.h"
#include "events/battle_pass/battle_pass_manager.h"
#include "framework/game_debug.h"
#include "home/chapter_manager.h"
#include "home/user_chapter_manager.h"
#include "home_ui/ftue/ftue_manager.h"
#include "platform/core/format.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "shell/data/db.h"
#include "shell/data/game_user_item_manager.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shop/ads/ads_adapter.h"

namespace lh {
namespace {

constexpr std::string_view kTag = "LumenhallSyncAdapter";
constexpr std::string_view kStageKey = "AvailabeStage";
constexpr std::string_view kNameKey = "DisplayName";
constexpr std::string_view kChapterKey = "AvailableChapter";
constexpr std::string_view kRoomKey = "AvailableRoom";
constexpr std::string_view kGroupPrefix = "Chapter";

using CloudPass = BattlePassManager::D;
using RoomPair = std::pair<int, int>;

CloudUser& Record() {
  // The user is looked up on each call, so a handler works on the record that is current when it
  // runs.
  const CloudLoginManager* login = CloudLoginManager::Instance.Get();
  if (!login || !login->CurrentUser) {
    throw std::logic_error("there is no cloud record to merge with");
  }
  return *login->CurrentUser;
}

/// "User", "User001", "User" and the player's number: what the game names a player who chose no name.
bool IsAutomaticName(std::string_view name) {
  // The word counts anywhere in the name, not only at its start.
  return IsBlank(name) || Contains(name, "User");
}

/// The cloud's number becomes the local one when it is smaller.
void RaiseInCloud(const std::string& key, int local) {
  CloudUser& record = Record();
  if (ReadSyncInt(record, key) < local) {
    WriteSyncValue(record, key, Json(local));
  }
}

void WriteText(const std::string& key, const std::string& text) {
  WriteSyncValue(Record(), key, Json(text));
}

int GroupNumber(const std::string& key) {
  // "Chapter3" gives 3; a key without the prefix, or with no number after it, gives 0.
  return key.starts_with(kGroupPrefix) ? TryParse<int>(key.substr(kGroupPrefix.size())).value_or(0) : 0;
}

UserChapterManager& Rooms() {
  if (!UserChapterManager::Instance) {
    throw std::logic_error("the rooms' progress is not loaded");
  }
  return *UserChapterManager::Instance;
}

// The furthest room, chapter first.

RoomPair LocalRoom() {
  // With nothing stored the player stands in the first room of chapter 1.
  return LumenhallSyncAdapter::ConvertOldChapterRoomId(DB::GetInt(kChapterKey, 1), DB::GetInt(kRoomKey, 1));
}

RoomPair CloudRoom() {
  const CloudUser& record = Record();
  // Zero or less counts as 1, so a record without progress starts where `LocalRoom` does.
  const int chapter = std::max(ReadSyncInt(record, std::string(kChapterKey)), 1);
  const int room = std::max(ReadSyncInt(record, std::string(kRoomKey)), 1);
  return LumenhallSyncAdapter::ConvertOldChapterRoomId(chapter, room);
}

std::shared_ptr<ChapterData> CatalogueChapter(int chapter) {
  // Throwing here lets callers use the result without a null check.
  std::shared_ptr<ChapterData> data = ChapterManager::GetChapter(chapter);
  if (!data) {
    throw std::out_of_range(Format("chapter {0} is not in the catalogue", chapter));
  }
  return data;
}

// The battle pass.

/// Empty when nothing is stored; throws when what is stored does not read.
std::optional<BattlePassData> StoredPass() {
  const std::string text = DB::GetString(BattlePassData::kStoreKey);
  if (text.empty()) {
    return std::nullopt;
  }
  auto pass = FromJsonText<BattlePassData>(text);
  // A shorter list is padded with unclaimed levels, because `JoinIntoStoredPass` indexes it by the
  // cloud's levels, up to `kLevels`.
  if (pass.getRewards.size() < BattlePassData::kLevels) {
    pass.getRewards.resize(BattlePassData::kLevels, BattlePassData::RewardFlow::GetNone);
  }
  return pass;
}

std::string PassFault(const CloudPass& pass) {
  // Names the first fault found, or returns an empty text for a usable pass. The size limit
  // matters most: the joins use the cloud's list positions as indices into the local list.
  if (pass.r.size() > BattlePassData::kLevels) {
    return Format("{0} claims for {1} levels", pass.r.size(), BattlePassData::kLevels);
  }
  if (pass.l < 1 || pass.l > BattlePassData::kLevels) {
    return Format("level {0} of 1 to {1}", pass.l, BattlePassData::kLevels);
  }
  const auto isFlag = [](int32_t flag) {
    return flag >= 0 && flag <= static_cast<int>(BattlePassData::RewardFlow::GetAll);
  };
  if (!std::ranges::all_of(pass.r, isFlag)) {
    return "a claim that is no reward flag";
  }
  return {};
}

/// Throws `SyncValueError` for a text that is no pass this build can hold.
CloudPass ReadCloudPass(const std::string& key, const std::string& text) {
  CloudPass pass;
  try {
    ReadJsonText(text, pass);
  } catch (const JsonError& error) {
    // The JSON error is passed on as `SyncValueError`, the type that `BattlePassToCloud` catches
    // in order to let the local pass replace an unreadable one.
    throw SyncValueError(Format("the cloud's \"{0}\" does not read as a pass: {1}", key, error.what()));
  }
  if (const std::string fault = PassFault(pass); !fault.empty()) {
    throw SyncValueError(Format("the cloud's \"{0}\" is unreadable: {1}", key, fault));
  }
  return pass;
}

CloudPass ToCloudPass(const BattlePassData& pass) {
  CloudPass cloud{.i = pass.id, .p = pass.paid ? 1 : 0, .e = pass.exp, .r = {}, .l = pass.level};
  for (const BattlePassData::RewardFlow flag : pass.getRewards) {
    cloud.r.push_back(static_cast<int32_t>(flag));
  }
  return cloud;
}

/// The further level wins with its experience; at one level, the more experience.
void TakeFurtherLevel(int32_t& level, int32_t& exp, int32_t cloudLevel, int32_t cloudExp) {
  // Level and experience move as a pair. Local level 5 with 10 experience against cloud level 4
  // with 90 stays 5 and 10; taking each maximum alone would give 5 and 90, which neither side
  // reached.
  if (level < cloudLevel) {
    level = cloudLevel;
    exp = cloudExp;
  } else if (level == cloudLevel) {
    exp = std::max(exp, cloudExp);
  }
}

void JoinCloudPass(CloudPass& local, const CloudPass& cloud) {
  TakeFurtherLevel(local.l, local.e, cloud.l, cloud.e);
  local.p = std::max(local.p, cloud.p);
  // The two lists may differ in length; the added zeros mean nothing claimed, so the join then
  // takes the cloud's flags for those levels.
  local.r.resize(std::max(local.r.size(), cloud.r.size()), 0);
  for (size_t level = 0; level < cloud.r.size(); ++level) {
    local.r[level] = LumenhallSyncAdapter::JoinRewardFlow(local.r[level], cloud.r[level]);
  }
}

void JoinIntoStoredPass(BattlePassData& local, const CloudPass& cloud) {
  // The same join as `JoinCloudPass`, but on the stored form and without resizing: `getRewards`
  // must be at least as long as `cloud.r`.
  TakeFurtherLevel(local.level, local.exp, cloud.l, cloud.e);
  local.paid = local.paid || cloud.p > 0;
  for (size_t level = 0; level < cloud.r.size(); ++level) {
    const int joined = LumenhallSyncAdapter::JoinRewardFlow(static_cast<int>(local.getRewards[level]), cloud.r[level]);
    local.getRewards[level] = static_cast<BattlePassData::RewardFlow>(joined);
  }
}

}  // namespace

LumenhallSyncAdapter::LumenhallSyncAdapter() {
  CloudLoginManager& login = *CloudLoginManager::Instance;
  // Each merge from the cloud is followed by an upload of what it merged.
  login.OnDownloadDataFromServer.Add(this, [] { CloudLoginManager::Instance->UploadUserData(); });
  // The record is handed over when a sync to the client begins, so it belongs to the user of that
  // moment, not to the one at construction.
  CloudSyncManager::OnSyncDataToClient.Add(
      this, [] { CloudSyncManager::Instance->SetSyncServerObject(CloudLoginManager::Instance->CurrentUser); });
  RegisterHandlers();
}

void LumenhallSyncAdapter::RegisterHandlers() {
  CloudSyncManager& sync = *CloudSyncManager::Instance;
  sync.AddCustomerSyncMethod("AvailabeStage", AvailabeStageToClient, AvailabeStageToCloud);
  sync.AddCustomerSyncMethod("RemoveADS", RemoveAdsToClient, RemoveAdsToCloud);
  // `StoredTextToCloud` reads the local store under the registered key itself, so for "HeadUrl"
  // and "TeamId" the cloud key and the local key must stay the same.
  sync.AddCustomerSyncMethod("HeadUrl", HeadUrlToClient, StoredTextToCloud);
  sync.AddCustomerSyncMethod("DisplayName", DisplayNameToClient, DisplayNameToCloud);
  sync.AddCustomerSyncMethod("TeamId", TeamIdToClient, StoredTextToCloud);
  sync.AddCustomerSyncMethod("UserItemData", ItemDataToClient, ItemDataToCloud);
  sync.AddCustomerSyncMethod("FinishedFtue", FinishedFtueToClient, FinishedFtueToCloud);
  // This one entry carries the chapter as well, since the two numbers only make sense together.
  sync.AddCustomerSyncMethod("AvailableRoom", AvailableRoomToClient, AvailableRoomToCloud);
  sync.AddCustomerSyncMethod("UserBattlePassData", BattlePassToClient, BattlePassToCloud);
  // Groups count from 1. `GroupNumber` must be able to read the number back out of the name that
  // `GroupField` gives.
  for (int group = 1; group <= UserChapterManager::GroupCount(); ++group) {
    sync.AddCustomerSyncMethod(UserChapterManager::GroupField(group), RoomDataToClient, RoomDataToCloud);
  }
}

std::pair<int, int> LumenhallSyncAdapter::ConvertOldChapterRoomId(int chapter, int room) {
  // A room order that fits the chapter is taken as already converted. In a chapter of 10 rooms, 8
  // is returned unchanged, while 15 is looked up as an old number and becomes the new chapter with
  // the room's order in it. A chapter outside the catalogue throws.
  if (CatalogueChapter(chapter)->roomsId.Count() >= room) {
    return {chapter, room};
  }
  const int roomId = UserChapterManager::GetRoomIdByOldChapter(chapter, room);
  const int newChapter = roomId == 0 ? 0 : ChapterManager::GetChapterId(roomId);
  // An old pair that leads to no room or chapter comes back as it was, so callers may still get an
  // order beyond the chapter's last room.
  if (newChapter == 0) {
    return {chapter, room};
  }
  return {newChapter, ChapterManager::GetRoomOrder(roomId)};
}

// Both directions use this; joining the same flags again changes nothing, so repeated syncs keep
// the claims as they are.
int LumenhallSyncAdapter::JoinRewardFlow(int local, int cloud) {
  // Free 1 and paid 2 make all 3; none 0 adds nothing.
  return local | cloud;
}

void LumenhallSyncAdapter::AvailabeStageToClient(const std::string& key) {
  const int local = DB::GetInt(kStageKey, 1);
  // The cloud may hold a stage beyond this build's last one: 40 against a maximum of 30 counts as
  // 30. The local stage is only ever raised.
  const int reachable = std::min(ReadSyncInt(Record(), key), GlobalVars::CurrentStageToRoomConfig.MaxStageCount);
  if (reachable > local) {
    LocalUser::Current().SetAvailabeStage(reachable);
  }
}

void LumenhallSyncAdapter::AvailabeStageToCloud(const std::string& key) {
  RaiseInCloud(key, DB::GetInt(kStageKey, 1));
}

void LumenhallSyncAdapter::RemoveAdsToClient(const std::string& key) {
  // A purchase known to either side counts: 0 here and 1 in the cloud give 1. Without an ads
  // adapter nothing is taken over.
  const int removed = std::max(DB::GetInt(LocalUser::kRemoveAdsKey), ReadSyncInt(Record(), key));
  if (GlobalVars::Ads) {
    GlobalVars::Ads->SetHasBuyRemoveAds(removed == 1);
  }
}

void LumenhallSyncAdapter::RemoveAdsToCloud(const std::string& key) {
  RaiseInCloud(key, DB::GetInt(LocalUser::kRemoveAdsKey));
}

void LumenhallSyncAdapter::HeadUrlToClient(const std::string& key) {
  const std::string cloud = ReadSyncString(Record(), key);
  // The cloud only fills a gap; a picture already set here stays.
  if (IsBlank(LocalUser::Current().HeadUrl) && !IsBlank(cloud)) {
    LocalUser::Current().SetHeadUrl(cloud);
  }
}

void LumenhallSyncAdapter::DisplayNameToClient(const std::string& key) {
  const std::string cloud = ReadSyncString(Record(), key);
  if (!IsAutomaticName(LocalUser::Current().NickName) || IsBlank(cloud)) {
    return;
  }
  if (!profile::MayTakeOutsideName(cloud)) {
    // The local name stands, as a typed name that broke the rules would have left it.
    Log::Warning(Format("Cloud: the cloud's \"{0}\" is no name that a player could type, and is left out", key));
    return;
  }
  LocalUser::Current().SetNickName(cloud);
}

void LumenhallSyncAdapter::DisplayNameToCloud(const std::string& key) {
  const std::string chosen = DB::GetString(kNameKey);
  // An automatic name is not uploaded, so a new installation cannot overwrite the name the player
  // chose elsewhere.
  if (!IsAutomaticName(chosen)) {
    WriteText(key, chosen);
  }
}

void LumenhallSyncAdapter::TeamIdToClient(const std::string& key) {
  const std::string cloud = ReadSyncString(Record(), key);
  if (IsBlank(LocalUser::Current().GetTeamId()) && !IsBlank(cloud)) {
    LocalUser::Current().SetTeamId(cloud);
  }
}

void LumenhallSyncAdapter::ItemDataToClient(const std::string& key) {
  // Inventories are not merged item by item: the cloud's is taken whole, and only when nothing is
  // stored here.
  if (!DB::GetString(GameUserItemManager::kStoreKey).empty()) {
    return;
  }
  const std::string cloud = ReadSyncString(Record(), key);
  if (cloud.empty()) {
    return;
  }
  std::string local;
  try {
    // Conversion comes before any write, so an unreadable inventory leaves the local store
    // untouched.
    local = GameUserItemManager::ConverToClientData(cloud);
  } catch (const JsonError& error) {
    throw SyncValueError(Format("the cloud's \"{0}\" does not read as an inventory: {1}", key, error.what()));
  }
  if (local.empty()) {
    return;
  }
  DB::SetString(GameUserItemManager::kStoreKey, local);
  // A manager that is already running has to be given the new items too; writing the store does
  // not change what it holds in memory.
  if (GameUserItemManager::Instance) {
    GameUserItemManager::Instance->ReloadItemData(local);
  }
}

void LumenhallSyncAdapter::ItemDataToCloud(const std::string& key) {
  const std::string local = DB::GetString(GameUserItemManager::kStoreKey);
  // With no local inventory the cloud's copy stays, ready to be restored.
  if (!local.empty()) {
    WriteText(key, GameUserItemManager::ConvertToCloudData(local));
  }
}

void LumenhallSyncAdapter::FinishedFtueToClient(const std::string& key) {
  const std::string cloud = ReadSyncString(Record(), key);
  // The longer text wins whole, without joining the two: 12 characters in the cloud replace 8
  // here, and at equal length the local one stays.
  if (IsBlank(cloud) || cloud.size() <= DB::GetString(FtueManager::kFinishedKey).size()) {
    return;
  }
  DB::SetString(FtueManager::kFinishedKey, cloud);
  if (FtueManager::Instance) {
    FtueManager::Instance->LoadFinishId(cloud);
  }
}

void LumenhallSyncAdapter::FinishedFtueToCloud(const std::string& key) {
  const std::string local = DB::GetString(FtueManager::kFinishedKey);
  if (!IsBlank(local)) {
    WriteText(key, local);
  }
}

void LumenhallSyncAdapter::AvailableRoomToClient(const std::string& /*key*/) {
  auto [chapter, room] = CloudRoom();
  // An order that could not be converted may exceed the chapter, so it is capped: room 25 of a
  // chapter with 20 becomes 20.
  room = std::min(room, CatalogueChapter(chapter)->roomsId.Count());
  if (LocalRoom() < RoomPair(chapter, room)) {
    LocalUser::Current().SetAvailableChapterRoomOrder(chapter, room, false);
  }
}

void LumenhallSyncAdapter::AvailableRoomToCloud(const std::string& /*key*/) {
  const RoomPair local = LocalRoom();
  // Pairs compare by chapter, then by room. Cloud (2, 9) against local (3, 1) writes 3 and 1, so
  // the room number goes down; raising each number alone would give (3, 9), a room the player
  // never reached.
  if (CloudRoom() < local) {
    CloudUser& record = Record();
    WriteSyncValue(record, std::string(kChapterKey), Json(local.first));
    WriteSyncValue(record, std::string(kRoomKey), Json(local.second));
  }
}

void LumenhallSyncAdapter::BattlePassToClient(const std::string& key) {
  const std::string text = ReadSyncString(Record(), key);
  if (text.empty()) {
    return;
  }
  const CloudPass cloud = ReadCloudPass(key, text);
  std::optional<BattlePassData> local = StoredPass();
  // With no local pass, a new one takes the cloud's season id, so the check below lets the cloud's
  // progress in.
  if (!local) {
    local.emplace();
    local->id = cloud.i;
  }
  // The cloud's record of another season has nothing for this one.
  if (local->id != cloud.i) {
    return;
  }
  JoinIntoStoredPass(*local, cloud);
  local->Save();
  local->Reload();
}

void LumenhallSyncAdapter::BattlePassToCloud(const std::string& key) {
  // This stands outside the `try`: a stored pass that does not read throws before anything is
  // written to the cloud.
  const std::optional<BattlePassData> stored = StoredPass();
  if (!stored) {
    // `BattlePassToClient` reads an empty text as no pass.
    WriteText(key, "");
    return;
  }
  CloudPass local = ToCloudPass(*stored);
  const std::string text = ReadSyncString(Record(), key);
  if (!text.empty()) {
    try {
      const CloudPass cloud = ReadCloudPass(key, text);
      // A cloud pass of another season is not joined; the local one replaces it.
      if (cloud.i == local.i) {
        JoinCloudPass(local, cloud);
      }
    } catch (const SyncValueError& error) {
      GameDebug::LogError("Cloud", Format("{0}; the local pass replaces it", error.what()));
    }
  }
  WriteText(key, ToJsonText(local));
}

void LumenhallSyncAdapter::RoomDataToClient(const std::string& key) {
  // The group's text goes on unparsed; merging it is left to the chapter manager.
  Rooms().MergeCloudGroup(key, ReadSyncString(Record(), key));
}

void LumenhallSyncAdapter::RoomDataToCloud(const std::string& key) {
  const std::string local = Rooms().GetRoomGroupSyncData(GroupNumber(key));
  // The cloud's group is kept when there is no local data to put in its place.
  if (local.empty()) {
    GameDebug::LogError(kTag, "没有获取到本地房间数据：" + key);
    return;
  }
  WriteText(key, local);
}

void LumenhallSyncAdapter::StoredTextToCloud(const std::string& key) {
  // An empty local text is written as well, and then clears the cloud's value.
  WriteText(key, DB::GetString(key));
}

}  // namespace lh
