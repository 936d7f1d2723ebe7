#pragma once

#include <memory>
#include <string>

#include "cloud/rest/cloud_request.h"
#include "platform/core/callback.h"
#include "platform/core/date_time.h"
#include "platform/core/json_fwd.h"
#include "platform/core/json_record.h"

namespace lh {

class CloudBucket;
class CloudObjectBody;

/// One record of a bucket: a JSON object with an id, times and perhaps a body, which it creates, updates, re-reads and
/// deletes. On our own server's kind it remembers what the server last held, and a save sends only the keys whose text
/// differs; on the Kii kind a save sends everything. Records are shared: hold them by `shared_ptr`. A request in flight
/// keeps its record alive until its callback has run.
class CloudObject : public std::enable_shared_from_this<CloudObject> {
 public:
  /// What an answer about one record may hold: four times the most that the backend keeps in one, for the escapes and
  /// the keys of its own that it adds. A longer one is refused unread.
  static constexpr uint64_t kMostAnswerBytes = 1 << 20;

  using ObjectCallback = Callback<void(std::shared_ptr<CloudObject>, const CloudRequestState&)>;

  /// Without a bucket, it can send nothing until `LoadFromCloudObject` or `LoadFromJson` gives it one.
  CloudObject();
  CloudObject(std::string urlTemplate, std::shared_ptr<CloudBucket> bucket);
  CloudObject(const CloudObject&) = delete;
  CloudObject& operator=(const CloudObject&) = delete;
  ~CloudObject();

  /// Null when absent. Changes only this copy: nothing goes until a save.
  const Json* Find(const std::string& key) const;
  void SetJson(const std::string& key, const Json& value);
  /// True for a key that holds null too.
  bool Has(const std::string& key) const;
  void Remove(const std::string& key);
  /// The default of T when absent, null or of a kind that does not convert; numbers convert from their text. For bool,
  /// int32_t, int64_t, float, double, std::string and DateTime.
  template <class T>
  T Get(const std::string& key) const;
  /// For the same types.
  template <class T>
  void Set(const std::string& key, const T& value);
  void Set(const std::string& key, const char* value) { Set(key, std::string(value)); }

  /// Empty until the first save.
  std::string Id() const;
  std::string Owner() const;
  /// The record's address inside the backend.
  std::string Url() const;
  /// In UTC, from "_created" and "_modified" (milliseconds since 1970).
  DateTime CreateTime() const;
  DateTime ModifyTime() const;

  /// The whole record as the game sees it.
  const JsonObject& ClientData() const { return *m_clientdata; }
  /// What the server held when last heard from (our own kind only).
  const JsonObject& ServerData() const { return *m_serverdata; }

  void Save(ObjectCallback callback);
  /// With `safety`, "_modified" goes back as it was read, so that the server can tell a stale save.
  void SafeSave(ObjectCallback callback, bool safety);
  /// Sends `data` as it serialises, in place of the record's keys.
  template <class TData>
  void Save(std::shared_ptr<TData> data, Callback<void(std::shared_ptr<TData>, const CloudRequestState&)> callback);
  void Refresh(ObjectCallback callback);
  /// Keeps the record, its id too, either way.
  void Delete(ObjectCallback callback);

  std::string CreateUrl() const;
  static std::string GetBucketOptString(const std::string& id);

  /// Binds the record to the bucket and takes `data` as an answer of the server.
  void LoadFromJson(const JsonObject& data, std::shared_ptr<CloudBucket> bucket);
  /// Copies the keys into the game's copy only.
  void LoadFromJObject(const JsonObject& data);
  /// Becomes a copy of `other`, sharing its body; with `coverHead` its bucket too.
  void LoadFromCloudObject(CloudObject& other, bool coverHead);

  std::shared_ptr<CloudBucket> BelongBucket;
  /// The first save asks the server to take the user's id as the record's.
  bool CoverIdWithUserId = false;
  /// Made on first use; a typed record shares the body of the record it was filled from.
  std::shared_ptr<CloudObjectBody> Body();

 private:
  /// Null when the request failed or its answer is no JSON object; the outcome then says which.
  using AnswerCallback = Callback<void(const JsonObject*, const CloudRequestState&)>;

  void SendSave(std::string body, AnswerCallback onAnswer);
  void Send(CloudRequest request, AnswerCallback onAnswer);
  void SaveTyped(std::string body, Callback<void(bool, const CloudRequestState&)> done);
  void AnswerSave(const JsonObject* answer, bool created, const ObjectCallback& callback,
                  const CloudRequestState& state);
  /// False, and the outcome `DataProcessingError` where it was not, when the answer cannot be taken.
  bool TakeSaveOutcome(const JsonObject* answer, bool created, bool typed, CloudRequestState& state);
  /// False for a created record's answer without an id.
  bool TakeSaveAnswer(const JsonObject& answer, bool created, bool typed);
  void TakeAnswer(const JsonObject& answer);
  bool KeepsServerCopy() const;

  std::unique_ptr<JsonObject> m_clientdata;
  std::unique_ptr<JsonObject> m_serverdata;
  std::shared_ptr<CloudObjectBody> m_body;
  std::string m_url;
};

template <class TData>
void CloudObject::Save(std::shared_ptr<TData> data,
                       Callback<void(std::shared_ptr<TData>, const CloudRequestState&)> callback) {
  SaveTyped(ToJsonText(*data),
            [data, callback](bool saved, const CloudRequestState& state) { callback(saved ? data : nullptr, state); });
}

}  // namespace lh
