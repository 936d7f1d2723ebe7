/*
 * Checks the HTTP client from sending to completion, against a server function inside the process
 * and against real servers on this machine. Requests to the game's server address are led to
 * whichever server the test has chosen, so the same expectations can run through both doors. Most
 * tests go through Exchange, which runs frames until the transfer is done and checks its single
 * completion. The later tests spoil, redirect, slow down or lengthen the answers, and expect a
 * transfer without a whole answer to show no status and no body.
 */
#include "platform/net/http.h"

#include <chrono>

#include "platform/core/json.h"
#include "platform/device/settings.h"
#include "platform/scene/loop.h"
#include "platform/scene/time.h"
#include "support/corrupting_proxy.h"
#include "support/engine_test.h"
#include "support/loopback_server.h"

namespace lh {
namespace {

using testing::HasSubstr;
using testing::Not;

// An address for requests, not a place that is listening: without a chosen server a request to it
// is never sent.
const std::string kGameServer(Http::kServerAddress);

// Returns the body it was sent and names the method and the path with its query in a header. It
// answers 201 rather than the usual 200, so a passing check shows that the status really came from
// here.
HttpResponse Echo(const HttpRequest& request) {
  HttpResponse response{.status = request.url == "/missing" ? 404 : 201};
  response.headers.Set("X-Asked", std::string(HttpMethodName(request.method)) + " " + request.url);
  response.body = request.body;
  return response;
}

class HttpTest : public EngineTest {
 protected:
  /// Sees the request through, and checks that it completes once, and not inside the call.
  static std::shared_ptr<HttpTransfer> Exchange(HttpRequest request) {
    int completions = 0;
    const auto transfer = Http::Send(std::move(request), [&](HttpTransfer&) { ++completions; });
    EXPECT_FALSE(transfer->IsDone());
    EXPECT_TRUE(RunUntilAnswered([&] { return transfer->IsDone(); }));
    // Two more frames give a second, unwanted completion the chance to show up in the count.
    RunFrames(2);
    EXPECT_EQ(completions, 1);
    return transfer;
  }

  // Sends five requests, one for each method and one for a missing page. It must hold unchanged
  // for both doors.
  static void ExpectEchoes() {
    // The length is given because the text contains a zero byte, at which a plain literal would
    // end. Together with 0xFF it shows that bodies are carried as bytes, 300,003 of them.
    const std::string binary = std::string("a\0\xff", 3).append(300'000, 'x');
    for (const HttpMethod method : {HttpMethod::Get, HttpMethod::Post, HttpMethod::Put, HttpMethod::Delete}) {
      const std::string body = method == HttpMethod::Post || method == HttpMethod::Put ? binary : "";
      const auto transfer = Exchange({.method = method, .url = kGameServer + "/a%20b?c=d", .body = body});
      EXPECT_TRUE(transfer->Succeeded()) << transfer->Error();
      EXPECT_EQ(transfer->Status(), 201);
      // The header was set as "X-Asked" and is found in other letter case. The path arrives still
      // escaped, as it was written.
      EXPECT_EQ(transfer->Headers().Get("x-asked"), std::string(HttpMethodName(method)) + " /a%20b?c=d");
      EXPECT_TRUE(transfer->Body() == body);
      EXPECT_EQ(transfer->BytesReceived(), body.size());
    }
    // Another host name under the game's domain must reach the chosen server too. Names ending in
    // .invalid do not resolve, so the answer cannot come from the network.
    const auto missing = Exchange({.url = "https://eu.lumenhall.invalid/missing"});
    EXPECT_EQ(missing->Result(), HttpResult::ProtocolError);
    EXPECT_EQ(missing->Status(), 404);
    EXPECT_NE(missing->Error(), "");
  }

  // Holds for each way of failing to get a whole answer: no status and no partial body, but a text
  // that says why.
  static void ExpectNoAnswer(const HttpTransfer& transfer) {
    EXPECT_EQ(transfer.Result(), HttpResult::ConnectionError) << transfer.Request().url;
    EXPECT_EQ(transfer.Status(), 0);
    EXPECT_EQ(transfer.Body(), "");
    EXPECT_NE(transfer.Error(), "");
  }
};

TEST_F(HttpTest, TheGamesServerAnswersInProcess) {
  Http::UseInProcessServer(Echo);
  ExpectEchoes();
}

TEST_F(HttpTest, TheGamesServerAnswersTheSameOverRealHttp) {
  const LoopbackServer server(Echo);
  Http::UseServer(server.Url("/"));
  ExpectEchoes();
  // Four methods and the missing page make five, so nothing was sent twice.
  EXPECT_EQ(server.Requests().size(), 5u);
}

TEST_F(HttpTest, HeadersGoOutInOrderAndEmptyOnesToo) {
  const RawServer server("HTTP/1.1 204 No Content\r\n\r\n", RawServer::Then::HangUp);
  HttpRequest request{.method = HttpMethod::Post, .url = server.Url()};
  request.headers.Set("Zebra", "old");
  request.headers.Set("Empty", "");
  request.headers.Set("Apple", "2");
  // Names are compared without regard to case, so this replaces "old" but keeps the first spelling
  // and the first place in the order.
  request.headers.Set("zebra", "1");
  EXPECT_TRUE(Exchange(request)->Succeeded());
  EXPECT_THAT(server.LastRequest(), HasSubstr("\r\nZebra: 1\r\nEmpty:\r\nApple: 2\r\n"));
  EXPECT_THAT(server.LastRequest(), Not(HasSubstr("Content-Type")));

  // Written out as it is, this value would start a header line of its own, so the request has to
  // fail instead.
  request.headers.Set("Apple", "2\r\nSmuggled: yes");
  ExpectNoAnswer(*Exchange(request));
}

TEST_F(HttpTest, WithoutAWholeAnswerThereIsNoStatus) {
  // Only four of the ten bytes arrive before the connection closes.
  const RawServer truncating(RawServer::CutShort("0123456789", 4), RawServer::Then::HangUp);
  const RawServer redirecting("HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\n\r\n",
                              RawServer::Then::HangUp);
  // The server is a temporary and is gone at the end of this statement, which leaves an address
  // where nothing listens.
  const std::string closed_port = RawServer("", RawServer::Then::HangUp).Url();
  // Whether the request surely never left: a server that was reached may have acted on it.
  const std::pair<std::string, bool> cases[] = {
      {truncating.Url(), false},    {redirecting.Url(), false},      {closed_port, true}, {kGameServer, true},
      {"file:///etc/passwd", true}, {"android/7/ui/ui_login", true}, {"", true},
  };
  for (const auto& [url, never_sent] : cases) {
    const std::shared_ptr<HttpTransfer> transfer = Exchange({.url = url});
    ExpectNoAnswer(*transfer);
    EXPECT_EQ(transfer->NeverSent(), never_sent) << url;
  }
}

TEST_F(HttpTest, AStalledTransferShowsItsBytesSoFarAndTimesOut) {
  const RawServer server(RawServer::CutShort("0123456789", 4), RawServer::Then::Stall);
  // Has to be set before the request, which would otherwise wait for the usual time.
  Http::SetStallSeconds(1);
  const auto transfer = Http::Get(server.Url());
  // The count of bytes can be read while the transfer still runs, although the four bytes are not
  // handed out as a body once it has failed.
  ASSERT_TRUE(RunUntilAnswered([&] { return transfer->BytesReceived() == 4; }));
  EXPECT_FALSE(transfer->IsDone());
  ASSERT_TRUE(RunUntilAnswered([&] { return transfer->IsDone(); }));
  ExpectNoAnswer(*transfer);
  EXPECT_THAT(transfer->Error(), HasSubstr("stalled"));
}

TEST_F(HttpTest, NothingGetsThroughWhileTheNetworkIsOff) {
  Http::UseInProcessServer(Echo);
  const auto under_way = Http::Get(kGameServer);
  // Ends the request already under way as well as refusing new ones. The first is checked only
  // after Exchange has run some frames.
  Http::SetReachability(Reachability::None);
  const std::shared_ptr<HttpTransfer> unsent = Exchange({.url = kGameServer});
  ExpectNoAnswer(*unsent);
  EXPECT_TRUE(unsent->NeverSent());
  ExpectNoAnswer(*under_way);

  Http::SetReachability(Reachability::CarrierData);
  EXPECT_TRUE(Exchange({.url = kGameServer})->Succeeded());
}

TEST_F(HttpTest, ASlowNetworkHoldsAnswersBackFromEitherDoor) {
  const LoopbackServer server(Echo);
  // Over HTTP the answers take real time, while frames take none.
  static constexpr double kDelay = 30;
  const auto held_from = [](const std::string& door, const std::function<void()>& choose_server) {
    SCOPED_TRACE(door);
    choose_server();
    // The delay belongs to a request from the moment it is sent. Setting it back to 0 below lets
    // the third request overtake the two that were sent under the delay.
    Http::SetAnswerDelay(kDelay);
    const double sent = Time::PreciseReal();
    const auto transfer = Http::Get(kGameServer);
    // A request that is refused without being sent is held back just as long, so a caller sees no
    // failure earlier than an answer.
    const auto refused = Http::Send({.url = "not an address"});
    Http::SetAnswerDelay(0);
    const auto quick = Http::Get(kGameServer);
    EXPECT_TRUE(RunUntilAnswered([&] { return quick->IsDone(); }));
    // Stops 0.1 s short of the delay, at 29.9 of 30 seconds, when neither of the two may be done
    // yet.
    RunUntil([&] { return Time::PreciseReal() - sent > kDelay - 0.1; }, kDelay);
    EXPECT_FALSE(transfer->IsDone());
    EXPECT_FALSE(refused->IsDone());
    EXPECT_TRUE(RunUntilAnswered([&] { return transfer->IsDone() && refused->IsDone(); }));
    EXPECT_TRUE(transfer->Succeeded()) << transfer->Error();
    EXPECT_GE(Time::PreciseReal() - sent, kDelay);
  };
  held_from("in process", [] { Http::UseInProcessServer(Echo); });
  held_from("over HTTP", [&] { Http::UseServer(server.Url("/")); });

  Http::SetAnswerDelay(5);
  const auto cut_off = Http::Get(kGameServer);
  RunSeconds(1);
  // Cuts the network after 1 of the 5 seconds, while the answer is still being held back, so it
  // must not be delivered.
  Http::SetReachability(Reachability::None);
  RunFrames(2);
  ExpectNoAnswer(*cut_off);
  // The server has had it.
  EXPECT_FALSE(cut_off->NeverSent());
  Http::SetReachability(Reachability::LocalNetwork);
  Http::SetAnswerDelay(0);
}

TEST_F(HttpTest, WhatIsSentDuringAFrameCompletesInALaterOne) {
  Http::UseInProcessServer(Echo);
  int completions = 0;
  const HttpTransfer::Completion count = [&](HttpTransfer&) { ++completions; };
  // The completion of this request sends another one, and the posted call below sends one from
  // within the frame. Both go out during the first frame and may complete only in the second,
  // which makes the count 0 and then 2. The outer completion itself is not counted.
  Http::Get(kGameServer, [&](HttpTransfer&) { Http::Get(kGameServer, count); });
  Loop::Post([&] { Http::Get(kGameServer, count); });
  RunFrames();
  EXPECT_EQ(completions, 0);
  RunFrames();
  EXPECT_EQ(completions, 2);
}

TEST_F(HttpTest, ExceptionsOnEitherSideAreLoggedAndStopNothing) {
  Http::UseInProcessServer([](const HttpRequest&) -> HttpResponse { throw std::runtime_error("server"); });
  Http::Get(kGameServer, [](HttpTransfer&) { throw std::runtime_error("client"); });
  // An exception in the server function reaches the client as an ordinary 500. That this request
  // is answered at all shows that the throwing completion before it stopped nothing.
  EXPECT_EQ(Exchange({.url = kGameServer})->Status(), 500);
  // The server threw once for each of the two requests and the completion of the first threw once.
  EXPECT_EQ(TakeErrors().size(), 3u);
}

using Fault = CorruptingProxy::Fault;

// Holds numbers, a text, a true and a null, so that a fault has values of several types to work
// on.
constexpr std::string_view kUserRecord = R"({"UserCoin":1809,"UserMoney":1000,"Name":"Ann","Flags":[true,null]})";

HttpResponse UserRecord(const HttpRequest&) {
  return {.status = 200, .body = std::string(kUserRecord)};
}

TEST_F(HttpTest, TheCorruptingProxySpoilsOneRouteAsTheGameWouldMeetIt) {
  struct Case {
    Fault fault;
    HttpResult result;
    int status;
    std::string body;
  };
  // WrongTypes turns numbers and the true into a text, the text into a number and the null into a
  // list. NegativeNumbers turns n into -n - 1, so 1809 becomes -1810 and even 0 would turn
  // negative. In a patch, null removes a field, as it does UserMoney, and an unknown field is
  // added.
  const std::vector<Case> cases = {
      {Fault::Html, HttpResult::Success, 200, "<!DOCTYPE html>"},
      {Fault::CutShort, HttpResult::ConnectionError, 0, ""},
      {Fault::ServerError, HttpResult::ProtocolError, 500, "Internal Server Error"},
      {Fault::EmptyObject, HttpResult::Success, 200, "{}"},
      {Fault::WrongTypes, HttpResult::Success, 200,
       R"({"UserCoin":"abc","UserMoney":"abc","Name":12345,"Flags":["abc",[]]})"},
      {Fault::NegativeNumbers, HttpResult::Success, 200,
       R"({"UserCoin":-1810,"UserMoney":-1001,"Name":"Ann","Flags":[true,null]})"},
      {Fault::Patch, HttpResult::Success, 200, R"({"UserCoin":-1,"Name":"Ann","Flags":[true,null],"Extra":1})"},
  };
  CorruptingProxy proxy(UserRecord);
  Http::UseServer(proxy.Url());
  for (const Case& spoiled : cases) {
    SCOPED_TRACE(static_cast<int>(spoiled.fault));
    // The star stands for one part of the path, and the query is not compared. The fault is used
    // up by the first request that matches.
    proxy.Corrupt({.path = "/users/*",
                   .fault = spoiled.fault,
                   .patch = ParseJson(R"({"UserCoin":-1,"UserMoney":null,"Extra":1})").as_object(),
                   .times = 1});
    // One part longer than the pattern, so it must pass untouched and leave the fault for the next
    // request.
    const auto other_route = Exchange({.url = kGameServer + "/users/me/more"});
    EXPECT_EQ(other_route->Body(), kUserRecord);
    const auto answer = Exchange({.url = kGameServer + "/users/me?x=1"});
    EXPECT_EQ(answer->Result(), spoiled.result) << answer->Error();
    EXPECT_EQ(answer->Status(), spoiled.status);
    // Only the beginning is compared, since the HTML page goes on after its first tag.
    EXPECT_TRUE(answer->Body().starts_with(spoiled.body)) << answer->Body();
    // The same route again: with the fault used up, the true record comes back.
    EXPECT_EQ(Exchange({.url = kGameServer + "/users/me"})->Body(), kUserRecord);
  }
  EXPECT_EQ(proxy.SpoiledCount(), std::ssize(cases));
}

TEST_F(HttpTest, ARedirectTakesNoCredentialsAway) {
  CorruptingProxy proxy(UserRecord);
  // Without a number of times the fault stays for all that follows, but it applies to GET alone.
  proxy.Corrupt({.method = HttpMethod::Get, .path = "/users/*", .fault = Fault::RedirectAway});
  Http::UseServer(proxy.Url());
  HttpRequest with_token{.url = kGameServer + "/users/me"};
  with_token.headers.Set("torvinex-token", "secret");
  // The game's server never leads its requests elsewhere, not even those that carry nothing.
  for (const HttpRequest& request : {with_token, HttpRequest{.url = kGameServer + "/users/me"}}) {
    const auto redirected = Exchange(request);
    // A redirect from the game's server is handed over as an error with its own status, 302, and
    // not followed.
    EXPECT_EQ(redirected->Result(), HttpResult::ProtocolError);
    EXPECT_EQ(redirected->Status(), 302);
    EXPECT_THAT(redirected->Error(), HasSubstr("redirect"));
  }
  EXPECT_THAT(proxy.ElsewhereRequests(), testing::IsEmpty());

  // Another server's plain GET follows, and one with fields of its own or a body does not.
  HttpRequest elsewhere_with_token = with_token;
  // The same proxy under its own address counts as a foreign server, for which the rule is
  // different.
  elsewhere_with_token.url = proxy.Url("/users/me");
  EXPECT_EQ(Exchange(elsewhere_with_token)->Status(), 302);
  // The fault is set for GET only, so this request gets the record itself.
  EXPECT_EQ(Exchange({.method = HttpMethod::Post, .url = proxy.Url("/users/me")})->Status(), 200);
  const auto followed = Exchange({.url = proxy.Url("/users/me")});
  EXPECT_TRUE(followed->Succeeded()) << followed->Error();
  EXPECT_EQ(followed->Body(), CorruptingProxy::kElsewhereAnswer);
  // Of all the requests above only the last plain one arrived elsewhere.
  ASSERT_EQ(proxy.ElsewhereRequests().size(), 1u);
  EXPECT_FALSE(proxy.ElsewhereRequests().front().headers.Has("torvinex-token"));
}

TEST_F(HttpTest, AnAnswerThatKeepsComingEndsAtTheDeadline) {
  Settings::Set(Http::kDeadlineSetting, "1.5");
  CorruptingProxy proxy(UserRecord);
  // Bytes keep coming in small steps, so the transfer does not stall and only a limit on the whole
  // time can end it.
  proxy.Corrupt({.path = "/users/*", .fault = Fault::Drip, .drip_seconds = 0.05});
  Http::UseServer(proxy.Url());
  // Measured with the real clock, because the server drips in real time, whatever the frames make
  // of it.
  const auto sent = std::chrono::steady_clock::now();
  const auto dripped = Exchange({.url = kGameServer + "/users/me"});
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - sent;
  ExpectNoAnswer(*dripped);
  EXPECT_THAT(dripped->Error(), HasSubstr("longer than 1.5 s"));
  EXPECT_GE(took.count(), 1.5);
  // A generous upper bound, there to show that the transfer ended near its deadline without
  // failing on a busy machine.
  EXPECT_LT(took.count(), 5);

  // The same drip, given time, comes whole: only the deadline ended it.
  Settings::Set(Http::kDeadlineSetting, "");
  proxy.Corrupt({.path = "/users/*", .fault = Fault::Drip, .drip_seconds = 0.001});
  EXPECT_EQ(Exchange({.url = kGameServer + "/users/me"})->Body(), kUserRecord);
}

TEST_F(HttpTest, AnAnswerLongerThanTheRequestCanUseIsRefusedAsItComes) {
  constexpr uint64_t kMost = 100'000;
  const LoopbackServer server(Echo);
  // Without a length beforehand, and with no end: only counting what comes can stop it.
  std::string endless = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
  // A chunk announces its size in hexadecimal: 10000 is 65,536 bytes. Two chunks make 131,072 and
  // already pass the limit. The empty chunk that would end the answer is left out and the server
  // then stalls, so the transfer cannot finish by itself.
  for (int chunk = 0; chunk < 64; ++chunk) {
    endless += "10000\r\n" + std::string(0x10000, 'x') + "\r\n";
  }
  const RawServer chunked(endless, RawServer::Then::Stall);
  const struct {
    const char* door;
    std::function<void()> choose_server;
    std::string url;
    std::string body;
    HttpResult result;
  } cases[] = {
      {"in-process", [] { Http::UseInProcessServer(Echo); }, kGameServer, std::string(kMost + 1, 'x'),
       HttpResult::TooLarge},
      {"in-process, as long as allowed", [] { Http::UseInProcessServer(Echo); }, kGameServer, std::string(kMost, 'x'),
       HttpResult::Success},
      {"with its length", [&] { Http::UseServer(server.Url()); }, kGameServer, std::string(kMost + 1, 'x'),
       HttpResult::TooLarge},
      {"with its length, as long as allowed", [&] { Http::UseServer(server.Url()); }, kGameServer,
       std::string(kMost, 'x'), HttpResult::Success},
      {"in chunks without end", [] {}, chunked.Url(), "", HttpResult::TooLarge},
  };
  // The limit itself is allowed and one byte more is not, by either door. Echo sends the body
  // back, so the length of the request sets the length of the answer.
  for (const auto& each : cases) {
    SCOPED_TRACE(each.door);
    each.choose_server();
    const auto transfer =
        Exchange({.method = HttpMethod::Post, .url = each.url, .body = each.body, .most_answer_bytes = kMost});
    EXPECT_EQ(transfer->Result(), each.result) << transfer->Error();
    // Holds for refused answers too: the count stops at the limit and does not include the bytes
    // beyond it.
    EXPECT_LE(transfer->BytesReceived(), kMost);
    if (each.result == HttpResult::TooLarge) {
      EXPECT_EQ(transfer->Status(), 0);
      EXPECT_EQ(transfer->Body(), "");
      EXPECT_THAT(transfer->Error(), HasSubstr("longer than the 100000 bytes"));
    } else {
      // The answers that succeed are the ones exactly as long as the limit.
      EXPECT_EQ(transfer->Body().size(), kMost);
    }
  }
}

}  // namespace
}  // namespace lh
