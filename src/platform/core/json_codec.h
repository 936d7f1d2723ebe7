#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json_fwd.h"

// The workings of json_record.h. The templates only note where a value is and which codec it has; all else is done in
// json_codec.cpp, so that a record costs little to compile.

namespace lh {

/// How one type is read and written: `static void Read(const Json&, T&)` and `static void Write(Json&, const T&)`.
template <class T>
struct JsonCodec;

namespace detail {

template <class T>
concept Nullable = requires(T value) {
  value.reset();
  *value;
};

bool IsNull(const Json& json);

/// A value of any type to read into.
class JsonTarget {
 public:
  template <class T>
  explicit JsonTarget(T& value) : m_value(&value), m_read(&ReadAs<T>) {}

  void Read(const Json& json) const { m_read(json, m_value); }

 private:
  template <class T>
  static void ReadAs(const Json& json, void* value) {
    if (Nullable<T> || std::is_same_v<T, Json> || !IsNull(json)) {
      JsonCodec<T>::Read(json, *static_cast<T*>(value));
    }
  }

  void* m_value;
  void (*m_read)(const Json&, void*);
};

/// A value of any type to write.
class JsonSource {
 public:
  template <class T>
  explicit JsonSource(const T& value) : m_value(&value), m_write(&WriteAs<T>) {}

  /// Throws on values that nest without end.
  void Write(Json& json) const;

 private:
  template <class T>
  static void WriteAs(Json& json, const void* value) {
    JsonCodec<T>::Write(json, *static_cast<const T*>(value));
  }

  const void* m_value;
  void (*m_write)(Json&, const void*);
};

void ReadText(std::string_view text, JsonTarget target);
std::string WriteText(JsonSource source);

int64_t ReadInteger(const Json& json, int64_t min, uint64_t max);
void WriteInteger(Json& json, int64_t value);

size_t ArraySize(const Json& json);
void ReadElement(const Json& array, size_t index, JsonTarget target);
void MakeArray(Json& json);
void WriteElement(Json& array, JsonSource source);

size_t ObjectSize(const Json& json);
void ReadKey(const Json& object, size_t index, JsonTarget key);
void ReadEntry(const Json& object, size_t index, JsonTarget value);
void MakeObject(Json& json);
void WriteEntry(Json& object, JsonSource key, JsonSource value);

/// A codec whose functions are in json_codec.cpp.
template <class T>
struct CompiledCodec {
  static void Read(const Json& json, T& value);
  static void Write(Json& json, const T& value);
};

}  // namespace detail

/// What a record's `DescribeJson` hands its fields to, for reading and for writing alike.
class JsonFields {
 public:
  static JsonFields Reading(const Json& json);
  static JsonFields Writing(Json& json);

  template <class T>
  JsonFields& Add(std::string_view name, T& field) {
    Visit(name, {detail::JsonTarget(field), detail::JsonSource(field)});
    return *this;
  }

  /// The names are separated by commas.
  template <class... T>
  void AddAll(std::string_view names, T&... fields) {
    VisitAll(names, {Field{detail::JsonTarget(fields), detail::JsonSource(fields)}...});
  }

 private:
  struct Field {
    detail::JsonTarget target;
    detail::JsonSource source;
  };

  void Visit(std::string_view name, const Field& field);
  void VisitAll(std::string_view names, std::initializer_list<Field> fields);

  const JsonObject* m_read = nullptr;
  JsonObject* m_written = nullptr;
};

template <class T>
concept JsonRecord = requires(T record, JsonFields fields) {
  record.DescribeJson(fields);
};

template <JsonRecord T>
struct JsonCodec<T> {
  static void Read(const Json& json, T& record) {
    JsonFields fields = JsonFields::Reading(json);
    record.DescribeJson(fields);
    if constexpr (requires { record.OnAfterDeserialize(); }) {
      record.OnAfterDeserialize();
    }
  }

  static void Write(Json& json, const T& value) {
    // One description serves both directions; writing changes nothing through it.
    T& record = const_cast<T&>(value);
    if constexpr (requires { record.OnBeforeSerialize(); }) {
      record.OnBeforeSerialize();
    }
    JsonFields fields = JsonFields::Writing(json);
    record.DescribeJson(fields);
  }
};

class DateTime;
struct Color;
struct Rect;

template <class T, class... Types>
concept OneOf = (std::same_as<T, Types> || ...);

template <OneOf<bool, uint64_t, float, double, std::string, DateTime, Color, Rect, Json, JsonObject, JsonArray> T>
struct JsonCodec<T> : detail::CompiledCodec<T> {};

template <OneOf<int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t> T>
struct JsonCodec<T> {
  static void Read(const Json& json, T& value) {
    value = static_cast<T>(detail::ReadInteger(json, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
  }
  static void Write(Json& json, T value) { detail::WriteInteger(json, value); }
};

template <class E>
requires std::is_enum_v<E>
struct JsonCodec<E> {
  using Number = std::underlying_type_t<E>;

  static void Read(const Json& json, E& value) {
    Number number{};
    JsonCodec<Number>::Read(json, number);
    value = static_cast<E>(number);
  }
  static void Write(Json& json, E value) { JsonCodec<Number>::Write(json, static_cast<Number>(value)); }
};

/// The vectors of math.h.
template <class V>
requires(!JsonRecord<V> && requires(V vector) { vector[V::length() - 1] = vector.x; }) struct JsonCodec<V> {
  static void Read(const Json& json, V& vector) { Describe(JsonFields::Reading(json), vector); }
  static void Write(Json& json, V vector) { Describe(JsonFields::Writing(json), vector); }

  static void Describe(JsonFields fields, V& vector) {
    for (int axis = 0; axis < V::length(); ++axis) {
      fields.Add(std::string_view("xyzw").substr(axis, 1), vector[axis]);
    }
  }
};

namespace detail {

template <class List>
struct ListWriter {
  static void Write(Json& json, const List& list) {
    MakeArray(json);
    for (const typename List::value_type& item : list) {
      WriteElement(json, JsonSource(item));
    }
  }
};

}  // namespace detail

template <class T>
struct JsonCodec<std::vector<T>> : detail::ListWriter<std::vector<T>> {
  static void Read(const Json& json, std::vector<T>& list) {
    const size_t size = detail::ArraySize(json);
    list.clear();
    list.reserve(size);
    for (size_t index = 0; index < size; ++index) {
      T item{};
      detail::ReadElement(json, index, detail::JsonTarget(item));
      list.push_back(std::move(item));
    }
  }
};

/// Elements that the text lacks keep their values, and those beyond the array are dropped.
template <class T, size_t N>
struct JsonCodec<std::array<T, N>> : detail::ListWriter<std::array<T, N>> {
  static void Read(const Json& json, std::array<T, N>& list) {
    for (size_t index = 0; index < std::min(N, detail::ArraySize(json)); ++index) {
      detail::ReadElement(json, index, detail::JsonTarget(list[index]));
    }
  }
};

template <class Map>
requires(!JsonRecord<Map> && !std::same_as<Map, JsonObject> &&
         requires { typename Map::mapped_type; }) struct JsonCodec<Map> {
  static void Read(const Json& json, Map& map) {
    const size_t size = detail::ObjectSize(json);
    map.clear();
    for (size_t index = 0; index < size; ++index) {
      typename Map::key_type key{};
      detail::ReadKey(json, index, detail::JsonTarget(key));
      detail::ReadEntry(json, index, detail::JsonTarget(map[key]));
    }
  }

  static void Write(Json& json, const Map& map) {
    detail::MakeObject(json);
    for (const auto& [key, value] : map) {
      detail::WriteEntry(json, detail::JsonSource(key), detail::JsonSource(value));
    }
  }
};

template <class T>
struct JsonCodec<std::shared_ptr<T>> {
  static void Read(const Json& json, std::shared_ptr<T>& pointer) {
    if (detail::IsNull(json)) {
      pointer.reset();
      return;
    }
    if (!pointer) {
      pointer = std::make_shared<T>();
    }
    JsonCodec<T>::Read(json, *pointer);
  }

  static void Write(Json& json, const std::shared_ptr<T>& pointer) {
    JsonCodec<T>::Write(json, *(pointer ? pointer : std::make_shared<T>()));
  }
};

template <class T>
struct JsonCodec<std::optional<T>> {
  static void Read(const Json& json, std::optional<T>& value) {
    if (detail::IsNull(json)) {
      value.reset();
    } else {
      JsonCodec<T>::Read(json, value ? *value : value.emplace());
    }
  }

  static void Write(Json& json, const std::optional<T>& value) {
    if (value) {
      JsonCodec<T>::Write(json, *value);
    }
  }
};

}  // namespace lh
