#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cloud/rest/cloud_config.h"
#include "cloud/rest/cloud_request.h"
#include "platform/core/callback.h"
#include "platform/core/enum_names.h"
#include "platform/core/json_fwd.h"

namespace lh {

class CloudObject;
class CloudQuery;
class CloudUser;

LH_ENUM(BucketScope, Application = 0, Group = 1, User = 2);
/// What a bucket address is for.
LH_ENUM(BucketOpt, Add = 0, Edit = 1, Query = 2, Delete = 3);

/// A named table of records in the cloud. It holds no records, only where they are and the header values of the moment
/// it was made. Hold it by `shared_ptr`: its records share it.
class CloudBucket : public std::enable_shared_from_this<CloudBucket> {
 public:
  using Objects = std::vector<std::shared_ptr<CloudObject>>;
  using QueryCallback = Callback<void(std::shared_ptr<Objects>, const CloudRequestState&)>;
  using CountCallback = Callback<void(int32_t, const CloudRequestState&)>;
  using DeleteCallback = Callback<void(std::shared_ptr<CloudBucket>, const CloudRequestState&)>;
  using PickCallback = Callback<Objects(std::shared_ptr<Objects>, const CloudRequestState&)>;
  using SavedCallback = Callback<void(std::shared_ptr<CloudObject>, const CloudRequestState&, int)>;

  /// Group scope has no group to address: its addresses are empty, and requests to them fail.
  CloudBucket(std::string name, BucketScope scope);
  virtual ~CloudBucket() = default;

  std::string CreateUrl(BucketOpt opt) const;

  /// A null query asks for all records. The list is empty, never null, after a success.
  void Query(const CloudQuery* query, QueryCallback callback);
  /// The same, with the records also read as a type of the game's; both lists are null after a failure.
  template <class TData>
  void Query(
      const CloudQuery* query,
      Callback<void(std::shared_ptr<std::vector<TData>>, std::shared_ptr<Objects>, const CloudRequestState&)> callback);
  /// 0 after a failure: the outcome tells it from an empty bucket. An answer longer than the query states it can use
  /// (`CloudQuery::ReadAtMost`) is refused as it comes, as a query's is.
  void Count(const CloudQuery* query, CountCallback callback);
  /// Queries, lets `pick` choose what to save, marks those "safetySave" when the query found any, and saves each.
  void SafeSave(const CloudQuery& query, PickCallback pick, SavedCallback onSaveComplete);
  void Delete(DeleteCallback callback);

  /// New and unsaved, in this bucket.
  std::shared_ptr<CloudObject> CreateNewObj();
  /// The same as a record type of the game.
  template <class T>
  std::shared_ptr<T> CreateNewObj();

  HeadParameters HeadPars;
  std::string Name;
  BucketScope Scope;
  std::weak_ptr<CloudUser> BelongUser;

  /// The address template of the scope: {0} base, {1} app id, {2} name, {3} the last part.
  const std::string& UrlTemplate() const { return m_url; }

 private:
  /// The records, and the answer's "results" they were made of.
  using ResultsCallback = Callback<void(std::shared_ptr<Objects>, const JsonArray&, CloudRequestState&)>;

  /// A query of this bucket with that body, held to what the query can use of its answer.
  CloudRequest QueryRequest(const CloudQuery& query, std::string body) const;
  void SendQueryRequest(const CloudQuery* query, ResultsCallback callback);
  std::shared_ptr<Objects> ObjectsOf(const JsonArray& results);

  std::string m_url;
};

}  // namespace lh

#include "cloud/rest/cloud_object.h"
#include "platform/core/json_record.h"

namespace lh {

/// The JSON text of an answer's "results", for a typed query.
std::string ResultsText(const JsonArray& results);

template <class TData>
void CloudBucket::Query(
    const CloudQuery* query,
    Callback<void(std::shared_ptr<std::vector<TData>>, std::shared_ptr<Objects>, const CloudRequestState&)> callback) {
  SendQueryRequest(query,
                   [callback](std::shared_ptr<Objects> objects, const JsonArray& results, CloudRequestState& state) {
                     std::optional<std::vector<TData>> typed;
                     if (objects) {
                       typed = TryFromJsonText<std::vector<TData>>(ResultsText(results));
                     }
                     if (objects && !typed) {
                       state.Result = WebRequestResult::DataProcessingError;
                     }
                     callback(typed ? std::make_shared<std::vector<TData>>(std::move(*typed)) : nullptr,
                              typed ? objects : nullptr, state);
                   });
}

template <class T>
std::shared_ptr<T> CloudBucket::CreateNewObj() {
  std::shared_ptr<CloudObject> plain = CreateNewObj();
  auto typed = std::make_shared<T>();
  typed->LoadFromCloudObject(*plain, true);
  return typed;
}

}  // namespace lh
