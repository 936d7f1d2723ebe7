/*
 * Turns colour text into a `Color`. A known name is swapped for its hex form, which runs through
 * the same parser. Hex digits are widened to eight, so that one 32-bit number holds all four
 * channels.
 */
#include "platform/core/math.h"

#include <charconv>
#include <string>
#include <utility>

namespace lh {
namespace {

constexpr std::pair<std::string_view, std::string_view> kColorNames[] = {
    {"white", "#fff"}, {"black", "#000"},     {"clear", "#00000000"}, {"red", "#f00"},     {"green", "#008000"},
    {"blue", "#00f"},  {"orange", "#ffa500"}, {"yellow", "#ff0"},     {"grey", "#808080"}, {"purple", "#800080"},
};

// "f80" becomes "ff8800ff", and six digits gain an opaque alpha. Other lengths pass through
// unchanged, for `Parse` to accept only eight.
std::string AsEightDigits(std::string_view digits) {
  if (digits.size() == 3) {
    return {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2], 'f', 'f'};
  }
  return std::string(digits) + (digits.size() == 6 ? "ff" : "");
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
  for (const auto& [name, hex] : kColorNames) {
    if (text == name) {
      return Parse(hex);
    }
  }
  if (!text.starts_with('#')) {
    return std::nullopt;
  }
  const std::string digits = AsEightDigits(text.substr(1));
  const char* end = digits.data() + digits.size();
  uint32_t packed = 0;
  // `from_chars` stops at the first character that is no hex digit, so it must have reached the
  // end.
  if (digits.size() != 8 || std::from_chars(digits.data(), end, packed, 16).ptr != end) {
    return std::nullopt;
  }
  const auto channel = [packed](int shift) { return static_cast<float>((packed >> shift) & 0xff) / 255; };
  return Color{channel(24), channel(16), channel(8), channel(0)};
}

}  // namespace lh
