#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json.h"
#include "server/cloud_tables.h"

namespace lh::team_fields {

/// The values of a team record's keys as the backend reads them: a key that is absent or of another kind reads as
/// empty text, 0 or false, as the game reads it.
inline std::string Text(const JsonObject& record, std::string_view key) {
  const Json* value = record.if_contains(key);
  return value && value->is_string() ? std::string(value->get_string()) : std::string();
}

inline int64_t Whole(const JsonObject& record, std::string_view key) {
  const Json* value = record.if_contains(key);
  if (value && value->is_int64()) {
    return value->get_int64();
  }
  return value && value->is_uint64() ? static_cast<int64_t>(value->get_uint64()) : 0;
}

inline bool Truth(const JsonObject& record, std::string_view key) {
  const Json* value = record.if_contains(key);
  return value && value->is_bool() && value->get_bool();
}

template <class Enum>
Enum EnumOf(const JsonObject& record, std::string_view key) {
  return static_cast<Enum>(Whole(record, key));
}

/// The account that made the record.
inline std::string Owner(const JsonObject& record) {
  return Text(record, "_owner");
}

/// Those of the records that read as objects, in their order.
inline std::vector<JsonObject> Objects(const std::vector<StoredRecord>& records) {
  std::vector<JsonObject> rows;
  for (const StoredRecord& record : records) {
    std::optional<Json> json = TryParseJson(record.json);
    if (json && json->is_object()) {
      rows.push_back(std::move(json->get_object()));
    }
  }
  return rows;
}

/// The table's records that read as objects, in the order they were made.
inline std::vector<JsonObject> Rows(CloudTables& store, const char* table) {
  return Objects(store.Records(table));
}

inline std::optional<JsonObject> Row(CloudTables& store, const char* table, const std::string& id) {
  const std::optional<StoredRecord> record = id.empty() ? std::nullopt : store.Record(table, id);
  std::optional<Json> json = record ? TryParseJson(record->json) : std::nullopt;
  if (!json || !json->is_object()) {
    return std::nullopt;
  }
  return std::move(json->get_object());
}

}  // namespace lh::team_fields
