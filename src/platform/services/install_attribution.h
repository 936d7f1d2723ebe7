#pragma once

#include <string>

#include "platform/services/event_values.h"
#include "platform/services/service.h"

namespace lh {

/// The attribution service that says where an install came from, and takes events by name. The stand-in delivers an
/// organic install, and journals as "install".
class InstallAttribution : public Service<InstallAttribution> {
 public:
  struct Config {
    std::string developer_key;
    std::string app_id;
    bool debug = false;
  };

  static std::unique_ptr<InstallAttribution> MakeStandIn();

  /// The conversion data is the text of a JSON object. An install that an advertisement brought has "media_source",
  /// "campaign" and "campaign_id" in it; an organic one has none of them.
  virtual void Start(const Config& config, Callback<void(const std::string&)> on_conversion_data) = 0;
  virtual void SendEvent(const std::string& name, const EventValues& values = {}) = 0;
};

}  // namespace lh
