/*
 * Serves, stores and publishes the bodies that belong to records. A publication ties the hash of a
 * random key to a bucket and record, and a later request with that key is led back to the same
 * stored body. Changes run in the writers' turn, while reads return before it is taken.
 */
#include "server/cloud_call.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/date_time.h"
#include "platform/net/http.h"

namespace lh {

using namespace cloud_call;

HttpResponse CloudService::Call::RecordBody(const Bucket& bucket, const StoredRecord& record,
                                            std::span<const std::string> rest) {
  const HttpMethod method = m_request.http.method;
  const std::string stored_bucket = bucket.StoredName(m_user_id);
  if (rest.size() == 1 && rest[0] == "body" && method == HttpMethod::Get) {
    // An operator's body is looked up by record id first and answered from memory; the store is
    // asked only when there is none.
    const auto operator_body = m_service.m_operator_bodies.find(record.id);
    if (operator_body == m_service.m_operator_bodies.end()) {
      return StoredBodyAnswer(stored_bucket, record.id);
    }
    HttpResponse answer{.status = http_status::kOk, .body = operator_body->second.bytes};
    answer.headers.Set("Content-Type", operator_body->second.content_type);
    return answer;
  }
  if (!MayChange(bucket, record) || IsTeamTable(bucket)) {
    return Forbidden();
  }
  const std::unique_lock turn = WritersTurn();
  // The record was found before the wait for the turn, and another writer may have deleted it or
  // the account since, so both are looked up again.
  if (IsAccountGone() || !m_service.m_store->Record(stored_bucket, record.id)) {
    return IsAccountGone() ? Unauthorized() : NotFound();
  }
  if (rest.size() == 1 && rest[0] == "body" && method == HttpMethod::Put) {
    const std::optional<StoredBody> before = m_service.m_store->Body(stored_bucket, record.id);
    const size_t bytes_before = before ? before->bytes.size() : 0;
    // The quota is charged the difference, in signed numbers: 300 bytes in place of 1000 count as
    // -700, where unsigned ones would wrap around to a huge growth.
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
    // Only the key's hash is stored; the key itself leaves in the URL below and cannot be read
    // back from the store.
    m_service.m_store->AddPublication(TokenHash(key), {stored_bucket, record.id, expires_ms});
    if (bucket.name == kFileBucket) {
      // Runs after the publication is stored, so that this picture counts as published and one
      // published before it can go.
      DropReplacedPictures();
    }
    const std::string url = fmt::format("{}/api/{}/{}", Http::kServerAddress, kPublishedFolder, key);
    return JsonAnswer({{"url", url}, {"expiresAt", expires_ticks}});
  }
  return NotFound();
}

HttpResponse CloudService::Call::Published(const std::string& key) {
  const std::optional<StoredPublication> found = m_service.m_store->Publication(TokenHash(key));
  // An expired key is answered just as an unknown one. The expiry is the last millisecond that
  // still serves.
  if (!found || found->expires_ms < NowMilliseconds()) {
    return NotFound();
  }
  return StoredBodyAnswer(found->bucket, found->id);
}

HttpResponse CloudService::Call::StoredBodyAnswer(const std::string& stored_bucket, const std::string& id) {
  std::string content_type;
  // The call also fills in the content type, so it has to come before the header is set.
  std::shared_ptr<const HttpBodyPieces> pieces = m_service.m_store->BodyInPieces(stored_bucket, id, content_type);
  if (!pieces) {
    return NotFound();
  }
  HttpResponse answer{.status = http_status::kOk, .pieces = std::move(pieces)};
  answer.headers.Set("Content-Type", content_type);
  return answer;
}

void CloudService::Call::DropReplacedPictures() {
  CloudTables& store = *m_service.m_store;
  const std::vector<StoredRecord> pictures = store.RecordsOf(kFileBucket, m_user_id);
  // Searched from the back, as the list is taken to run from oldest to newest. Of pictures A, B, C
  // and D with B published, A and C are deleted.
  const auto published = std::ranges::find_if(pictures.rbegin(), pictures.rend(), [&](const StoredRecord& picture) {
    return store.IsPublished(kFileBucket, picture.id);
  });
  // The last picture is never visited, and adding to i rather than subtracting from the size keeps
  // an empty list from wrapping around.
  for (size_t i = 0; i + 1 < pictures.size(); ++i) {
    if (published == pictures.rend() || pictures[i].id != published->id) {
      store.DeleteRecord(kFileBucket, pictures[i].id);
    }
  }
}

}  // namespace lh
