#pragma once

#include <optional>
#include <string>

namespace lh {

/// A letter to support, as it is handed to the player's mail program.
struct SupportMail {
  std::string address;
  std::string subject;
  std::string body;
};

/// The letter as a "mailto:" address. Its address, subject and body are encoded each on its own, and line breaks go as
/// CR LF, so that no text in them can end a field or add one. Nothing for an address that could add fields or
/// recipients itself.
std::optional<std::string> MailtoUrl(const SupportMail& mail);

}  // namespace lh
