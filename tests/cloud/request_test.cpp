/*
 * Checks the layer beneath the records: which endpoint a site leads to, which headers each server
 * kind gets, how a request ends, what reaches the log and how path segments are escaped. The
 * fixture tests share m_config and the replies lined up with Answer. Exchange takes one request
 * through to its final CloudRequestState, while direct use of RequestHelper::Send needs Settle
 * before the outcome is there. Errors and log lines are collected by the fixture and fetched with
 * TakeErrors and TakeLines.
 */
#include "cloud/cloud_test.h"
#include "cloud/rest/cloud_request.h"
#include "cloud/rest/head_loader.h"
#include "platform/core/json.h"
#include "platform/device/settings.h"
#include "platform/net/http.h"

namespace lh {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

using CloudConfig = CloudTest;
using CloudHeaders = CloudTest;
using CloudRequests = CloudTest;

// Flattens the headers in their stored order, so that ElementsAre checks order and completeness as
// well as values.
std::vector<std::string> FieldsOf(const HttpRequest& request) {
  std::vector<std::string> fields;
  for (const auto& [name, value] : request.headers) {
    fields.push_back(name + ": " + value);
  }
  return fields;
}

TEST_F(CloudConfig, ChoosesTheSitesEndpointForTheKind) {
  EXPECT_EQ(m_config->ServerType, CloudServerType::Torvinex);
  EXPECT_EQ(m_config->AppID, "lumenhall");
  EXPECT_EQ(m_config->Url, Http::kServerAddress);
  for (const char* endpoint : {"kii.cn", "kii.cn3", "kii.us", "kii.jp", "kii.sg", "torvinex.cn", "torvinex.us",
                               "torvinex.bj", "torvinex.us_ormel"}) {
    // The settings end in a slash and the expected addresses do not, so GetUrlByServerType has to
    // trim it. Otherwise, appending "/api" would double the slash.
    Settings::Set(std::string("cloud.") + endpoint, std::string("https://") + endpoint + ".example/");
  }
  // Site names match regardless of case, as "CN" shows. Kii has no endpoint for "bj" or "us_ormel"
  // and gives an empty address. Torvinex serves "cn3" from its cn endpoint and "jp" from its us
  // endpoint, but an unknown site such as "eu" stays empty. The None kind is looked up as
  // Torvinex.
  const std::tuple<CloudServerType, const char*, const char*> cases[] = {
      {CloudServerType::Kii, "CN", "https://kii.cn.example"},
      {CloudServerType::Kii, "cn3", "https://kii.cn3.example"},
      {CloudServerType::Kii, "jp", "https://kii.jp.example"},
      {CloudServerType::Kii, "sg", "https://kii.sg.example"},
      {CloudServerType::Kii, "bj", ""},
      {CloudServerType::Kii, "us_ormel", ""},
      {CloudServerType::Torvinex, "cn3", "https://torvinex.cn.example"},
      {CloudServerType::Torvinex, "jp", "https://torvinex.us.example"},
      {CloudServerType::Torvinex, "bj", "https://torvinex.bj.example"},
      {CloudServerType::None, "us_ormel", "https://torvinex.us_ormel.example"},
      {CloudServerType::Torvinex, "eu", ""},
  };
  for (const auto& [kind, site, url] : cases) {
    m_config->Site = site;
    EXPECT_EQ(m_config->GetUrlByServerType(kind), url) << site;
  }
}

TEST_F(CloudHeaders, FollowTheKindsScheme) {
  HeadParameters kii{.Token = "", .AppId = "app", .Appkey = "key", .ServerType = CloudServerType::Kii};
  // Copied from the Kii parameters, so both carry an app key. The exact lists below show that our
  // own scheme does not send it.
  HeadParameters own = kii;
  own.ServerType = CloudServerType::Torvinex;
  own.Token = "tok";
  const HeadLoader& heads = HeadLoader::Instance();
  // Takes a pointer to a HeadLoader member function, so one helper serves every kind of head. Each
  // call starts with a fresh request, which keeps headers from piling up between checks.
  const auto fields = [](auto operation, const HeadParameters& pars) {
    CloudRequest request;
    (HeadLoader::Instance().*operation)(request, pars);
    return FieldsOf(request.http);
  };
  EXPECT_THAT(fields(&HeadLoader::SetQueryHead, kii),
              ElementsAre("Content-Type: application/vnd.kii.QueryRequest+json", "Authorization: Bearer ",
                          "x-kii-appid: app", "x-kii-appkey: key"));
  // Registration leaves out the Authorization line, while a query writes it even when the token is
  // empty.
  EXPECT_THAT(fields(&HeadLoader::SetRegisterHead, kii),
              ElementsAre("Content-Type: application/vnd.kii.RegistrationRequest+json", "x-kii-appid: app",
                          "x-kii-appkey: key"));
  EXPECT_THAT(fields(&HeadLoader::SetDownLoadHead, kii),
              ElementsAre("Authorization: Bearer ", "x-kii-appid: app", "x-kii-appkey: key", "Accept: */*"));
  EXPECT_THAT(
      fields(&HeadLoader::SetRegisterHead, own),
      ElementsAre("torvinex-token: tok", "Content-Type: application/json;charset=utf-8", "torvinex-appid: app"));
  EXPECT_THAT(fields(&HeadLoader::SetUploadLoadTextHead, own),
              ElementsAre("torvinex-token: tok", "Content-Type: text/plain;charset=utf-8", "torvinex-appid: app"));
  // Under our own kind, image uploads and publishing get no headers at all from these calls, not
  // even the token.
  EXPECT_THAT(fields(&HeadLoader::SetUploadLoadImgHead, own), IsEmpty());
  EXPECT_THAT(fields(&HeadLoader::SetPublishHead, own), IsEmpty());

  // Under no kind there is no scheme, and the request fails without going out.
  CloudRequest request = RequestHelper::GET(std::string(Http::kServerAddress) + "/api/x");
  heads.SetRefreshHead(request, HeadParameters());
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("kind is None")));
  std::optional<CloudRequestState> outcome;
  RequestHelper::Send(request, [&](const HttpResponse&, CloudRequestState& state) { outcome = state; });
  // Even a request already bound to fail does not call back from within Send. The outcome arrives
  // during Settle.
  EXPECT_FALSE(outcome);
  Settle();
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->Result, WebRequestResult::ConnectionError);
  EXPECT_THAT(m_requests, IsEmpty());
}

TEST_F(CloudRequests, EndInOneOutcome) {
  const std::string url = std::string(Http::kServerAddress) + "/api/apps/lumenhall/things";
  Answer(201, R"({"objectID":"1"})");
  const CloudRequestState created = Exchange(RequestHelper::POST(url, "{}"));
  EXPECT_EQ(created.Result, WebRequestResult::Success);
  EXPECT_EQ(created.ResponseCode, 201);
  // The answer had a body, but the state of this successful request does not carry its text.
  EXPECT_EQ(created.DataText, "");
  EXPECT_EQ(created.Method, "POST");

  Answer(404, "gone");
  const CloudRequestState missing = Exchange(RequestHelper::GET(url));
  EXPECT_EQ(missing.Result, WebRequestResult::ProtocolError);
  EXPECT_EQ(missing.ResponseCode, 404);

  CloudRequest split = RequestHelper::GET(url);
  // A line break inside a header value would begin a new header line. The whole request is
  // refused: it ends as a ConnectionError with code -1, and m_requests stays at 2.
  split.http.headers.Set("torvinex-token", "a\r\nX-Evil: 1");
  const CloudRequestState refused = Exchange(split);
  EXPECT_EQ(refused.Result, WebRequestResult::ConnectionError);
  EXPECT_EQ(refused.ResponseCode, -1);
  EXPECT_EQ(m_requests.size(), 2);
  EXPECT_THAT(TakeLines(), ElementsAre(HasSubstr("POST code:201  http://lumenhall.invalid/api/apps/lumenhall/things"),
                                       HasSubstr("request error!"), HasSubstr("can't connect server!")));
}

TEST_F(CloudRequests, AcceptOnlyAnswersThatAreObjects) {
  const std::pair<const char*, bool> cases[] = {{"{}", true}, {" {}", false}, {"", false}, {"[1]", false}};
  for (const auto& [text, accepted] : cases) {
    // The state starts as Success because ValidateJson touches it only on refusal. A leading space
    // is enough to be refused, although " {}" is valid JSON.
    CloudRequestState state{.Result = WebRequestResult::Success};
    EXPECT_EQ(CloudTool::ValidateJson(text, state), accepted) << text;
    EXPECT_EQ(state.Result, accepted ? WebRequestResult::Success : WebRequestResult::DataProcessingError);
  }
  CloudRequestState state{.Result = WebRequestResult::Success};
  // The closing brace is missing, so the text cannot be parsed. Its 25 characters are the length
  // reported below.
  EXPECT_FALSE(CloudTool::ReadObject(R"({"access_token": "s3cret")", state));
  EXPECT_EQ(state.Result, WebRequestResult::DataProcessingError);
  // The answer may hold a token: the error tells its length, never its text.
  EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(HasSubstr("length=25"), Not(HasSubstr("s3cret")))));
}

TEST_F(CloudRequests, KeepSecretsOutOfTheLog) {
  // Secrets must stay masked with debugging switched on as well.
  m_config->IsDebug = true;
  const std::string base = std::string(Http::kServerAddress) + "/api/apps/lumenhall/";
  Exchange(RequestHelper::POST(base + "users", R"({"loginName":"dev-1","password":"12345678"})"));
  Exchange(RequestHelper::POST(base + "buckets/FileServerBucket/objects",
                               R"({"Token":"t0k","AppKey":"k3y","Stage":[{"HeadUrl":"http://p?token=x"}]})"));
  Exchange(RequestHelper::GET(base + "users/LOGIN_NAME%3Adev-1"));
  Exchange(RequestHelper::GET(base + "pictures?token=t0k"));
  Exchange(RequestHelper::GET_Image(std::string(Http::kServerAddress) + "/published/t0k/head"));
  const std::vector<std::string> lines = TakeLines();
  // Stops the test before the indexing below if a request logged no line or more than one.
  ASSERT_EQ(lines.size(), 5);
  EXPECT_THAT(lines[0], AllOf(HasSubstr("/users\r\n"), Not(HasSubstr("12345678")), Not(HasSubstr("dev-1"))));
  // Masking works by key and keeps the shape of the body, reaching into nested arrays and objects:
  // HeadUrl inside Stage is hidden too.
  EXPECT_THAT(lines[1], HasSubstr(R"({"Token":"***","AppKey":"***","Stage":[{"HeadUrl":"***"}]})"));
  // The escaped colon is shown decoded, and only the name after it is hidden.
  EXPECT_THAT(lines[2], AllOf(HasSubstr("users/LOGIN_NAME:***"), Not(HasSubstr("dev-1"))));
  // Everything after the question mark is hidden, not just the value of the token.
  EXPECT_THAT(lines[3], AllOf(HasSubstr("pictures?***"), Not(HasSubstr("t0k"))));
  // Here the token is part of the path itself, so everything after the host is hidden.
  EXPECT_THAT(lines[4], AllOf(HasSubstr("http://lumenhall.invalid/***"), Not(HasSubstr("t0k"))));
}

// A slash becomes %2F, so "a/../b" stays one segment and cannot lead to another path. The dots are
// left alone. Characters beyond ASCII are escaped byte by byte in UTF-8, so "Ü" becomes %C3%9C.
TEST(CloudPaths, EncodeEverySegmentFromOutside) {
  const std::pair<const char*, const char*> cases[] = {
      {"5f3a9c", "5f3a9c"},
      {"a/../b", "a%2F..%2Fb"},
      {"x?y#z", "x%3Fy%23z"},
      {"line\r\nX: 1", "line%0D%0AX%3A%201"},
      {"LOGIN_NAME:Ünä", "LOGIN_NAME%3A%C3%9Cn%C3%A4"},
  };
  for (const auto& [text, encoded] : cases) {
    EXPECT_EQ(CloudTool::PathSegment(text), encoded);
  }
}

}  // namespace
}  // namespace lh
