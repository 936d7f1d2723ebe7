#pragma once

#include <string>

#include "platform/services/service.h"

namespace lh {

/// The small helpers that a phone's application package would bring along. The stand-in answers from `Device`.
class DevicePlugins : public Service<DevicePlugins> {
 public:
  static std::unique_ptr<DevicePlugins> MakeStandIn();

  /// The size of the display's cut-out in pixels; 0 when there is none.
  virtual float NotchSize() = 0;
  virtual void CopyToClipboard(const std::string& text) = 0;

  /// Keeps the system from stalling the game while it flushes saved data. Called once, at start-up.
  virtual void PreventSaveStalls() = 0;
};

}  // namespace lh
