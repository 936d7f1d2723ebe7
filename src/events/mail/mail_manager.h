#pragma once

#include <vector>

#include "events/mail/ui_mail_data.h"

namespace lh {

/// The mail that waits to be shown on the home screen, in the order it came.
class MailManager {
 public:
  // TODO(events): keep the letters, and show each once.
  static void SetConfig(const UIMailData& /*mail*/) {}
  static bool WaitingPop() { return false; }

  /// The mail being shown.
  static inline UIMailData currentConfig;
  static inline std::vector<UIMailData> configs;
};

}  // namespace lh
