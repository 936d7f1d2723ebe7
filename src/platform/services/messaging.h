#pragma once

#include <optional>
#include <string>

#include "platform/core/event.h"
#include "platform/services/service.h"

namespace lh {

/// Push messages, and the tokens by which a server addresses this installation. The stand-in hands out tokens; nobody
/// sends it messages.
class Messaging : public Service<Messaging> {
 public:
  static std::unique_ptr<Messaging> MakeStandIn();

  /// `on_token` follows.
  virtual void EnableTokenRegistration() = 0;

  /// Gives nothing when the request fails.
  virtual void RequestInstallationToken(bool force_refresh, Callback<void(std::optional<std::string>)> on_done) = 0;

  Event<const std::string&> on_token;
  Event<const std::string&> on_message;
};

}  // namespace lh
