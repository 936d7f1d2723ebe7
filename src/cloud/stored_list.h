#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json_record.h"
#include "platform/core/log.h"
#include "shell/data/db.h"

namespace lh {

/// A list of records that the cloud's bookkeeping keeps as the JSON text of one key of the key-value store. A text
/// that does not read is forgotten, with a warning that names `what` it held.
template <class T>
std::vector<T> LoadStoredList(std::string_view key, std::string_view what) {
  const std::string text = DB::GetString(key);
  if (text.empty()) {
    return {};
  }
  std::optional<std::vector<T>> entries = TryFromJsonText<std::vector<T>>(text);
  if (!entries) {
    Log::Warning("Cloud: the list of " + std::string(what) + " does not read, and is forgotten");
    return {};
  }
  return std::move(*entries);
}

/// An empty list deletes the key.
template <class T>
void StoreList(std::string_view key, const std::vector<T>& entries) {
  if (entries.empty()) {
    DB::DeleteKey(key);
  } else {
    DB::SetString(key, ToJsonText(entries));
  }
}

}  // namespace lh
