#pragma once

#include <optional>
#include <string>

#include "platform/services/event_values.h"
#include "platform/services/service.h"

namespace lh {

/// The social network's app events, by which it measures its advertisements. The stand-in journals as "social".
class SocialEvents : public Service<SocialEvents> {
 public:
  static std::unique_ptr<SocialEvents> MakeStandIn();

  virtual void Initialize(Action on_done) = 0;
  virtual bool IsInitialized() const = 0;

  /// Reports that the game was opened.
  virtual void ActivateApp() = 0;
  virtual void LogEvent(const std::string& name, std::optional<float> value = {},
                        const EventValues& parameters = {}) = 0;
  virtual void LogPurchase(float amount, const std::string& currency) = 0;
};

}  // namespace lh
