/*
 * Journals the start and each event under "install", and answers a start with a fixed organic
 * result.
 */
#include "platform/services/install_attribution.h"

#include "platform/scene/loop.h"
#include "platform/services/journal.h"

namespace lh {
namespace {

void Note(std::string kind, std::string name, EventValues values = {}) {
  Journal::Events().Add("install", std::move(kind), std::move(name), std::move(values));
}

class LocalInstallAttribution final : public InstallAttribution {
 public:
  void Start(const Config& config, Callback<void(const std::string&)> on_conversion_data) override {
    // The developer key and the app id are not written, only the debug flag.
    Note("start", "", {{"debug", config.debug}});
    // Posted, not called here, so that `Start` has returned before the caller's callback runs.
    Loop::Post(Action(this, [on_conversion_data] { on_conversion_data(R"({"status":"Organic"})"); }));
  }

  void SendEvent(const std::string& name, const EventValues& values) override { Note("event", name, values); }
};

}  // namespace

std::unique_ptr<InstallAttribution> InstallAttribution::MakeStandIn() {
  return std::make_unique<LocalInstallAttribution>();
}

}  // namespace lh
