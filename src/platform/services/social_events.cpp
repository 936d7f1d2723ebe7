/*
 * Writes app events to the shared journal under "social", with the kind of call, a name and the
 * values, and keeps no state but whether it was initialized.
 */
#include "platform/services/social_events.h"

#include "platform/scene/loop.h"
#include "platform/services/journal.h"

namespace lh {
namespace {

void Note(std::string kind, std::string name, EventValues values = {}) {
  Journal::Events().Add("social", std::move(kind), std::move(name), std::move(values));
}

class LocalSocialEvents final : public SocialEvents {
 public:
  void Initialize(Action on_done) override {
    // The flag turns true in the posted step, just before on_done, and not when Initialize
    // returns. Logging does not wait for it.
    Loop::Post(Action(this, [this, on_done] {
      m_is_initialized = true;
      on_done();
    }));
  }

  bool IsInitialized() const override { return m_is_initialized; }
  void ActivateApp() override { Note("start", ""); }

  void LogEvent(const std::string& name, std::optional<float> value, const EventValues& parameters) override {
    EventValues values = parameters;
    if (value) {
      // Set on the copy, so it replaces a parameter that is also called "value".
      values["value"] = *value;
    }
    Note("event", name, std::move(values));
  }

  void LogPurchase(float amount, const std::string& currency) override {
    Note("purchase", "", {{"amount", amount}, {"currency", currency}});
  }

 private:
  bool m_is_initialized = false;
};

}  // namespace

std::unique_ptr<SocialEvents> SocialEvents::MakeStandIn() {
  return std::make_unique<LocalSocialEvents>();
}

}  // namespace lh
