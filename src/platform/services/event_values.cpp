/*
 * Converts an event value to text or JSON by visiting the type it holds, and picks the type again
 * from the JSON when reading.
 */
#include "platform/services/event_values.h"

#include "platform/core/format.h"
#include "platform/core/json.h"

namespace lh {

std::string EventValueText(const EventValue& value) {
  return std::visit([](const auto& held) { return ToText(held); }, value);
}

void JsonCodec<EventValue>::Read(const Json& json, EventValue& value) {
  // 12 comes back as `int64_t`, 0.5 as `double`; a `float` is never restored.
  if (json.is_bool()) {
    value = json.get_bool();
  } else if (json.is_int64()) {
    value = json.get_int64();
  } else if (json.is_double()) {
    value = json.get_double();
  } else {
    value = FromJson<std::string>(json);
  }
}

void JsonCodec<EventValue>::Write(Json& json, const EventValue& value) {
  json = std::visit([](const auto& held) { return ToJson(held); }, value);
}

}  // namespace lh
