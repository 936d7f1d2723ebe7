#pragma once

#include <string>

#include "platform/core/enum_names.h"
#include "platform/core/json_record.h"

namespace lh {

/// A letter to the player: a notice, or one that opens an address.
struct UIMailData {
  LH_NESTED_ENUM(MailType, Normal, OpenUrl);

  std::string id;
  std::string title;
  std::string content;
  MailType type = MailType::Normal;
  std::string url;

  LH_JSON_FIELDS(id, title, content, type, url);
};

/// The mail that waits to be shown on the home screen.
class MailManager {
 public:
  // TODO(events): keep the letters, and show each once.
  static void SetConfig(const UIMailData& /*mail*/) {}
  static bool WaitingPop() { return false; }
};

}  // namespace lh
