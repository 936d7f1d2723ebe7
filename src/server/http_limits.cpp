#include "server/http_limits.h"

#include <fmt/format.h>

#include "platform/core/text.h"
#include "platform/device/data_folder.h"
#include "platform/device/settings.h"

namespace lh {
namespace {

template <class T>
T PositiveSetting(const char* key, T fallback) {
  const std::string text = Settings::Get(key);
  if (text.empty()) {
    return fallback;
  }
  const std::optional<T> value = TryParse<T>(text);
  if (!value || *value <= 0) {
    throw StartupError(fmt::format("The setting {} is not a positive number", key));
  }
  return *value;
}

}  // namespace

HttpLimits HttpLimits::FromSettings() {
  return {.body_bytes = PositiveSetting<uint64_t>("server.body_bytes", kDefaultBodyBytes),
          .request_seconds = PositiveSetting<double>("server.request_seconds", kDefaultRequestSeconds),
          .workers = PositiveSetting<int32_t>("server.workers", kDefaultWorkers)};
}

}  // namespace lh
