#pragma once

#include <string>

#include "platform/core/format.h"
#include "resources/bundles/bundle_request_interfaces.h"

namespace lh {

/// "[ui/ui_shop-25.00 %] 50.00 %": how far one bundle has come, and all of them.
inline std::string ProgressLine(const IBundleRequestState& request, float total) {
  return Format("[{0}-{1:P2}] {2:P2}", request.GetBundleName(), request.GetProgress(), total);
}

}  // namespace lh
