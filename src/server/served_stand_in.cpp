#include "server/served_stand_in.h"

#include "server/stand_in_server.h"

namespace lh {
namespace {

/// The backend's answers may come later, so that a request that waits for a password check holds no worker.
HttpDeferringHandler Handler(StandInServer& server, std::function<void(const HttpRequest& request)> before_each) {
  return [&server, before_each = std::move(before_each)](const HttpRequest& request, const HttpReply& reply) {
    // An empty `std::function` throws when it is called, and the constructor's default is an empty
    // one.
    if (before_each) {
      before_each(request);
    }
    server.HandleLater(request, reply);
  };
}

HttpRefusalHandler Journal(const StandInServer& server) {
  return [&server](const HttpRefusal& refusal) {
    // A hang-up is journaled without a status, only with whether it came during the body.
    if (refusal.IsHangUp()) {
      server.JournalHangUp(refusal.head, refusal.was_in_body);
    } else {
      server.JournalRefusal(refusal.head, refusal.status);
    }
  };
}

}  // namespace

ServedStandIn::ServedStandIn(StandInServer& server, const std::string& host, int port, const HttpLimits& limits,
                             std::function<void(const HttpRequest& request)> before_each)
    : m_listener(Handler(server, std::move(before_each)), host, port, limits, Journal(server),
                 {.body_limit = [&server](const HttpRequest& head) { return server.BodyLimit(head); },
                  .is_write = [&server](const HttpRequest& request) { return server.IsWrite(request); },
                  .sender = StandInServer::SenderOf}) {}

}  // namespace lh
