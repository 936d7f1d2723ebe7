/*
 * Answers the phone's helpers from `Device`: the notch size comes from its facts and copied text
 * goes to its clipboard, with no state held here.
 */
#include "platform/services/device_plugins.h"

#include "platform/device/device.h"

namespace lh {
namespace {

class LocalDevicePlugins final : public DevicePlugins {
 public:
  float NotchSize() override { return Device::Facts().notch_pixels; }
  void CopyToClipboard(const std::string& text) override { Device::SetClipboard(text); }

  /// A desktop has no such stall.
  void PreventSaveStalls() override {}
};

}  // namespace

std::unique_ptr<DevicePlugins> DevicePlugins::MakeStandIn() {
  return std::make_unique<LocalDevicePlugins>();
}

}  // namespace lh
