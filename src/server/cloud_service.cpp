/*
 * Turns a parsed request into an answer and a journal line. A Call, made for one request, checks
 * the app id, the table of routes and the caller's token, in that order except for publications,
 * login and registration, and hands the rest of the path to whatever answers it. Answer waits for
 * password work on the caller's thread, while AnswerLater posts it to m_password_checks and
 * replies once it is done; a response of status 0 means that the answer is still to come. Login
 * and registration take the writers' turn only after the slow hashing. The constructor finishes
 * interrupted moves and loads the operator's records before it returns.
 */
#include "server/cloud_service.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <sodium.h>

#include <array>
#include <chrono>

#include "platform/core/encoding.h"
#include "platform/core/json.h"
#include "platform/device/data_folder.h"
#include "platform/device/settings.h"
#include "server/cloud_call.h"
#include "server/cloud_query.h"
#include "server/cloud_routes.h"
#include "server/journal_writer.h"
#include "server/operator_records.h"
#include "server/password_checks.h"
#include "server/team_rules.h"
#include "server/team_snapshots.h"
#include "server/team_world.h"

namespace lh {
namespace {

using namespace cloud_call;

constexpr std::array kMaskedKeys = {"password", "access_token", "token",   "Token",     "AppKey",
                                    "url",      "Url",          "HeadUrl", "loginName", "username"};
constexpr const char* kMask = "***";
/// Of each of the journal's two files.
constexpr size_t kJournalBytes = 4 << 20;
/// A longer body is journaled as its size alone, so that its line still fits in the journal.
constexpr size_t kJournaledBodyBytes = 64 << 10;

std::string HttpDate() {
  const std::time_t seconds = NowMilliseconds() / 1000;
  return fmt::format("{:%a, %d %b %Y %H:%M:%S} GMT", fmt::gmtime(seconds));
}

constexpr size_t kUserIdLength = 24;
// The user id in clear, then a hash in hex: 24 + 2 * 32 = 88 characters. ReadToken knows a file
// token by this length alone, so the tokens of logins must have another.
constexpr size_t kFileTokenLength = kUserIdLength + 2 * crypto_generichash_BYTES;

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
    // The whole value goes, even an object or array, so nothing nested under a masked key reaches
    // the journal.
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
  // Measured again, since masking can lengthen a body: {"url":""} has 10 bytes and {"url":"***"}
  // has 13.
  return masked.size() <= kJournaledBodyBytes ? masked : size;
}

std::string MaskedPath(const std::vector<std::string>& path) {
  std::string masked;
  for (const std::string& segment : path) {
    const bool is_login_name = segment.starts_with("LOGIN_NAME:");
    // Looks at what is built so far, so the segment right after the published folder is the one
    // masked: whoever knows that key can read the publication without logging in.
    const bool is_published_key = !masked.empty() && masked.ends_with(std::string("/") + kPublishedFolder);
    masked += "/" + (is_login_name ? std::string("LOGIN_NAME:") + kMask
                                   : (is_published_key ? kMask : PercentEncode(segment)));
  }
  return masked;
}

const char* MethodName(HttpMethod method) {
  // In the order of HttpMethod's values, which index it; a method added there needs its name here,
  // or at() throws.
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
  // Such an answer gets its date when the password work behind it is done and passes through here
  // in its turn.
  if (response.status != 0) {
    response.headers.Set("Date", HttpDate());
  }
  return response;
}

/// As many at once as in a minute, each back a minute after it was spent.
TryBook::Allowance TeamMessagesAllowance(const CloudLimits& limits) {
  const size_t per_minute = limits.TeamMessagesPerMinute();
  // The limit divides the minute, so it must be at least 1. With 30 messages a minute, 30 can go
  // at once and one comes back every 2 seconds.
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
  // Appended to the whole name, not put in place of the extension: "cloud_backend.sqlite" gives
  // "cloud_backend.sqlite.journal".
  journal += ".journal";
  return {.database = database, .records = records, .journal = journal};
}

// Only these two exceptions become a 400; others pass through to the caller. Password work is run
// through here on its own, because it may run after the call that started it has returned.
HttpResponse CloudService::Call::Guarded(const std::function<HttpResponse()>& work) {
  try {
    return work();
  } catch (const RefusedBody& refused) {
    return BadRequest(refused.what());
  } catch (const QueryError& error) {
    return BadRequest(error.what());
  }
}

std::string CloudService::Call::StorableText(const JsonObject& object) const {
  std::string text = WriteJson(object);
  // Checks the very text that will be stored, so callers should store what this returns and not
  // write the object again.
  m_service.m_limits.CheckStorable(object, text);
  return text;
}

HttpResponse CloudService::Call::Route() {
  std::span<const std::string> path = m_request.path;
  const HttpMethod method = m_request.http.method;
  // Before the app id is checked, since a publication is read by its key alone, with none of the
  // backend's headers.
  if (path.size() == 3 && path[1] == kPublishedFolder && method == HttpMethod::Get) {
    return Published(path[2]);
  }
  if (!HasValidAppId()) {
    return Unauthorized();
  }
  // Only what the table of routes holds is answered, so that a route the backend answers is never missing from it.
  if (!FindCloudRoute(method, m_request.path, AppId())) {
    return NotFound();
  }
  // Needs the app id but no token, as this is where a token comes from. It also has to precede the
  // length check below, which its three segments would fail.
  if (path.size() == 3 && path[1] == "oauth2" && path[2] == "token" && method == HttpMethod::Post) {
    return Login();
  }
  // At least four segments leave at least one in `rest`, so rest[0] can be read from here on.
  if (path.size() < 4 || path[1] != "apps" || path[2] != AppId()) {
    return NotFound();
  }
  const std::span<const std::string> rest = path.subspan(3);
  // Ahead of ReadToken, because a new player has no account yet and so no token.
  if (rest.size() == 1 && rest[0] == "users" && method == HttpMethod::Post) {
    return Register();
  }
  if (!ReadToken()) {
    return Unauthorized();
  }
  // File tokens get this far, since they open one of the app's buckets; the checks below refuse
  // them everywhere else. For "api/apps/lumenhall/buckets/B/query" the name is "B" and the rest
  // passed on is "query".
  if (rest[0] == "buckets" && rest.size() >= 2) {
    return Buckets({.name = rest[1]}, rest.subspan(2));
  }
  // Tested before the general "users" branch, which would otherwise take these paths. With a file
  // token it falls through to the 403 below.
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

// Also sets m_scheme, which ReadToken and CheckLogin go by, so it must run before them. The Kii
// header decides the scheme when both are sent, and only that scheme has an app key to compare.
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
  // "Bearer " with nothing after it ends up here too.
  if (token.empty()) {
    return false;
  }
  if (token.size() == kFileTokenLength) {
    const std::string user_id = token.substr(0, kUserIdLength);
    // File tokens are not stored: the expected one is computed again from the id in the token's
    // first 24 characters and the database's key. The account is looked up as well, so that a
    // deleted one's token stops working.
    m_is_file_token =
        SecretsEqual(token, FileTokenOf(user_id, m_service.m_file_token_key)) && m_service.m_store->UserById(user_id);
    m_user_id = m_is_file_token ? user_id : "";
    return m_is_file_token;
  }
  // The store knows tokens by their hash alone, as AddToken writes them.
  const std::optional<std::string> user_id = m_service.m_store->UserOfToken(TokenHash(token));
  m_user_id = user_id.value_or("");
  return user_id.has_value();
}

// Runs the work in one of two ways. With m_defer set, it is handed over and the empty response, of
// status 0, tells AnswerLater to wait; otherwise this thread blocks until it has run, which is why
// `answer` can be captured by reference.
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
  // The name and password are copied, since the work may run after this method has returned.
  return OnPasswordPlace([this, name, password] { return CheckLogin(name, password); });
}

HttpResponse CloudService::Call::CheckLogin(const std::string& name, const std::string& password) {
  const std::string& address = m_request.http.peer;
  // Asked a second time because other guesses may have failed while this one waited for its place.
  if (const int64_t wait_seconds = m_service.m_logins.Admit(name, address); wait_seconds > 0) {
    return TooManyFailures(wait_seconds);
  }
  const std::optional<StoredUser> user = m_service.m_store->UserByLoginName(name);
  // An unknown name counts as a failure and gets the same words as a wrong password, so the answer
  // does not tell which names exist.
  if (!user || !m_service.IsPassword(*user, password)) {
    m_service.m_logins.Failed(name, address);
    return BadRequest("wrong login name or password");
  }
  // The client gets the token itself, and this answer is the only place it appears.
  const std::string token = RandomHex(kTokenBytes);
  if (!AddToken(token, user->id)) {
    // Deleted while its password was checked.
    return BadRequest("wrong login name or password");
  }
  JsonObject answer{{"id", user->id}, {"access_token", token}, {"token_type", "Bearer"}};
  if (m_scheme == Scheme::Torvinex) {
    answer["_time"] = IsoTimeNow();
  }
  return JsonAnswer(answer);
}

bool CloudService::Call::AddToken(const std::string& token, const std::string& user_id) {
  // Held for the insertion alone; the password was checked before, so no other write waits for
  // that.
  const std::unique_lock turn = WritersTurn();
  return m_service.m_store->AddToken(TokenHash(token), user_id);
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
  // Checked before the password is hashed, so that a body over the limits costs no place among the
  // password checks.
  const std::string keys_text = StorableText(keys);
  return OnPasswordPlace(
      [this, login_name, password, keys_text] { return AddAccount(login_name, password, keys_text); });
}

HttpResponse CloudService::Call::AddAccount(const std::string& login_name, const std::string& password,
                                            const std::string& keys_text) {
  const std::string hash = m_service.PasswordHash(password);
  const std::unique_lock turn = WritersTurn();
  // The store decides whether the name is free, within the turn: of two registrations of one name
  // at the same time, the second gets nothing back and is answered 409.
  const std::optional<StoredUser> user = m_service.m_store->AddUser(NewId(), login_name, hash, keys_text);
  if (!user) {
    return Conflict("another account holds that login name");
  }
  return JsonAnswer(UserView(*user, true), kCreated);
}

HttpResponse CloudService::Call::ServerCode(std::span<const std::string> rest) {
  if (rest.size() != 3 || rest[0] != "versions" || rest[1] != "current" || m_request.http.method != HttpMethod::Post) {
    return NotFound();
  }
  const std::string& name = rest[2];
  const JsonObject parameters = BodyObject("the parameters");
  // Answered as done without changing anything.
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
  // A missing account and somebody else's get the same answer, so a caller learns nothing about
  // other accounts. Only the caller's own can be deleted.
  if (!target || !IsCallersAccount(target->id)) {
    return Forbidden();
  }
  DeleteAccount(target->id);
  return JsonAnswer({});
}

// Members are initialized in the order of their declaration in the class, not of this list. That
// order matters: m_store comes before all that refer to it, and m_team_rules reads the capacity of
// teams.world before m_team_world moves it away.
CloudService::CloudService(const CloudFiles& files, TeamContent teams)
    : m_store(std::make_unique<CloudTables>(files.database)),
      m_journal_path(files.journal),
      m_journal(std::make_unique<JournalWriter>(files.journal, kJournalBytes, CloudAppId())),
      m_limits(CloudLimits::FromSettings()),
      m_team_rules(std::make_unique<TeamRules>(*m_store, std::move(teams.words), TeamWorld::CapacityOf(teams.world))),
      m_team_snapshots(std::make_unique<TeamSnapshots>(*m_store)),
      m_team_world(
          std::make_unique<TeamWorld>(*m_store, *m_team_rules, *m_team_snapshots, std::move(teams.world), teams.seed)),
      m_team_messages(std::make_unique<RateLimiter>(TeamMessagesAllowance(m_limits))),
      m_password_checks(std::make_unique<PasswordChecks>(kPasswordChecksAtOnce)) {
  // Only a negative result is a failure: the library returns 1 when it was already started, as by
  // a second service in the same process.
  if (sodium_init() < 0) {
    throw std::runtime_error("the cryptography library cannot start");
  }
  m_file_token_key = m_store->KeptValue("file_token", RandomHex(kTokenBytes));
  // A rename or a deletion cut short by a kill is carried out before anything else is served.
  while (m_store->MoveSomeMessages(kMessagesMovedATurn)) {
  }
  m_team_rules->IndexBans();
  m_team_rules->SettleTeams(NowMilliseconds());
  m_team_rounds = std::make_unique<TeamWorld::Rounds>([this] {
    // The round's lock is taken first and the writers' turn inside it, one action at a time, so
    // requests can write between two actions.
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
    // The third record of a bucket "News" keeps its id under "record/News/2". Reordering the
    // operator's file therefore hands the ids to other records, while adding at a bucket's end
    // changes none.
    const std::string id = m_store->KeptValue(fmt::format("record/{}/{}", entry.bucket, position), NewId());
    if (entry.bucket == kFileServerBucket) {
      json["AppId"] = CloudAppId();
      json["AppKey"] = m_app_key;
      // Each account reads its own in its place.
      json["Token"] = "";
    }
    // Set after the operator's text is parsed, so these replace any such members in it. The id
    // outlasts a restart, but the times are those of this start.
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

// Defined here, where the classes that the header only declares are complete, as their unique_ptr
// members need.
CloudService::~CloudService() = default;

std::string CloudService::PasswordHash(const std::string& password) {
  std::array<char, crypto_pwhash_STRBYTES> hash{};
  if (crypto_pwhash_str(hash.data(), password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    throw std::runtime_error("out of memory for a password hash");
  }
  // The text holds the salt and the cost beside the hash and ends in a zero, so it converts to a
  // string and is all that has to be stored.
  return hash.data();
}

bool CloudService::IsPassword(const StoredUser& user, const std::string& password) {
  // The salt and cost are read from the stored text, so accounts keep their passwords if the
  // limits in PasswordHash change.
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
    // This Call is given nothing to defer to, so password work is waited for and the status is
    // final.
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
  // Shared, because queued password work may still need it after this method returns. It refers to
  // *request, which `finish` keeps alive.
  const auto call = std::make_shared<Call>(*this, *request);
  // The answer leaves once its line is in the journal, so that a kill loses no line of an answered request.
  const auto finish = [this, request, reply](const std::function<HttpResponse()>& answer) {
    HttpResponse response = CallHandler([&](const HttpRequest&) { return Dated(answer()); }, request->http);
    // The password work is in the queue and will call `finish` again with the real answer, so that
    // a request gets one line and one reply.
    if (response.status == 0) {
      return;
    }
    m_journal->AppendAndWait(JournalLine(*request, response.status));
    reply(response);
  };
  // The call stores this function, so a strong pointer in it would be a cycle that is never freed.
  // The lock below succeeds because the call is still answering when it defers, and the queued
  // work then owns it.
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
  // Line breaks inside strings are escaped in JSON, so a request takes exactly one line, whatever
  // its body.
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
  // Stands in the place of "status", since nothing was answered.
  line["hungUp"] = was_in_body ? "body" : "head";
  m_journal->Append(WriteJson(line) + "\n");
}

}  // namespace lh
