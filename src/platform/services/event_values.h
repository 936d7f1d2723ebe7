#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "platform/core/json_record.h"
#include "platform/core/ordered_map.h"

namespace lh {

using EventValue = std::variant<std::string, bool, int64_t, float, double>;

/// What goes with an event, in order: `{{"level", 12}, {"source", "Shop"}}`.
using EventValues = OrderedMap<std::string, EventValue>;

/// As `ToText` writes it.
std::string EventValueText(const EventValue& value);

/// A number with a fraction is read back as a double.
template <>
struct JsonCodec<EventValue> {
  static void Read(const Json& json, EventValue& value);
  static void Write(Json& json, const EventValue& value);
};

}  // namespace lh
