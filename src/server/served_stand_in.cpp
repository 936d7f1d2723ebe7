#include "server/served_stand_in.h"

#include "server/stand_in_server.h"

namespace lh {
namespace {

HttpHandler Handler(StandInServer& server, std::function<void()> before_each) {
  return [&server, before_each = std::move(before_each)](const HttpRequest& request) {
    if (before_each) {
      before_each();
    }
    return server.Handle(request);
  };
}

HttpRefusalHandler Journal(const StandInServer& server) {
  return [&server](const HttpRefusal& refusal) {
    if (refusal.IsHangUp()) {
      server.JournalHangUp(refusal.head, refusal.was_in_body);
    } else {
      server.JournalRefusal(refusal.head, refusal.status);
    }
  };
}

}  // namespace

ServedStandIn::ServedStandIn(StandInServer& server, const std::string& host, int port, const HttpLimits& limits,
                             std::function<void()> before_each)
    : m_listener(Handler(server, std::move(before_each)), host, port, limits, Journal(server),
                 [&server](const HttpRequest& head) { return server.BodyLimit(head); }) {}

}  // namespace lh
