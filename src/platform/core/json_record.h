#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/json_codec.h"

/// Makes a type a JSON record, by listing its stored fields in their order. It goes in a public section; the fields
/// may be private.
///
///     struct Reward {
///       GameItem item{};
///       int count = 1;
///       bool shown = false;  // not stored
///       LH_JSON_FIELDS(item, count);
///     };
///
/// Where members are not named as the fields are, write the function yourself:
///
///     void DescribeJson(JsonFields& fields) { fields.Add("_id", m_id).Add("name", m_name); }
///
/// A field is a number, bool, string, enumeration (its integer), record, vector or array, map (an object; keys are
/// strings, integers or enumerations), `shared_ptr` (an empty one is written as a default value), `optional`,
/// Vec2/3/4, `Color`, `Rect`, `DateTime` (ISO 8601) or `Json`. Specialise `JsonCodec` for anything else.
///
/// Reading leaves a field alone when its member is absent or null (null empties a `shared_ptr` or `optional`), and
/// ignores unknown members. Lists and maps are replaced; a nested record is filled in place. A number may come as
/// text, a bool as a number or text, and a text as any of these. What still does not fit throws `JsonError`.
///
/// A record may have the public hooks `void OnBeforeSerialize()` and `void OnAfterDeserialize()`. The first may change
/// the record, so such a record must not be defined `const`.
#define LH_JSON_FIELDS(...)                        \
  template <class Fields>                          \
  void DescribeJson(Fields& json_fields) {         \
    json_fields.AddAll(#__VA_ARGS__, __VA_ARGS__); \
  }                                                \
  static_assert(true)

/// The same for a record that extends another, whose fields come first.
#define LH_JSON_FIELDS_AFTER(Base, ...)            \
  template <class Fields>                          \
  void DescribeJson(Fields& json_fields) {         \
    Base::DescribeJson(json_fields);               \
    json_fields.AddAll(#__VA_ARGS__, __VA_ARGS__); \
  }                                                \
  static_assert(true)

namespace lh {

/// Compact JSON text for a record, or for any other type that a field may have.
template <class T>
std::string ToJsonText(const T& value) {
  return detail::WriteText(detail::JsonSource(value));
}

/// Fills an existing value. Throws `JsonError`, and may then have filled a part of it.
template <class T>
void ReadJsonText(std::string_view text, T& value) {
  detail::ReadText(text, detail::JsonTarget(value));
}

/// The same from a document.
template <class T>
void ReadJson(const Json& json, T& value) {
  detail::JsonTarget(value).Read(json);
}

/// Throws `JsonError`.
template <class T>
T FromJsonText(std::string_view text) {
  T value{};
  ReadJsonText(text, value);
  return value;
}

/// Nothing where `FromJsonText` would throw.
template <class T>
std::optional<T> TryFromJsonText(std::string_view text) {
  try {
    return FromJsonText<T>(text);
  } catch (const JsonError&) {
    return std::nullopt;
  }
}

}  // namespace lh
