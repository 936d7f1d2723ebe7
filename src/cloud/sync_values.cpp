/*
 * Typed reads and a sparing write over the JSON values of a `CloudUser`. Both readers go through
 * one template, which turns a failed conversion into an error that names the key and the kind
 * found, while the writer compares text forms before it touches the record.
 */
#include "cloud/sync_values.h"

#include "cloud/cloud_user.h"
#include "cloud/rest/cloud_json.h"
#include "platform/core/format.h"
#include "platform/core/json.h"

namespace lh {
namespace {

const char* KindOf(const Json& value) {
  switch (value.kind()) {
    case boost::json::kind::object:
      return "an object";
    case boost::json::kind::array:
      return "a list";
    case boost::json::kind::string:
      return "a text";
    case boost::json::kind::bool_:
      return "a truth value";
    // Null would land here too, but `ReadSyncValue` returns before it asks for the kind, so only
    // the numeric kinds are left.
    default:
      return "a number";
  }
}

template <class T>
T ReadSyncValue(const CloudUser& user, const std::string& key, const char* expected) {
  const Json* value = user.Find(key);
  if (!value || value->is_null()) {
    return T();
  }
  try {
    return FromJson<T>(*value);
  } catch (const JsonError&) {
    throw SyncValueError(
        Format("the cloud's \"{0}\" holds {1} that does not read as {2}", key, KindOf(*value), expected));
  }
}

}  // namespace

int ReadSyncInt(const CloudUser& user, const std::string& key) {
  return ReadSyncValue<int32_t>(user, key, "a whole number");
}

std::string ReadSyncString(const CloudUser& user, const std::string& key) {
  return ReadSyncValue<std::string>(user, key, "a text");
}

void WriteSyncValue(CloudUser& user, const std::string& key, const Json& value) {
  const Json* held = user.Find(key);
  const std::string heldText = held ? CloudTextForm(*held) : std::string();
  // A missing key is written even when the new value's text form is empty, which `heldText` alone
  // could not tell from a held empty text.
  if (!held || heldText != CloudTextForm(value)) {
    user.SetJson(key, value);
  }
}

}  // namespace lh
