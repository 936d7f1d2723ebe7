/*
 * Journals attribution events and advertisement revenue under "token", once Start has been called.
 * Each call gathers its values and goes through Note, which drops them while m_is_started is
 * false.
 */
#include "platform/services/token_attribution.h"

#include "platform/core/hash.h"
#include "platform/services/journal.h"

namespace lh {
namespace {

class LocalTokenAttribution final : public TokenAttribution {
 public:
  void Start(const Config& config) override {
    // Set before the note, or Start's own entry would be dropped too.
    m_is_started = true;
    // The app token is left out of the entry.
    Note("start", "",
         {{"production", config.production},
          {"logs", config.logs},
          {"send_in_background", config.send_in_background},
          {"buffer_events", config.buffer_events},
          {"launch_deferred_links", config.launch_deferred_links}});
  }

  void Track(const TokenEvent& event) override {
    EventValues values = event.partner_parameters;
    if (event.revenue) {
      // Revenue, currency and transaction id replace partner parameters of the same names. The
      // currency is written only along with a revenue, even if that is 0.
      values["revenue"] = *event.revenue;
      values["currency"] = event.currency;
    }
    if (!event.transaction_id.empty()) {
      values["transaction_id"] = event.transaction_id;
    }
    Note("event", JournalName(event.token), values);
  }

  void TrackAdRevenue(const AdRevenue& ad) override {
    Note("ad_revenue", ad.source,
         {{"revenue", ad.revenue},
          {"currency", ad.currency},
          {"network", ad.network},
          {"unit", ad.unit},
          {"placement", ad.placement}});
  }

 private:
  void Note(const std::string& kind, const std::string& name, const EventValues& values) const {
    if (m_is_started) {
      Journal::Events().Add("token", kind, name, values);
    }
  }

  bool m_is_started = false;
};

}  // namespace

std::unique_ptr<TokenAttribution> TokenAttribution::MakeStandIn() {
  return std::make_unique<LocalTokenAttribution>();
}

std::string TokenAttribution::JournalName(const std::string& token) {
  // Enough to tell a game's few dozen events apart, and too little to work a token out from.
  constexpr size_t kDigits = 4;
  // The same token gives the same name each time, so entries for one event can be matched.
  return "token_" + ContentHash(token).substr(0, kDigits);
}

}  // namespace lh
