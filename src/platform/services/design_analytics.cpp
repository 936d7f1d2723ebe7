/*
 * Turns each analytics call into one entry of the events journal, under the service name "design".
 * An override picks the entry's kind, puts its main argument in the name and the rest in the
 * values, and `Note` moves them on to the journal. No state is kept between calls, so none of them
 * depends on an earlier `Start`.
 */
#include "platform/services/design_analytics.h"

#include "platform/core/format.h"
#include "platform/services/journal.h"

namespace lh {
namespace {

void Note(std::string kind, std::string name, EventValues values = {}) {
  Journal::Events().Add("design", std::move(kind), std::move(name), std::move(values));
}

class LocalDesignAnalytics final : public DesignAnalytics {
 public:
  // The two keys stay unnamed and unused, so that only the build reaches the journal.
  void Start(const std::string&, const std::string&, const std::string& build) override { Note("start", build); }

  void SetDimension(int number, const std::string& value) override {
    Note("user", Format("dimension{0:00}", number), {{"value", value}});
  }

  void AddDesignEvent(const std::string& id, std::optional<float> value) override {
    // Without a value the map stays empty, so a reader can tell "no value" from a value of 0.
    Note("event", id, value ? EventValues{{"value", *value}} : EventValues());
  }

  void AddResourceEvent(ResourceFlow flow, const std::string& currency, float amount, const std::string& item_type,
                        const std::string& item_id) override {
    Note("resource", currency,
         {{"flow", EnumName(flow)}, {"amount", amount}, {"item_type", item_type}, {"item_id", item_id}});
  }

  void AddProgressionEvent(ProgressionStatus status, const std::string& first, const std::string& second,
                           const std::string& third) override {
    Note("progression", first, {{"status", EnumName(status)}, {"second", second}, {"third", third}});
  }

  void AddBusinessEvent(const BusinessEvent& event) override {
    // The receipt and the signature are left out on purpose: the journal must not hold receipts.
    Note("purchase", event.item_id,
         {{"currency", event.currency},
          {"cents", event.cents},
          {"item_type", event.item_type},
          {"cart_type", event.cart_type}});
  }
};

}  // namespace

std::unique_ptr<DesignAnalytics> DesignAnalytics::MakeStandIn() {
  return std::make_unique<LocalDesignAnalytics>();
}

}  // namespace lh
