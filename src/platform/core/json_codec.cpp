#include "platform/core/json_codec.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/core/format.h"
#include "platform/core/json.h"
#include "platform/core/math.h"
#include "platform/core/text.h"

namespace lh {
namespace {

/// Returns what `found` points to, which is null when the JSON value is not what was expected.
template <class Pointer>
auto Expect(const Pointer& found, std::string_view expected) -> decltype(*found) {
  if (!found) {
    throw JsonError(fmt::format("expected {}", expected));
  }
  return *found;
}

const JsonObject& ObjectOf(const Json& json) {
  return Expect(json.if_object(), "an object");
}

const JsonArray& ArrayOf(const Json& json) {
  return Expect(json.if_array(), "an array");
}

/// Reads a member or an element. An error on its way out gathers the path: "rooms: 2: id: expected a number".
template <class Place>
void ReadAt(const Place& place, const Json& json, detail::JsonTarget target) {
  try {
    target.Read(json);
  } catch (const JsonError& error) {
    throw JsonError(fmt::format("{}: {}", place, error.what()));
  }
}

std::string TextOf(const Json& json) {
  if (json.is_string()) {
    return std::string(json.get_string());
  }
  if (json.is_structured()) {
    throw JsonError("expected a single value");
  }
  return json.is_bool() ? ToText(json.get_bool()) : json.is_double() ? ToText(json.get_double(), "R") : WriteJson(json);
}

void Decode(const Json& json, std::string& value) {
  value = TextOf(json);
}

void Decode(const Json& json, double& value) {
  value = json.is_number() ? json.to_number<double>() : Expect(TryParse<double>(TextOf(json)), "a number");
}

void Decode(const Json& json, float& value) {
  const double number = FromJson<double>(json);
  if (!std::isfinite(static_cast<float>(number))) {
    throw JsonError("the number is out of range");
  }
  value = static_cast<float>(number);
}

void Decode(const Json& json, uint64_t& value) {
  value = Expect(TryParse<uint64_t>(TextOf(json)), "a whole number, not negative");
}

void Decode(const Json& json, bool& value) {
  if (json.is_bool()) {
    value = json.get_bool();
  } else {
    value = json.is_number() ? json.to_number<double>() != 0 : Expect(TryParse<bool>(TextOf(json)), "true or false");
  }
}

void Decode(const Json& json, DateTime& value) {
  value = Expect(DateTime::TryParse(TextOf(json)), "a date");
}

void Decode(const Json& json, Json& value) {
  value = json;
}

void Decode(const Json& json, JsonObject& value) {
  value = ObjectOf(json);
}

void Decode(const Json& json, JsonArray& value) {
  value = ArrayOf(json);
}

void Describe(JsonFields fields, Color& color) {
  fields.AddAll("r, g, b, a", color.r, color.g, color.b, color.a);
}

void Describe(JsonFields fields, Rect& rect) {
  fields.AddAll("x, y, width, height", rect.x, rect.y, rect.width, rect.height);
}

}  // namespace

namespace detail {

template <class T>
void CompiledCodec<T>::Read(const Json& json, T& value) {
  if constexpr (OneOf<T, Color, Rect>) {
    Describe(JsonFields::Reading(json), value);
  } else {
    Decode(json, value);
  }
}

template <class T>
void CompiledCodec<T>::Write(Json& json, const T& value) {
  if constexpr (OneOf<T, Color, Rect>) {
    T copy = value;
    Describe(JsonFields::Writing(json), copy);
  } else if constexpr (OneOf<T, DateTime>) {
    json = value.ToIso8601();
  } else if constexpr (OneOf<T, float>) {
    // By way of its shortest text, since plain widening turns 0.1 into 0.10000000149.
    json = TryParse<double>(fmt::format("{}", value)).value_or(value);
  } else {
    json = value;
  }
}

template struct CompiledCodec<bool>;
template struct CompiledCodec<uint64_t>;
template struct CompiledCodec<float>;
template struct CompiledCodec<double>;
template struct CompiledCodec<std::string>;
template struct CompiledCodec<DateTime>;
template struct CompiledCodec<Color>;
template struct CompiledCodec<Rect>;
template struct CompiledCodec<Json>;
template struct CompiledCodec<JsonObject>;
template struct CompiledCodec<JsonArray>;

bool IsNull(const Json& json) {
  return json.is_null();
}

void JsonSource::Write(Json& json) const {
  thread_local int depth = 0;
  struct Level {
    Level() { ++depth; }
    ~Level() { --depth; }
  } level;
  if (depth > kMaxJsonDepth + 1) {
    throw JsonError("A record is nested too deeply");
  }
  m_write(json, m_value);
}

void ReadText(std::string_view text, JsonTarget target) {
  target.Read(ParseJson(text));
}

std::string WriteText(JsonSource source) {
  Json json;
  source.Write(json);
  return WriteJson(json);
}

int64_t ReadInteger(const Json& json, int64_t min, uint64_t max) {
  constexpr double kBeyondInt64 = 0x1p63;
  std::optional<int64_t> value = json.is_int64() ? json.get_int64() : TryParse<int64_t>(TextOf(json));
  if (!value) {
    const double rounded = std::nearbyint(FromJson<double>(json));
    value = std::abs(rounded) < kBeyondInt64 ? std::optional(static_cast<int64_t>(rounded)) : std::nullopt;
  }
  if (!value || *value < min || std::cmp_greater(*value, max)) {
    throw JsonError("the number is out of range");
  }
  return *value;
}

void WriteInteger(Json& json, int64_t value) {
  json = value;
}

size_t ArraySize(const Json& json) {
  return ArrayOf(json).size();
}

void ReadElement(const Json& array, size_t index, JsonTarget target) {
  ReadAt(index, array.get_array()[index], target);
}

void MakeArray(Json& json) {
  json.emplace_array();
}

void WriteElement(Json& array, JsonSource source) {
  source.Write(array.get_array().emplace_back(nullptr));
}

size_t ObjectSize(const Json& json) {
  return ObjectOf(json).size();
}

void ReadKey(const Json& object, size_t index, JsonTarget key) {
  const std::string_view name = object.get_object().begin()[index].key();
  ReadAt(name, Json(name), key);
}

void ReadEntry(const Json& object, size_t index, JsonTarget value) {
  const auto& entry = object.get_object().begin()[index];
  ReadAt(std::string_view(entry.key()), entry.value(), value);
}

void MakeObject(Json& json) {
  json.emplace_object();
}

void WriteEntry(Json& object, JsonSource key, JsonSource value) {
  Json name;
  key.Write(name);
  value.Write(object.get_object()[TextOf(name)]);
}

}  // namespace detail

JsonFields JsonFields::Reading(const Json& json) {
  JsonFields fields;
  fields.m_read = &ObjectOf(json);
  return fields;
}

JsonFields JsonFields::Writing(Json& json) {
  JsonFields fields;
  fields.m_written = &json.emplace_object();
  return fields;
}

void JsonFields::Visit(std::string_view name, const Field& field) {
  if (m_written) {
    field.source.Write((*m_written)[name]);
  } else if (const Json* member = m_read->if_contains(name)) {
    ReadAt(name, *member, field.target);
  }
}

void JsonFields::VisitAll(std::string_view names, std::initializer_list<Field> fields) {
  constexpr std::string_view kSeparators = ", ";
  size_t end = 0;
  for (const Field& field : fields) {
    const size_t start = names.find_first_not_of(kSeparators, end);
    end = names.find_first_of(kSeparators, start);
    Visit(names.substr(start, end - start), field);
  }
}

}  // namespace lh
