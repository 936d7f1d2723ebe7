#pragma once

// The answer to one request of the cloud backend, shared by the sources that answer its routes: the routing, tokens
// and logins (cloud_service.cpp), the users (cloud_users.cpp), the records (cloud_records.cpp) and their bodies
// (cloud_bodies.cpp), the queries (cloud_bucket_queries.cpp) and the team tables' glue (cloud_team_access.cpp).

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json.h"
#include "server/cloud_limits.h"
#include "server/cloud_routes.h"
#include "server/cloud_service.h"
#include "server/cloud_tables.h"
#include "server/team_rules.h"
#include "server/team_snapshots.h"

namespace lh {
namespace cloud_call {

inline constexpr int kCreated = 201;
inline constexpr int kNoContent = 204;
inline constexpr int kBadRequest = 400;
inline constexpr int kUnauthorized = 401;
inline constexpr int kForbidden = 403;
inline constexpr int kConflict = 409;
/// The answer to a life given again, 409: the first one was stored, whatever became of its answer.
inline constexpr const char* kGivenAlready = "the life was given already";
inline constexpr int kTooManyRequests = 429;

inline constexpr size_t kTokenBytes = 32;
inline constexpr const char* kShareBucket = "GameUserShareData";
inline constexpr const char* kFileBucket = "HeadBucket";
inline constexpr const char* kFileServerBucket = "FileServerBucket";
inline constexpr const char* kPublishedFolder = "published";

/// What a client sends of these is never stored: the backend keeps them itself.
inline constexpr std::array kSystemUserKeys = {"userID",
                                               "_id",
                                               "numid",
                                               "internalUserID",
                                               "emailAddress",
                                               "emailAddressVerified",
                                               "phoneNumber",
                                               "phoneNumberVerified",
                                               "country",
                                               "disabled",
                                               "_disabled",
                                               "_hasPassword",
                                               "createdAt",
                                               "modifiedAt",
                                               "passwordChangedAt",
                                               "password",
                                               "loginName"};
inline constexpr std::array kSystemRecordKeys = {"_id",      "_owner",  "_created",  "_modified",
                                                 "_version", "coverid", "safetySave"};

enum class Scheme { Kii, Torvinex };

/// By the platform's clock, which follows the machine's unless a run sets it: a game that sets it has its backend in
/// the process keep the same time, so that a run repeats.
int64_t NowMilliseconds();
std::string RandomHex(size_t bytes);
/// 24 hex digits, led by the second it was made.
std::string NewId();
std::string IsoTimeNow();

bool IsOneOf(std::string_view key, std::span<const char* const> keys);
HttpResponse BadRequest(std::string_view why);
HttpResponse Unauthorized();
HttpResponse Forbidden();
HttpResponse NotFound();
HttpResponse Conflict(std::string_view why);
HttpResponse TooManyRequests(int64_t wait_seconds, std::string_view why);
HttpResponse TooManyFailures(int64_t wait_seconds);
HttpResponse NoContent();
HttpResponse JsonAnswer(const JsonObject& object, int code = http_status::kOk);

std::optional<JsonObject> ParseObject(std::string_view body);
/// `FindMember` would point into a temporary copy of the object.
const Json* Find(const JsonObject& object, std::string_view key);
JsonObject ParseStoredObject(const std::string& json);
void MergeCustomKeys(JsonObject& into, const JsonObject& from, std::span<const char* const> ignored);
std::optional<int64_t> ParseNumber(std::string_view text);

/// Compares by hashes, so that neither the time nor the length tells how much of a secret was right.
bool SecretsEqual(std::string_view a, std::string_view b);
std::string TokenHash(std::string_view token);
/// An account's file token: its id, then a keyed hash of it, so that the backend keeps nothing for it and knows the
/// account again from the token alone.
std::string FileTokenOf(const std::string& user_id, std::string_view key);

}  // namespace cloud_call

/// One request, from its credentials to its answer.
class CloudService::Call {
 public:
  Call(CloudService& service, const ServiceRequest& request) : m_service(service), m_request(request) {}

  /// A body that cannot be taken is answered 400. Status 0 when the answer comes later, from the work that went to
  /// the deferral that `DeferPasswordWork` set.
  HttpResponse Answer() {
    return Guarded([this] { return Route(); });
  }
  /// The answer's work, with what it throws of a refused body or query answered 400.
  HttpResponse Guarded(const std::function<HttpResponse()>& work);

  /// Work that needs a password check goes to `defer` rather than being waited for: the call's answer is then status
  /// 0, and the work makes the true one.
  using PasswordWork = std::function<HttpResponse()>;
  void DeferPasswordWork(std::function<void(PasswordWork)> defer) {
    m_defer = std::move(defer);
    m_is_served = true;
  }

 private:
  struct Bucket {
    std::string name;
    /// Under the caller's own account, rather than the application's.
    bool is_user_scope = false;
    std::string StoredName(const std::string& user_id) const {
      return is_user_scope ? "user/" + user_id + "/" + name : name;
    }
    /// A name that holds a "/" or a "%" names no bucket that records are kept in, so that no name, however it was
    /// encoded, reaches another scope's records.
    bool IsPlainName() const { return !name.empty() && name.find_first_of("/%") == std::string::npos; }
  };

  HttpResponse Route();
  const HttpHeaders& Headers() const { return m_request.http.headers; }
  JsonObject BodyObject(std::string_view what) const { return CloudLimits::ReadObject(m_request.http.body, what); }
  /// Throws `RefusedBody` when the object may not be stored.
  std::string StorableText(const JsonObject& object) const;
  /// Changes that write what they read take turns, so that none of them loses another's. Reads never wait for it.
  std::unique_lock<std::mutex> WritersTurn() const { return m_service.m_writing.Take(m_request.http.peer); }
  bool HasValidAppId();
  bool ReadToken();
  static std::string AppId() { return CloudAppId(); }

  HttpResponse Login();
  HttpResponse Register();
  HttpResponse Users(std::span<const std::string> rest);
  HttpResponse ReadUser(const std::string& segment);
  HttpResponse UpdateUser(const std::string& segment);
  HttpResponse ServerCode(std::span<const std::string> rest);
  HttpResponse Buckets(const Bucket& bucket, std::span<const std::string> rest);
  HttpResponse Query(const Bucket& bucket);
  /// The team table's records that the query's clause may match, in the order they were made, where an index finds
  /// them: the clause names what it seeks by a key that one serves, or the table is the personal messages, of which
  /// those the caller may read. Null when the table's snapshot holds them.
  std::shared_ptr<const TeamSnapshots::Table> IndexedTeamRecords(const Bucket& bucket, const Json& clause);
  HttpResponse CreateRecord(const Bucket& bucket);
  /// The answer to a creation that `record` holds, as stored.
  static HttpResponse CreatedAnswer(const JsonObject& record);
  HttpResponse Record(const Bucket& bucket, const std::string& id, std::span<const std::string> rest);
  /// Whether a record that the caller may not read is there and refused rather than unknown: another's share record,
  /// whatever is asked of it, and a write to a personal message between others, whose read is 404 as for none.
  bool IsRefusedToCaller(const Bucket& bucket, const std::string& id);
  HttpResponse ChangeRecord(const Bucket& bucket, const std::string& id);
  HttpResponse DeleteRecord(const Bucket& bucket, const std::string& id);
  HttpResponse RecordBody(const Bucket& bucket, const StoredRecord& record, std::span<const std::string> rest);
  HttpResponse Published(const std::string& key);
  /// Read a piece at a time as it is sent, so that a picture is not held whole for each reader.
  HttpResponse StoredBodyAnswer(const std::string& stored_bucket, const std::string& id);

  std::optional<StoredUser> FindUser(const std::string& segment);
  JsonObject UserView(const StoredUser& user, bool as_owner) const;
  JsonObject TimedUserView(const StoredUser& user) const;
  /// The operator's records of that application bucket; null for any other.
  const std::vector<StoredRecord>* OperatorRecords(const Bucket& bucket) const;
  /// Whether clients' records of that bucket are kept: a read of any other is empty.
  bool IsKeptInStore(const Bucket& bucket) const;
  /// Those that the caller may read: of the share bucket, only its own are read at all.
  std::vector<StoredRecord> BucketRecords(const Bucket& bucket);
  std::optional<StoredRecord> FindRecord(const Bucket& bucket, const std::string& id);
  /// `parsed` is the record's JSON when the caller has read it already.
  bool MayRead(const Bucket& bucket, const StoredRecord& record, const JsonObject* parsed = nullptr);
  /// Whether `MayRead` passes every record of the bucket, whatever it holds: a query then needs not ask it of each.
  bool MayReadWhole(const Bucket& bucket) const;
  /// Lets the stand-ins do what has come due, when anything may have: most team requests find nothing to do and take
  /// no writer's turn.
  void RunTeamWorld();
  bool MayCreate(const Bucket& bucket) const;
  bool MayChange(const Bucket& bucket, const StoredRecord& record) const;
  /// The share bucket and the caller's own scope: what one account may keep there is limited.
  bool CountsAgainstQuota(const Bucket& bucket) const {
    return bucket.is_user_scope || bucket.name == cloud_call::kShareBucket || bucket.name == cloud_call::kFileBucket;
  }
  /// Throws `RefusedBody` when a write that adds so many records and bytes would take the caller beyond its quota. A
  /// write that adds nothing passes, so that an account can always shrink.
  void CheckQuota(const Bucket& bucket, int64_t more_records, int64_t more_bytes) const;
  bool IsCallersAccount(const std::string& id) const { return !m_is_file_token && id == m_user_id; }
  /// Asked again in the writers' turn, which a deletion takes too: a write whose token was good as it came finds the
  /// account gone once the deletion ran, and stores nothing.
  bool IsAccountGone() const { return !m_service.m_store->UserById(m_user_id); }
  /// The file server's record answers each account its own file token.
  StoredRecord AsCallerReadsIt(const Bucket& bucket, StoredRecord record) const;
  /// A maker keeps its newest picture and the newest of those it published, which the others have replaced.
  void DropReplacedPictures();
  /// After a write to the member table; `leaver` when the write deleted the membership.
  void SettleTeamOf(const JsonObject& member, std::string_view leaver = {});
  /// Why the team tables cannot take a creation that their rules allow: a full team, a player in a team already.
  std::optional<std::string> TeamConflict(const Bucket& bucket, const JsonObject& sent);
  /// A change of a team record that the rules passed, `stored` as it was and `sent` as it came, before it is stored as
  /// `record`: a lives request's count counts its caller's life once.
  void SettleLivesCount(const Bucket& bucket, const JsonObject& stored, const JsonObject& sent, JsonObject& record);
  /// A life that the rules refuse because its caller gave to that request before.
  bool IsGivenAgain(const Bucket& bucket, const JsonObject& sent);
  bool IsTeamTable(const Bucket& bucket) const { return !bucket.is_user_scope && TeamRules::IsTeamTable(bucket.name); }
  /// Asks the team tables' rules; `stored` and `sent` as `TeamAccess` takes them.
  bool TeamRulesAllow(const Bucket& bucket, TeamAccess::Kind kind, const JsonObject* stored, const JsonObject* sent);
  const std::string& CallersLoginName();
  void DeleteAccount(const std::string& id);
  /// Returns once the move of personal messages that a rename or a deletion began is done, carrying it out (or the
  /// earlier moves of its names first) a few messages in each writers' turn, so that other addresses' writes go on
  /// between, and copying the write-ahead log back now and then between the turns.
  void CarryOutNameMove(int64_t move);

  /// The work's answer: at once on the checks' threads, or later when the call defers it.
  HttpResponse OnPasswordPlace(PasswordWork work);
  HttpResponse CheckLogin(const std::string& name, const std::string& password);
  /// In the writers' turn, as every write takes it: beside busy writers, the database's own wait for its lock would
  /// run out. False when the account is gone.
  bool AddToken(const std::string& token, const std::string& user_id);
  HttpResponse AddAccount(const std::string& login_name, const std::string& password, const std::string& keys_text);

  CloudService& m_service;
  const ServiceRequest& m_request;
  std::function<void(PasswordWork)> m_defer;
  cloud_call::Scheme m_scheme = cloud_call::Scheme::Torvinex;
  std::string m_user_id;
  std::optional<std::string> m_login_name;
  bool m_is_file_token = false;
  /// Over HTTP, beside other requests, rather than in the game's own process.
  bool m_is_served = false;
};

}  // namespace lh
