/*
 * Builds a bucket's addresses and sends its query, count and delete requests. Both forms of
 * `Query` go through `SendQueryRequest`, which trims the answer, checks it and turns its records
 * into objects; `SafeSave` starts with such a query and then saves what the caller picks. `Count`
 * shares the request but reads one number instead of records. Answers arrive later through
 * callbacks, and an answer that cannot be used is turned into a failed outcome before the caller
 * sees it.
 */
#include "cloud/rest/cloud_bucket.h"

#include <fmt/format.h>

#include "cloud/rest/cloud_clause.h"
#include "cloud/rest/cloud_json.h"
#include "cloud/rest/cloud_object.h"
#include "cloud/rest/head_loader.h"
#include "framework/game_debug.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/text.h"

namespace lh {
namespace {

constexpr std::string_view kQueryPart = "query";

std::string TemplateOf(BucketScope scope) {
  switch (scope) {
    case BucketScope::Application:
      return "{0}/api/apps/{1}/buckets/{2}/{3}";
    case BucketScope::User:
      return "{0}/api/apps/{1}/users/me/buckets/{2}/{3}";
    case BucketScope::Group:
      break;
  }
  // No group is ever named, so a group bucket has no address.
  return {};
}

/// The kind that decides a bucket's addresses is the configuration's, not the bucket's own copy.
CloudServerType ConfiguredKind(const HeadParameters& snapshot) {
  return CloudInitializing::Instance ? CloudInitializing::Instance->ServerType : snapshot.ServerType;
}

/// The whole body of a count: the query, counting.
std::string CountBody(const CloudQuery& query) {
  Json json = query.toJson();
  JsonObject counter{{"type", "COUNT"}, {"putAggregationInto", "count_field"}};
  // Relies on the query's JSON holding a "bucketQuery" object, and replaces any "aggregations"
  // already in it. `ReadCount` looks the number up under the same "count_field", so the two names
  // must change together.
  json.as_object()["bucketQuery"].as_object()["aggregations"] = JsonArray{std::move(counter)};
  return WriteJson(json);
}

/// None when the answer lacks it, which is logged like an answer that does not parse.
std::optional<int32_t> ReadCount(const JsonObject& answer) {
  const Json* aggregations = answer.if_contains("aggregations");
  const Json* count = aggregations ? FindMember(*aggregations, "count_field") : nullptr;
  return count ? TryParse<int32_t>(CloudTextForm(*count)) : std::nullopt;
}

/// Cuts the answer's "results" to its first `limit` records (`CloudQuery::kMostRecordsUnlimited` for 0): what a query
/// asked for. More, which only something other than the backend sends, would make the game work over a list without
/// end; they are left, and the warning says so. Runs where the answer is read.
RequestHelper::AnswerTrim KeepFirstResults(int32_t limit) {
  // A negative limit counts as 0. With a limit of 50 and 60 records received, the first 50 stay
  // and the warning names both numbers; with 50 or fewer the answer is untouched and the returned
  // text is empty.
  const size_t most = static_cast<size_t>(limit > 0 ? limit : CloudQuery::kMostRecordsUnlimited);
  return [most](JsonObject& answer) {
    JsonArray* results = answer.contains("results") ? answer["results"].if_array() : nullptr;
    if (!results || results->size() <= most) {
      return std::string();
    }
    const size_t received = results->size();
    results->erase(results->begin() + static_cast<std::ptrdiff_t>(most), results->end());
    return fmt::format("Cloud: a query for {} records at most was answered {}; the rest are left unread", most,
                       received);
  };
}

void LogUnreadable(std::string_view what, CloudRequestState& state) {
  GameDebug::LogError("Cloud", std::string("The answer holds no ") + std::string(what));
  // The request itself succeeded, so without this the caller would take an answer that lacks its
  // data for a success.
  state.Result = WebRequestResult::DataProcessingError;
}

}  // namespace

// The header values are copied here once and serve all later requests of this bucket; only the
// server kind is looked up again, in `ConfiguredKind`.
CloudBucket::CloudBucket(std::string name, BucketScope scope)
    : HeadPars(CloudInitializing::Instance ? CloudInitializing::Instance->Snapshot() : HeadParameters()),
      Name(std::move(name)),
      Scope(scope),
      m_url(TemplateOf(scope)) {}

std::string CloudBucket::CreateUrl(BucketOpt opt) const {
  if (m_url.empty()) {
    return {};
  }
  // Only this case ends at the slash after the name: a bucket "scores" gives
  // ".../buckets/scores/". Any other operation or scope that has an address ends in "query", as in
  // ".../buckets/scores/query".
  const bool kiiWhole =
      ConfiguredKind(HeadPars) == CloudServerType::Kii && Scope == BucketScope::Application && opt == BucketOpt::Delete;
  const std::string last = kiiWhole ? "" : std::string(kQueryPart);
  return CloudTool::FillUrl(m_url,
                            {HeadPars.Url, CloudTool::PathSegment(HeadPars.AppId), CloudTool::PathSegment(Name), last});
}

void CloudBucket::Query(const CloudQuery* query, QueryCallback callback) {
  SendQueryRequest(query, [callback](std::shared_ptr<Objects> objects, const JsonArray&, CloudRequestState& state) {
    callback(std::move(objects), state);
  });
}

// The body comes separately so that `Count` can send its own while keeping the query's address,
// headers and size limit.
CloudRequest CloudBucket::QueryRequest(const CloudQuery& query, std::string body) const {
  CloudRequest request = RequestHelper::POST(CreateUrl(BucketOpt::Query), std::move(body));
  // What the query can use: a longer answer is refused as it comes.
  request.http.most_answer_bytes = query.MostAnswerBytes();
  HeadLoader::Instance().SetQueryHead(request, HeadPars);
  return request;
}

void CloudBucket::SendQueryRequest(const CloudQuery* query, ResultsCallback callback) {
  // The copy stands in for a null query, and the caller's query need not outlive this call.
  const CloudQuery asked = query ? *query : CloudQuery();
  RequestHelper::SendReading(
      QueryRequest(asked, asked.ToString()), KeepFirstResults(asked.BestEffortLimit()),
      [self = shared_from_this(), callback](JsonObject* read, const HttpResponse&, CloudRequestState& state) {
        const Json* results = read ? read->if_contains("results") : nullptr;
        if (read && (!results || !results->is_array())) {
          LogUnreadable("\"results\"", state);
        }
        // Catches both a failed request and the failure that `LogUnreadable` has just set, so it
        // must come after that check. The code below dereferences `results`, which relies on a
        // success always coming with a `read`.
        if (state.Result != WebRequestResult::Success) {
          callback(nullptr, JsonArray(), state);
          return;
        }
        callback(self->ObjectsOf(results->as_array()), results->as_array(), state);
      });
}

std::shared_ptr<CloudBucket::Objects> CloudBucket::ObjectsOf(const JsonArray& results) {
  auto objects = std::make_shared<Objects>();
  for (const Json& element : results) {
    // Elements that are not JSON objects are skipped, so the list can be shorter than `results`
    // and positions need not match: [{...}, 5, {...}] gives two records, the second from position
    // 2.
    if (const JsonObject* fields = element.if_object()) {
      std::shared_ptr<CloudObject> object = CreateNewObj();
      object->LoadFromJson(*fields, shared_from_this());
      objects->push_back(std::move(object));
    }
  }
  return objects;
}

void CloudBucket::Count(const CloudQuery* query, CountCallback callback) {
  const CloudQuery asked = query ? *query : CloudQuery();
  RequestHelper::SendReading(QueryRequest(asked, CountBody(asked)), {},
                             [callback](JsonObject* read, const HttpResponse&, CloudRequestState& state) {
                               std::optional<int32_t> count = read ? ReadCount(*read) : std::nullopt;
                               // A null `read` already carries its own failure in `state`, so only
                               // an answer that was read but has no usable count is reported here.
                               if (read && !count) {
                                 LogUnreadable("count", state);
                               }
                               callback(count.value_or(0), state);
                             });
}

void CloudBucket::SafeSave(const CloudQuery& query, PickCallback pick, SavedCallback onSaveComplete) {
  Query(&query, [pick, onSaveComplete](std::shared_ptr<Objects> found, const CloudRequestState& state) {
    // `pick` also runs after a failed query, with `found` null, so it has to handle that. If it
    // returns an empty list, `onSaveComplete` is never called; otherwise each entry must be
    // non-null.
    const Objects toSave = pick(found, state);
    const bool foundAny = found && !found->empty();
    for (size_t i = 0; i < toSave.size(); ++i) {
      // One record found is enough to mark everything picked, including new records that the query
      // did not return.
      if (foundAny) {
        toSave[i]->Set("safetySave", 1);
      }
      // The position in the list from `pick`, which lets the caller tell which record an outcome
      // belongs to.
      const int index = static_cast<int>(i);
      toSave[i]->SafeSave(
          [onSaveComplete, index](std::shared_ptr<CloudObject> saved, const CloudRequestState& outcome) {
            onSaveComplete(std::move(saved), outcome, index);
          },
          true);
    }
  });
}

void CloudBucket::Delete(DeleteCallback callback) {
  CloudRequest request = RequestHelper::DELETE(CreateUrl(BucketOpt::Delete));
  HeadLoader::Instance().SetQueryHead(request, HeadPars);
  RequestHelper::Send(std::move(request),
                      [self = shared_from_this(), callback](const HttpResponse&, CloudRequestState& state) {
                        // Success hands back this same bucket, which stays usable as an object; a
                        // failure gives null.
                        callback(state.Result == WebRequestResult::Success ? self : nullptr, state);
                      });
}

// Lets the typed `Query` in the header get its text without needing the JSON writer there.
std::string ResultsText(const JsonArray& results) {
  return WriteJson(results);
}

std::shared_ptr<CloudObject> CloudBucket::CreateNewObj() {
  // The record gets the unfilled address template, not a finished address. `shared_from_this`
  // throws if no `shared_ptr` owns the bucket, so one made on the stack cannot create records.
  return std::make_shared<CloudObject>(m_url, shared_from_this());
}

}  // namespace lh
