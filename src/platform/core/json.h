#pragma once

#include <boost/json/value.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/json_record.h"

// The JSON document model: `Json`, `JsonObject` and `JsonArray` are Boost.JSON's. It is slow to compile, so headers
// include json_fwd.h or json_record.h instead. Two traps: `Json copy{other}` makes an array (write `Json copy =
// other`), and `erase` reorders an object (use `stable_erase`).

namespace lh {

/// Throws `JsonError`. A byte-order mark is skipped; of two members with one name the last counts.
Json ParseJson(std::string_view text);
std::optional<Json> TryParseJson(std::string_view text);

/// Compact and always well-formed: broken UTF-8 is replaced, and a number that is not finite is written as null.
std::string WriteJson(const Json& json);

/// Null when `json` is no object or has no such member.
const Json* FindMember(const Json& json, std::string_view key);

/// The document for any type that json_record.h knows. Use it for floats too: 0.1f then stays 0.1.
template <class T>
Json ToJson(const T& value) {
  Json json;
  JsonCodec<T>::Write(json, value);
  return json;
}

/// Converts as json_record.h describes; JSON null gives the default value. Throws `JsonError`.
template <class T>
T FromJson(const Json& json) {
  T value{};
  ReadJson(json, value);
  return value;
}

/// A member of an object, or the fallback when it is absent, null or of a kind that does not convert.
template <class T>
T MemberOr(const Json& json, std::string_view key, T fallback = T()) {
  const Json* member = FindMember(json, key);
  try {
    return member && !member->is_null() ? FromJson<T>(*member) : fallback;
  } catch (const JsonError&) {
    return fallback;
  }
}

}  // namespace lh
