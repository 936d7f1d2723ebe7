/*
 * Reads, compares and merges the JSON keys of cloud records. Comparison goes through
 * CloudTextForm, so a value that comes back as text instead of a number does not count as changed.
 */
#include "cloud/rest/cloud_json.h"

#include "platform/core/date_time.h"
#include "platform/core/json.h"

namespace lh {

template <class T>
T ReadCloudValue(const JsonObject& object, const std::string& key) {
  const auto found = object.find(key);
  if (found == object.end() || found->value().is_null()) {
    return T();
  }
  try {
    return FromJson<T>(found->value());
  } catch (const JsonError&) {
    return T();
  }
}

// The template's body is visible only here, so another type needs its own line to link.
template bool ReadCloudValue<bool>(const JsonObject&, const std::string&);
template int32_t ReadCloudValue<int32_t>(const JsonObject&, const std::string&);
template int64_t ReadCloudValue<int64_t>(const JsonObject&, const std::string&);
template float ReadCloudValue<float>(const JsonObject&, const std::string&);
template double ReadCloudValue<double>(const JsonObject&, const std::string&);
template std::string ReadCloudValue<std::string>(const JsonObject&, const std::string&);
template DateTime ReadCloudValue<DateTime>(const JsonObject&, const std::string&);

std::string CloudTextForm(const Json& value) {
  if (value.is_null()) {
    return {};
  }
  if (const boost::json::string* text = value.if_string()) {
    return std::string(*text);
  }
  return WriteJson(value);
}

JsonObject ChangedCloudKeys(const JsonObject& client, const JsonObject& server) {
  JsonObject changed;
  for (const auto& [key, value] : client) {
    const auto known = server.find(key);
    // Client {a: 5, b: "x"} against server {a: "5"} gives {b: "x"}. Keys that only the server
    // holds are not reported.
    if (known == server.end() || CloudTextForm(known->value()) != CloudTextForm(value)) {
      changed[key] = value;
    }
  }
  return changed;
}

void MergeCloudKeys(JsonObject& into, const JsonObject& from) {
  for (const auto& [key, value] : from) {
    // Replaces whole values: a nested object is overwritten, not merged.
    into[key] = value;
  }
}

}  // namespace lh
