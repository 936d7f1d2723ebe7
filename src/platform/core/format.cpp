#include "platform/core/format.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/core/text.h"

namespace lh {
namespace {

/// Patterns are outside input: no width or precision may ask for more than this.
constexpr int kMostDigits = 99;
constexpr int kDefaultDecimals = 2;

/// A number as decimal digits, so that it is rounded as it reads: 2.675 gives 2.68, whatever its binary value.
class Decimal {
 public:
  /// Takes "-12.5" or "1.25E-07".
  explicit Decimal(std::string_view text) : m_negative(text.starts_with('-')) {
    const std::vector<std::string> parts = Split(text.substr(m_negative ? 1 : 0), 'E');
    m_digits = ReplaceAll(parts[0], ".", "");
    m_point = static_cast<int>(std::min(parts[0].find('.'), parts[0].size()));
    m_point += parts.size() > 1 ? Parse<int>(parts[1]) : 0;
  }

  Decimal Percent() const {
    Decimal scaled = *this;
    scaled.m_point += 2;
    return scaled;
  }

  std::string Write(int whole_digits, int min_decimals, int max_decimals, bool grouped) const {
    const std::string digits = RoundedDigits(max_decimals);
    std::string whole = digits.substr(0, digits.size() - max_decimals);
    std::string fraction = digits.substr(whole.size());
    whole = PadLeft(whole.erase(0, whole.find_first_not_of('0')), whole_digits, '0');
    fraction.resize(std::max<size_t>(min_decimals, fraction.find_last_not_of('0') + 1));
    for (auto place = std::ssize(whole) - 3; grouped && place > 0; place -= 3) {
      whole.insert(place, ",");
    }
    const bool is_zero = digits.find_first_not_of('0') == digits.npos;
    return (m_negative && !is_zero ? "-" : "") + whole + (fraction.empty() ? "" : "." + fraction);
  }

 private:
  /// All digits down to the last decimal, after at least one zero that can take a carry.
  std::string RoundedDigits(int decimals) const {
    const int zeros = 1 + std::max(0, -m_point);
    std::string digits = std::string(zeros, '0') + m_digits;
    digits.resize(zeros + m_point + decimals + 1, '0');
    bool carry = digits.back() >= '5';
    digits.pop_back();
    for (auto digit = digits.rbegin(); carry; ++digit) {
      carry = *digit == '9';
      *digit = carry ? '0' : static_cast<char>(*digit + 1);
    }
    return digits;
  }

  bool m_negative;
  std::string m_digits;
  int m_point;
};

/// A style of one letter and perhaps a count, such as "D4". Any other style has no letter.
struct LetterStyle {
  explicit LetterStyle(std::string_view style) {
    if (!style.empty()) {
      count = TryParse<int>(style.substr(1));
      if (style.size() == 1 || (count && *count >= 0 && *count <= kMostDigits)) {
        letter = ToUpper(style).front();
      }
    }
  }

  char letter = 0;
  std::optional<int> count;
};

/// A style such as "00" or "#,##0.0#".
std::string WritePicture(const Decimal& number, std::string_view picture) {
  const size_t point = std::min(picture.find('.'), picture.size());
  const auto count = [](std::string_view part, char c) { return static_cast<int>(std::ranges::count(part, c)); };
  const std::string_view whole = picture.substr(0, point);
  const std::string_view fraction = picture.substr(point);
  return number.Write(count(whole, '0'), count(fraction, '0'), count(fraction, '0') + count(fraction, '#'),
                      Contains(whole, ","));
}

/// Restyles the plain text of a finite number.
std::string Restyle(const std::string& plain, std::string_view style) {
  if (style.empty()) {
    return plain;
  }
  if (style.find_first_not_of("0#.,") == style.npos) {
    return WritePicture(Decimal(plain), style);
  }
  const LetterStyle parsed(style);
  const int decimals = parsed.count.value_or(kDefaultDecimals);
  switch (parsed.letter) {
    case 'F':
    case 'N':
      return Decimal(plain).Write(1, decimals, decimals, parsed.letter == 'N');
    case 'P':
      return Decimal(plain).Percent().Write(1, decimals, decimals, true) + " %";
    default:
      return plain;
  }
}

std::string Write(int64_t value, std::string_view style) {
  const LetterStyle parsed(style);
  const int digits = std::max(1, parsed.count.value_or(1));
  if (parsed.letter == 'X') {
    const std::string hex = fmt::format("{:0{}X}", value, digits);
    return style.front() == 'x' ? ToLower(hex) : hex;
  }
  const std::string plain = std::to_string(value);
  return parsed.letter == 'D' ? Decimal(plain).Write(digits, 0, 0, false) : Restyle(plain, style);
}

template <std::floating_point T>
std::string Write(T value, std::string_view style) {
  constexpr int kSignificantDigits = std::is_same_v<T, float> ? 7 : 15;
  if (!std::isfinite(value)) {
    return std::isnan(value) ? "NaN" : value < 0 ? "-Infinity" : "Infinity";
  }
  if (LetterStyle(style).letter == 'R') {
    return ToUpper(fmt::format("{}", value));
  }
  return Restyle(value == 0 ? "0" : fmt::format("{:.{}G}", value, kSignificantDigits), style);
}

std::string Write(const std::string& value, std::string_view) {
  return value;
}

std::string Write(DateTime value, std::string_view style) {
  return style.empty() ? value.ToString() : value.ToString(style);
}

/// The text for what stands between two braces: "index[,width][:style]".
std::optional<std::string> FillIn(std::string_view item, std::span<const FormatArg> args) {
  const size_t colon = item.find(':');
  const std::vector<std::string> numbers = Split(item.substr(0, colon), ',');
  const std::optional<uint32_t> index = TryParse<uint32_t>(numbers[0]);
  const std::optional<int> width = numbers.size() == 1 ? 0 : TryParse<int>(numbers[1]);
  if (!index || *index >= args.size() || numbers.size() > 2 || !width || *width < -kMostDigits ||
      *width > kMostDigits) {
    return std::nullopt;
  }
  const std::string text = args[*index].ToText(colon == item.npos ? "" : item.substr(colon + 1));
  const std::string padding(std::max(0, std::abs(*width) - Utf16Length(text)), ' ');
  return *width < 0 ? text + padding : padding + text;
}

/// Which of the word's forms goes with a count: of two, the first for one and the second for any other; of three, the
/// first for 1, 21, 31..., the second for 2-4, 22-24..., and the third for the rest, 5-20 and 11-14 among them.
size_t PluralForm(int64_t count, size_t forms) {
  const int64_t units = std::abs(count % 10);
  const int64_t tens = std::abs(count % 100);
  size_t form = 0;
  if (forms == 2) {
    form = count == 1 ? 0 : 1;
  } else if (units == 1 && tens != 11) {
    form = 0;
  } else if (units >= 2 && units <= 4 && (tens < 12 || tens > 14)) {
    form = 1;
  } else {
    form = 2;
  }
  return std::min(form, forms - 1);
}

std::optional<int64_t> WholeNumber(const std::variant<int64_t, float, double, std::string, DateTime>& value) {
  if (const int64_t* number = std::get_if<int64_t>(&value)) {
    return *number;
  }
  if (const std::string* text = std::get_if<std::string>(&value)) {
    return TryParse<int64_t>(*text);
  }
  return std::nullopt;
}

}  // namespace

std::string FormatArg::ToText(std::string_view style) const {
  if (style.find('|') != style.npos) {
    const std::vector<std::string> forms = Split(style, '|');
    const std::optional<int64_t> count = WholeNumber(m_value);
    return forms[count ? PluralForm(*count, forms.size()) : forms.size() - 1];
  }
  return std::visit([&](const auto& value) { return Write(value, style); }, m_value);
}

std::string FormatList(std::string_view pattern, std::span<const FormatArg> args) {
  std::string text;
  while (!pattern.empty()) {
    const bool doubled = pattern.starts_with("{{") || pattern.starts_with("}}");
    const size_t close = pattern.front() == '{' && !doubled ? pattern.find('}') : pattern.npos;
    if (const auto filled = close == pattern.npos ? std::nullopt : FillIn(pattern.substr(1, close - 1), args)) {
      text += *filled;
      pattern.remove_prefix(close + 1);
    } else {
      text += pattern.front();
      pattern.remove_prefix(doubled ? 2 : 1);
    }
  }
  return text;
}

}  // namespace lh
