/*
 * Turns what the backend keeps beside the player's save into local state: the published game
 * information becomes key-value entries, and an account's shared records become typed lists on its
 * CloudGameUser. Most answers arrive in callbacks bound to the store; those that have to finish
 * without it hold the account by shared pointer instead. A redemption passes through that state in
 * order: login, game information, the account's used codes, then a saved use. A use whose answer
 * is lost stays noted in UnpaidCodes and is settled from the shared records, so those lists must
 * be read again before such a code can be paid.
 */
#include "cloud/cloud_store.h"

#include <algorithm>
#include <exception>

#include "cloud/cloud_game_user.h"
#include "cloud/cloud_login_manager.h"
#include "cloud/rest/cloud_clause.h"
#include "cloud/rest/cloud_object.h"
#include "cloud/rest/cloud_server_code_entry.h"
#include "cloud/unpaid_codes.h"
#include "framework/app/app.h"
#include "framework/game_debug.h"
#include "framework/util/zip_helper.h"
#include "home_ui/ui_contact_us.h"
#include "platform/core/json.h"
#include "platform/core/text.h"
#include "shell/data/db.h"
#include "shell/data/local_user.h"

namespace lh {
namespace {

constexpr std::string_view kTag = "Cloud";
constexpr const char* kGameInfoBucket = "GameInfoBucket";
// The backend's field for the account that a record belongs to; the query for shared records
// filters on it.
constexpr const char* kOwnerKey = "_owner";
/// Longer input is matched on this much of it.
constexpr int kCodeLength = 8;
/// The records that one account keeps in the shared bucket on the game's own backend: an answer of more holds none
/// that the game itself made beyond them.
constexpr int32_t kMostSharedRecords = 1000;
/// The shared records are an account's, and the backend keeps no more for one account.
constexpr uint64_t kMostSharedAnswerBytes = RequestHelper::kMostAnswerBytes;
/// The game information is the first record of its bucket.
constexpr int32_t kGameInfoRecords = 1;

bool Succeeded(const CloudRequestState& state) {
  return state.Result == WebRequestResult::Success;
}

// Both ends of the range count: an entry for 100 to 120 applies to builds 100 and 120, but not to
// 121. An entry that names a channel never applies.
bool Applies(const GameVersion& version, int build) {
  return version.LowVersion <= build && build <= version.LatestVersion && version.VersionChannel.empty();
}

// An address without "http" in it is treated like an empty one: the stored address is deleted, so
// that one from an earlier entry does not linger.
void StoreDownloadUrl(const std::string& url) {
  if (!url.empty() && url.find("http") != std::string::npos) {
    DB::SetString("NewVersionUrl", url);
  } else {
    DB::DeleteKey("NewVersionUrl");
  }
}

/// Adds a copy of the shared record to the account's list of its kind.
template <class T>
void TakeInto(std::vector<std::shared_ptr<T>>& list, CloudGameUser& user, CloudObject& record) {
  std::shared_ptr<T> typed = user.CreatePublicData<T>();
  typed->LoadFromCloudObject(record, false);
  list.push_back(std::move(typed));
}

/// Sorts one shared record by its kind. One without a kind is deleted; one of a kind that no list keeps stays.
void TakeShareRecord(CloudGameUser& user, const std::shared_ptr<CloudObject>& record) {
  const Json* kind = record->Find(CloudShareRecord::kDataType);
  // An absent field, a null and an empty text all count as no kind. The number 0 does not, and
  // goes on to the switch.
  if (!kind || kind->is_null() || (kind->is_string() && kind->get_string().empty())) {
    // The query's callback is not bound to the store, so the store may be gone by now; the record
    // then simply stays in the cloud.
    if (CloudStore::Instance) {
      CloudStore::Instance->DeleteInTurn(record);
    }
    return;
  }
  switch (static_cast<ShareDataType>(record->Get<int32_t>(CloudShareRecord::kDataType))) {
    case ShareDataType::UseCode:
      TakeInto(user.UseCodes, user, *record);
      break;
    case ShareDataType::BackUp:
      TakeInto(user.BackUpDatas, user, *record);
      break;
    case ShareDataType::Invite:
      TakeInto(user.Invites, user, *record);
      break;
    case ShareDataType::PublicData:
      // An account has one public record, so it is loaded in place and not added to a list.
      // RefreshPublicData gave the account the empty one before it sent the query.
      user.PublicData->LoadFromCloudObject(*record, true);
      break;
    default:
      break;
  }
}

// The result points into `info.RewardCodes`, so it must not outlive that information.
const CloudReward* FindReward(const GameInfo& info, const std::string& code) {
  const auto found = std::ranges::find(info.RewardCodes, code, &CloudReward::RewardCode);
  return found == info.RewardCodes.end() ? nullptr : &*found;
}

// Judged by the list in memory, which is as fresh as the last refresh plus the uses that RecordUse
// has added since.
bool HasUsed(const CloudGameUser& user, const std::string& code) {
  return std::ranges::any_of(user.UseCodes, [&](const auto& use) { return use->RewordCode() == code; });
}

// The list holds player numbers as decimal text: number 1024 matches "1024", but not "01024".
bool MayRedeem(const CloudReward& reward, const CloudGameUser& user) {
  return reward.UserIds.empty() || std::ranges::count(reward.UserIds, std::to_string(user.NumberId())) > 0;
}

}  // namespace

CloudStore::CloudStore() {
  // Tested before `Instance` is set, so a second construction leaves the first store in place.
  if (Instance) {
    throw std::exception();
  }
  Instance = this;
}

std::shared_ptr<CloudGameUser> CloudStore::CurrentUser() {
  return CloudLoginManager::Instance ? CloudLoginManager::Instance->CurrentUser : nullptr;
}

void CloudStore::Init() {
  // Replaces the pointer and not the content, so whoever still holds the former information keeps
  // it unchanged.
  m_gameInformation = std::make_shared<GameInfo>();
}

// The game information.

void CloudStore::QueryGameInfomation(GameInfoCallback callback) {
  const auto bucket = std::make_shared<CloudBucket>(kGameInfoBucket, BucketScope::Application);
  CloudQuery first;
  first.Limit(kGameInfoRecords);
  bucket->Query(&first, Callback(this, [this, callback](std::shared_ptr<CloudBucket::Objects> records,
                                                        const CloudRequestState& state) {
    if (Succeeded(state)) {
      TakeGameInformation(records, callback);
    }
  }));
}

void CloudStore::TakeGameInformation(const std::shared_ptr<CloudBucket::Objects>& records,
                                     const GameInfoCallback& callback) {
  if (!records || records->empty()) {
    return;
  }
  // Replaced before its body has come. That is why OpenRewardCode goes through DownLoadBody before
  // it looks at the codes.
  m_gameInformation = std::make_shared<GameInfo>(records->front());
  if (!m_gameInformation->InitAsync()) {
    return;
  }
  // The information of the moment: a later query may have replaced this one meanwhile.
  m_gameInformation->DownLoadBody(Callback(this, [this, callback] { callback(m_gameInformation); }));
}

void CloudStore::GetGameInformation(Action callback) {
  QueryGameInfomation(Callback(this, [this, callback](std::shared_ptr<GameInfo> info) {
    // Points into `*info`, which the parameter keeps alive until the entry has been stored below.
    const GameVersion* version = ChooseVersion(*info);
    if (version) {
      GameDebug::Log(kTag, " Get game channel information.");
    }
    // A null is passed on as well: it clears the "NewVersion" that an earlier entry left.
    SetGameVersion(version);
    callback();
  }));
}

const GameVersion* CloudStore::ChooseVersion(const GameInfo& info) const {
  // The first match wins, so where ranges overlap the order of the published list decides.
  const int build = App::BuildVersionNum();
  const auto found =
      std::ranges::find_if(info.Version, [build](const GameVersion& entry) { return Applies(entry, build); });
  return found == info.Version.end() ? nullptr : &*found;
}

void CloudStore::SetGameVersion(const GameVersion* version) {
  if (!version) {
    DB::DeleteKey("NewVersion");
    return;
  }
  // This can be the running build's own number: build 120 with an entry for 100 to 120 stores
  // "120".
  DB::SetString("NewVersion", std::to_string(version->LatestVersion));
  // Kept compressed, so a reader has to unpack it first.
  DB::SetString("NewVersionContents", ZipHelper::GZipCompressString(version->UpdateContent));
  StoreDownloadUrl(version->DownLoadUrl);
  DB::SetInt("ForceUpdate", version->ForceUpdate);
  DB::SetInt("BanClient", version->Ban);
}

// Shared records and other players.

void CloudStore::RefreshPublicData(std::shared_ptr<CloudGameUser> user, Action onSuccess, Action onError) {
  const auto bucket = std::make_shared<CloudBucket>(CloudShareRecord::kBucket, BucketScope::Application);
  CloudQuery query(CloudClause::Equals(kOwnerKey, user->UserId()));
  query.Limit(kMostSharedRecords).ReadAtMost(kMostSharedAnswerBytes);
  // Done before the query is sent, so the account has its bucket and public record even if no
  // answer comes. RecordUse refuses to run without that record.
  user->SetShareDataBucket(bucket);
  // Holds the account itself and not CurrentUser(), so a late answer still goes to the account it
  // was asked for, even after a logout has replaced the current one.
  bucket->Query(&query, [user, onSuccess, onError](std::shared_ptr<CloudBucket::Objects> records,
                                                   const CloudRequestState& state) {
    RefreshPublicDataQuerySuccess(records, &state, user, onSuccess, onError);
  });
}

void CloudStore::RefreshPublicDataQuerySuccess(const std::shared_ptr<CloudBucket::Objects>& records,
                                               const CloudRequestState* state,
                                               const std::shared_ptr<CloudGameUser>& user, const Action& onSuccess,
                                               const Action& onError) {
  // A failed query leaves the lists as they were.
  if (!state || !Succeeded(*state)) {
    onError();
    return;
  }
  if (!records || !user || records->empty()) {
    onSuccess();
    return;
  }
  // The answer replaces the lists as a whole; without the clearing, a second refresh would list
  // each record twice.
  user->UseCodes.clear();
  user->Invites.clear();
  user->BackUpDatas.clear();
  for (const std::shared_ptr<CloudObject>& record : *records) {
    TakeShareRecord(*user, record);
  }
  GameDebug::Log(kTag, "get user public data! numberid= " + std::to_string(user->NumberId()) +
                           " count = " + std::to_string(records->size()));
  onSuccess();
}

void CloudStore::DeleteInTurn(const std::shared_ptr<CloudObject>& record) {
  const std::string id = record->Id();
  // The id stays in the set from queueing until the answer, so a refresh that meets the same
  // record meanwhile does not queue it again.
  if (m_deleting.contains(id)) {
    return;
  }
  m_deleting.insert(id);
  m_toDelete.push_back(record);
  DeleteNext();
}

void CloudStore::DeleteNext() {
  // With ten records queued, four are sent at once and six wait; each answer then frees one place
  // and sends the next.
  while (m_deletesInFlight < kDeletesInFlight && !m_toDelete.empty()) {
    const std::shared_ptr<CloudObject> record = std::move(m_toDelete.front());
    m_toDelete.pop_front();
    ++m_deletesInFlight;
    record->Delete(Callback(this, [this, id = record->Id()](std::shared_ptr<CloudObject>, const CloudRequestState&) {
      // The outcome is not looked at. After a failed deletion the id is free again, so a later
      // refresh that still finds the record can queue it anew.
      --m_deletesInFlight;
      m_deleting.erase(id);
      DeleteNext();
    }));
  }
}

void CloudStore::GetOtherUserInfo(int32_t numberid, UserCallback callback, Action onError) {
  // The map is keyed by user id, so a search by number has to walk it.
  for (const auto& [id, user] : m_otherUsers) {
    if (user->NumberId() == numberid) {
      callback(user);
      return;
    }
  }
  const auto wanted = std::make_shared<CloudUser>();
  wanted->SetNumberId(numberid);
  wanted->Refresh(
      Callback(this, [this, callback, onError](std::shared_ptr<CloudUser> found, const CloudRequestState& state) {
        if (!found || !Succeeded(state)) {
          onError();
          return;
        }
        const auto user = std::make_shared<CloudGameUser>();
        user->LoadFrom(*found);
        TakeOtherUser(user, callback);
      }));
}

void CloudStore::TakeOtherUser(const std::shared_ptr<CloudGameUser>& user, const UserCallback& callback) {
  // A player met before stays as it was first met.
  m_otherUsers.TryAdd(user->UserId(), user);
  // The caller gets the record just loaded, even where the map kept an older one.
  callback(user);
}

void CloudStore::DeleteFriend(const std::string& targetUserId, Action callback) {
  const JsonObject parameters{{"id", targetUserId}};
  CloudServerCodeEntry().Execute("del_friend", &parameters,
                                 [callback](std::shared_ptr<JsonObject>, const CloudRequestState& state) {
                                   if (Succeeded(state)) {
                                     callback();
                                   }
                                 });
}

// Reward codes.

void CloudStore::OpenRewardCode(const std::string& code, RewardCodeResult callback) {
  if (!CloudLoginManager::Instance || CloudLoginManager::Instance->CurrLoginState != CloudLoginState::LoginSuccess) {
    callback(RewardState::UnLogin, nullptr);
    return;
  }
  if (code.empty()) {
    callback(RewardState::CodeNotExist, nullptr);
    return;
  }
  if (!m_gameInformation->Data()) {
    // No game information has come yet, so there is no body whose codes could be read.
    callback(RewardState::SeverError, nullptr);
    return;
  }
  // Whatever keeps the codes from being read is answered: the player is told that the code cannot be checked now.
  m_gameInformation->DownLoadBody(Callback(this, [this, code, callback] { OpenRewardCodeCallBack(code, callback); }),
                                  [callback] { callback(RewardState::SeverError, nullptr); });
}

void CloudStore::OpenRewardCodeCallBack(const std::string& code, RewardCodeResult callback) {
  // Cut to eight UTF-16 units: "ABCDEFGHIJ" is looked up, recorded and marked as "ABCDEFGH".
  const std::string used = Utf16Substring(code, 0, kCodeLength);
  const CloudReward* found = FindReward(*m_gameInformation, used);
  if (!found) {
    callback(RewardState::CodeNotExist, nullptr);
    return;
  }
  // A copy, because the answer to the save comes later and a new query may have replaced the
  // information that `found` points into.
  const auto reward = std::make_shared<CloudReward>(*found);
  const std::shared_ptr<CloudGameUser> user = CurrentUser();
  if (HasUsed(*user, used) || m_codesUnderWay.contains(used)) {
    callback(RewardState::CodeHasBeenUsed, reward);
    return;
  }
  // An exact match, not a minimum: a code for build 12 is refused by build 13 as well as by build
  // 11.
  if (reward->UseVersion != App::BuildVersionNum()) {
    callback(RewardState::VersionError, reward);
    return;
  }
  // A code reserved for other players is answered as if it did not exist, without its entry.
  if (!MayRedeem(*reward, *user)) {
    callback(RewardState::CodeNotExist, nullptr);
    return;
  }
  RecordUse(used, reward, user, callback);
}

void CloudStore::RecordUse(const std::string& code, const std::shared_ptr<CloudReward>& reward,
                           const std::shared_ptr<CloudGameUser>& user, const RewardCodeResult& callback) {
  if (!user->PublicData) {
    // The account's shared records were never asked for, so there is no bucket to record the use in.
    callback(RewardState::SeverError, reward);
    return;
  }
  const auto use = user->CreatePublicData<CloudUserUseCode>();
  use->SetRewordCode(code);
  use->SetUseDate(user->ServerTime());
  // The mark and the unpaid note are both made before the request leaves: the mark stops a second
  // redemption while it runs, and the note lets a use stored without an answer be paid later.
  m_codesUnderWay.insert(code);
  UnpaidCodes::Add(user->UserId(), code, *reward);
  // Bound to nothing: the use is recorded and answered even when the store has gone meanwhile.
  const Ref<CloudStore> store = this;
  use->Save(
      [store, code, reward, user, use, callback](std::shared_ptr<CloudObject> saved, const CloudRequestState& state) {
        if (!saved || !Succeeded(state)) {
          // The caller hears of the failure first. If the records then show the use after all,
          // PayStoredCodes reports the success separately.
          callback(RewardState::SeverError, reward);
          if (store) {
            store->LookForLostUse(code, user);
          }
          return;
        }
        if (store) {
          store->m_codesUnderWay.erase(code);
        }
        // From here on HasUsed finds the code, which takes over from the mark erased above.
        user->UseCodes.push_back(use);
        // Paid by the caller in this frame.
        UnpaidCodes::Remove(user->UserId(), code);
        callback(RewardState::GetRewardSuccess, reward);
      });
}

void CloudStore::LookForLostUse(const std::string& code, const std::shared_ptr<CloudGameUser>& user) {
  // A lost answer may hide a use that was stored: the account's records tell. The code stays under way until they
  // have, so that it is not redeemed a second time meanwhile.
  const auto settle = [this, code, user] {
    // Has to come before the payment, since PayStoredCodes skips codes that are still under way.
    m_codesUnderWay.erase(code);
    PayStoredCodes(user, false);
  };
  // If the records cannot be read either, only the mark goes. The note stays in UnpaidCodes for a
  // later PayStoredCodes.
  RefreshPublicData(user, Callback(this, settle), Callback(this, [this, code] { m_codesUnderWay.erase(code); }));
}

void CloudStore::PayStoredCodes(const std::shared_ptr<CloudGameUser>& user, bool forgetMissing) {
  for (const UnpaidCodes::Entry& entry : UnpaidCodes::Of(user->UserId())) {
    if (m_codesUnderWay.contains(entry.Code)) {
      continue;
    }
    const bool isStored = HasUsed(*user, entry.Code);
    // A stored use is forgotten and paid; a missing one is forgotten only with `forgetMissing`,
    // and otherwise stays noted.
    if (isStored || forgetMissing) {
      // Removed before the payment below, so that another pass does not pay the same code again.
      UnpaidCodes::Remove(entry.User, entry.Code);
    }
    if (isStored) {
      GameDebug::Log(kTag, "a reward code whose use was stored unanswered is paid now");
      UIContactUs::OnRewardCodeResult(entry.Code, RewardState::GetRewardSuccess,
                                      std::make_shared<CloudReward>(entry.Reward));
    }
  }
}

// Local progress.

void CloudStore::ClearLocalProgress() {
  // Walks the same tags as the cloud merge, so a newly tagged profile field is cleared here
  // without further change.
  for (const SyncTag& tag : LocalUser::SyncTags()) {
    DB::DeleteKey(tag.Key);
  }
}

}  // namespace lh
