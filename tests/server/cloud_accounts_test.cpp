/*
 * Tests accounts on the cloud backend: signing up, logging in, reading and changing users,
 * deleting them through server code, and the journal kept beside the database. Most requests go
 * through the fixture's Send straight into the server in this process, written in one of two
 * header schemes that also decide the shape of the answer. The last test puts a real listener in
 * front of the same server, because requests refused by the listener never reach Handle and have
 * to be journaled by another path. Account numbers count up from 1 in each test's empty database,
 * so the order of sign-ups matters to the numbers expected.
 */
#include <fmt/format.h>
#include <httplib.h>

#include <chrono>
#include <regex>
#include <thread>

#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/core/wall_clock.h"
#include "server/cloud_backend_fixture.h"
#include "server/http_listener.h"
#include "server/sql_database.h"
#include "support/raw_client.h"

namespace lh {
namespace {

class CloudAccountsTest : public CloudBackendTest {};

// One account is used through both schemes: registered in one, logged in through either. The
// scheme of the request alone picks the key names of the answer, userID against _id and numid,
// while the stored account is the same.
TEST_F(CloudAccountsTest, RegistersAndLogsInInTheSchemeItWasAskedIn) {
  const std::string registration = R"({"loginName":"dev-1","password":"24681357","DisplayName":"Ana","Gold":5})";
  const HttpResponse kii = Send(HttpMethod::Post, std::string(kApps) + "/users", registration, "", Scheme::Kii);
  ASSERT_EQ(kii.status, 201);
  const Json kii_user = Body(kii);
  // The address is made from the account's number, 1 for the first sign-up, and the mail domain
  // that the fixture sets.
  EXPECT_EQ(kii_user.at("emailAddress"), "1@players.test");
  EXPECT_EQ(kii_user.at("Gold"), 5);
  EXPECT_EQ(FindMember(kii_user, "password"), nullptr);
  EXPECT_EQ(FindMember(kii_user, "numid"), nullptr);
  const std::string id = MemberOr<std::string>(kii_user, "userID");
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{24}"))) << id;
  // The first eight hex digits of an id are the Unix time of its making in seconds; the check
  // allows 5 seconds either way.
  const int64_t seconds = std::stoll(id.substr(0, 8), nullptr, 16);
  EXPECT_NEAR(static_cast<double>(seconds), static_cast<double>(std::time(nullptr)), 5);
  EXPECT_FALSE(kii.headers.Get("Date").empty());

  const Json ours =
      Body(Send(HttpMethod::Post, std::string(kApps) + "/users", R"({"loginName":"dev-2","password":"24681357"})"));
  // Both schemes draw on one counter, so the second account is number 2 although the first was
  // registered in the other scheme.
  EXPECT_EQ(ours.at("numid"), 2);
  EXPECT_EQ(FindMember(ours, "userID"), nullptr);

  const std::string login = R"({"username":"dev-1","password":"24681357"})";
  const Json kii_login = Body(Send(HttpMethod::Post, "/api/oauth2/token", login, "", Scheme::Kii));
  EXPECT_EQ(MemberOr<std::string>(kii_login, "id"), id);
  EXPECT_EQ(kii_login.at("token_type"), "Bearer");
  EXPECT_EQ(FindMember(kii_login, "_time"), nullptr);
  // The same credentials and path as the login before, but in the default scheme, which adds the
  // _time key.
  const Json our_login = Body(Send(HttpMethod::Post, "/api/oauth2/token", login));
  EXPECT_TRUE(std::regex_match(MemberOr<std::string>(our_login, "_time"),
                               std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")));
  const std::string token = MemberOr<std::string>(our_login, "access_token");
  EXPECT_EQ(token.size(), 64);

  const Json me = Body(Send(HttpMethod::Get, std::string(kApps) + "/users/me", "", token));
  EXPECT_EQ(MemberOr<std::string>(me, "_id"), id);
  EXPECT_EQ(me.at("loginName"), "dev-1");
  EXPECT_TRUE(FindMember(me, "_time"));
}

TEST_F(CloudAccountsTest, KeepsTheTimeOfTheGamesClock) {
  // Set before the first request, because the Date header, the id and the login's _time must all
  // come from this clock and not from the system's.
  WallClock::Set(DateTime(2026, 1, 31, 9, 0, 0).AsUtc());
  const HttpResponse registered = Send(HttpMethod::Post, std::string(kApps) + "/users",
                                       R"({"loginName":"dev-1","password":"24681357"})", "", Scheme::Kii);
  const Json login = Body(Send(HttpMethod::Post, "/api/oauth2/token", R"({"username":"dev-1","password":"24681357"})"));
  // The answers are already held as values, so the clock can go back before they are checked, and
  // a failed check can't leave it set.
  WallClock::Reset();

  EXPECT_EQ(registered.headers.Get("Date"), "Sat, 31 Jan 2026 09:00:00 GMT");
  // 0x697dc490 is 1769850000 seconds, which is 09:00:00 UTC on 31 January 2026, the time set
  // above.
  EXPECT_EQ(MemberOr<std::string>(Body(registered), "userID").substr(0, 8), "697dc490");
  EXPECT_EQ(login.at("_time"), "2026-01-31T09:00:00.000Z");
}

// Separates three kinds of refusal: 409 for a name already held, 400 for a body or login that is
// wrong, and 401 for a request that doesn't prove its app or its user.
TEST_F(CloudAccountsTest, RefusesHeldNamesWrongLoginsAndMissingCredentials) {
  SignUp("dev-1");
  const std::string users = std::string(kApps) + "/users";
  EXPECT_EQ(Send(HttpMethod::Post, users, R"({"loginName":"dev-1","password":"1"})").status, 409);
  EXPECT_EQ(Send(HttpMethod::Post, users, R"({"loginName":"dev-3"})").status, 400);
  EXPECT_EQ(Send(HttpMethod::Post, users, "not json").status, 400);
  // A wrong password, an unknown name and a null name get the same status, so the status doesn't
  // tell whether an account exists.
  for (const char* login : {R"({"username":"dev-1","password":"wrong"})", R"({"username":"nobody","password":"1"})",
                            R"({"username":null,"password":"24681357"})"}) {
    EXPECT_EQ(Send(HttpMethod::Post, "/api/oauth2/token", login).status, 400) << login;
  }

  // Goes around Send, which would add the right app headers to each request.
  const auto status_of = [&](HttpRequest request) { return m_server.Handle(request).status; };
  const std::string me = users + "/me";
  HttpRequest no_app{.url = me};
  HttpRequest wrong_app{.url = me};
  wrong_app.headers.Set("torvinex-appid", "other");
  HttpRequest wrong_key{.url = me};
  wrong_key.headers.Set("x-kii-appid", "lumenhall");
  wrong_key.headers.Set("x-kii-appkey", "guess");
  HttpRequest picture{.method = HttpMethod::Put, .url = users + "/me/buckets/HeadBucket/objects/x/body"};
  for (const HttpRequest& request : {no_app, wrong_app, wrong_key, picture}) {
    EXPECT_EQ(status_of(request), 401) << request.url;
  }
  // Here the app headers are right and only the user's token is empty or unknown, in either
  // scheme.
  EXPECT_EQ(Send(HttpMethod::Get, me, "", "").status, 401);
  EXPECT_EQ(Send(HttpMethod::Get, me, "", "0123abcd").status, 401);
  EXPECT_EQ(Send(HttpMethod::Get, me, "", "", Scheme::Kii).status, 401);
}

TEST_F(CloudAccountsTest, OthersSeeOnlyPublicKeysAndOnlyOwnersChange) {
  const Account ana = SignUp("dev-ana", R"(,"HeadUrl":"pic","Gold":9)");
  const Account bo = SignUp("dev-bo");
  const std::string ana_path = std::string(kApps) + "/users/" + ana.id;
  // Three ways to name one user in the path: by id, by the number that starts the mail address,
  // and by login name. Ana signed up first, so her number is 1.
  for (const std::string& segment : {ana.id, std::string("EMAIL:1"), std::string("LOGIN_NAME:dev-ana")}) {
    const Json seen = Body(Send(HttpMethod::Get, std::string(kApps) + "/users/" + segment, "", bo.token));
    // Compares the whole object, so a private key that slipped in, such as Gold or loginName,
    // would fail the test too.
    EXPECT_EQ(seen, ParseJson(R"({"_id":")" + ana.id + R"(","numid":1,"DisplayName":"Ana","HeadUrl":"pic"})"))
        << segment;
  }
  // The @ is sent as %40, so the server has to decode the path segment before it looks the address
  // up.
  const Json by_mail =
      Body(Send(HttpMethod::Get, std::string(kApps) + "/users/EMAIL:1%40players.test", "", bo.token, Scheme::Kii));
  EXPECT_EQ(MemberOr<std::string>(by_mail, "userID"), ana.id);
  EXPECT_EQ(Send(HttpMethod::Get, std::string(kApps) + "/users/EMAIL:9", "", bo.token).status, 404);

  EXPECT_EQ(Send(HttpMethod::Post, ana_path, R"({"Gold":0})", bo.token).status, 403);
  const HttpResponse held = Send(HttpMethod::Post, ana_path, R"({"loginName":"dev-bo"})", ana.token);
  EXPECT_EQ(held.status, 409);
  // Mixes keys an owner may change with numid and _id, which must keep their values, and a
  // password, which must not come back in the answer.
  const std::string change = R"({"Gold":10,"Team":"t","numid":99,"_id":"x","password":"p","loginName":"dev-new"})";
  const Json changed = Body(Send(HttpMethod::Post, ana_path, change, ana.token));
  EXPECT_EQ(changed.at("Gold"), 10);
  EXPECT_EQ(changed.at("Team"), "t");
  // HeadUrl wasn't in the change, so this shows that a change is merged into the user and doesn't
  // replace it.
  EXPECT_EQ(changed.at("HeadUrl"), "pic");
  EXPECT_EQ(changed.at("numid"), 1);
  EXPECT_EQ(MemberOr<std::string>(changed, "_id"), ana.id);
  EXPECT_EQ(changed.at("loginName"), "dev-new");
  EXPECT_EQ(FindMember(changed, "password"), nullptr);
  // LogIn sends the fixture's password, so it succeeds only if the name changed and the password
  // "p" in the change was not taken over.
  LogIn("dev-new");
}

TEST_F(CloudAccountsTest, ServerCodeDeletesTheCallersAccountAlone) {
  const Account ana = SignUp("dev-ana");
  const Account bo = SignUp("dev-bo");
  // Gives the old account a record, so that the empty result for the new account of the same name
  // further down means something.
  const std::string share = Create(ana, "GameUserShareData", R"({"Stage":4})");
  const std::string code = std::string(kApps) + "/server-code/versions/current/";
  // Another user's id, another user's login name and an id that nobody has are all refused alike
  // with 403.
  const std::pair<std::string, std::string> refused[] = {
      {"clear_user", R"({"userid":")" + bo.id + "\"}"},
      {"clear_user1", R"({"loginName":"dev-bo"})"},
      {"clear_user", R"({"userid":"nobody"})"},
  };
  for (const auto& [name, parameters] : refused) {
    EXPECT_EQ(Send(HttpMethod::Post, code + name, parameters, ana.token).status, 403) << parameters;
  }
  EXPECT_EQ(Send(HttpMethod::Post, code + "del_friend", R"({"friend":"x"})", ana.token).body, "{}");
  EXPECT_EQ(Send(HttpMethod::Post, code + "drop_everything", "{}", ana.token).status, 404);

  EXPECT_EQ(Send(HttpMethod::Post, code + "clear_user1", R"({"loginName":"dev-ana"})", ana.token).body, "{}");
  // After the deletion the old token, the login and the lookup by id must each fail, and each has
  // its own status: 401, 400 and 404.
  EXPECT_EQ(Send(HttpMethod::Get, std::string(kApps) + "/users/me", "", ana.token).status, 401);
  EXPECT_EQ(Send(HttpMethod::Post, "/api/oauth2/token", R"({"username":"dev-ana","password":"24681357"})").status, 400);
  EXPECT_EQ(Send(HttpMethod::Get, std::string(kApps) + "/users/" + ana.id, "", bo.token).status, 404);
  // The login name is free again, but the account behind it is a new one and must not inherit the
  // old one's records.
  const Account again = SignUp("dev-ana");
  EXPECT_EQ(Body(Query(again, "GameUserShareData", R"({"bucketQuery":{"clause":{"type":"all"}}})")).at("results"),
            JsonArray{});

  EXPECT_EQ(Send(HttpMethod::Delete, std::string(kApps) + "/users/me", "", bo.token).status, 204);
  EXPECT_EQ(Send(HttpMethod::Get, std::string(kApps) + "/users/me", "", bo.token).status, 401);
  // Numbers aren't handed out twice: ana had 1 and bo 2, so the second dev-ana is 3. It also shows
  // that deleting bo left this account's token working.
  EXPECT_EQ(Body(Send(HttpMethod::Get, std::string(kApps) + "/users/me", "", again.token)).at("numid"), 3);
}

TEST_F(CloudAccountsTest, JournalHoldsNoSecret) {
  const Account ana = SignUp("dev-ana", R"(,"HeadUrl":"http://pictures/a?token=zz")");
  // Puts the login name into a path, where it has to be masked just as it is in a body.
  Send(HttpMethod::Get, std::string(kApps) + "/users/LOGIN_NAME:dev-ana", "", ana.token);
  const std::string journal = ReadFile(m_root.Path() / "cloud.sqlite.journal").value_or("");
  for (const std::string& secret :
       {std::string(kPassword), ana.token, std::string("dev-ana"), std::string("token=zz"), std::string(kAppKey)}) {
    EXPECT_EQ(journal.find(secret), std::string::npos) << secret;
  }
  // Guards the loop above: a missing or empty journal would hold no secret either and would pass
  // it.
  EXPECT_NE(journal.find(R"("method":"POST","path":"/api/oauth2/token")"), std::string::npos);
  // Of the headers the names are written down, while the values, such as the app key and the
  // token, are not.
  EXPECT_NE(journal.find("torvinex-appid"), std::string::npos);

  // A line that a kill cut short spoils no other.
  WriteFileAtomically(m_root.Path() / "cloud.sqlite.journal", journal + R"({"method":"PO)");
  // The cut line has no line break at its end, so this request's entry has to start a new line;
  // glued to the fragment it wouldn't parse.
  Send(HttpMethod::Get, std::string(kApps) + "/users/me", "", ana.token);
  const std::vector<std::string> lines =
      Split(ReadFile(m_root.Path() / "cloud.sqlite.journal").value_or(""), '\n', EmptyPieces::Drop);
  EXPECT_TRUE(TryParseJson(lines.back())) << lines.back();
}

TEST_F(CloudAccountsTest, JournalsEveryRequestAnsweredWhateverItsSizeOrStatus) {
  // A time limit of one second keeps the slow-body case short. The second callback is how refusals
  // reach the journal, since Handle never sees those requests.
  const HttpListener listener(
      [this](const HttpRequest& request) { return m_server.Handle(request); }, HttpListener::kLoopback,
      HttpListener::kAnyPort, HttpLimits{.request_seconds = 1},
      [this](const HttpRefusal& refusal) { m_server.JournalRefusal(refusal.head, refusal.status); });
  const auto journal_lines = [this] {
    return Split(ReadFile(m_root.Path() / "cloud.sqlite.journal").value_or(""), '\n', EmptyPieces::Drop);
  };
  const auto last_line = [&journal_lines] {
    const std::vector<std::string> lines = journal_lines();
    return lines.empty() ? Json() : ParseJson(lines.back());
  };
  // The listener's loop hands a refusal's line to the journal's writer and answers without waiting for it.
  const auto line_after = [&journal_lines, &last_line](size_t lines_before) {
    // Polls every 5 milliseconds for at most 2 seconds. When time runs out it returns the last
    // line there is, so a missing entry fails as a mismatch and not as a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (journal_lines().size() <= lines_before && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return last_line();
  };
  httplib::Client client(listener.Url());
  const httplib::Headers ids = {{"torvinex-appid", "lumenhall"}};
  const auto login = [](const std::string& padding) {
    return WriteJson(JsonObject{{"username", "dev-ana"}, {"password", kPassword}, {"padding", padding}});
  };
  struct Case {
    const char* name;
    std::string body;
    int status;
    std::string journaled_body;
  };
  // 5 << 20 is 5,242,880 letters of padding. The journal must then hold only the size of the body,
  // counted with the JSON around the padding.
  const std::string large = login(std::string(5 << 20, 'a'));
  // No account was signed up in this test, so the logins are refused with 400 until the last case,
  // which makes the server itself fail.
  const Case cases[] = {
      {"a small body", login("b"), 400, R"({"username":"***","password":"***","padding":"b"})"},
      {"a body larger than a journal file", large, 400, fmt::format("{} bytes", large.size())},
      {"a failure", login("c"), 500, R"({"username":"***","password":"***","padding":"c"})"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    if (test.status == 500) {
      // Drops the table through a second connection to the server's database file, so that the
      // next login hits an SQL error. It has to be the last case, as later logins would fail as
      // well.
      SqlDatabase(m_root.Path() / "cloud.sqlite").Execute("DROP TABLE users");
    }
    const httplib::Result answer = client.Post("/api/oauth2/token", ids, test.body, "application/json");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, test.status);
    // Read at once, without polling: for a request that Handle answers, the line must be in the
    // journal by the time the client has the answer.
    const Json line = last_line();
    ASSERT_TRUE(line.is_object());
    EXPECT_EQ(line.at("status"), test.status);
    EXPECT_EQ(line.at("body"), Json(test.journaled_body));
  }

  // Those that the listener refuses before the backend sees them: no body, and of the head what was read.
  struct Refusal {
    const char* name;
    std::string request;
    int status;
    const char* line;
  };
  const std::string post = "POST /api/oauth2/token HTTP/1.1\r\nHost: here\r\ntorvinex-appid: lumenhall\r\n";
  // Each case stops the listener at another point. The long head is 81,920 letters with no line
  // end, so only Host counts as read; the slow body sends 6 of its 10 bytes. In the path that
  // doesn't decode, the percent sign itself is written as %25.
  const Refusal refusals[] = {
      {"a body beyond the limit", post + "Content-Length: 999999999\r\n\r\n", 413,
       R"({"method":"POST","path":"/api/oauth2/token","headers":["Host","torvinex-appid","Content-Length"],"status":413})"},
      {"a head beyond the limit",
       "GET /api/apps/lumenhall/users/LOGIN_NAME:dev-ana HTTP/1.1\r\nHost: here\r\nX-Long: " +
           std::string(80 << 10, 'a'),
       431, R"({"method":"GET","path":"/api/apps/lumenhall/users/LOGIN_NAME:***","headers":["Host"],"status":431})"},
      {"a body too slow", post + "Content-Length: 10\r\n\r\n{\"pass", 408,
       R"({"method":"POST","path":"/api/oauth2/token","headers":["Host","torvinex-appid","Content-Length"],"status":408})"},
      {"a path that does not decode", "GET /api/%zz HTTP/1.1\r\nHost: here\r\nTransfer-Encoding: gzip\r\n\r\n", 501,
       R"({"method":"GET","path":"/api/%25zz","headers":["Host","Transfer-Encoding"],"status":501})"},
      {"an unknown method", "BREW /api/x HTTP/1.1\r\nHost: here\r\n\r\n", 501, R"({"status":501})"},
  };
  for (const Refusal& test : refusals) {
    SCOPED_TRACE(test.name);
    // Counted before sending, because line_after waits for the journal to grow past this number.
    const size_t lines_before = journal_lines().size();
    RawClient raw(listener.Url());
    raw.Send(test.request);
    EXPECT_EQ(RawClient::StatusOf(raw.ReadAll()), test.status);
    EXPECT_EQ(line_after(lines_before), ParseJson(test.line));
  }
  // Exactly one error may have been reported, that of the dropped table; the refusals must not add
  // to it.
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("no such table: users")));
}

}  // namespace
}  // namespace lh
