/*
 * Hands out two kinds of token, both through the loop, so that callers hear of them after their
 * call has returned. The registration token is derived from the device's id and stays the same for
 * it, while the installation token is random and lives only in memory.
 */
#include "platform/services/messaging.h"

#include "platform/core/guid.h"
#include "platform/core/hash.h"
#include "platform/device/device.h"
#include "platform/scene/loop.h"

namespace lh {
namespace {

class LocalMessaging final : public Messaging {
 public:
  void EnableTokenRegistration() override {
    Loop::Post(Action(this, [this] { on_token.RaiseGuarded(ContentHash("messaging:" + Device::Id())); }));
  }

  void RequestInstallationToken(bool force_refresh, Callback<void(std::optional<std::string>)> on_done) override {
    if (force_refresh || m_installation_token.empty()) {
      m_installation_token = Guid::New();
    }
    // Captures the token by value, so a forced refresh made before this runs does not change this
    // caller's answer.
    Loop::Post(Action(this, [on_done, token = m_installation_token] { on_done(token); }));
  }

 private:
  std::string m_installation_token;
};

}  // namespace

std::unique_ptr<Messaging> Messaging::MakeStandIn() {
  return std::make_unique<LocalMessaging>();
}

}  // namespace lh
