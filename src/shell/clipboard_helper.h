#pragma once

#include <string>

#include "platform/services/device_plugins.h"

namespace lh {

/// Puts a text on the system's clipboard.
class ClipboardHelper {
 public:
  static void Copy(const std::string& text) { DevicePlugins::Get().CopyToClipboard(text); }
};

}  // namespace lh
