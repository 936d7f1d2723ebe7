// Stands between the game and a `lumenhall-server`, as the driver's `proxy` command puts it there, and spoils the
// answers of one route at a time as a captive portal, a proxy or a broken server would. It lives through the game's
// restarts; the driver tells it what to spoil over an address of its own.

#include <signal.h>

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cstdio>

#include "platform/core/format.h"
#include "platform/core/json.h"
#include "server/http_listener.h"
#include "support/corrupting_proxy.h"

namespace {

using lh::CorruptingProxy;

constexpr std::string_view kSpoilPath = "/spoil";
constexpr int kNoContent = 204;

/// Why the driver's spoil cannot be made.
class SpoilError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string FaultNames() {
  std::vector<std::string> names;
  for (const auto& [name, fault] : CorruptingProxy::kFaultNames) {
    names.emplace_back(name);
  }
  return lh::Join(names, ", ");
}

const lh::Json& Member(const lh::JsonObject& spoil, std::string_view name) {
  const lh::Json* value = spoil.if_contains(name);
  if (!value) {
    throw SpoilError(fmt::format("the spoil has no {}", name));
  }
  return *value;
}

std::string TextMember(const lh::JsonObject& spoil, std::string_view name) {
  const lh::Json& value = Member(spoil, name);
  if (!value.is_string()) {
    throw SpoilError(fmt::format("its {} is text", name));
  }
  return std::string(value.as_string());
}

int WholeNumber(const lh::Json& value, std::string_view name) {
  if (!value.is_int64() || !std::in_range<int>(value.as_int64())) {
    throw SpoilError(fmt::format("its {} is a whole number", name));
  }
  return static_cast<int>(value.as_int64());
}

/// The other members of a spoil, as `CorruptingProxy::Spoil` names them.
void ReadOtherMember(std::string_view name, const lh::Json& value, CorruptingProxy::Spoil& into) {
  if (name == "patch" && value.is_object()) {
    into.patch = value.as_object();
  } else if (name == "status") {
    into.status = WholeNumber(value, name);
  } else if (name == "times") {
    into.times = WholeNumber(value, name);
  } else if (name == "asking" && value.is_string()) {
    into.asking = value.as_string();
  } else if (name == "drip_seconds" && value.is_number() && value.to_number<double>() > 0) {
    into.drip_seconds = value.to_number<double>();
  } else if (name == "patch") {
    throw SpoilError("its patch is a JSON object");
  } else if (name == "asking") {
    throw SpoilError("its asking is text");
  } else if (name == "drip_seconds") {
    throw SpoilError("its drip_seconds is a number above 0");
  } else {
    throw SpoilError(
        fmt::format("a spoil has no member \"{}\"; it has patch, asking, status, times and drip_seconds", name));
  }
}

/// {"method": "GET", "path": "/api/...", "fault": "Patch", and any of "patch", "asking", "status", "times",
/// "drip_seconds"}.
CorruptingProxy::Spoil ReadSpoil(const std::string& body) {
  const std::optional<lh::Json> json = lh::TryParseJson(body);
  if (!json || !json->is_object()) {
    throw SpoilError("a spoil is a JSON object");
  }
  const lh::JsonObject& fields = json->as_object();
  const std::string method_name = TextMember(fields, "method");
  const std::optional<lh::HttpMethod> method = CorruptingProxy::MethodNamed(method_name);
  if (!method) {
    throw SpoilError(fmt::format("\"{}\" is no method; they are GET, POST, PUT and DELETE", method_name));
  }
  const std::string fault_name = TextMember(fields, "fault");
  const std::optional<CorruptingProxy::Fault> fault = CorruptingProxy::FaultNamed(fault_name);
  if (!fault) {
    throw SpoilError(fmt::format("\"{}\" is no fault; they are {}", fault_name, FaultNames()));
  }
  CorruptingProxy::Spoil spoil{.method = *method, .path = TextMember(fields, "path"), .fault = *fault};
  for (const auto& member : fields) {
    if (member.key() != "method" && member.key() != "path" && member.key() != "fault") {
      ReadOtherMember(member.key(), member.value(), spoil);
    }
  }
  return spoil;
}

lh::HttpResponse Answer(int status, std::string_view text = {}) {
  lh::HttpResponse response{.status = status, .body = std::string(text)};
  response.headers.Set("Content-Type", "text/plain");
  return response;
}

/// PUT /spoil with a spoil in place of any earlier one, POST /spoil with one beside those in place; DELETE /spoil heals
/// every route.
lh::HttpResponse Control(CorruptingProxy& proxy, const lh::HttpRequest& request) {
  if (request.url != kSpoilPath) {
    return Answer(lh::http_status::kNotFound);
  }
  if (request.method == lh::HttpMethod::Delete) {
    proxy.Heal();
    return Answer(kNoContent);
  }
  if (request.method != lh::HttpMethod::Put && request.method != lh::HttpMethod::Post) {
    return Answer(lh::http_status::kBadRequest, "it is PUT, POST or DELETE");
  }
  try {
    CorruptingProxy::Spoil spoil = ReadSpoil(request.body);
    if (request.method == lh::HttpMethod::Put) {
      proxy.Corrupt(std::move(spoil));
    } else {
      proxy.CorruptAlso(std::move(spoil));
    }
  } catch (const SpoilError& error) {
    return Answer(lh::http_status::kBadRequest, error.what());
  }
  return Answer(kNoContent);
}

sigset_t EndingSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  return signals;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App command_line("Passes requests on to a server, and spoils the answers of the route that it is told.");
  std::string server;
  command_line.add_option("--to", server, "The server's address, such as http://127.0.0.1:8470")->required();
  CLI11_PARSE(command_line, argc, argv);

  // Before any thread starts, so that every thread leaves the ending signals to the wait below.
  const sigset_t ending = EndingSignals();
  pthread_sigmask(SIG_BLOCK, &ending, nullptr);
  try {
    CorruptingProxy proxy(CorruptingProxy::Forward(server));
    const lh::HttpListener control([&proxy](const lh::HttpRequest& request) { return Control(proxy, request); },
                                   lh::HttpListener::kLoopback, lh::HttpListener::kAnyPort);
    // The driver reads this line to learn both addresses.
    std::printf("Proxying %s at %s spoiled from %s\n", server.c_str(), proxy.Url().c_str(), control.Url().c_str());
    std::fflush(stdout);
    int signal = 0;
    sigwait(&ending, &signal);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "lumenhall-proxy: %s\n", error.what());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
