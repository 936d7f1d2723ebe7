/*
 * Checks buckets, records, bodies, server code and users by the requests they send and by what
 * their callbacks receive. Most tests line up replies with Answer, start one or more operations,
 * let Settle finish them, and then inspect Last() or m_requests along with the captured results.
 * One test goes through a loopback HTTP server instead. Objects take their headers from m_config
 * when they are built, so the order of configuration and construction matters throughout. The
 * fixture aliases name one and the same fixture and serve only to group the tests.
 */
#include "cloud/cloud_test.h"
#include "cloud/cloud_user.h"
#include "cloud/rest/cloud_bucket.h"
#include "cloud/rest/cloud_clause.h"
#include "cloud/rest/cloud_file_bucket.h"
#include "cloud/rest/cloud_object.h"
#include "cloud/rest/cloud_object_body.h"
#include "cloud/rest/cloud_server_code_entry.h"
#include "platform/core/json.h"
#include "platform/device/settings.h"
#include "platform/net/http.h"
#include "support/loopback_server.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

using CloudBuckets = CloudTest;
using CloudRecords = CloudTest;
using CloudBodies = CloudTest;

/// What a record's callback got.
struct Outcome {
  std::shared_ptr<CloudObject> record;
  // Stays empty until the callback has run, which lets a test tell "not called yet" from any
  // reported result.
  std::optional<CloudRequestState> state;
};

// The returned callback holds a reference, so the Outcome must live until the request has ended.
// It overwrites both members, so an Outcome that starts with a record and ends with null proves
// that the callback was handed null.
CloudObject::ObjectCallback Into(Outcome& outcome) {
  return [&outcome](std::shared_ptr<CloudObject> record, const CloudRequestState& state) {
    outcome = {std::move(record), state};
  };
}

// Makes a new bucket on each call, which therefore picks up the configuration of that moment.
std::shared_ptr<CloudBucket> Bucket(const std::string& name = "GameUserShareData") {
  return std::make_shared<CloudBucket>(name, BucketScope::Application);
}

TEST_F(CloudBuckets, QueryAndCountTheirRecords) {
  // Set before the bucket is built, because a bucket keeps the headers of its making.
  m_config->Token = "tok";
  const std::shared_ptr<CloudBucket> bucket = Bucket("Team Data");
  // The 7 is not an object and is passed over, so three entries give two records.
  Answer(200, R"({"results":[{"_id":"a","Score":3},7,{"_id":"b"}],"nextPaginationKey":"2/2"})");
  std::shared_ptr<CloudBucket::Objects> found;
  bucket->Query(nullptr, [&](std::shared_ptr<CloudBucket::Objects> objects, const CloudRequestState&) {
    found = std::move(objects);
  });
  Settle();
  EXPECT_EQ(Last().url, "/api/apps/lumenhall/buckets/Team%20Data/query");
  EXPECT_EQ(Last().body, R"({"bucketQuery":{"clause":{"type":"all"}}})");
  EXPECT_EQ(Last().headers.Get("torvinex-token"), "tok");
  ASSERT_TRUE(found);
  ASSERT_EQ(found->size(), 2);
  EXPECT_EQ(found->at(0)->Get<int>("Score"), 3);
  // A record fresh from an answer has matching server and client data. Both sides are compared as
  // written text.
  EXPECT_EQ(WriteJson(found->at(0)->ServerData()), WriteJson(found->at(0)->ClientData()));

  // An empty list is a valid answer with zero records, while an answer without "results" is an
  // error and yields no list. The empty braces in the second row stand for nullopt.
  const std::pair<const char*, std::optional<size_t>> answers[] = {{R"({"results":[]})", 0}, {R"({"count":1})", {}}};
  for (const auto& [text, size] : answers) {
    Answer(200, text);
    std::optional<WebRequestResult> result;
    bucket->Query(nullptr, [&](std::shared_ptr<CloudBucket::Objects> objects, const CloudRequestState& state) {
      found = std::move(objects);
      result = state.Result;
    });
    Settle();
    // Maps a null list to nullopt, so that it cannot be mistaken for a list of size 0.
    EXPECT_EQ(found ? std::optional(found->size()) : std::nullopt, size) << text;
    EXPECT_EQ(result, size ? WebRequestResult::Success : WebRequestResult::DataProcessingError);
  }
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("no \"results\"")));

  CloudQuery query(CloudClause::GreaterThan("Score", 10));
  query.SortByDesc("Score");
  std::vector<int32_t> counts;
  const auto count = [&](int32_t value, const CloudRequestState&) { counts.push_back(value); };
  // The count arrives as the string "7" and must still be read as the number 7.
  Answer(200, R"({"aggregations":{"count_field":"7"}})");
  bucket->Count(&query, count);
  Settle();
  EXPECT_THAT(Last().body, HasSubstr(R"("descending":true,"aggregations":[{"type":"COUNT",)"
                                     R"("putAggregationInto":"count_field"}]})"));
  // A failed count still calls back, with 0. A caller has to look at the state to tell this from a
  // bucket that has no matching records.
  Answer(500, "{}");
  bucket->Count(&query, count);
  Settle();
  EXPECT_THAT(counts, ElementsAre(7, 0));
}

// The first bucket is built while the token is empty and goes on sending "Bearer " after the token
// changes. The second, built afterwards, sends "Bearer tok". Code that logs a player in must
// therefore build its buckets after that point, not reuse earlier ones.
TEST_F(CloudBuckets, KeepTheHeadersOfTheirMaking) {
  m_config->ServerType = CloudServerType::Kii;
  m_config->AppKey = "key";
  const std::shared_ptr<CloudBucket> before = Bucket();
  m_config->Token = "tok";
  // An empty callback is accepted, and the request still goes out.
  before->Delete({});
  Bucket()->Delete({});
  Settle();
  ASSERT_EQ(m_requests.size(), 2);
  EXPECT_EQ(m_requests[0].method, HttpMethod::Delete);
  EXPECT_EQ(m_requests[0].url, "/api/apps/lumenhall/buckets/GameUserShareData/");
  EXPECT_EQ(m_requests[0].headers.Get("Authorization"), "Bearer ");
  EXPECT_EQ(m_requests[1].headers.Get("Authorization"), "Bearer tok");
  EXPECT_EQ(m_requests[1].headers.Get("Content-Type"), "application/vnd.kii.QueryRequest+json");
}

// Only the fields listed in LH_JSON_FIELDS take part in reading and writing. A further key such as
// "_id" in an answer does not make the reading fail.
struct Score {
  std::string Name;
  int Points = 0;
  LH_JSON_FIELDS(Name, Points);
};

TEST_F(CloudBuckets, ReadAndWriteRecordsOfTheGamesTypes) {
  Answer(200, R"({"results":[{"_id":"a","Name":"Ada","Points":3}]})");
  std::shared_ptr<std::vector<Score>> scores;
  Bucket()->Query<Score>(nullptr, [&](std::shared_ptr<std::vector<Score>> typed, auto, auto&) { scores = typed; });
  // Both queries are under way before Settle runs, and the replies are used in the order in which
  // they were lined up.
  Answer(200, R"({"results":[{"Points":"many"}]})");
  std::optional<WebRequestResult> unreadable;
  // Text in the int field Points makes the typed list null, and the state reports
  // DataProcessingError although the HTTP status is 200. If a list did arrive, Success would be
  // noted here and the expectation below would fail.
  Bucket()->Query<Score>(nullptr, [&](auto typed, auto, const CloudRequestState& state) {
    unreadable = typed ? WebRequestResult::Success : state.Result;
  });
  Settle();
  ASSERT_TRUE(scores);
  ASSERT_EQ(scores->size(), 1);
  EXPECT_EQ(scores->front().Points, 3);
  EXPECT_EQ(unreadable, WebRequestResult::DataProcessingError);

  const std::shared_ptr<CloudObject> record = Bucket()->CreateNewObj();
  Answer(201, R"({"objectID":"s1","createdAt":1,"modifiedAt":2})");
  std::shared_ptr<Score> saved;
  // The body comes from the typed object, not from the fields of the record. The id and the times
  // of the answer still go to the record.
  record->Save<Score>(std::make_shared<Score>(Score{"Bo", 9}),
                      [&](std::shared_ptr<Score> score, auto&) { saved = score; });
  Settle();
  EXPECT_EQ(Last().body, R"({"Name":"Bo","Points":9})");
  ASSERT_TRUE(saved);
  EXPECT_EQ(record->Id(), "s1");
  EXPECT_EQ(record->Get<int64_t>("_modified"), 2);
  // A typed save does not copy Name and Points into the server data, which stays empty even though
  // "_modified" can be read through Get.
  EXPECT_THAT(record->ServerData(), IsEmpty());
}

// The limit is sent as "bestEffortLimit", and an answer may still hold more. The reader therefore
// cuts the list itself: five records under Limit(2) become two, in the plain list as well as in
// both lists of the typed query. Without a query there is no limit, and all five come through.
TEST_F(CloudBuckets, ReadNoMoreRecordsOfAnAnswerThanTheQueryAskedFor) {
  const std::string five = R"({"results":[{"_id":"a","Points":1},{"_id":"b"},{"_id":"c"},{"_id":"d"},{"_id":"e"}]})";
  CloudQuery two;
  two.Limit(2);
  Answer(200, five);
  Answer(200, five);
  Answer(200, five);
  std::vector<size_t> sizes;
  const auto plain = [&](std::shared_ptr<CloudBucket::Objects> objects, const CloudRequestState&) {
    sizes.push_back(objects->size());
  };
  Bucket()->Query(&two, plain);
  // The typed values and the records behind them must be cut alike, or the two lists would no
  // longer match in length.
  Bucket()->Query<Score>(&two, [&](std::shared_ptr<std::vector<Score>> typed, auto objects, auto&) {
    sizes.push_back(typed->size());
    sizes.push_back(objects->size());
  });
  Bucket()->Query(nullptr, plain);
  Settle();
  EXPECT_THAT(Last().body, Not(HasSubstr("bestEffortLimit")));
  EXPECT_THAT(m_requests.front().body, HasSubstr(R"("bestEffortLimit":2)"));
  EXPECT_THAT(sizes, ElementsAre(2, 2, 2, 5));
}

TEST_F(CloudRecords, OfOurKindSendOnlyWhatChanged) {
  std::shared_ptr<CloudObject> record = Bucket()->CreateNewObj();
  Outcome nothing;
  // The callback runs inside Save here, before any Settle, so a caller must be ready for it before
  // Save returns.
  record->Save(Into(nothing));
  // Nothing to send: at once, and not a success.
  ASSERT_TRUE(nothing.state);
  EXPECT_EQ(nothing.state->ResponseCode, 200);
  EXPECT_EQ(nothing.state->Result, WebRequestResult::InProgress);

  record->Set("Stage", 5);
  // A "_version" set locally is not sent: the body below holds Stage but no version.
  record->Set("_version", 9);
  // Adds "coverid":1 to the body.
  record->CoverIdWithUserId = true;
  Answer(201, R"({"objectID":"65a0b1c2d3e4f5a6b7c8d9e0","createdAt":1700000000000,"modifiedAt":1700000000001})");
  Outcome created;
  record->Save(Into(created));
  record.reset();  // the request keeps it
  Settle();
  EXPECT_EQ(Last().url, "/api/apps/lumenhall/buckets/GameUserShareData/objects");
  EXPECT_EQ(Last().body, R"({"Stage":5,"coverid":1})");
  // A record without an id is created by a plain request. Once the id is known, the next save goes
  // to the record's own address with a PATCH override.
  EXPECT_FALSE(Last().headers.Has("X-HTTP-Method-Override"));
  ASSERT_TRUE(created.record);
  record = created.record;
  EXPECT_EQ(record->Id(), "65a0b1c2d3e4f5a6b7c8d9e0");
  // The answer's number is kept as text under "_created". CreateTime reads it as milliseconds
  // since 1970: 1700000000000 gives 22:13:20 on 14 November 2023 in UTC.
  EXPECT_EQ(record->Get<std::string>("_created"), "1700000000000");
  EXPECT_EQ(record->CreateTime(), DateTime(2023, 11, 14, 22, 13, 20));

  record->Set("Stage", std::string("5"));  // the same text: not sent
  record->Set("Name", "Ada");
  Answer(200, R"({"Name":"Ada","_version":2,"_modified":1700000000999})");
  Outcome updated;
  record->Save(Into(updated));
  Settle();
  EXPECT_EQ(Last().url, "/api/apps/lumenhall/buckets/GameUserShareData/objects/65a0b1c2d3e4f5a6b7c8d9e0");
  EXPECT_EQ(Last().headers.Get("X-HTTP-Method-Override"), "PATCH");
  EXPECT_EQ(Last().body, R"({"Name":"Ada"})");
  EXPECT_EQ(record->Get<int>("_version"), 2);

  // No field has changed, yet the request goes out with "_modified" alone. The value is the one
  // from the latest answer, ending in 999, not the 001 received at creation.
  record->SafeSave({}, true);
  Settle();
  EXPECT_EQ(Last().body, R"({"_modified":1700000000999})");
}

// Under the Kii kind there is no comparison with the server's copy. An empty record is sent as
// "{}" instead of ending at once, and a later save repeats "_id" and "_created" along with the
// changed Stage.
TEST_F(CloudRecords, OfTheKiiKindSendEverything) {
  m_config->ServerType = CloudServerType::Kii;
  std::shared_ptr<CloudObject> record = Bucket()->CreateNewObj();
  Answer(201, R"({"objectID":"k1","createdAt":5})");
  Outcome created;
  record->Save(Into(created));
  Settle();
  EXPECT_EQ(Last().body, "{}");
  ASSERT_TRUE(created.record);
  EXPECT_EQ(record->Get<std::string>("_created"), "5");
  // The answer had no modifiedAt, so the key is left out altogether, not filled with a default.
  EXPECT_FALSE(record->Has("_modified"));

  record->Set("Stage", 4);
  record->Save({});
  Settle();
  EXPECT_EQ(Last().body, R"({"_id":"k1","_created":"5","Stage":4})");
}

TEST_F(CloudRecords, ReportAnswersTheyCannotUse) {
  std::shared_ptr<CloudObject> record = Bucket()->CreateNewObj();
  record->Set("Stage", 1);
  // Three ways to fail: a creation without an id, a success status with text that is not JSON, and
  // an error status.
  const std::pair<int, const char*> answers[] = {{201, R"({"createdAt":1})"}, {200, "ok"}, {409, "{}"}};
  for (const auto& [status, text] : answers) {
    Answer(status, text);
    // Starts out holding the record, so the null check below fails unless the callback really
    // replaced it.
    Outcome outcome{record};
    record->Save(Into(outcome));
    Settle();
    EXPECT_FALSE(outcome.record) << text;
    EXPECT_NE(outcome.state->Result, WebRequestResult::Success);
    // A failed save must leave the id empty, so the next pass through the loop is again a
    // creation.
    EXPECT_EQ(record->Id(), "");
  }
  // Two errors for three answers: the 409 adds none. The length of 2 is that of "ok".
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("objectID"), HasSubstr("not a JSON object,length=2")));

  record->SetJson("_id", Json("id/../x"));
  // Refresh merges the answer into the record: the unsaved Stage of 1 gives way to the server's 2,
  // while Local, which the answer does not mention, survives.
  record->Set("Local", true);
  Answer(200, R"({"Stage":2})");
  Outcome refreshed;
  record->Refresh(Into(refreshed));
  Settle();
  EXPECT_EQ(Last().url, "/api/apps/lumenhall/buckets/GameUserShareData/objects/id%2F..%2Fx");
  EXPECT_EQ(record->Get<int>("Stage"), 2);
  EXPECT_TRUE(record->Get<bool>("Local"));

  // A failed delete hands null to the callback but leaves the record itself intact, id included.
  Answer(404, "{}");
  Outcome deleted{record};
  record->Delete(Into(deleted));
  Settle();
  EXPECT_FALSE(deleted.record);
  EXPECT_EQ(record->Id(), "id/../x");
}

// Sends a save as real HTTP, so URL, headers and body are checked as the server receives them. The
// id "a/b c" must arrive escaped as one path segment, while the body carries it unescaped.
TEST_F(CloudRecords, TravelOverTheNetworkAsTheyWereBuilt) {
  LoopbackServer server([](const HttpRequest&) { return HttpResponse{.status = 200, .body = R"({"Stage":3})"}; });
  Http::UseServer(server.Url());
  m_config->ServerType = CloudServerType::Kii;
  m_config->AppKey = "key";
  const std::shared_ptr<CloudObject> record = Bucket()->CreateNewObj();
  record->SetJson("_id", Json("a/b c"));
  Outcome saved;
  record->Save(Into(saved));
  // The answer comes over a socket, so the test has to run until the callback has filled the
  // state.
  ASSERT_TRUE(RunUntilAnswered([&] { return saved.state.has_value(); }));
  ASSERT_TRUE(saved.record);
  EXPECT_EQ(record->Get<int>("Stage"), 3);
  const HttpRequest asked = server.Requests().at(0);
  EXPECT_EQ(asked.url, "/api/apps/lumenhall/buckets/GameUserShareData/objects/a%2Fb%20c");
  EXPECT_EQ(asked.headers.Get("X-HTTP-Method-Override"), "PATCH");
  EXPECT_EQ(asked.headers.Get("x-kii-appkey"), "key");
  EXPECT_EQ(asked.body, R"({"_id":"a/b c"})");
}

TEST_F(CloudRecords, ReadTheirKeysAsAsked) {
  const std::shared_ptr<CloudObject> record = Bucket()->CreateNewObj();
  // Covers the conversions of Get. Number text becomes an int, a null or absent key gives the
  // default of the type asked for, and a flag read as text is "True" with a capital T. Has counts
  // a null key as present, although Get returns 0 for it.
  record->LoadFromJObject(
      ParseJson(R"({"Text":"12","Null":null,"Flag":true,"Day":"2026-01-31T09:00:00Z"})").as_object());
  EXPECT_EQ(record->Get<int>("Text"), 12);
  EXPECT_EQ(record->Get<int>("Null"), 0);
  EXPECT_EQ(record->Get<bool>("Absent"), false);
  EXPECT_EQ(record->Get<std::string>("Flag"), "True");
  EXPECT_EQ(record->Get<DateTime>("Day"), DateTime(2026, 1, 31, 9));
  EXPECT_TRUE(record->Has("Null"));
  // Without an id the address ends right after the slash.
  EXPECT_EQ(record->Url(), "kiicloud://buckets/GameUserShareData/objects/");
}

TEST_F(CloudBodies, TravelBesideTheirRecords) {
  const std::shared_ptr<CloudObject> record = Bucket("GameInfoBucket")->CreateNewObj();
  record->SetJson("_id", Json("info"));
  // A body is handed over as it came, so text that is not JSON is no error here.
  Answer(200, "not json");
  std::shared_ptr<std::string> text;
  record->Body()->DownLoadText([&](auto, std::shared_ptr<std::string> body, auto&) { text = std::move(body); });
  Settle();
  EXPECT_EQ(Last().url, "/api/apps/lumenhall/buckets/GameInfoBucket/objects/info/body");
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "not json");

  std::vector<std::string> published;
  // Notes a null pointer as "null", so that both outcomes fit into one list.
  const auto note = [&](std::shared_ptr<std::string> url) { published.push_back(url ? *url : "null"); };
  Answer(200, R"({"url":"http://lumenhall.invalid/p/1"})");
  record->Body()->Publish(note);
  // A success status without a "url" still calls back, with null.
  Answer(200, "{}");
  record->Body()->Publish(note);
  Settle();
  EXPECT_THAT(published, ElementsAre("http://lumenhall.invalid/p/1", "null"));
  EXPECT_EQ(Last().url, "/api/apps/lumenhall/buckets/GameInfoBucket/objects/info/body/publish");
  // A tick count fifty years on, not milliseconds.
  const int64_t expires = ParseJson(Last().body).at("expiresAt").as_int64();
  EXPECT_GT(expires, int64_t{6'500'000'000'000'000'00});
  EXPECT_LT(expires, int64_t{7'000'000'000'000'000'00});
}

TEST_F(CloudBodies, GoToTheFileServerOnceItIsKnown) {
  // The file server's details are shared by all file buckets and outlive a single one. They are
  // cleared here and again at the end, so that neither this test nor a later one starts with a
  // server already known.
  CloudFileBucket::Reset();
  const auto before = std::make_shared<CloudFileBucket>("HeadBucket", BucketScope::Application);
  EXPECT_EQ(before->HeadPars.ServerType, CloudServerType::Torvinex);
  Answer(200, R"({"results":[{"Url":"http://files.lumenhall.invalid","AppId":"f","AppKey":"fk","Token":"ft"}]})");
  CloudFileBucket::LoadFileServerInfo();
  Settle();
  EXPECT_EQ(Last().url, "/api/apps/lumenhall/buckets/FileServerBucket/query");
  // Once the details are loaded, a second call sends nothing, and the request count stays at 1.
  CloudFileBucket::LoadFileServerInfo();
  Settle();
  EXPECT_EQ(m_requests.size(), 1);

  // Built after the details arrived, this bucket uses them: app "f", key "fk" and token "ft". The
  // headers follow the Kii scheme, although m_config still names Torvinex.
  const auto after = std::make_shared<CloudFileBucket>("HeadBucket", BucketScope::Application);
  const std::shared_ptr<CloudObject> picture = after->CreateNewObj();
  picture->SetJson("_id", Json("p1"));
  picture->Body()->UploadImgBody("\xff\xd8", {});
  Settle();
  EXPECT_EQ(Last().url, "/api/apps/f/buckets/HeadBucket/objects/p1/body");
  EXPECT_EQ(Last().method, HttpMethod::Put);
  EXPECT_EQ(Last().headers.Get("Authorization"), "Bearer ft");
  EXPECT_EQ(Last().headers.Get("x-kii-appkey"), "fk");
  EXPECT_EQ(Last().headers.Get("Content-Type"), "image/jpeg");
  CloudFileBucket::Reset();
}

TEST_F(CloudBodies, ServerCodeTakesItsParametersAndHeadersOfItsMaking) {
  // Built before the token is set, so its request carries an empty one. The second entry below is
  // built afterwards and sends "later".
  CloudServerCodeEntry entry;
  m_config->Token = "later";
  std::vector<WebRequestResult> results;
  const auto note = [&](std::shared_ptr<JsonObject> answer, const CloudRequestState& state) {
    // InProgress serves as a mark for a null answer here, not as the state that was reported. The
    // second result in the list below therefore means that "done" could not be read as an object.
    results.push_back(answer ? state.Result : WebRequestResult::InProgress);
  };
  Answer(200, "{}");
  entry.Execute("clear_user", nullptr, note);
  const JsonObject parameters{{"loginName", "a b"}};
  Answer(200, "done");
  CloudServerCodeEntry().Execute("clear_user1", &parameters, note);
  Settle();
  ASSERT_EQ(m_requests.size(), 2);
  EXPECT_EQ(m_requests[0].url, "/api/apps/lumenhall/server-code/versions/current/clear_user");
  // Null parameters give an empty body, not "{}".
  EXPECT_EQ(m_requests[0].body, "");
  EXPECT_EQ(m_requests[0].headers.Get("torvinex-token"), "");
  EXPECT_EQ(m_requests[1].body, R"({"loginName":"a b"})");
  EXPECT_EQ(m_requests[1].headers.Get("torvinex-token"), "later");
  EXPECT_THAT(results, ElementsAre(WebRequestResult::Success, WebRequestResult::InProgress));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("not a JSON object,length=4")));
}

// With our own kind the number is stored as a JSON number under "numid". With Kii it becomes the
// part before the @ of "emailAddress", with the domain taken from the setting, and NumberId gives
// it back. A Kii user without a number reports 0.
TEST_F(CloudBodies, PlayersNumbersFollowTheKind) {
  Settings::Set("cloud.mail_domain", "players.lumenhall.invalid");
  CloudUser own;
  own.SetNumberId(12345);
  EXPECT_EQ(WriteJson(*own.Find("numid")), "12345");
  m_config->ServerType = CloudServerType::Kii;
  CloudUser kii;
  EXPECT_EQ(kii.NumberId(), 0);
  kii.SetNumberId(12345);
  EXPECT_EQ(kii.Get<std::string>("emailAddress"), "12345@players.lumenhall.invalid");
  EXPECT_EQ(kii.NumberId(), 12345);
}

}  // namespace
}  // namespace lh
