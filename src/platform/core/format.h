#pragma once

#include <concepts>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/date_time.h"
#include "platform/core/enum_names.h"

namespace lh {

/// One value to be written as text: a number, a bool ("True" or "False"), a text, an enumeration (by name, if it has
/// names), a date or a span.
class FormatArg {
 public:
  template <std::integral T>
  FormatArg(T value) : m_value(static_cast<int64_t>(value)) {}
  FormatArg(bool value) : FormatArg(value ? "True" : "False") {}
  FormatArg(char value) : m_value(std::string(1, value)) {}
  FormatArg(float value) : m_value(value) {}
  FormatArg(double value) : m_value(value) {}
  FormatArg(const char* value) : m_value(std::string(value)) {}
  FormatArg(std::string_view value) : m_value(std::string(value)) {}
  FormatArg(std::string value) : m_value(std::move(value)) {}
  FormatArg(DateTime value) : m_value(value) {}
  FormatArg(TimeSpan value) : m_value(value.ToString()) {}
  FormatArg(const void*) = delete;

  template <class E>
  requires std::is_enum_v<E> FormatArg(E value) : m_value(static_cast<int64_t>(value)) {
    if constexpr (NamedEnum<E>) {
      m_value = EnumName(value);
    }
  }

  std::string ToText(std::string_view style) const;

 private:
  std::variant<int64_t, float, double, std::string, DateTime> m_value;
};

/// Writes one value. A date takes a pattern such as "MMM dd". A number takes one of these styles:
///
///     ""      7 significant digits for a float, 15 for a double      "R"     as many as it takes to read it back
///     "D4"    0042          "X2"    2A            "F2"    1234.50    "N0"    1,235
///     "P2"    12.50 %       "00"    07            "0.##"  1.5
///
/// Halves round away from zero. A style that does not fit the value is ignored.
///
/// A style of words between bars, "day|days" or "день|дня|дней", writes the word for a whole number, or a text that
/// holds one: of two forms, the first for one; of three, the forms for 1, 21, 31...; 2-4, 22-24...; and the rest.
inline std::string ToText(const FormatArg& value, std::string_view style = {}) {
  return value.ToText(style);
}

std::string FormatList(std::string_view pattern, std::span<const FormatArg> args);

/// Fills in "{0}", "{1:00}" and "{2,-8}" (padded to a width); "{{" and "}}" are braces. Patterns come from
/// translations, so a bad one never throws: what cannot be filled in stays as it is.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  const std::initializer_list<FormatArg> list = {FormatArg(args)...};
  return FormatList(pattern, list);
}

/// The texts of all items, with the separator between them.
template <class Range>
std::string Join(const Range& items, std::string_view separator) {
  std::string text;
  std::string_view before;
  for (const auto& item : items) {
    text.append(before).append(ToText(item));
    before = separator;
  }
  return text;
}

}  // namespace lh
