#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "events/mail/ui_mail_data.h"

namespace lh {

/// The mail that waits to be shown on the home screen, in the order it came. A letter is queued once: a copy whose id
/// already waits is left out, and a letter shown once ever is left out for good once it was read. Its rewards are
/// credited with the mark that it was read, in one frame.
class MailManager {
 public:
  static constexpr std::string_view kReadKey = "Mail_";
  static constexpr std::string_view kSource = "Mail";

  /// Makes `mail` current, and queues it when it may be shown.
  static void SetConfig(const UIMailData& mail);
  static bool WaitingPop() { return !configs.empty(); }
  /// Makes the first letter of the queue current; false when none waits.
  static bool TakeNext();

  static bool HasBeenRead(const UINoticeData& mail);
  /// Marks the letter read and credits its rewards, unless a letter shown once ever was read before. True when
  /// something was credited.
  static bool Collect(const UIMailData& mail);

  /// The mail being shown.
  static inline UIMailData currentConfig;
  static inline std::vector<UIMailData> configs;

 private:
  static bool IsQueued(const std::string& id);
  static std::string ReadKey(const UINoticeData& mail);
};

}  // namespace lh
