#pragma once

#include <optional>
#include <string>

#include "platform/services/event_values.h"
#include "platform/services/service.h"

namespace lh {

/// The attribution service whose events are known by tokens from the publisher's account, and that also adds up what
/// advertisements earn. Calls before `Start` are dropped. The stand-in journals as "token".
class TokenAttribution : public Service<TokenAttribution> {
 public:
  struct Config {
    std::string app_token;
    bool production = true;
    bool logs = false;
    bool send_in_background = false;
    bool buffer_events = false;
    bool launch_deferred_links = false;
  };

  struct TokenEvent {
    std::string token;
    std::optional<double> revenue;
    std::string currency;
    std::string transaction_id;
    EventValues partner_parameters;
  };

  struct AdRevenue {
    std::string source;
    double revenue = 0;
    std::string currency;
    std::string network;
    std::string unit;
    std::string placement;
  };

  static std::unique_ptr<TokenAttribution> MakeStandIn();

  /// What the journal calls the event of this token, since the token itself is a secret.
  static std::string JournalName(const std::string& token);

  virtual void Start(const Config& config) = 0;
  virtual void Track(const TokenEvent& event) = 0;
  virtual void TrackAdRevenue(const AdRevenue& revenue) = 0;
};

}  // namespace lh
