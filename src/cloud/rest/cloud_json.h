#pragma once

#include <string>

#include "platform/core/json_fwd.h"

namespace lh {

/// How records and users read their keys: the default of T when absent, null or of a kind that does not convert;
/// numbers convert from their text too. For bool, int32_t, int64_t, float, double, std::string and DateTime.
template <class T>
T ReadCloudValue(const JsonObject& object, const std::string& key);

/// A value as a save compares it: a text's characters, a number's digits, null as the empty text, anything else as its
/// JSON. So 5 equals "5", and null equals "".
std::string CloudTextForm(const Json& value);

/// The keys of `client` that `server` lacks or holds with another text form, in `client`'s order.
JsonObject ChangedCloudKeys(const JsonObject& client, const JsonObject& server);

/// Copies every key of `from` into `into`, in `from`'s order.
void MergeCloudKeys(JsonObject& into, const JsonObject& from);

}  // namespace lh
