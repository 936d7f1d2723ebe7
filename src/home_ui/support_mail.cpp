/*
 * Checks the address, brings subject and body to mail line breaks, then percent-encodes each part
 * before it enters the link.
 */
#include "home_ui/support_mail.h"

#include <algorithm>

#include "platform/core/encoding.h"
#include "platform/core/format.h"
#include "platform/core/text.h"

namespace lh {
namespace {

constexpr std::string_view kMailtoPattern = "mailto:{0}?subject={1}&body={2}";
constexpr std::string_view kFieldMarks = "?&#";
constexpr unsigned char kFirstPrintable = ' ';
constexpr unsigned char kDelete = 0x7f;

// Takes an unsigned value because a UTF-8 byte of 0x80 or more, read as a signed char, would be
// negative and pass for a control character.
bool IsControl(unsigned char c) {
  return c < kFirstPrintable || c == kDelete;
}

bool IsSafeAddress(std::string_view address) {
  return !IsBlank(address) && std::ranges::none_of(address, [](char c) {
    return kFieldMarks.find(c) != std::string_view::npos || IsControl(static_cast<unsigned char>(c));
  });
}

/// Mail wants CR LF between lines, whatever the text used.
std::string WithMailLineBreaks(std::string_view text) {
  // Existing CR LF pairs are first reduced to LF; otherwise the second step would turn them into
  // CR CR LF.
  return ReplaceAll(ReplaceAll(text, "\r\n", "\n"), "\n", "\r\n");
}

}  // namespace

std::optional<std::string> MailtoUrl(const SupportMail& mail) {
  if (!IsSafeAddress(mail.address)) {
    return std::nullopt;
  }
  return Format(kMailtoPattern, PercentEncode(mail.address), PercentEncode(WithMailLineBreaks(mail.subject)),
                PercentEncode(WithMailLineBreaks(mail.body)));
}

}  // namespace lh
