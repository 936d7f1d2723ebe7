#include "server/cloud_service.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <sodium.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <span>

#include "platform/core/encoding.h"
#include "platform/core/files.h"
#include "platform/core/hash.h"
#include "platform/core/json.h"
#include "platform/core/wall_clock.h"
#include "platform/device/data_folder.h"
#include "platform/device/settings.h"
#include "platform/net/http.h"
#include "server/cloud_limits.h"
#include "server/cloud_query.h"
#include "server/cloud_routes.h"
#include "server/operator_records.h"
#include "server/team_rules.h"
#include "server/team_snapshots.h"
#include "server/team_world.h"

namespace lh {
namespace {

namespace status = http_status;

constexpr int kCreated = 201;
constexpr int kNoContent = 204;
constexpr int kBadRequest = 400;
constexpr int kUnauthorized = 401;
constexpr int kForbidden = 403;
constexpr int kConflict = 409;
constexpr int kTooManyRequests = 429;

constexpr size_t kTokenBytes = 32;
constexpr size_t kRandomIdBytes = 8;
constexpr const char* kShareBucket = "GameUserShareData";
constexpr const char* kFileBucket = "HeadBucket";
constexpr const char* kFileServerBucket = "FileServerBucket";
constexpr const char* kPublishedFolder = "published";

constexpr std::array kSystemUserKeys = {"userID",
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
constexpr std::array kSystemRecordKeys = {"_id",      "_owner",  "_created",  "_modified",
                                          "_version", "coverid", "safetySave"};
constexpr std::array kMaskedKeys = {"password", "access_token", "token",   "Token",     "AppKey",
                                    "url",      "Url",          "HeadUrl", "loginName", "username"};
constexpr const char* kMask = "***";
/// Of each of the journal's two files.
constexpr size_t kJournalBytes = 4 << 20;
/// A longer body is journaled as its size alone, so that its line still fits in the journal.
constexpr size_t kJournaledBodyBytes = 64 << 10;

enum class Scheme { Kii, Torvinex };

/// By the platform's clock, which follows the machine's unless a run sets it: a game that sets it has its backend in
/// the process keep the same time, so that a run repeats.
int64_t NowMilliseconds() {
  return (WallClock::UtcNow() - DateTime::UnixEpoch()).Ticks() / kTicksPerMillisecond;
}

std::string RandomHex(size_t bytes) {
  std::string random(bytes, '\0');
  randombytes_buf(random.data(), random.size());
  return ToHex(random);
}

/// 24 hex digits, led by the second it was made.
std::string NewId() {
  return fmt::format("{:08x}", NowMilliseconds() / 1000) + RandomHex(kRandomIdBytes);
}

std::string HttpDate() {
  const std::time_t seconds = NowMilliseconds() / 1000;
  return fmt::format("{:%a, %d %b %Y %H:%M:%S} GMT", fmt::gmtime(seconds));
}

std::string IsoTimeNow() {
  const int64_t now = NowMilliseconds();
  const std::time_t seconds = now / 1000;
  return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03d}Z", fmt::gmtime(seconds), static_cast<int>(now % 1000));
}

bool IsOneOf(std::string_view key, std::span<const char* const> keys) {
  return std::ranges::find(keys, key) != keys.end();
}

HttpResponse Error(int code, std::string_view word, std::string_view message) {
  return JsonResponse(WriteJson(JsonObject{{"errorCode", word}, {"message", message}}), code);
}

HttpResponse BadRequest(std::string_view why) {
  return Error(kBadRequest, "BAD_REQUEST", why);
}
HttpResponse Unauthorized() {
  return Error(kUnauthorized, "UNAUTHORIZED", "missing or wrong credentials");
}
HttpResponse Forbidden() {
  return Error(kForbidden, "FORBIDDEN", "this account may not do that");
}
HttpResponse NotFound() {
  return Error(status::kNotFound, "NOT_FOUND", "there is no such thing");
}
HttpResponse Conflict(std::string_view why) {
  return Error(kConflict, "CONFLICT", why);
}
HttpResponse TooManyRequests(int64_t wait_seconds, std::string_view why) {
  HttpResponse answer = Error(kTooManyRequests, "TOO_MANY_REQUESTS", why);
  answer.headers.Set("Retry-After", std::to_string(wait_seconds));
  return answer;
}
HttpResponse TooManyFailures(int64_t wait_seconds) {
  return TooManyRequests(wait_seconds, "too many failed logins; try again later");
}
HttpResponse NoContent() {
  return HttpResponse{.status = kNoContent};
}
HttpResponse JsonAnswer(const JsonObject& object, int code = status::kOk) {
  return JsonResponse(WriteJson(object), code);
}

std::optional<JsonObject> ParseObject(std::string_view body) {
  std::optional<Json> json = TryParseJson(body.empty() ? "{}" : body);
  if (!json || !json->is_object()) {
    return std::nullopt;
  }
  return std::move(json->get_object());
}

/// `FindMember` would point into a temporary copy of the object.
const Json* Find(const JsonObject& object, std::string_view key) {
  return object.if_contains(key);
}

JsonObject ParseStoredObject(const std::string& json) {
  return ParseObject(json).value_or(JsonObject{});
}

/// Compares by hashes, so that neither the time nor the length tells how much of a secret was right.
bool SecretsEqual(std::string_view a, std::string_view b) {
  const std::string hash_a = ContentHash(a);
  const std::string hash_b = ContentHash(b);
  return sodium_memcmp(hash_a.data(), hash_b.data(), hash_a.size()) == 0;
}

std::string TokenHash(std::string_view token) {
  return ContentHash(token);
}

/// An account's file token: its id, then a keyed hash of it, so that the backend keeps nothing for it and knows the
/// account again from the token alone.
constexpr size_t kUserIdLength = 24;
constexpr size_t kFileTokenLength = kUserIdLength + 2 * crypto_generichash_BYTES;

std::string FileTokenOf(const std::string& user_id, std::string_view key) {
  std::array<unsigned char, crypto_generichash_BYTES> mac{};
  const std::string message = "file token/" + user_id;
  crypto_generichash(mac.data(), mac.size(), reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                     reinterpret_cast<const unsigned char*>(key.data()), key.size());
  return user_id + ToHex(std::string_view(reinterpret_cast<const char*>(mac.data()), mac.size()));
}

void MergeCustomKeys(JsonObject& into, const JsonObject& from, std::span<const char* const> ignored) {
  for (const auto& [key, value] : from) {
    if (!IsOneOf(key, ignored)) {
      into[key] = value;
    }
  }
}

std::optional<int64_t> ParseNumber(std::string_view text) {
  int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return number;
}

/// Path and body with the values that open accounts replaced.
void MaskSecrets(Json& json) {
  if (json.is_array()) {
    for (Json& item : json.get_array()) {
      MaskSecrets(item);
    }
  }
  if (!json.is_object()) {
    return;
  }
  for (auto& [key, value] : json.get_object()) {
    if (IsOneOf(key, kMaskedKeys)) {
      value = kMask;
    } else {
      MaskSecrets(value);
    }
  }
}

std::string MaskedBody(std::string_view body) {
  const std::string size = fmt::format("{} bytes", body.size());
  // Most requests have none, which is no JSON either: not parsed, since a failed parse costs more than the request.
  std::optional<Json> json = !body.empty() && body.size() <= kJournaledBodyBytes ? TryParseJson(body) : std::nullopt;
  if (!json) {
    return size;
  }
  MaskSecrets(*json);
  std::string masked = WriteJson(*json);
  return masked.size() <= kJournaledBodyBytes ? masked : size;
}

std::string MaskedPath(const std::vector<std::string>& path) {
  std::string masked;
  for (const std::string& segment : path) {
    const bool is_login_name = segment.starts_with("LOGIN_NAME:");
    const bool is_published_key = !masked.empty() && masked.ends_with(std::string("/") + kPublishedFolder);
    masked += "/" + (is_login_name ? std::string("LOGIN_NAME:") + kMask
                                   : (is_published_key ? kMask : PercentEncode(segment)));
  }
  return masked;
}

const char* MethodName(HttpMethod method) {
  constexpr std::array kNames = {"GET", "POST", "PUT", "DELETE"};
  return kNames.at(static_cast<size_t>(method));
}

/// The method, the masked path when it is known and the header fields' names, without their values.
JsonObject JournaledHead(const HttpRequest& head, const std::vector<std::string>* path) {
  JsonObject line{{"method", MethodName(head.method)}};
  if (path) {
    line["path"] = MaskedPath(*path);
  }
  JsonArray header_names;
  for (const auto& [name, value] : head.headers) {
    header_names.emplace_back(name);
  }
  line["headers"] = std::move(header_names);
  return line;
}

/// Status 0 stands for an answer that comes later.
HttpResponse Dated(HttpResponse response) {
  if (response.status != 0) {
    response.headers.Set("Date", HttpDate());
  }
  return response;
}

/// As many at once as in a minute, each back a minute after it was spent.
TryBook::Allowance TeamMessagesAllowance(const CloudLimits& limits) {
  const size_t per_minute = limits.TeamMessagesPerMinute();
  return {.tries = static_cast<int>(per_minute),
          .per_try = std::chrono::duration_cast<TryBook::Clock::duration>(std::chrono::minutes(1)) /
                     static_cast<int64_t>(per_minute)};
}

}  // namespace

CloudFiles CloudFiles::InDataFolder() {
  return InFolder(DataFolder::Path());
}

CloudFiles CloudFiles::InFolder(const std::filesystem::path& folder) {
  return Beside(folder / "cloud_backend.sqlite");
}

CloudFiles CloudFiles::Beside(const std::filesystem::path& database, const std::filesystem::path& records) {
  std::filesystem::path journal = database;
  journal += ".journal";
  return {.database = database, .records = records, .journal = journal};
}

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
  std::string AppId() const { return CloudAppId(); }

  HttpResponse Login();
  HttpResponse Register();
  HttpResponse Users(std::span<const std::string> rest);
  HttpResponse ReadUser(const std::string& segment);
  HttpResponse UpdateUser(const std::string& segment);
  HttpResponse ServerCode(std::span<const std::string> rest);
  HttpResponse Buckets(const Bucket& bucket, std::span<const std::string> rest);
  HttpResponse Query(const Bucket& bucket);
  HttpResponse CreateRecord(const Bucket& bucket);
  /// The answer to a creation that `record` holds, as stored.
  static HttpResponse CreatedAnswer(const JsonObject& record);
  HttpResponse Record(const Bucket& bucket, const std::string& id, std::span<const std::string> rest);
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
  /// Lets the stand-ins do what has come due, when anything may have: most team requests find nothing to do and take
  /// no writer's turn.
  void RunTeamWorld();
  bool MayCreate(const Bucket& bucket) const;
  bool MayChange(const Bucket& bucket, const StoredRecord& record) const;
  /// The share bucket and the caller's own scope: what one account may keep there is limited.
  bool CountsAgainstQuota(const Bucket& bucket) const {
    return bucket.is_user_scope || bucket.name == kShareBucket || bucket.name == kFileBucket;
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
  void SettleTeamOf(const JsonObject& member, std::string_view leaver = {}) {
    m_service.m_team_rules->SettleTeam(MemberOr<std::string>(member, team_tables::kTeamId), NowMilliseconds(), leaver);
  }
  /// Why the team tables cannot take a creation that their rules allow: a full team, a player in a team already.
  std::optional<std::string> TeamConflict(const Bucket& bucket, const JsonObject& sent);
  bool IsTeamTable(const Bucket& bucket) const { return !bucket.is_user_scope && TeamRules::IsTeamTable(bucket.name); }
  /// Asks the team tables' rules; `stored` and `sent` as `TeamAccess` takes them.
  bool TeamRulesAllow(const Bucket& bucket, TeamAccess::Kind kind, const JsonObject* stored, const JsonObject* sent);
  const std::string& CallersLoginName();
  void DeleteAccount(const std::string& id);

  /// The work's answer: at once on the checks' threads, or later when the call defers it.
  HttpResponse OnPasswordPlace(PasswordWork work);
  HttpResponse CheckLogin(const std::string& name, const std::string& password);
  HttpResponse AddAccount(const std::string& login_name, const std::string& password, const std::string& keys_text);

  CloudService& m_service;
  const ServiceRequest& m_request;
  std::function<void(PasswordWork)> m_defer;
  Scheme m_scheme = Scheme::Torvinex;
  std::string m_user_id;
  std::optional<std::string> m_login_name;
  bool m_is_file_token = false;
  /// Over HTTP, beside other requests, rather than in the game's own process.
  bool m_is_served = false;
};

HttpResponse CloudService::Call::Guarded(const std::function<HttpResponse()>& work) {
  try {
    return work();
  } catch (const RefusedBody& refused) {
    return BadRequest(refused.what());
  } catch (const QueryError& error) {
    return BadRequest(error.what());
  }
}

void CloudService::Call::CheckQuota(const Bucket& bucket, int64_t more_records, int64_t more_bytes) const {
  if (!CountsAgainstQuota(bucket) || (more_records <= 0 && more_bytes <= 0)) {
    return;
  }
  const std::string own_scope = Bucket{.name = "", .is_user_scope = true}.StoredName(m_user_id);
  const CloudTables::Holdings held = m_service.m_store->HoldingsOf(m_user_id, {kShareBucket, kFileBucket}, own_scope);
  m_service.m_limits.CheckHoldings(static_cast<size_t>(held.records + std::max<int64_t>(0, more_records)),
                                   static_cast<size_t>(held.bytes + std::max<int64_t>(0, more_bytes)));
}

std::string CloudService::Call::StorableText(const JsonObject& object) const {
  std::string text = WriteJson(object);
  m_service.m_limits.CheckStorable(object, text);
  return text;
}

HttpResponse CloudService::Call::Route() {
  std::span<const std::string> path = m_request.path;
  const HttpMethod method = m_request.http.method;
  if (path.size() == 3 && path[1] == kPublishedFolder && method == HttpMethod::Get) {
    return Published(path[2]);
  }
  if (!HasValidAppId()) {
    return Unauthorized();
  }
  if (path.size() == 3 && path[1] == "oauth2" && path[2] == "token" && method == HttpMethod::Post) {
    return Login();
  }
  if (path.size() < 4 || path[1] != "apps" || path[2] != AppId()) {
    return NotFound();
  }
  const std::span<const std::string> rest = path.subspan(3);
  if (rest.size() == 1 && rest[0] == "users" && method == HttpMethod::Post) {
    return Register();
  }
  if (!ReadToken()) {
    return Unauthorized();
  }
  if (rest[0] == "buckets" && rest.size() >= 2) {
    return Buckets({.name = rest[1]}, rest.subspan(2));
  }
  const bool is_user_scope = rest.size() >= 4 && rest[0] == "users" && rest[1] == "me" && rest[2] == "buckets";
  if (is_user_scope && !m_is_file_token) {
    return Buckets({.name = rest[3], .is_user_scope = true}, rest.subspan(4));
  }
  if (m_is_file_token) {
    return Forbidden();
  }
  if (rest[0] == "users") {
    return Users(rest.subspan(1));
  }
  if (rest[0] == "server-code") {
    return ServerCode(rest.subspan(1));
  }
  return NotFound();
}

bool CloudService::Call::HasValidAppId() {
  const bool is_kii = Headers().Has("x-kii-appid");
  m_scheme = is_kii ? Scheme::Kii : Scheme::Torvinex;
  const std::string app_id = Headers().Get(is_kii ? "x-kii-appid" : "torvinex-appid");
  if (app_id.empty() || app_id != AppId()) {
    return false;
  }
  return !is_kii || SecretsEqual(Headers().Get("x-kii-appkey"), m_service.m_app_key);
}

bool CloudService::Call::ReadToken() {
  constexpr std::string_view kBearer = "Bearer ";
  std::string token = Headers().Get(m_scheme == Scheme::Kii ? "Authorization" : "torvinex-token");
  if (m_scheme == Scheme::Kii) {
    if (!token.starts_with(kBearer)) {
      return false;
    }
    token.erase(0, kBearer.size());
  }
  if (token.empty()) {
    return false;
  }
  if (token.size() == kFileTokenLength) {
    const std::string user_id = token.substr(0, kUserIdLength);
    m_is_file_token =
        SecretsEqual(token, FileTokenOf(user_id, m_service.m_file_token_key)) && m_service.m_store->UserById(user_id);
    m_user_id = m_is_file_token ? user_id : "";
    return m_is_file_token;
  }
  const std::optional<std::string> user_id = m_service.m_store->UserOfToken(TokenHash(token));
  m_user_id = user_id.value_or("");
  return user_id.has_value();
}

HttpResponse CloudService::Call::OnPasswordPlace(PasswordWork work) {
  if (m_defer) {
    m_defer(std::move(work));
    return {};
  }
  HttpResponse answer;
  m_service.m_password_checks->RunAndWait(m_request.http.peer, [&] { answer = Guarded(work); });
  return answer;
}

HttpResponse CloudService::Call::Login() {
  const JsonObject body = BodyObject("the body");
  const std::string name = MemberOr<std::string>(body, "username");
  const std::string password = MemberOr<std::string>(body, "password");
  // Refused at once when it would be at its turn too, so that a flood of guesses waits in no queue.
  if (const int64_t wait_seconds = m_service.m_logins.Admit(name, m_request.http.peer); wait_seconds > 0) {
    return TooManyFailures(wait_seconds);
  }
  return OnPasswordPlace([this, name, password] { return CheckLogin(name, password); });
}

HttpResponse CloudService::Call::CheckLogin(const std::string& name, const std::string& password) {
  const std::string& address = m_request.http.peer;
  if (const int64_t wait_seconds = m_service.m_logins.Admit(name, address); wait_seconds > 0) {
    return TooManyFailures(wait_seconds);
  }
  const std::optional<StoredUser> user = m_service.m_store->UserByLoginName(name);
  if (!user || !m_service.IsPassword(*user, password)) {
    m_service.m_logins.Failed(name, address);
    return BadRequest("wrong login name or password");
  }
  const std::string token = RandomHex(kTokenBytes);
  if (!m_service.m_store->AddToken(TokenHash(token), user->id)) {
    // Deleted while its password was checked.
    return BadRequest("wrong login name or password");
  }
  JsonObject answer{{"id", user->id}, {"access_token", token}, {"token_type", "Bearer"}};
  if (m_scheme == Scheme::Torvinex) {
    answer["_time"] = IsoTimeNow();
  }
  return JsonAnswer(answer);
}

HttpResponse CloudService::Call::Register() {
  // Counted before anything is read of it. The game's own process has no address, and registers once for its data
  // folder.
  const std::string& address = m_request.http.peer;
  if (const int64_t wait_seconds = address.empty() ? 0 : m_service.m_registrations.Admit(address); wait_seconds > 0) {
    return TooManyRequests(wait_seconds, "too many registrations from this address; try again later");
  }
  const JsonObject body = BodyObject("the body");
  const std::string login_name = MemberOr<std::string>(body, "loginName");
  const std::string password = MemberOr<std::string>(body, "password");
  if (login_name.empty() || password.empty()) {
    return BadRequest("a registration needs a login name and a password");
  }
  if (TeamWorld::IsStandIn(login_name)) {
    return Conflict("another account holds that login name");
  }
  JsonObject keys;
  MergeCustomKeys(keys, body, kSystemUserKeys);
  const std::string keys_text = StorableText(keys);
  return OnPasswordPlace(
      [this, login_name, password, keys_text] { return AddAccount(login_name, password, keys_text); });
}

HttpResponse CloudService::Call::AddAccount(const std::string& login_name, const std::string& password,
                                            const std::string& keys_text) {
  const std::string hash = m_service.PasswordHash(password);
  const std::unique_lock turn = WritersTurn();
  const std::optional<StoredUser> user = m_service.m_store->AddUser(NewId(), login_name, hash, keys_text);
  if (!user) {
    return Conflict("another account holds that login name");
  }
  return JsonAnswer(UserView(*user, true), kCreated);
}

JsonObject CloudService::Call::UserView(const StoredUser& user, bool as_owner) const {
  JsonObject keys = ParseStoredObject(user.keys_json);
  JsonObject view;
  if (m_scheme == Scheme::Kii) {
    view["userID"] = user.id;
    view["emailAddress"] = fmt::format("{}@{}", user.number, Settings::Get("cloud.mail_domain"));
  } else {
    view["_id"] = user.id;
    view["numid"] = user.number;
  }
  if (!as_owner) {
    for (const char* key : {"DisplayName", "HeadUrl"}) {
      if (const Json* value = Find(keys, key)) {
        view[key] = *value;
      }
    }
    return view;
  }
  view["loginName"] = user.login_name;
  MergeCustomKeys(view, keys, {});
  return view;
}

JsonObject CloudService::Call::TimedUserView(const StoredUser& user) const {
  JsonObject view = UserView(user, true);
  if (m_scheme == Scheme::Torvinex) {
    view["_time"] = IsoTimeNow();
  }
  return view;
}

std::optional<StoredUser> CloudService::Call::FindUser(const std::string& segment) {
  constexpr std::string_view kLoginName = "LOGIN_NAME:";
  constexpr std::string_view kNumber = "EMAIL:";
  CloudTables& store = *m_service.m_store;
  if (segment == "me") {
    return store.UserById(m_user_id);
  }
  if (segment.starts_with(kLoginName)) {
    return store.UserByLoginName(segment.substr(kLoginName.size()));
  }
  if (!segment.starts_with(kNumber)) {
    return store.UserById(segment);
  }
  const std::string_view number = std::string_view(segment).substr(kNumber.size());
  const std::optional<int64_t> parsed = ParseNumber(number.substr(0, number.find('@')));
  const std::optional<StoredUser> user = parsed ? store.UserByNumber(*parsed) : std::nullopt;
  const bool is_own_domain =
      m_scheme == Scheme::Torvinex || number.substr(number.find('@') + 1) == Settings::Get("cloud.mail_domain");
  return is_own_domain ? user : std::nullopt;
}

HttpResponse CloudService::Call::Users(std::span<const std::string> rest) {
  const HttpMethod method = m_request.http.method;
  if (rest.size() != 1) {
    return NotFound();
  }
  if (rest[0] == "me" && method == HttpMethod::Delete) {
    DeleteAccount(m_user_id);
    return NoContent();
  }
  if (method == HttpMethod::Get) {
    return ReadUser(rest[0]);
  }
  return method == HttpMethod::Post ? UpdateUser(rest[0]) : NotFound();
}

HttpResponse CloudService::Call::ReadUser(const std::string& segment) {
  const std::optional<StoredUser> user = FindUser(segment);
  if (!user) {
    return NotFound();
  }
  const bool is_own = IsCallersAccount(user->id);
  return JsonAnswer(segment == "me" ? TimedUserView(*user) : UserView(*user, is_own));
}

HttpResponse CloudService::Call::UpdateUser(const std::string& segment) {
  std::optional<StoredUser> user = FindUser(segment);
  if (!user) {
    return NotFound();
  }
  if (!IsCallersAccount(user->id)) {
    return Forbidden();
  }
  const JsonObject body = BodyObject("the body");
  const std::unique_lock turn = WritersTurn();
  user = m_service.m_store->UserById(user->id);
  if (!user) {
    return NotFound();
  }
  JsonObject keys = ParseStoredObject(user->keys_json);
  MergeCustomKeys(keys, body, kSystemUserKeys);
  user->keys_json = StorableText(keys);
  const std::string old_name = user->login_name;
  if (const Json* login_name = Find(body, "loginName"); login_name && login_name->is_string()) {
    if (login_name->get_string().empty()) {
      return BadRequest("an account needs a login name");
    }
    if (TeamWorld::IsStandIn(login_name->get_string())) {
      return Conflict("another account holds that login name");
    }
    user->login_name = login_name->get_string();
  }
  if (!m_service.m_store->UpdateUser(*user)) {
    return Conflict("another account holds that login name");
  }
  if (user->login_name != old_name) {
    m_service.m_team_rules->Renamed(user->id, old_name, user->login_name);
  }
  return JsonAnswer(UserView(*user, true));
}

void CloudService::Call::DeleteAccount(const std::string& id) {
  const std::unique_lock turn = WritersTurn();
  const std::optional<StoredUser> user = m_service.m_store->UserById(id);
  if (!user) {
    return;
  }
  const std::string own_scope = Bucket{.name = "", .is_user_scope = true}.StoredName(id);
  m_service.m_store->DeleteUser(id, {kShareBucket, kFileBucket}, own_scope);
  m_service.m_team_rules->DeleteAccount(id, user->login_name, NowMilliseconds());
}

HttpResponse CloudService::Call::ServerCode(std::span<const std::string> rest) {
  if (rest.size() != 3 || rest[0] != "versions" || rest[1] != "current" || m_request.http.method != HttpMethod::Post) {
    return NotFound();
  }
  const std::string& name = rest[2];
  const JsonObject parameters = BodyObject("the parameters");
  if (name == "del_friend") {
    return JsonAnswer({});
  }
  std::optional<StoredUser> target;
  if (name == "clear_user") {
    target = m_service.m_store->UserById(MemberOr<std::string>(parameters, "userid"));
  } else if (name == "clear_user1") {
    target = m_service.m_store->UserByLoginName(MemberOr<std::string>(parameters, "loginName"));
  } else {
    return NotFound();
  }
  if (!target || !IsCallersAccount(target->id)) {
    return Forbidden();
  }
  DeleteAccount(target->id);
  return JsonAnswer({});
}

bool CloudService::Call::MayRead(const Bucket& bucket, const StoredRecord& record, const JsonObject* parsed) {
  if (m_is_file_token) {
    return bucket.name == kFileBucket;
  }
  if (IsTeamTable(bucket) && bucket.name == team_tables::kPersonalMessages) {
    const JsonObject stored = parsed ? JsonObject() : ParseStoredObject(record.json);
    return TeamRulesAllow(bucket, TeamAccess::Kind::Read, parsed ? parsed : &stored, nullptr);
  }
  return bucket.name != kShareBucket || record.owner == m_user_id;
}

bool CloudService::Call::TeamRulesAllow(const Bucket& bucket, TeamAccess::Kind kind, const JsonObject* stored,
                                        const JsonObject* sent) {
  const TeamAccess access{.kind = kind,
                          .table = bucket.name,
                          .callerId = m_user_id,
                          .callerLoginName = CallersLoginName(),
                          .stored = stored,
                          .sent = sent};
  return m_service.m_team_rules->Allows(access);
}

const std::string& CloudService::Call::CallersLoginName() {
  if (!m_login_name) {
    const std::optional<StoredUser> user = m_service.m_store->UserById(m_user_id);
    m_login_name = user ? user->login_name : "";
  }
  return *m_login_name;
}

bool CloudService::Call::MayCreate(const Bucket& bucket) const {
  if (!bucket.IsPlainName()) {
    return false;
  }
  if (m_is_file_token || bucket.name == kFileBucket) {
    return m_is_file_token && bucket.name == kFileBucket;
  }
  return bucket.is_user_scope || bucket.name == kShareBucket || IsTeamTable(bucket);
}

bool CloudService::Call::MayChange(const Bucket& bucket, const StoredRecord& record) const {
  if (m_service.m_operator_records.contains(bucket.name) && !bucket.is_user_scope) {
    return false;
  }
  if (bucket.is_user_scope || IsTeamTable(bucket)) {
    return !m_is_file_token;
  }
  const bool is_creator = !record.owner.empty() && record.owner == m_user_id;
  return (bucket.name == kShareBucket || bucket.name == kFileBucket) && is_creator;
}

const std::vector<StoredRecord>* CloudService::Call::OperatorRecords(const Bucket& bucket) const {
  const auto found = m_service.m_operator_records.find(bucket.name);
  return found != m_service.m_operator_records.end() && !bucket.is_user_scope ? &found->second : nullptr;
}

bool CloudService::Call::IsKeptInStore(const Bucket& bucket) const {
  if (!bucket.IsPlainName()) {
    return false;
  }
  return bucket.is_user_scope || bucket.name == kShareBucket || bucket.name == kFileBucket || IsTeamTable(bucket);
}

std::vector<StoredRecord> CloudService::Call::BucketRecords(const Bucket& bucket) {
  std::vector<StoredRecord> records;
  if (const std::vector<StoredRecord>* operator_records = OperatorRecords(bucket)) {
    for (const StoredRecord& record : *operator_records) {
      records.push_back(AsCallerReadsIt(bucket, record));
    }
  } else if (bucket.name == kShareBucket && !bucket.is_user_scope) {
    records = m_service.m_store->RecordsOf(kShareBucket, m_user_id);
  } else if (IsKeptInStore(bucket)) {
    records = m_service.m_store->Records(bucket.StoredName(m_user_id));
  }
  std::erase_if(records, [&](const StoredRecord& record) { return !MayRead(bucket, record); });
  return records;
}

std::optional<StoredRecord> CloudService::Call::FindRecord(const Bucket& bucket, const std::string& id) {
  std::optional<StoredRecord> record;
  if (const std::vector<StoredRecord>* operator_records = OperatorRecords(bucket)) {
    const auto found = std::ranges::find(*operator_records, id, &StoredRecord::id);
    record = found != operator_records->end() ? std::optional(AsCallerReadsIt(bucket, *found)) : std::nullopt;
  } else if (IsKeptInStore(bucket)) {
    record = m_service.m_store->Record(bucket.StoredName(m_user_id), id);
  }
  return record && MayRead(bucket, *record) ? record : std::nullopt;
}

StoredRecord CloudService::Call::AsCallerReadsIt(const Bucket& bucket, StoredRecord record) const {
  if (bucket.name != kFileServerBucket) {
    return record;
  }
  JsonObject json = ParseStoredObject(record.json);
  json["Token"] = FileTokenOf(m_user_id, m_service.m_file_token_key);
  record.json = WriteJson(json);
  return record;
}

void CloudService::Call::DropReplacedPictures() {
  CloudTables& store = *m_service.m_store;
  const std::vector<StoredRecord> pictures = store.RecordsOf(kFileBucket, m_user_id);
  const auto published = std::ranges::find_if(pictures.rbegin(), pictures.rend(), [&](const StoredRecord& picture) {
    return store.IsPublished(kFileBucket, picture.id);
  });
  for (size_t i = 0; i + 1 < pictures.size(); ++i) {
    if (published == pictures.rend() || pictures[i].id != published->id) {
      store.DeleteRecord(kFileBucket, pictures[i].id);
    }
  }
}

std::optional<std::string> CloudService::Call::TeamConflict(const Bucket& bucket, const JsonObject& sent) {
  switch (m_service.m_team_rules->ConflictOf({.kind = TeamAccess::Kind::Create,
                                              .table = bucket.name,
                                              .callerId = m_user_id,
                                              .callerLoginName = CallersLoginName(),
                                              .sent = &sent})) {
    case TeamRules::Conflict::None:
      return std::nullopt;
    case TeamRules::Conflict::TeamFull:
      return "the team is full";
    case TeamRules::Conflict::InATeam:
      return "the player belongs to a team already";
  }
  return std::nullopt;
}

void CloudService::Call::RunTeamWorld() {
  const int64_t now = NowMilliseconds();
  TeamWorld& world = *m_service.m_team_world;
  if (!world.HasDueActions(now)) {
    return;
  }
  // One round at a time; a request that finds another running reads the tables as they stand rather than wait for
  // it. The world fills them first, which every request waits for.
  std::unique_lock round(m_service.m_world_round, std::defer_lock);
  if (!world.IsLoaded()) {
    round.lock();
    world.LoadOnce(now, [this] { return WritersTurn(); });
  }
  // Served, the rounds run beside the requests, and this one reads the tables as they stand.
  if (m_is_served) {
    m_service.m_team_rounds->Wake();
    return;
  }
  if (!round.owns_lock() && !round.try_lock()) {
    return;
  }
  // In the game's own process no other request waits, and the game's clock may have moved on by hours: everything
  // due runs before the answer, as the game expects of its backend.
  world.RunDueActions(now, [this] { return WritersTurn(); });
}

HttpResponse CloudService::Call::Buckets(const Bucket& bucket, std::span<const std::string> rest) {
  if (m_is_file_token && bucket.name != kFileBucket) {
    return Forbidden();
  }
  const HttpMethod method = m_request.http.method;
  if (method == HttpMethod::Delete && (rest.empty() || (rest.size() == 1 && rest[0] == "query"))) {
    return Forbidden();
  }
  if (IsTeamTable(bucket)) {
    RunTeamWorld();
  }
  if (rest.size() == 1 && rest[0] == "query" && method == HttpMethod::Post) {
    return Query(bucket);
  }
  if (rest.size() == 1 && rest[0] == "objects" && method == HttpMethod::Post) {
    return CreateRecord(bucket);
  }
  if (rest.size() >= 2 && rest[0] == "objects") {
    return Record(bucket, rest[1], rest.subspan(2));
  }
  return NotFound();
}

namespace {

struct QueryRequest {
  Json clause;
  std::string order_by;
  bool descending = false;
  size_t skip = 0;
  std::optional<size_t> limit;
  std::optional<std::string> count_into;
};

size_t ReadSkip(const JsonObject& body) {
  const Json* key = Find(body, "paginationKey");
  if (!key || key->is_null()) {
    return 0;
  }
  const std::string_view text = key->is_string() ? std::string_view(key->get_string()) : "";
  const size_t slash = text.find('/');
  const std::optional<int64_t> skip =
      slash == std::string_view::npos ? std::nullopt : ParseNumber(text.substr(slash + 1));
  if (!skip || *skip < 0) {
    throw QueryError("a malformed pagination key");
  }
  return static_cast<size_t>(*skip);
}

std::optional<size_t> ReadLimit(const JsonObject& body) {
  const Json* limit = Find(body, "bestEffortLimit");
  if (!limit || limit->is_null()) {
    return std::nullopt;
  }
  if (!limit->is_int64() || limit->get_int64() < 0) {
    throw QueryError("a malformed limit");
  }
  return static_cast<size_t>(limit->get_int64());
}

std::optional<std::string> ReadCount(const Json& query) {
  const Json* aggregations = FindMember(query, "aggregations");
  if (!aggregations) {
    return std::nullopt;
  }
  const Json* first =
      aggregations->is_array() && !aggregations->get_array().empty() ? &aggregations->get_array().front() : nullptr;
  if (!first || MemberOr<std::string>(*first, "type") != "COUNT") {
    throw QueryError("only COUNT is known");
  }
  return MemberOr<std::string>(*first, "putAggregationInto", "count_field");
}

QueryRequest ReadQuery(std::string_view text) {
  const JsonObject body = CloudLimits::ReadObject(text, "the query");
  const Json* query = Find(body, "bucketQuery");
  if (!query || !query->is_object()) {
    throw QueryError("a query needs a \"bucketQuery\" object");
  }
  const Json* clause = FindMember(*query, "clause");
  QueryRequest request{.clause = clause ? *clause : Json(JsonObject{{"type", "all"}})};
  CheckClause(request.clause);
  if (const Json* order_by = FindMember(*query, "orderBy"); order_by && !order_by->is_null()) {
    if (!order_by->is_string()) {
      throw QueryError("\"orderBy\" is no text");
    }
    request.order_by = order_by->get_string();
    request.descending = MemberOr<bool>(*query, "descending");
  }
  request.skip = ReadSkip(body);
  request.limit = ReadLimit(body);
  request.count_into = ReadCount(*query);
  return request;
}

struct Row {
  JsonObject json;
};

void SortRows(std::vector<Row>& rows, const QueryRequest& query) {
  if (query.order_by.empty()) {
    return;
  }
  std::ranges::stable_sort(rows, [&](const Row& a, const Row& b) {
    const Json* value_a = Find(a.json, query.order_by);
    const Json* value_b = Find(b.json, query.order_by);
    if (!value_a || !value_b) {
      return CompareFieldValues(value_a, value_b) < 0;
    }
    const int order = CompareFieldValues(value_a, value_b);
    return query.descending ? order > 0 : order < 0;
  });
}

}  // namespace

HttpResponse CloudService::Call::Query(const Bucket& bucket) {
  const QueryRequest query = ReadQuery(m_request.http.body);
  std::vector<Row> rows;
  const auto take = [&](JsonObject json) {
    if (MatchesClause(query.clause, json)) {
      rows.push_back({std::move(json)});
    }
  };
  if (IsTeamTable(bucket)) {
    // Held here: the table may be read again and replaced while this query walks it.
    const std::shared_ptr<const TeamSnapshots::Table> snapshot = m_service.m_team_snapshots->Of(bucket.name);
    for (const TeamSnapshots::Record& record : *snapshot) {
      if (MayRead(bucket, record.stored, &record.json)) {
        take(record.json);
      }
    }
  } else {
    for (const StoredRecord& record : BucketRecords(bucket)) {
      take(ParseStoredObject(record.json));
    }
  }
  if (query.count_into) {
    return JsonAnswer({{"aggregations", JsonObject{{*query.count_into, rows.size()}}}});
  }
  SortRows(rows, query);
  const size_t first = std::min(query.skip, rows.size());
  const size_t end = query.limit ? std::min(rows.size(), first + *query.limit) : rows.size();
  JsonArray results;
  for (size_t i = first; i < end; ++i) {
    results.push_back(std::move(rows[i].json));
  }
  JsonObject answer{{"results", std::move(results)}};
  if (end < rows.size()) {
    answer["nextPaginationKey"] = fmt::format("{}/{}", *query.limit, end);
  }
  return JsonAnswer(answer);
}

HttpResponse CloudService::Call::CreateRecord(const Bucket& bucket) {
  if (!MayCreate(bucket)) {
    return Forbidden();
  }
  const bool is_message = bucket.name == team_tables::kTeamMessages || bucket.name == team_tables::kPersonalMessages;
  if (is_message && IsTeamTable(bucket)) {
    if (const int64_t wait_seconds = m_service.m_team_messages->Admit(m_user_id); wait_seconds > 0) {
      return TooManyRequests(wait_seconds, "too many team messages; try again later");
    }
  }
  const bool is_team = bucket.name == team_tables::kTeams && IsTeamTable(bucket);
  if (const int64_t wait_seconds = is_team ? m_service.m_team_creations.Admit(m_user_id) : 0; wait_seconds > 0) {
    return TooManyRequests(wait_seconds, "too many teams made; try again later");
  }
  const JsonObject body = BodyObject("the record");
  const std::unique_lock turn = WritersTurn();
  if (IsAccountGone()) {
    return Unauthorized();
  }
  if (IsTeamTable(bucket)) {
    if (!TeamRulesAllow(bucket, TeamAccess::Kind::Create, nullptr, &body)) {
      return Forbidden();
    }
    if (const std::optional<std::string> conflict = TeamConflict(bucket, body)) {
      return Conflict(*conflict);
    }
    if (const std::optional<JsonObject> first = m_service.m_team_rules->RepeatedRecord(bucket.name, body)) {
      return CreatedAnswer(*first);
    }
  }
  const bool covers_user = MemberOr<int>(body, "coverid") == 1 && !m_is_file_token;
  const int64_t now = NowMilliseconds();
  const std::string id = covers_user ? m_user_id : NewId();
  JsonObject json;
  MergeCustomKeys(json, body, kSystemRecordKeys);
  json["_id"] = id;
  json["_owner"] = m_user_id;
  json["_created"] = now;
  json["_modified"] = now;
  json["_version"] = 1;
  const StoredRecord record{.id = id, .owner = m_user_id, .json = StorableText(json)};
  CheckQuota(bucket, 1, static_cast<int64_t>(record.json.size()));
  if (!m_service.m_store->AddRecord(bucket.StoredName(m_user_id), record)) {
    return Conflict("there is a record with that id");
  }
  if (bucket.name == kFileBucket) {
    DropReplacedPictures();
  }
  if (IsTeamTable(bucket)) {
    m_service.m_team_rules->Stored(bucket.name, json);
  }
  if (bucket.name == team_tables::kMembers && IsTeamTable(bucket)) {
    SettleTeamOf(json);
  }
  return CreatedAnswer(json);
}

HttpResponse CloudService::Call::CreatedAnswer(const JsonObject& record) {
  return JsonAnswer({{"objectID", MemberOr<std::string>(record, "_id")},
                     {"createdAt", MemberOr<int64_t>(record, "_created")},
                     {"modifiedAt", MemberOr<int64_t>(record, "_modified")},
                     {"_version", MemberOr<int64_t>(record, "_version")}},
                    kCreated);
}

HttpResponse CloudService::Call::Record(const Bucket& bucket, const std::string& id,
                                        std::span<const std::string> rest) {
  const std::optional<StoredRecord> record = FindRecord(bucket, id);
  if (!record) {
    const bool is_hidden_share =
        bucket.name == kShareBucket && !bucket.is_user_scope && m_service.m_store->Record(kShareBucket, id);
    return is_hidden_share ? Forbidden() : NotFound();
  }
  if (!rest.empty()) {
    return RecordBody(bucket, *record, rest);
  }
  const HttpMethod method = m_request.http.method;
  if (method == HttpMethod::Get) {
    return JsonResponse(record->json);
  }
  if (method == HttpMethod::Post || method == HttpMethod::Delete) {
    if (!MayChange(bucket, *record)) {
      return Forbidden();
    }
    if (method == HttpMethod::Post) {
      return ChangeRecord(bucket, record->id);
    }
    return DeleteRecord(bucket, record->id);
  }
  return NotFound();
}

HttpResponse CloudService::Call::DeleteRecord(const Bucket& bucket, const std::string& id) {
  const std::string stored_bucket = bucket.StoredName(m_user_id);
  const std::unique_lock turn = WritersTurn();
  if (IsTeamTable(bucket)) {
    const std::optional<StoredRecord> record = m_service.m_store->Record(stored_bucket, id);
    const JsonObject stored = record ? ParseStoredObject(record->json) : JsonObject();
    if (!record || !TeamRulesAllow(bucket, TeamAccess::Kind::Delete, &stored, nullptr)) {
      return record ? Forbidden() : NotFound();
    }
    m_service.m_store->DeleteRecord(stored_bucket, id);
    if (bucket.name == team_tables::kMembers) {
      SettleTeamOf(stored, m_user_id);
    }
    return NoContent();
  }
  m_service.m_store->DeleteRecord(stored_bucket, id);
  return NoContent();
}

HttpResponse CloudService::Call::ChangeRecord(const Bucket& bucket, const std::string& id) {
  const JsonObject body = BodyObject("the change");
  const std::string stored_bucket = bucket.StoredName(m_user_id);
  const std::unique_lock turn = WritersTurn();
  if (IsAccountGone()) {
    return Unauthorized();
  }
  const std::optional<StoredRecord> record = m_service.m_store->Record(stored_bucket, id);
  if (!record) {
    return NotFound();
  }
  JsonObject json = ParseStoredObject(record->json);
  if (IsTeamTable(bucket) && !TeamRulesAllow(bucket, TeamAccess::Kind::Change, &json, &body)) {
    return Forbidden();
  }
  const bool is_safe_save = MemberOr<int>(body, "safetySave") == 1 && Find(body, "_modified");
  if (is_safe_save && MemberOr<int64_t>(body, "_modified") != MemberOr<int64_t>(json, "_modified")) {
    return Conflict("the record changed since it was read");
  }
  MergeCustomKeys(json, body, kSystemRecordKeys);
  m_service.m_team_rules->SettleTotals(IsTeamTable(bucket) ? bucket.name : "", body, json, NowMilliseconds());
  json["_modified"] = NowMilliseconds();
  json["_version"] = MemberOr<int64_t>(json, "_version") + 1;
  const std::string text = StorableText(json);
  CheckQuota(bucket, 0, static_cast<int64_t>(text.size()) - static_cast<int64_t>(record->json.size()));
  m_service.m_store->ChangeRecord(stored_bucket, id, text);
  if (bucket.name == team_tables::kMembers && IsTeamTable(bucket)) {
    SettleTeamOf(json);
  }
  return JsonResponse(text);
}

HttpResponse CloudService::Call::RecordBody(const Bucket& bucket, const StoredRecord& record,
                                            std::span<const std::string> rest) {
  const HttpMethod method = m_request.http.method;
  const std::string stored_bucket = bucket.StoredName(m_user_id);
  if (rest.size() == 1 && rest[0] == "body" && method == HttpMethod::Get) {
    const auto operator_body = m_service.m_operator_bodies.find(record.id);
    if (operator_body == m_service.m_operator_bodies.end()) {
      return StoredBodyAnswer(stored_bucket, record.id);
    }
    HttpResponse answer{.status = status::kOk, .body = operator_body->second.bytes};
    answer.headers.Set("Content-Type", operator_body->second.content_type);
    return answer;
  }
  if (!MayChange(bucket, record) || IsTeamTable(bucket)) {
    return Forbidden();
  }
  const std::unique_lock turn = WritersTurn();
  if (IsAccountGone() || !m_service.m_store->Record(stored_bucket, record.id)) {
    return IsAccountGone() ? Unauthorized() : NotFound();
  }
  if (rest.size() == 1 && rest[0] == "body" && method == HttpMethod::Put) {
    const std::optional<StoredBody> before = m_service.m_store->Body(stored_bucket, record.id);
    const size_t bytes_before = before ? before->bytes.size() : 0;
    CheckQuota(bucket, 0, static_cast<int64_t>(m_request.http.body.size()) - static_cast<int64_t>(bytes_before));
    m_service.m_store->SetBody(stored_bucket, record.id, {Headers().Get("Content-Type"), m_request.http.body});
    return NoContent();
  }
  if (rest.size() == 2 && rest[0] == "body" && rest[1] == "publish" && method == HttpMethod::Post) {
    const std::optional<JsonObject> body = ParseObject(m_request.http.body);
    const int64_t expires_ticks = body ? MemberOr<int64_t>(*body, "expiresAt") : 0;
    const std::string key = RandomHex(kTokenBytes);
    // Each divided first, so that no tick count, however far back, wraps around into the far future.
    const int64_t expires_ms =
        expires_ticks / kTicksPerMillisecond - DateTime::UnixEpoch().Ticks() / kTicksPerMillisecond;
    m_service.m_store->AddPublication(TokenHash(key), {stored_bucket, record.id, expires_ms});
    if (bucket.name == kFileBucket) {
      DropReplacedPictures();
    }
    const std::string url = fmt::format("{}/api/{}/{}", Http::kServerAddress, kPublishedFolder, key);
    return JsonAnswer({{"url", url}, {"expiresAt", expires_ticks}});
  }
  return NotFound();
}

HttpResponse CloudService::Call::Published(const std::string& key) {
  const std::optional<StoredPublication> found = m_service.m_store->Publication(TokenHash(key));
  if (!found || found->expires_ms < NowMilliseconds()) {
    return NotFound();
  }
  return StoredBodyAnswer(found->bucket, found->id);
}

HttpResponse CloudService::Call::StoredBodyAnswer(const std::string& stored_bucket, const std::string& id) {
  std::string content_type;
  std::shared_ptr<const HttpBodyPieces> pieces = m_service.m_store->BodyInPieces(stored_bucket, id, content_type);
  if (!pieces) {
    return NotFound();
  }
  HttpResponse answer{.status = status::kOk, .pieces = std::move(pieces)};
  answer.headers.Set("Content-Type", content_type);
  return answer;
}

CloudService::CloudService(const CloudFiles& files, TeamContent teams)
    : m_store(std::make_unique<CloudTables>(files.database)),
      m_journal_path(files.journal),
      m_journal(std::make_unique<JournalWriter>(files.journal, kJournalBytes, CloudAppId())),
      m_limits(CloudLimits::FromSettings()),
      m_team_rules(std::make_unique<TeamRules>(*m_store, std::move(teams.words), TeamWorld::CapacityOf(teams.world))),
      m_team_world(std::make_unique<TeamWorld>(*m_store, *m_team_rules, std::move(teams.world))),
      m_team_snapshots(std::make_unique<TeamSnapshots>(*m_store)),
      m_team_messages(std::make_unique<RateLimiter>(TeamMessagesAllowance(m_limits))) {
  if (sodium_init() < 0) {
    throw std::runtime_error("the cryptography library cannot start");
  }
  m_file_token_key = m_store->KeptValue("file_token", RandomHex(kTokenBytes));
  m_team_rules->IndexBans();
  m_team_rounds = std::make_unique<TeamWorld::Rounds>([this] {
    const std::lock_guard round(m_world_round);
    return m_team_world->RunDueActions(
        NowMilliseconds(), [this] { return m_writing.Take({}); }, TeamWorld::kServedRoundTime);
  });
  // With no key set, the Kii scheme still needs one: a key made once for the database, which the file server's
  // record hands to logged-in games, so that a request without it is refused.
  m_app_key = Settings::Get("cloud.app_key");
  if (m_app_key.empty()) {
    m_app_key = m_store->KeptValue("app_key", RandomHex(kTokenBytes));
  }
  const int64_t now = NowMilliseconds();
  for (const OperatorRecord& entry : ReadOperatorRecords(files.records)) {
    JsonObject json = ParseStoredObject(entry.json);
    // Kept by position, so that an address read before a restart still finds its record after it.
    const size_t position = m_operator_records[entry.bucket].size();
    const std::string id = m_store->KeptValue(fmt::format("record/{}/{}", entry.bucket, position), NewId());
    if (entry.bucket == kFileServerBucket) {
      json["AppId"] = CloudAppId();
      json["AppKey"] = m_app_key;
      // Each account reads its own in its place.
      json["Token"] = "";
    }
    json["_id"] = id;
    json["_owner"] = "";
    json["_created"] = now;
    json["_modified"] = now;
    json["_version"] = 1;
    m_operator_records[entry.bucket].push_back({.id = id, .owner = "", .json = WriteJson(json)});
    if (!entry.body.empty()) {
      m_operator_bodies[id] = {.content_type = "text/plain", .bytes = entry.body};
    }
  }
}

CloudService::~CloudService() = default;

std::string CloudService::PasswordHash(const std::string& password) {
  std::array<char, crypto_pwhash_STRBYTES> hash{};
  if (crypto_pwhash_str(hash.data(), password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    throw std::runtime_error("out of memory for a password hash");
  }
  return hash.data();
}

bool CloudService::IsPassword(const StoredUser& user, const std::string& password) {
  return crypto_pwhash_str_verify(user.password_hash.c_str(), password.data(), password.size()) == 0;
}

bool CloudService::IsFor(const ServiceRequest& request) {
  return !request.path.empty() && request.path[0] == "api";
}

std::optional<HttpResponse> CloudService::Answer(const ServiceRequest& request) {
  if (!IsFor(request)) {
    return std::nullopt;
  }
  HttpResponse response;
  try {
    response = Dated(Call(*this, request).Answer());
  } catch (...) {
    // The caller logs the fault and answers 500.
    Journal(request, http_status::kInternalError);
    throw;
  }
  Journal(request, response.status);
  return response;
}

void CloudService::AnswerLater(const std::shared_ptr<const ServiceRequest>& request, const HttpReply& reply) {
  const auto call = std::make_shared<Call>(*this, *request);
  // The answer leaves once its line is in the journal, so that a kill loses no line of an answered request.
  const auto finish = [this, request, reply](const std::function<HttpResponse()>& answer) {
    HttpResponse response = CallHandler([&](const HttpRequest&) { return Dated(answer()); }, request->http);
    if (response.status == 0) {
      return;
    }
    const int status = response.status;
    m_journal->Append(JournalLine(*request, status), [reply, response = std::move(response)] { reply(response); });
  };
  call->DeferPasswordWork([this, request, finish, weak = std::weak_ptr(call)](Call::PasswordWork work) {
    m_password_checks->Post(request->http.peer, [finish, call = weak.lock(), work = std::move(work)] {
      finish([&] { return call->Guarded(work); });
    });
  });
  finish([&] { return call->Answer(); });
}

std::string CloudService::JournalLine(const ServiceRequest& request, int status) {
  JsonObject line = JournaledHead(request.http, &request.path);
  line["status"] = status;
  line["body"] = MaskedBody(request.http.body);
  return WriteJson(line) + "\n";
}

void CloudService::Journal(const ServiceRequest& request, int status) const {
  m_journal->AppendAndWait(JournalLine(request, status));
}

void CloudService::JournalRefusal(const HttpRequest* head, const std::vector<std::string>* path, int status) const {
  JsonObject line = head ? JournaledHead(*head, path) : JsonObject();
  line["status"] = status;
  m_journal->Append(WriteJson(line) + "\n");
}

void CloudService::JournalHangUp(const HttpRequest* head, const std::vector<std::string>* path,
                                 bool was_in_body) const {
  JsonObject line = head ? JournaledHead(*head, path) : JsonObject();
  line["hungUp"] = was_in_body ? "body" : "head";
  m_journal->Append(WriteJson(line) + "\n");
}

}  // namespace lh
