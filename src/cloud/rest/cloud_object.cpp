/*
 * Keeps one cloud record as JSON keys and creates, updates, refreshes and deletes it on the
 * server. Getters and setters touch the client copy alone. Where KeepsServerCopy holds, a second
 * copy remembers what the server is known to have, and SafeSave sends only the difference.
 * Requests hold a shared pointer to the record until they are answered, so it must be owned by a
 * shared_ptr before it is saved, refreshed or deleted. An empty "_id" is what tells a create from
 * an update.
 */
#include "cloud/rest/cloud_object.h"

#include <array>

#include "cloud/rest/cloud_bucket.h"
#include "cloud/rest/cloud_json.h"
#include "cloud/rest/cloud_object_body.h"
#include "cloud/rest/head_loader.h"
#include "framework/game_debug.h"
#include "platform/core/json.h"
#include "platform/core/text.h"

namespace lh {
namespace {

/// Kept by the server: a save of our kind never sends them.
constexpr std::array<std::string_view, 4> kServerKeys{"_id", "_created", "_version", "_createTime"};
constexpr std::string_view kModified = "_modified";
// Server times count milliseconds from here.
const DateTime kTimeOrigin(1970, 1, 1);

bool IsKii(const std::shared_ptr<CloudBucket>& bucket) {
  return bucket && bucket->HeadPars.ServerType == CloudServerType::Kii;
}

/// What a save of our kind sends: the keys whose text changed, without the server's own.
JsonObject ChangedBody(const JsonObject& client, const JsonObject& server, bool safety, bool coverId) {
  // A "_modified" that both copies agree on is left out by this comparison, which is why a safe
  // save has to put it back below.
  JsonObject body = ChangedCloudKeys(client, server);
  if (safety && client.contains(kModified)) {
    // Sent back as it was read, so that the server can tell whether the record changed since.
    body[kModified] = client.at(kModified);
  }
  // Added after the comparison, so a create with this flag has a body even when no key changed.
  if (coverId) {
    body["coverid"] = 1;
  }
  for (std::string_view key : kServerKeys) {
    body.erase(key);
  }
  if (!safety) {
    body.erase(kModified);
  }
  return body;
}

/// Times are kept as their decimal text.
std::string TextOf(const JsonObject& answer, std::string_view key) {
  const Json* value = answer.if_contains(key);
  return value ? CloudTextForm(*value) : std::string();
}

DateTime TimeOf(const JsonObject& json, std::string_view key) {
  const auto found = json.find(key);
  const std::optional<double> milliseconds =
      found == json.end() ? std::nullopt : TryParse<double>(CloudTextForm(found->value()));
  // "86400000" gives 2 January 1970; an absent or unreadable time gives the origin itself.
  return kTimeOrigin + TimeSpan::FromMilliseconds(milliseconds.value_or(0));
}

}  // namespace

CloudObject::CloudObject()
    : m_clientdata(std::make_unique<JsonObject>()), m_serverdata(std::make_unique<JsonObject>()) {}

// Delegating first makes both JSON objects before anything else is set.
CloudObject::CloudObject(std::string urlTemplate, std::shared_ptr<CloudBucket> bucket) : CloudObject() {
  BelongBucket = std::move(bucket);
  m_url = std::move(urlTemplate);
}

CloudObject::~CloudObject() = default;

const Json* CloudObject::Find(const std::string& key) const {
  // Null when the key is absent. The pointer leads into the client copy, so do not keep it across
  // a change to the record.
  return m_clientdata->if_contains(key);
}

void CloudObject::SetJson(const std::string& key, const Json& value) {
  (*m_clientdata)[key] = value;
}

bool CloudObject::Has(const std::string& key) const {
  // True for a key that holds null too, though Get then returns the default.
  return m_clientdata->contains(key);
}

void CloudObject::Remove(const std::string& key) {
  // The server copy keeps the key. A save that sends differences walks the client's keys, so it
  // does not mention the removal.
  m_clientdata->erase(key);
}

template <class T>
T CloudObject::Get(const std::string& key) const {
  return ReadCloudValue<T>(*m_clientdata, key);
}

template <class T>
void CloudObject::Set(const std::string& key, const T& value) {
  SetJson(key, ToJson(value));
}

// A new type for Get needs a line here and one for ReadCloudValue in cloud_json.cpp.
template bool CloudObject::Get<bool>(const std::string&) const;
template int32_t CloudObject::Get<int32_t>(const std::string&) const;
template int64_t CloudObject::Get<int64_t>(const std::string&) const;
template float CloudObject::Get<float>(const std::string&) const;
template double CloudObject::Get<double>(const std::string&) const;
template std::string CloudObject::Get<std::string>(const std::string&) const;
template DateTime CloudObject::Get<DateTime>(const std::string&) const;
template void CloudObject::Set<bool>(const std::string&, const bool&);
template void CloudObject::Set<int32_t>(const std::string&, const int32_t&);
template void CloudObject::Set<int64_t>(const std::string&, const int64_t&);
template void CloudObject::Set<float>(const std::string&, const float&);
template void CloudObject::Set<double>(const std::string&, const double&);
template void CloudObject::Set<std::string>(const std::string&, const std::string&);
template void CloudObject::Set<DateTime>(const std::string&, const DateTime&);

std::string CloudObject::Id() const {
  return Get<std::string>("_id");
}

std::string CloudObject::Owner() const {
  return Get<std::string>("_owner");
}

std::string CloudObject::Url() const {
  return "kiicloud://buckets/" + (BelongBucket ? BelongBucket->Name : std::string()) + "/objects/" + Id();
}

DateTime CloudObject::CreateTime() const {
  return TimeOf(*m_clientdata, "_created");
}

DateTime CloudObject::ModifyTime() const {
  return TimeOf(*m_clientdata, kModified);
}

std::shared_ptr<CloudObjectBody> CloudObject::Body() {
  if (!m_body) {
    // The body gets only a weak pointer, since the record owns it and two strong ones could keep
    // both alive for good. The scope is read once, when the body is first asked for.
    m_body = std::make_shared<CloudObjectBody>(weak_from_this(),
                                               BelongBucket ? BelongBucket->Scope : BucketScope::Application);
  }
  return m_body;
}

bool CloudObject::KeepsServerCopy() const {
  // Without a bucket, or on the Kii kind, there is no server copy and a save sends the whole
  // client copy.
  return BelongBucket && !IsKii(BelongBucket);
}

std::string CloudObject::GetBucketOptString(const std::string& id) {
  // No id addresses the collection, for a create; id "42" gives "objects/42".
  return id.empty() ? "objects" : "objects/" + CloudTool::PathSegment(id);
}

std::string CloudObject::CreateUrl() const {
  if (!BelongBucket || m_url.empty()) {
    return {};
  }
  const HeadParameters& pars = BelongBucket->HeadPars;
  // The id needs no PathSegment here: GetBucketOptString has already applied it.
  return CloudTool::FillUrl(m_url, {pars.Url, CloudTool::PathSegment(pars.AppId),
                                    CloudTool::PathSegment(BelongBucket->Name), GetBucketOptString(Id())});
}

void CloudObject::Save(ObjectCallback callback) {
  SafeSave(std::move(callback), false);
}

void CloudObject::SafeSave(ObjectCallback callback, bool safety) {
  // Taken before sending, because a create's answer sets "_id" and the record would then look like
  // an update.
  const bool created = Id().empty();
  std::string body = WriteJson(*m_clientdata);
  if (KeepsServerCopy()) {
    const JsonObject changed = ChangedBody(*m_clientdata, *m_serverdata, safety, CoverIdWithUserId && created);
    // The callback runs here, before SafeSave returns. A safe save of a record that holds
    // "_modified" does not come this way, since that key is always in its body.
    if (changed.empty()) {
      CloudRequestState state = CloudRequestState::NothingToSend();
      callback(shared_from_this(), state);
      return;
    }
    body = WriteJson(changed);
  }
  SendSave(std::move(body),
           [self = shared_from_this(), callback, created](const JsonObject* answer, const CloudRequestState& state) {
             self->AnswerSave(answer, created, callback, state);
           });
}

void CloudObject::SaveTyped(std::string body, Callback<void(bool, const CloudRequestState&)> done) {
  const bool created = Id().empty();
  // The caller's body goes out as it is, without a comparison with the server copy.
  SendSave(std::move(body),
           [self = shared_from_this(), done, created](const JsonObject* answer, const CloudRequestState& state) {
             // The flag also turns false when a create's answer holds no id; the state is passed
             // on as it came.
             const bool saved = answer && self->TakeSaveAnswer(*answer, created, true);
             done(saved, state);
           });
}

void CloudObject::SendSave(std::string body, AnswerCallback onAnswer) {
  CloudRequest request = RequestHelper::POST(CreateUrl(), std::move(body));
  // Create and update are both a POST; this header marks the update, so that keys the body leaves
  // out are not meant to be replaced.
  if (!Id().empty()) {
    request.http.headers.Set("X-HTTP-Method-Override", "PATCH");
  }
  HeadLoader::Instance().SetUpdateObjectHead(request, BelongBucket ? BelongBucket->HeadPars : HeadParameters());
  Send(std::move(request), std::move(onAnswer));
}

void CloudObject::Send(CloudRequest request, AnswerCallback onAnswer) {
  request.http.most_answer_bytes = kMostAnswerBytes;
  RequestHelper::SendReading(
      std::move(request), {},
      [self = shared_from_this(), onAnswer](JsonObject* read, const HttpResponse&, CloudRequestState& state) {
        onAnswer(read, state);
      });
}

void CloudObject::AnswerSave(const JsonObject* answer, bool created, const ObjectCallback& callback,
                             const CloudRequestState& state) {
  // A copy, since an answer without an id turns a success into a failure.
  CloudRequestState outcome = state;
  const bool saved = TakeSaveOutcome(answer, created, false, outcome);
  callback(saved ? shared_from_this() : nullptr, outcome);
}

bool CloudObject::TakeSaveOutcome(const JsonObject* answer, bool created, bool typed, CloudRequestState& state) {
  // The state already tells why there is no answer, so it is left alone.
  if (!answer) {
    return false;
  }
  if (!TakeSaveAnswer(*answer, created, typed)) {
    state.Result = WebRequestResult::DataProcessingError;
    return false;
  }
  return true;
}

bool CloudObject::TakeSaveAnswer(const JsonObject& answer, bool created, bool typed) {
  // An update's answer is merged whole; a create's names its keys differently, so they are
  // translated one by one below.
  if (!created) {
    TakeAnswer(answer);
    return true;
  }
  const Json* id = answer.if_contains("objectID");
  if (!id || CloudTextForm(*id).empty()) {
    // Without an id the record could never be addressed again.
    GameDebug::LogError("Cloud", "A created record's answer holds no \"objectID\"");
    return false;
  }
  // Kept as text even if the server sends a number, the form in which Id reads it.
  Set("_id", CloudTextForm(*id));
  Set("_created", TextOf(answer, "createdAt"));
  if (typed || KeepsServerCopy()) {
    Set(std::string(kModified), TextOf(answer, "modifiedAt"));
  }
  // Has to follow the lines above, so that both copies hold the new id and times. A save right
  // after a create then finds nothing to send.
  if (!typed && KeepsServerCopy()) {
    *m_serverdata = *m_clientdata;
  }
  return true;
}

void CloudObject::TakeAnswer(const JsonObject& answer) {
  if (KeepsServerCopy()) {
    // Merging into both copies keeps the answered keys from counting as changes at the next save.
    // Keys the answer lacks stay, while unsaved edits to answered keys are overwritten.
    MergeCloudKeys(*m_serverdata, answer);
  }
  MergeCloudKeys(*m_clientdata, answer);
}

void CloudObject::Refresh(ObjectCallback callback) {
  CloudRequest request = RequestHelper::GET(CreateUrl());
  HeadLoader::Instance().SetUpdateObjectHead(request, BelongBucket ? BelongBucket->HeadPars : HeadParameters());
  Send(std::move(request),
       [self = shared_from_this(), callback](const JsonObject* answer, const CloudRequestState& state) {
         // Without an answer the record stays as it was, and the callback gets null.
         if (answer) {
           self->TakeAnswer(*answer);
         }
         callback(answer ? self : nullptr, state);
       });
}

void CloudObject::Delete(ObjectCallback callback) {
  CloudRequest request = RequestHelper::DELETE(CreateUrl());
  HeadLoader::Instance().SetDeleteHead(request, BelongBucket ? BelongBucket->HeadPars : HeadParameters());
  // Unread, and still an answer about the record.
  request.http.most_answer_bytes = kMostAnswerBytes;
  RequestHelper::Send(std::move(request),
                      [self = shared_from_this(), callback](const HttpResponse&, CloudRequestState& state) {
                        // The local keys, "_id" included, stay after a successful delete.
                        callback(state.Result == WebRequestResult::Success ? self : nullptr, state);
                      });
}

void CloudObject::LoadFromJson(const JsonObject& data, std::shared_ptr<CloudBucket> bucket) {
  // Must come before TakeAnswer, which asks the bucket whether a server copy is kept.
  BelongBucket = std::move(bucket);
  TakeAnswer(data);
}

void CloudObject::LoadFromJObject(const JsonObject& data) {
  // Fills the client copy only, so keys that differ from the server copy go out with the next
  // save.
  MergeCloudKeys(*m_clientdata, data);
}

void CloudObject::LoadFromCloudObject(CloudObject& other, bool coverHead) {
  const bool otherKeeps = other.KeepsServerCopy();
  for (const auto& [key, value] : *other.m_clientdata) {
    if (otherKeeps) {
      // Takes over what the other record's server is known to hold, so its unsaved edits stay
      // unsaved here. A key unknown there becomes null, whose text form is empty: a client value
      // "x" still counts as changed.
      const Json* known = other.m_serverdata->if_contains(key);
      (*m_serverdata)[key] = known ? *known : Json();
    }
    (*m_clientdata)[key] = value;
  }
  if (coverHead) {
    BelongBucket = other.BelongBucket;
  }
  m_url = other.m_url;
  // Body makes one if the other record has none yet; both records then share it.
  m_body = other.Body();
}

}  // namespace lh
