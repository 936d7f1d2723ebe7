#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/json.h"
#include "platform/net/http_message.h"

namespace lh {

/// Real HTTP on this machine that answers as another server does, except on one chosen route, whose answers it spoils
/// as a captive portal, a proxy or a broken server would. A test points the game's server at it (`Http::UseServer`)
/// and checks that no answer costs the player anything or sends a secret elsewhere, and that the game is in step again
/// once the proxy is healed.
///
///     CorruptingProxy proxy(StandInHandler(Package::Folder()));  // or Forward(server.Url()), to a server
///     Http::UseServer(proxy.Url());
///     proxy.Corrupt({.method = HttpMethod::Get, .path = "/api/apps/*/users/*", .fault = Fault::EmptyObject});
///     ...
///     proxy.Heal();
///
/// Each request has a connection of its own, so a dripping answer holds up no other.
class CorruptingProxy {
 public:
  /// `Html`, `RedirectAway` and `Refused` answer in the server's place, which never hears of the request. The others
  /// spoil what the server answered, after it has done what it was asked.
  enum class Fault {
    Html,             ///< a network's sign-in page with status 200
    CutShort,         ///< the true status, and a body that stops halfway, the connection closed
    ServerError,      ///< status 500 and a line of text
    EmptyObject,      ///< status 200 and "{}"
    WrongTypes,       ///< every value in the JSON answer, at any depth, is one of another type: a number "abc"
    NegativeNumbers,  ///< every number in the JSON answer, at any depth, below 0: n becomes -n - 1
    Patch,            ///< the JSON answer with the members of `Spoil::patch` laid over its own (null takes one away)
    RedirectAway,     ///< a 302 to the same path at another host, which answers `kElsewhereAnswer` to everything
    Drip,             ///< the true answer, one byte every `Spoil::drip_seconds`
    Refused,          ///< status `Spoil::status` and an error body, as a server that refuses the request answers
    RepeatFirst,      ///< the first record of the answer's "results" listed again in front, `Spoil::patch` laid over
    PatchFirst,       ///< the first record of the answer's "results" with the members of `Spoil::patch` laid over it
  };

  /// Every fault by the name that a script gives it, such as the driver's `proxy spoil`: a new fault joins it here.
  static constexpr std::pair<std::string_view, Fault> kFaultNames[] = {
      {"Html", Fault::Html},
      {"CutShort", Fault::CutShort},
      {"ServerError", Fault::ServerError},
      {"EmptyObject", Fault::EmptyObject},
      {"WrongTypes", Fault::WrongTypes},
      {"NegativeNumbers", Fault::NegativeNumbers},
      {"Patch", Fault::Patch},
      {"RedirectAway", Fault::RedirectAway},
      {"Drip", Fault::Drip},
      {"Refused", Fault::Refused},
      {"RepeatFirst", Fault::RepeatFirst},
      {"PatchFirst", Fault::PatchFirst},
  };

  /// The fault of that name in `kFaultNames`; none for another name.
  static std::optional<Fault> FaultNamed(std::string_view name);
  /// The method of that name, such as "GET"; none for another name.
  static std::optional<HttpMethod> MethodNamed(std::string_view name);

  /// What the host that a redirect leads to answers.
  static constexpr std::string_view kElsewhereAnswer = R"({"results":[],"_id":"x"})";

  /// Which answers to spoil, and how.
  struct Spoil {
    HttpMethod method = HttpMethod::Get;
    /// Fits the request's path without its query; "*" stands for any text without "/".
    std::string path;
    /// Fits only a request whose body holds this text, such as one clause of a query; empty: any.
    std::string asking;
    Fault fault = Fault::EmptyObject;
    JsonObject patch{};
    double drip_seconds = 1;
    /// Of `Refused`, such as 401 or 429.
    int status = 401;
    /// How many answers to spoil; after that the route is answered truly again. Negative: all.
    int times = -1;
  };

  /// Answers with the handler, one request at a time, on threads of its own.
  explicit CorruptingProxy(HttpHandler server);
  ~CorruptingProxy();
  CorruptingProxy(const CorruptingProxy&) = delete;
  CorruptingProxy& operator=(const CorruptingProxy&) = delete;

  /// A handler that passes each request on to the HTTP server at that base address, such as a `LoopbackServer`'s
  /// or a `lumenhall-server`'s. Without an answer it answers 502.
  static HttpHandler Forward(std::string base_url);

  std::string Url(const std::string& path = "") const;

  /// From now on, in place of any earlier spoil.
  void Corrupt(Spoil spoil);
  /// From now on too, beside the spoils in place, on a route of its own: a write refused and the read-back that follows
  /// it lying, for instance. A request takes the first spoil that fits it, in the order they were given.
  void CorruptAlso(Spoil spoil);
  /// Answers every route truly again.
  void Heal();

  /// The answers spoiled so far.
  int SpoiledCount() const;
  /// What the proxy was asked, in order.
  std::vector<HttpRequest> Requests() const;
  /// What the host that its redirects lead to was asked, in order, headers and all.
  std::vector<HttpRequest> ElsewhereRequests() const;

 private:
  class Listener;

  void Serve(int connection, const std::stop_token& stop);
  void ServeElsewhere(int connection);
  std::string Spoiled(const Spoil& spoil, const HttpRequest& request);
  /// The spoil that applies to the request, counted as used; none if the route is not a chosen one.
  std::optional<Spoil> TakeSpoil(const HttpRequest& request);
  HttpResponse AskServer(const HttpRequest& request);

  HttpHandler m_server;
  std::mutex m_server_turn;
  mutable std::mutex m_mutex;
  std::vector<Spoil> m_spoils;
  int m_spoiled = 0;
  std::vector<HttpRequest> m_requests;
  std::vector<HttpRequest> m_elsewhere_requests;
  std::unique_ptr<Listener> m_elsewhere;
  std::unique_ptr<Listener> m_listener;
};

}  // namespace lh
