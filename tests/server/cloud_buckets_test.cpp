/*
 * Tests the record buckets of the cloud backend: the query language, the keys the server stamps on
 * records, who may do what in which bucket, and what survives a restart. The fixture signs up one
 * account and stores six small records named a to f, and most query tests compare the names that
 * come back as one string, such as "ab". Expected strings therefore depend on the order in which
 * the records were made. Tests that need another record add it as g, after the checks that count
 * on six.
 */
#include "platform/core/encoding.h"
#include "server/cloud_backend_fixture.h"

namespace lh {
namespace {

class CloudBucketsTest : public CloudBackendTest {
 protected:
  // The records differ in the kind of v: a number in a, b and f, a string in c, true in d and null
  // in e. Two of them, d and e, have no s at all. The account is a member with an initializer, so
  // it is signed up before this body runs.
  CloudBucketsTest() {
    for (const char* record :
         {R"({"n":"a","v":2,"s":"pear"})", R"({"n":"b","v":2.5,"s":"peach"})", R"({"n":"c","v":"2","s":"apple"})",
          R"({"n":"d","v":true})", R"({"n":"e","v":null})", R"({"n":"f","v":1,"s":"plum"})"}) {
      Create(m_ana, "GameUserShareData", record);
    }
  }

  /// The "n" of each result, in order.
  std::string Names(const std::string& query) {
    const HttpResponse answer = Query(m_ana, "GameUserShareData", query);
    if (answer.status != 200) {
      return std::to_string(answer.status);
    }
    const Json body = Body(answer);
    std::string names;
    for (const Json& record : body.at("results").as_array()) {
      names += MemberOr<std::string>(record, "n");
    }
    return names;
  }

  static std::string Clause(const std::string& clause) { return R"({"bucketQuery":{"clause":)" + clause + "}}"; }

  Account m_ana = SignUp("dev-ana");
};

// A value matches only values of its own kind: the number 2 finds a, the string "2" finds c, and
// neither finds the other. Whole and fractional numbers are one kind, so 2.0 finds a as well.
TEST_F(CloudBucketsTest, ClausesMatchValuesOfTheirOwnKind) {
  // Negation also takes in records of another kind or without the field: not s = "x" gives all
  // six, with d and e among them. Ranges include their limits unless told otherwise, so v up to 2
  // keeps a, and the range from "pea" to "pf" holds pear and peach but not plum.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"type":"all"})", "abcdef"},
      {R"({"type":"eq","field":"v","value":2})", "a"},
      {R"({"type":"eq","field":"v","value":2.0})", "a"},
      {R"({"type":"eq","field":"v","value":"2"})", "c"},
      {R"({"type":"eq","field":"v","value":true})", "d"},
      {R"({"type":"eq","field":"v","value":null})", "e"},
      {R"({"type":"not","clause":{"type":"eq","field":"v","value":2}})", "bcdef"},
      {R"({"type":"not","clause":{"type":"eq","field":"s","value":"x"}})", "abcdef"},
      {R"({"type":"range","field":"v","lowerLimit":2})", "ab"},
      {R"({"type":"range","field":"v","lowerLimit":2,"lowerIncluded":false})", "b"},
      {R"({"type":"range","field":"v","upperLimit":2.5,"upperIncluded":false})", "af"},
      {R"({"type":"range","field":"s","lowerLimit":"pea","upperLimit":"pf"})", "ab"},
      {R"({"type":"in","field":"v","values":[1,"2",false]})", "cf"},
      {R"({"type":"prefix","field":"s","prefix":"pe"})", "ab"},
      {R"({"type":"prefix","field":"v","prefix":"2"})", "c"},
      {R"({"type":"and","clauses":[{"type":"prefix","field":"s","prefix":"p"},{"type":"range","field":"v","upperLimit":2}]})",
       "af"},
      {R"({"type":"or","clauses":[{"type":"eq","field":"n","value":"e"},{"type":"eq","field":"v","value":1}]})", "ef"},
      {R"({"type":"eq","field":"_owner","value":"nobody"})", ""},
  };
  for (const auto& [clause, names] : cases) {
    EXPECT_EQ(Names(Clause(clause)), names) << clause;
  }
  // Stands apart from the table because the owner's id is known only once the account has been
  // signed up.
  EXPECT_EQ(Names(Clause(R"({"type":"eq","field":"_owner","value":")" + m_ana.id + "\"}")), "abcdef");
}

// Sorting by v puts null first, then true, the numbers and the string: e, d, f, a, b, c. A record
// without the sort key is different from one with null: by s, d and e come last although the order
// is ascending.
TEST_F(CloudBucketsTest, SortsPagesAndCounts) {
  // The number after the slash in a pagination key is how many records to skip. Descending by v
  // the order is c, b, a, f, d, e, so "2/2" with a limit of 2 gives a and f. Skipping 9 of 6 gives
  // an empty page and no error.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"bucketQuery":{"clause":{"type":"all"},"orderBy":"v","descending":false}})", "edfabc"},
      {R"({"bucketQuery":{"clause":{"type":"all"},"orderBy":"v","descending":true}})", "cbafde"},
      {R"({"bucketQuery":{"clause":{"type":"all"},"orderBy":"s","descending":false}})", "cbafde"},
      {R"({"bucketQuery":{"clause":{"type":"all"},"orderBy":"missing","descending":true}})", "abcdef"},
      {R"({"bucketQuery":{"clause":{"type":"all"}},"bestEffortLimit":2})", "ab"},
      // A page of a sorted query is the page of the whole order, ties as they were made.
      {R"({"bucketQuery":{"clause":{"type":"all"},"orderBy":"v","descending":false},"bestEffortLimit":3})", "edf"},
      {R"({"bucketQuery":{"clause":{"type":"all"},"orderBy":"v","descending":true},"paginationKey":"2/2",)"
       R"("bestEffortLimit":2})",
       "af"},
      {R"({"bucketQuery":{"clause":{"type":"all"}},"paginationKey":"2/4"})", "ef"},
      {R"({"bucketQuery":{"clause":{"type":"all"}},"paginationKey":"2/5","bestEffortLimit":2})", "f"},
      {R"({"bucketQuery":{"clause":{"type":"all"}},"paginationKey":"2/9"})", ""},
  };
  for (const auto& [query, names] : cases) {
    EXPECT_EQ(Names(query), names) << query;
  }
  // Added only now, as it would change the names expected in the table above. It ties with a at 2,
  // and ties keep the order of making even when the sort is descending, hence "ag" and not "ga".
  Create(m_ana, "GameUserShareData", R"({"n":"g","v":2})");
  EXPECT_EQ(Names(R"({"bucketQuery":{"clause":{"type":"eq","field":"v","value":2},"orderBy":"v","descending":true}})"),
            "ag");
  const Json page =
      Body(Query(m_ana, "GameUserShareData", R"({"bucketQuery":{"clause":{"type":"all"}},"bestEffortLimit":3})"));
  // Seven records are stored and three were returned, so the answer names where the next page
  // begins: after the first 3.
  EXPECT_EQ(page.at("nextPaginationKey"), "3/3");
  // A count covers all matches and ignores paging. Of the seven, a, b and g have a number of at
  // least 2, so the result is 3 although the query asks to skip one and return one.
  const std::string count =
      R"({"bucketQuery":{"clause":{"type":"range","field":"v","lowerLimit":2},)"
      R"("aggregations":[{"type":"COUNT","putAggregationInto":"count_field"}]},"paginationKey":"1/1","bestEffortLimit":1})";
  EXPECT_EQ(Body(Query(m_ana, "GameUserShareData", count)), ParseJson(R"({"aggregations":{"count_field":3}})"));
}

// Malformed queries must be answered with 400 and not with an empty or full result. Covered are
// bodies that aren't an object, unknown clause types, missing or ill-typed values, a broken clause
// nested in a good one, and page keys or limits that make no sense.
TEST_F(CloudBucketsTest, RefusesMalformedQueries) {
  for (const char* query : {"", "[]", R"({"bucketQuery":{"clause":{"type":"like","field":"v"}}})",
                            R"({"bucketQuery":{"clause":{"type":"eq","field":"v"}}})",
                            R"({"bucketQuery":{"clause":{"type":"eq","field":3,"value":1}}})",
                            R"({"bucketQuery":{"clause":{"type":"eq","field":"v","value":[1]}}})",
                            R"({"bucketQuery":{"clause":{"type":"and","clauses":[{"type":"x"}]}}})",
                            R"({"bucketQuery":{"clause":{"type":"range","field":"v","lowerLimit":true}}})",
                            R"({"bucketQuery":{"clause":{"type":"all"}},"paginationKey":"abc"})",
                            R"({"bucketQuery":{"clause":{"type":"all"}},"bestEffortLimit":-1})"}) {
    EXPECT_EQ(Names(query), "400") << query;
  }
}

TEST_F(CloudBucketsTest, StampsItsOwnKeysAndMergesChanges) {
  const std::string objects = std::string(kApps) + "/buckets/GameUserShareData/objects/";
  // The body tries to set _owner and _version itself; the server must put its own values there.
  // The coverid key asks for a record stored under the caller's own id, which is why objectID
  // equals the account's id.
  const HttpResponse created =
      Send(HttpMethod::Post, objects, R"({"Stage":3,"_owner":"someone","_version":7,"coverid":1,"safetySave":1})",
           m_ana.token);
  ASSERT_EQ(created.status, 201);
  EXPECT_EQ(MemberOr<std::string>(Body(created), "objectID"), m_ana.id);
  EXPECT_EQ(Body(created).at("_version"), 1);
  // There can be one such record for each account in the bucket, so a second create with coverid
  // conflicts with the first.
  EXPECT_EQ(Send(HttpMethod::Post, objects, R"({"coverid":1})", m_ana.token).status, 409);

  const Json record = Body(Send(HttpMethod::Get, objects + m_ana.id, "", m_ana.token));
  EXPECT_EQ(MemberOr<std::string>(record, "_owner"), m_ana.id);
  EXPECT_EQ(record.at("_version"), 1);
  // Both keys are instructions to the server and not data, so they must not turn up in the stored
  // record.
  EXPECT_EQ(FindMember(record, "coverid"), nullptr);
  EXPECT_EQ(FindMember(record, "safetySave"), nullptr);
  EXPECT_TRUE(record.at("_created").is_int64());

  // With safetySave a change is accepted only if its _modified equals the stored one. The 1 here
  // can't match, so the save is refused.
  const std::string stale = R"({"Stage":9,"safetySave":1,"_modified":1})";
  EXPECT_EQ(Send(HttpMethod::Post, objects + m_ana.id, stale, m_ana.token).status, 409);
  // Takes _modified from the record just read, so this save passes. It is still merged: Stage
  // stays 3 beside the new Team, and the _owner sent along is ignored.
  const std::string fresh = R"({"Team":"t","safetySave":1,"_owner":"x","_modified":)" +
                            std::to_string(record.at("_modified").as_int64()) + "}";
  const Json changed = Body(Send(HttpMethod::Post, objects + m_ana.id, fresh, m_ana.token));
  EXPECT_EQ(changed.at("Stage"), 3);
  EXPECT_EQ(changed.at("Team"), "t");
  EXPECT_EQ(MemberOr<std::string>(changed, "_owner"), m_ana.id);
  // The refused save didn't count, so the version goes from 1 to 2.
  EXPECT_EQ(changed.at("_version"), 2);
  EXPECT_EQ(Send(HttpMethod::Delete, objects + m_ana.id, "", m_ana.token).status, 204);
  EXPECT_EQ(Send(HttpMethod::Get, objects + m_ana.id, "", m_ana.token).status, 404);
}

// Walks through the buckets one after another: private share data, the public info records, the
// file server's record with its token, and the pictures that this token may manage.
TEST_F(CloudBucketsTest, EachBucketKeepsItsRights) {
  const Account bo = SignUp("dev-bo");
  const std::string buckets = std::string(kApps) + "/buckets/";
  const std::string share = Create(m_ana, "GameUserShareData", R"({"Stage":3})");
  EXPECT_EQ(Send(HttpMethod::Get, buckets + "GameUserShareData/objects/" + share, "", bo.token).status, 403);
  EXPECT_EQ(Send(HttpMethod::Post, buckets + "GameUserShareData/objects/" + share, "{}", bo.token).status, 403);
  EXPECT_EQ(Send(HttpMethod::Delete, buckets + "GameUserShareData/objects/" + share, "", bo.token).status, 403);
  // Direct access to another's record is refused, but a query isn't: it leaves out what the caller
  // may not see and answers with an empty list.
  EXPECT_EQ(Body(Query(bo, "GameUserShareData", Clause(R"({"type":"all"})"))).at("results"), JsonArray{});

  const Json info = Body(Query(bo, "GameInfoBucket", Clause(R"({"type":"all"})"))).at("results").at(0);
  EXPECT_TRUE(FindMember(info, "NewGameVersion"));
  const std::string info_id = MemberOr<std::string>(info, "_id");
  const std::string packed =
      Send(HttpMethod::Get, buckets + "GameInfoBucket/objects/" + info_id + "/body", "", bo.token).body;
  // The info record's body is JSON, zipped with gzip and then written as Base64, so it is undone
  // in the reverse order. If either step fails, the key looked up next is missing and the test
  // fails.
  const Json lists = ParseJson(Gunzip(FromBase64(packed).value_or("")).value_or("{}"));
  EXPECT_EQ(lists.at("RewardCodes").as_array().size(), 7);
  EXPECT_EQ(info.at("NewGameVersion").at(0).at("LowVersion"), 50008);
  const Json file_server = Body(Query(bo, "FileServerBucket", Clause(R"({"type":"all"})"))).at("results").at(0);
  const std::string file_token = MemberOr<std::string>(file_server, "Token");
  // The record hands the client both the token and the app key for the file server, which are used
  // below to store a picture.
  EXPECT_EQ(file_server.at("AppKey"), kAppKey);

  for (const char* bucket : {"GameInfoBucket", "FileServerBucket", "NoSuchBucket", "HeadBucket"}) {
    EXPECT_EQ(Send(HttpMethod::Post, buckets + bucket + "/objects", "{}", bo.token).status, 403) << bucket;
  }
  for (const char* bucket : {"GameInfoBucket", "GameUserShareData", "TeamDataTable"}) {
    // In the info bucket the id exists but may not be changed, so 403. In the other two nothing
    // has this id, so 404.
    EXPECT_EQ(Send(HttpMethod::Post, buckets + bucket + "/objects/" + info_id, "{}", bo.token).status,
              bucket == std::string("GameInfoBucket") ? 403 : 404)
        << bucket;
    EXPECT_EQ(Send(HttpMethod::Delete, buckets + bucket + "/query", "", bo.token).status, 403) << bucket;
    EXPECT_EQ(Send(HttpMethod::Delete, buckets + bucket, "", bo.token, Scheme::Kii).status, 403) << bucket;
  }
  EXPECT_EQ(Body(Query(bo, "NoSuchBucket", Clause(R"({"type":"all"})"))).at("results"), JsonArray{});

  // Acts with the file server's token and has no user id; Create and Send only look at the token.
  const Account file{"", file_token};
  const std::string picture = Create(file, "HeadBucket", R"({"Name":"p"})");
  // Built by hand, because Send can't set a Content-Type, and the download below has to give back
  // the same one.
  HttpRequest upload{
      .method = HttpMethod::Put, .url = buckets + "HeadBucket/objects/" + picture + "/body", .body = "jpeg bytes"};
  upload.headers.Set("Authorization", "Bearer " + file_token);
  upload.headers.Set("x-kii-appid", "lumenhall");
  upload.headers.Set("x-kii-appkey", kAppKey);
  upload.headers.Set("Content-Type", "image/jpeg");
  EXPECT_EQ(m_server.Handle(upload).status, 204);
  EXPECT_EQ(Send(HttpMethod::Post, buckets + "HeadBucket/objects/" + picture, "{}", m_ana.token).status, 403);
  const HttpResponse published = Send(HttpMethod::Post, buckets + "HeadBucket/objects/" + picture + "/body/publish",
                                      R"({"expiresAt":900000000000000000})", file_token, Scheme::Kii);
  const std::string url = MemberOr<std::string>(Body(published), "url");
  // The published address is absolute and Handle is given a path, so all before /api/ is cut off.
  // The request carries no headers at all: the link must work without app id or token.
  const HttpResponse download = m_server.Handle({.url = url.substr(url.find("/api/"))});
  EXPECT_EQ(download.body, "jpeg bytes");
  EXPECT_EQ(download.headers.Get("Content-Type"), "image/jpeg");
  // The file token is known but limited to its purpose, so other buckets and the user paths answer
  // 403 and not 401.
  EXPECT_EQ(Send(HttpMethod::Post, buckets + "TeamDataTable/query", Clause(R"({"type":"all"})"), file_token).status,
            403);
  EXPECT_EQ(Send(HttpMethod::Get, std::string(kApps) + "/users/me", "", file_token).status, 403);
}

TEST_F(CloudBucketsTest, RightsByAccountBucketAndVerb) {
  const Account bo = SignUp("dev-bo");
  // An empty token leaves the app headers in place, so the request fails for want of a user, with
  // 401.
  const Account nobody{"", ""};
  const auto first_id = [&](const char* bucket) {
    return MemberOr<std::string>(Body(Query(m_ana, bucket, Clause(R"({"type":"all"})"))).at("results").at(0), "_id");
  };
  const std::string info = first_id("GameInfoBucket");
  const std::string file_server = first_id("FileServerBucket");
  const Account file{
      "", MemberOr<std::string>(Body(Query(m_ana, "FileServerBucket", Clause(R"({"type":"all"})"))).at("results").at(0),
                                "Token")};
  const std::string team = Create(m_ana, "TeamDataTable", R"({"teamName":"Lanterns"})");
  const std::string share = Create(m_ana, "GameUserShareData", "{}");
  const std::string picture = Create(file, "HeadBucket", "{}");
  // A bucket under /users/me belongs to the caller, so the same path means a different bucket for
  // each account.
  const HttpResponse own =
      Send(HttpMethod::Post, std::string(kApps) + "/users/me/buckets/Saves/objects", "{}", m_ana.token);
  const std::string saved = MemberOr<std::string>(Body(own), "objectID");

  // Refers to the accounts above without copying them, so they have to outlive the table.
  struct Case {
    const Account& who;
    HttpMethod method;
    std::string path;
    int status;
  };
  // The rows run in order and some change data. The share record is deleted by its owner in the
  // last row, after the other account's attempt; the other way round that attempt would find
  // nothing to be refused. For a path under /users/me, another user gets 404, because the id isn't
  // in their own bucket.
  const Case cases[] = {
      // A save of a team's record that changes nothing is for its maker and its members, not for a stranger.
      {m_ana, HttpMethod::Post, "/buckets/TeamDataTable/objects/" + team, 200},
      {bo, HttpMethod::Post, "/buckets/TeamDataTable/objects/" + team, 403},
      {file, HttpMethod::Post, "/buckets/TeamDataTable/objects/" + team, 403},
      {nobody, HttpMethod::Get, "/buckets/TeamDataTable/objects/" + team, 401},
      {m_ana, HttpMethod::Get, "/users/me/buckets/Saves/objects/" + saved, 200},
      {bo, HttpMethod::Get, "/users/me/buckets/Saves/objects/" + saved, 404},
      {file, HttpMethod::Get, "/users/me/buckets/Saves/objects/" + saved, 403},
      {bo, HttpMethod::Put, "/buckets/HeadBucket/objects/" + picture + "/body", 403},
      {file, HttpMethod::Put, "/buckets/HeadBucket/objects/" + picture + "/body", 204},
      {file, HttpMethod::Post, "/buckets/HeadBucket/objects/" + picture, 200},
      {bo, HttpMethod::Post, "/buckets/GameInfoBucket/objects/" + info + "/body/publish", 403},
      {m_ana, HttpMethod::Put, "/buckets/GameInfoBucket/objects/" + info + "/body", 403},
      {m_ana, HttpMethod::Delete, "/buckets/FileServerBucket/objects/" + file_server, 403},
      {bo, HttpMethod::Post, "/buckets/NoSuchBucket/objects", 403},
      {bo, HttpMethod::Post, "/users/" + m_ana.id, 403},
      {m_ana, HttpMethod::Post, "/users/" + m_ana.id, 200},
      {bo, HttpMethod::Delete, "/buckets/GameUserShareData/objects/" + share, 403},
      {m_ana, HttpMethod::Delete, "/buckets/GameUserShareData/objects/" + share, 204},
  };
  for (const Case& row : cases) {
    EXPECT_EQ(Send(row.method, kApps + row.path, "{}", row.who.token).status, row.status)
        << HttpMethodName(row.method) << " " << row.path;
  }
}

// Puts text that looks like SQL wherever a client can supply a name or value: bucket, record id,
// field, sort key, value and login. Each has to be treated as plain data, so it matches nothing or
// matches itself.
TEST_F(CloudBucketsTest, SqlLookingNamesStayData) {
  const std::string hostile = "x'; DROP TABLE records; --";
  // The same text as hostile, percent-encoded so that it fits into a path.
  const std::string encoded = "x%27%3B%20DROP%20TABLE%20records%3B%20--";
  const std::string buckets = std::string(kApps) + "/buckets/";
  EXPECT_EQ(Send(HttpMethod::Post, buckets + encoded + "/objects", "{}", m_ana.token).status, 403);
  EXPECT_EQ(Body(Query(m_ana, encoded, Clause(R"({"type":"all"})"))).at("results"), JsonArray{});
  EXPECT_EQ(Send(HttpMethod::Get, buckets + "TeamDataTable/objects/" + encoded, "", m_ana.token).status, 404);
  EXPECT_EQ(Send(HttpMethod::Get, buckets + "TeamDataTable/objects/x%27%20OR%20%271%27%3D%271", "", m_ana.token).status,
            404);
  // The backslashes belong to the JSON around it; once parsed, the field's name is "v" OR 1=1; --
  // with the quotes in it.
  const std::string field = R"(\"v\" OR 1=1; --)";
  EXPECT_EQ(Names(Clause(R"({"type":"eq","field":")" + field + R"(","value":2})")), "");
  // No record has a key of that name, so every record ties and the order of making remains.
  EXPECT_EQ(Names(R"({"bucketQuery":{"clause":{"type":"all"},"orderBy":")" + field + R"(","descending":true}})"),
            "abcdef");
  // Stored as a value, the quotes must come back unchanged, and the query after it has to find
  // exactly this record.
  Create(m_ana, "GameUserShareData", R"({"n":"g","v":")" + std::string("' OR '1'='1") + "\"}");
  EXPECT_EQ(Names(Clause(R"({"type":"eq","field":"v","value":"' OR '1'='1"})")), "g");
  EXPECT_EQ(
      Send(HttpMethod::Get, std::string(kApps) + "/users/LOGIN_NAME:%27%20OR%20%271%27%3D%271", "", m_ana.token).status,
      404);
  EXPECT_EQ(
      Send(HttpMethod::Post, "/api/oauth2/token", R"({"username":"' OR '1'='1","password":"' OR '1'='1"})").status,
      400);
  // The text can also serve as a login name. It holds no double quote or backslash, so SignUp may
  // paste it into its JSON as it is.
  const Account mallory = SignUp(hostile);
  const Json me = Body(Send(HttpMethod::Get, std::string(kApps) + "/users/me", "", mallory.token));
  EXPECT_EQ(MemberOr<std::string>(me, "loginName"), hostile);
  // The final proof that no statement was run: the records table still has all seven records.
  EXPECT_EQ(Names(Clause(R"({"type":"all"})")), "abcdefg");
}

TEST_F(CloudBucketsTest, ARestartKeepsTokensPicturesRecordIdsAndTheFileToken) {
  const std::string buckets = std::string(kApps) + "/buckets/";
  // Asks the server anew at each call, so it can be used before and after the restart to compare
  // the two tokens.
  const auto file_token = [&] {
    const Json results = Body(Query(m_ana, "FileServerBucket", Clause(R"({"type":"all"})"))).at("results");
    return MemberOr<std::string>(results.at(0), "Token");
  };
  const Account file{"", file_token()};
  const std::string picture = Create(file, "HeadBucket", "{}");
  HttpRequest upload{
      .method = HttpMethod::Put, .url = buckets + "HeadBucket/objects/" + picture + "/body", .body = "jpeg"};
  upload.headers.Set("torvinex-appid", "lumenhall");
  upload.headers.Set("torvinex-token", file.token);
  ASSERT_EQ(m_server.Handle(upload).status, 204);
  const HttpResponse published = Send(HttpMethod::Post, buckets + "HeadBucket/objects/" + picture + "/body/publish",
                                      R"({"expiresAt":900000000000000000})", file.token);
  const std::string url = MemberOr<std::string>(Body(published), "url");
  // Uses the record's id from before the restart; the path is only good afterwards if the info
  // record keeps that id.
  const std::string info =
      buckets + "GameInfoBucket/objects/" +
      MemberOr<std::string>(Body(Query(m_ana, "GameInfoBucket", Clause(R"({"type":"all"})"))).at("results").at(0),
                            "_id") +
      "/body";

  // Stands for a restart: a new server on the same files takes the place of the old one. The new
  // one is built before the old one is replaced, so for a moment both exist on the same database.
  m_server = StandInServer(m_root.Path() / "content", CloudFiles::Beside(m_root.Path() / "cloud.sqlite"));
  // This query is made with the account's token from before the restart, so it shows that logins
  // survive as well as the file token.
  EXPECT_EQ(file_token(), file.token);
  EXPECT_EQ(Send(HttpMethod::Get, info, "", m_ana.token).status, 200);
  EXPECT_EQ(Names(Clause(R"({"type":"all"})")), "abcdef");
  // The link was published by the old server, and the new one must still honour it and find the
  // picture's bytes.
  EXPECT_EQ(m_server.Handle({.url = url.substr(url.find("/api/"))}).body, "jpeg");
  // Being listed isn't enough: the old file token must still carry its right to create pictures.
  EXPECT_EQ(Send(HttpMethod::Post, buckets + "HeadBucket/objects", "{}", file.token).status, 201);
}

}  // namespace
}  // namespace lh
