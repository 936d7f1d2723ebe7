/*
 * Serves the record requests of one call: creating, reading, changing and deleting records that
 * live in the store or among the operator records. Buckets routes by path and method; access is
 * judged by bucket and token, and for team tables by the team rules as well. The writers take a
 * lock, and ChangeRecord reads its record again under it, since the copy found while routing may
 * be stale. Creations and changes run in a transaction that takes effect only at Commit, so an
 * early return or a throw before it leaves nothing written.
 */
#include "server/cloud_call.h"

#include <algorithm>

#include "contract/team_tables.h"
#include "server/team_rules.h"

namespace lh {

using namespace cloud_call;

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

HttpResponse CloudService::Call::CreateRecord(const Bucket& bucket) {
  if (!MayCreate(bucket)) {
    return Forbidden();
  }
  const bool is_message = bucket.name == team_tables::kTeamMessages || bucket.name == team_tables::kPersonalMessages;
  // The rate limits are asked before the body is parsed and before the writers' lock is taken, so
  // a refused post holds up no other writer. A positive result is the wait in seconds.
  if (is_message && IsTeamTable(bucket)) {
    if (const int64_t wait_seconds = m_service.m_team_messages->Admit(m_user_id); wait_seconds > 0) {
      return TooManyRequests(wait_seconds, "too many team messages; try again later");
    }
  }
  const bool is_team = bucket.name == team_tables::kTeams && IsTeamTable(bucket);
  if (const int64_t wait_seconds = is_team ? m_service.m_team_creations.Admit(m_user_id) : 0; wait_seconds > 0) {
    return TooManyRequests(wait_seconds, "too many teams made; try again later");
  }
  // The game sends every record it makes, however empty, as an object: a request without one is malformed.
  if (m_request.http.body.empty()) {
    return BadRequest("a record needs a body");
  }
  const JsonObject body = BodyObject("the record");
  // Held until return, so the checks, the quota and the write see one state. The transaction is
  // declared after it and therefore ends before the lock is released.
  const std::unique_lock turn = WritersTurn();
  // The record and what follows from it (a ban's key, a team's totals), or none of them.
  CloudTables::Transaction transaction(*m_service.m_store);
  // Asked under the lock because the account may have gone while this call waited its turn.
  if (IsAccountGone()) {
    return Unauthorized();
  }
  if (IsTeamTable(bucket)) {
    if (!TeamRulesAllow(bucket, TeamAccess::Kind::Create, nullptr, &body)) {
      return IsGivenAgain(bucket, body) ? Conflict(kGivenAlready) : Forbidden();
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
  // A cover record takes the user's id as its own, so a user has at most one in a bucket; a second
  // creation makes AddRecord fail and ends in the conflict below.
  const std::string id = covers_user ? m_user_id : NewId();
  JsonObject json;
  MergeCustomKeys(json, body, kSystemRecordKeys);
  // Set after the merge, so the server's values win over anything the body brought under these
  // keys.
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
  transaction.Commit();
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
    // FindRecord returns nothing both for a missing record and for one the caller may not read;
    // this tells the two apart where the bucket allows it.
    return IsRefusedToCaller(bucket, id) ? Forbidden() : NotFound();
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
      // Only the id is passed on: the record found here was read before the lock, so ChangeRecord
      // has to read the stored text again.
      return ChangeRecord(bucket, record->id);
    }
    return DeleteRecord(bucket, record->id);
  }
  return NotFound();
}

// Decides whether an unreadable record may be admitted to exist. The share bucket says so for each
// method, personal messages only for writes: a GET of a message closed to the caller is answered
// as not found, a POST as forbidden.
bool CloudService::Call::IsRefusedToCaller(const Bucket& bucket, const std::string& id) {
  if (bucket.is_user_scope) {
    return false;
  }
  const bool is_write = m_request.http.method != HttpMethod::Get;
  const bool is_personal_message = IsTeamTable(bucket) && bucket.name == team_tables::kPersonalMessages;
  if (bucket.name != kShareBucket && !(is_personal_message && is_write)) {
    return false;
  }
  return m_service.m_store->Record(bucket.name, id).has_value();
}

HttpResponse CloudService::Call::DeleteRecord(const Bucket& bucket, const std::string& id) {
  const std::string stored_bucket = bucket.StoredName(m_user_id);
  const std::unique_lock turn = WritersTurn();
  if (IsTeamTable(bucket)) {
    const std::optional<StoredRecord> record = m_service.m_store->Record(stored_bucket, id);
    // Parsed before the deletion, because the team is settled from this copy once the record is
    // gone.
    const JsonObject stored = record ? ParseStoredObject(record->json) : JsonObject();
    if (!record || !TeamRulesAllow(bucket, TeamAccess::Kind::Delete, &stored, nullptr)) {
      return record ? Forbidden() : NotFound();
    }
    // A membership and its team's totals, or neither.
    CloudTables::Transaction transaction(*m_service.m_store);
    m_service.m_store->DeleteRecord(stored_bucket, id);
    if (bucket.name == team_tables::kMembers) {
      SettleTeamOf(stored, m_user_id);
    }
    transaction.Commit();
    return NoContent();
  }
  m_service.m_store->DeleteRecord(stored_bucket, id);
  return NoContent();
}

HttpResponse CloudService::Call::ChangeRecord(const Bucket& bucket, const std::string& id) {
  const JsonObject body = BodyObject("the change");
  const std::string stored_bucket = bucket.StoredName(m_user_id);
  const std::unique_lock turn = WritersTurn();
  CloudTables::Transaction transaction(*m_service.m_store);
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
  // A copy from before the merge, since SettleLivesCount takes both the old and the new state;
  // outside team tables it stays empty and unused.
  const JsonObject stored = IsTeamTable(bucket) ? json : JsonObject();
  // A safe save succeeds only if _modified still is what the caller read: sent as 100 while the
  // store has 150, it is a conflict. Without safetySave or _modified the change is merged
  // regardless.
  const bool is_safe_save = MemberOr<int>(body, "safetySave") == 1 && Find(body, "_modified");
  if (is_safe_save && MemberOr<int64_t>(body, "_modified") != MemberOr<int64_t>(json, "_modified")) {
    return Conflict("the record changed since it was read");
  }
  MergeCustomKeys(json, body, kSystemRecordKeys);
  m_service.m_team_rules->SettleTotals(IsTeamTable(bucket) ? bucket.name : "", body, json, NowMilliseconds());
  if (IsTeamTable(bucket)) {
    SettleLivesCount(bucket, stored, body, json);
  }
  json["_modified"] = NowMilliseconds();
  json["_version"] = MemberOr<int64_t>(json, "_version") + 1;
  const std::string text = StorableText(json);
  // Only the growth counts, as the old text is already among the holdings: from 500 to 800 bytes
  // adds 300, and a shorter text gives a negative number that CheckQuota lets through.
  CheckQuota(bucket, 0, static_cast<int64_t>(text.size()) - static_cast<int64_t>(record->json.size()));
  m_service.m_store->ChangeRecord(stored_bucket, id, text);
  if (bucket.name == team_tables::kMembers && IsTeamTable(bucket)) {
    SettleTeamOf(json);
  }
  transaction.Commit();
  return JsonResponse(text);
}

// Adds what a write brings to what the account holds. A write that adds nothing returns early, so
// an account already over its quota can still shrink its records. Call it under the writers' lock,
// or two writes could both pass on the same holdings.
void CloudService::Call::CheckQuota(const Bucket& bucket, int64_t more_records, int64_t more_bytes) const {
  if (!CountsAgainstQuota(bucket) || (more_records <= 0 && more_bytes <= 0)) {
    return;
  }
  const std::string own_scope = Bucket{.name = "", .is_user_scope = true}.StoredName(m_user_id);
  const CloudTables::Holdings held = m_service.m_store->HoldingsOf(m_user_id, {kShareBucket, kFileBucket}, own_scope);
  m_service.m_limits.CheckHoldings(static_cast<size_t>(held.records + std::max<int64_t>(0, more_records)),
                                   static_cast<size_t>(held.bytes + std::max<int64_t>(0, more_bytes)));
}

bool CloudService::Call::MayRead(const Bucket& bucket, const StoredRecord& record, const JsonObject* parsed) {
  if (MayReadWhole(bucket)) {
    return true;
  }
  if (m_is_file_token) {
    return bucket.name == kFileBucket;
  }
  if (IsTeamTable(bucket) && bucket.name == team_tables::kPersonalMessages) {
    const JsonObject stored = parsed ? JsonObject() : ParseStoredObject(record.json);
    return TeamRulesAllow(bucket, TeamAccess::Kind::Read, parsed ? parsed : &stored, nullptr);
  }
  return bucket.name != kShareBucket || record.owner == m_user_id;
}

bool CloudService::Call::MayReadWhole(const Bucket& bucket) const {
  // Of the team tables, a player reads what the others hold but their personal messages.
  return !m_is_file_token && IsTeamTable(bucket) && bucket.name != team_tables::kPersonalMessages;
}

bool CloudService::Call::MayCreate(const Bucket& bucket) const {
  if (!bucket.IsPlainName()) {
    return false;
  }
  // Ties the two both ways: a file token creates only in the file bucket, and the file bucket
  // takes creations only with a file token.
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
    // Only the token is judged here; for team tables ChangeRecord and DeleteRecord ask the team
    // rules under the lock.
    return !m_is_file_token;
  }
  // A record with no owner belongs to nobody, even if the caller's id were empty too.
  const bool is_creator = !record.owner.empty() && record.owner == m_user_id;
  return (bucket.name == kShareBucket || bucket.name == kFileBucket) && is_creator;
}

const std::vector<StoredRecord>* CloudService::Call::OperatorRecords(const Bucket& bucket) const {
  const auto found = m_service.m_operator_records.find(bucket.name);
  // A user's own bucket may share a name with an operator bucket and is not hidden by it.
  return found != m_service.m_operator_records.end() && !bucket.is_user_scope ? &found->second : nullptr;
}

bool CloudService::Call::IsKeptInStore(const Bucket& bucket) const {
  if (!bucket.IsPlainName()) {
    return false;
  }
  return bucket.is_user_scope || bucket.name == kShareBucket || bucket.name == kFileBucket || IsTeamTable(bucket);
}

// Operator records come before the store, as in FindRecord; the two must choose alike, or a query
// would list records that a lookup by id cannot find. A bucket of no known sort gives an empty
// list.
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

// Adds the caller's own file token to records of the file server bucket. The record is taken by
// value, so the shared operator list keeps its text unchanged.
StoredRecord CloudService::Call::AsCallerReadsIt(const Bucket& bucket, StoredRecord record) const {
  if (bucket.name != kFileServerBucket) {
    return record;
  }
  JsonObject json = ParseStoredObject(record.json);
  json["Token"] = FileTokenOf(m_user_id, m_service.m_file_token_key);
  record.json = WriteJson(json);
  return record;
}

}  // namespace lh
