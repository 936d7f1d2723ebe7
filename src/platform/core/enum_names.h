#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Declares an `enum class` whose member names are known at run time. No comma may follow the last member.
///
///     LH_ENUM(Season, Spring = 1, Summer, Autumn, Winter);
///     EnumName(Season::Summer)       // "Summer"; `Format` writes the same
///     ParseEnum<Season>("Winter")
#define LH_ENUM(Name, ...) LH_ENUM_WITH(inline, Name, #__VA_ARGS__, __VA_ARGS__)

/// The same inside a class.
#define LH_NESTED_ENUM(Name, ...) LH_ENUM_WITH(friend, Name, #__VA_ARGS__, __VA_ARGS__)

// The member list is read a second time as a list of variables, whose constructors note each value.
#define LH_ENUM_WITH(linkage, Name, text, ...)                                                                      \
  enum class Name : int32_t { __VA_ARGS__ };                                                                        \
  [[maybe_unused]] linkage const ::lh::detail::EnumTable& DescribeEnum(Name) {                                      \
    static const ::lh::detail::EnumTable table(text, [] { [[maybe_unused]] ::lh::detail::EnumProbe __VA_ARGS__; }); \
    return table;                                                                                                   \
  }                                                                                                                 \
  static_assert(true)

namespace lh {
namespace detail {

class EnumProbe {
 public:
  EnumProbe();
  EnumProbe(int32_t value);
  EnumProbe(const EnumProbe& other) : EnumProbe(other.m_value) {}
  operator int32_t() const { return m_value; }

 private:
  int32_t m_value;
};

struct EnumTable {
  EnumTable(std::string_view declaration, void (*declare_probes)());

  std::string NameOf(int32_t value) const;
  std::optional<int32_t> ValueOf(std::string_view name, bool ignore_case) const;

  std::vector<std::string> names;
  std::vector<int32_t> values;
};

}  // namespace detail

template <class E>
concept NamedEnum = requires(E value) {
  DescribeEnum(value);
};

/// The name of the first member with this value, or the number when there is none.
template <NamedEnum E>
std::string EnumName(E value) {
  return DescribeEnum(value).NameOf(static_cast<int32_t>(value));
}

/// The member of this name. Numbers are not names.
template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name, bool ignore_case = false) {
  const std::optional<int32_t> value = DescribeEnum(E()).ValueOf(name, ignore_case);
  return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

/// All members, in the order of their declaration.
template <NamedEnum E>
std::vector<E> EnumValues() {
  std::vector<E> members;
  for (const int32_t value : DescribeEnum(E()).values) {
    members.push_back(static_cast<E>(value));
  }
  return members;
}

/// For numbers that came from outside.
template <NamedEnum E>
bool IsEnumMember(E value) {
  return ParseEnum<E>(EnumName(value)).has_value();
}

}  // namespace lh
