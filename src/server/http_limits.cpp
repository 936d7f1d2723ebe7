/*
 * Builds the server's limits from settings, using a default for each one left empty. Each value is
 * first checked alone, as a positive number, and then the limits that must contain one another are
 * compared. Any failure throws, so a caller gets either a consistent set or none.
 */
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
  // For the unsigned types only zero can fail the comparison; the signed and floating ones can
  // also be negative.
  if (!value || *value <= 0) {
    throw StartupError(fmt::format("The setting {} is not a positive number", key));
  }
  return *value;
}

void CheckAtLeast(size_t value, const char* key, size_t least, const char* least_key) {
  if (value < least) {
    throw StartupError(fmt::format("The setting {} is less than {}", key, least_key));
  }
}

}  // namespace

HttpLimits HttpLimits::FromSettings() {
  // Read ahead of the rest because the default share of one address derives from the value set,
  // not from the built-in default: 100 connections give 25, and 2 give 1.
  const size_t connections = PositiveSetting<uint64_t>("server.connections", kDefaultConnections);
  const size_t bodies_bytes = PositiveSetting<uint64_t>("server.bodies_bytes", kDefaultBodiesBytes);
  const HttpLimits limits{
      .body_bytes = PositiveSetting<uint64_t>("server.body_bytes", kDefaultBodyBytes),
      .request_seconds = PositiveSetting<double>("server.request_seconds", kDefaultRequestSeconds),
      .workers = PositiveSetting<int32_t>("server.workers", kDefaultWorkers),
      .connections = connections,
      .address_connections = PositiveSetting<uint64_t>("server.address_connections", AddressShareOf(connections)),
      .header_fields = PositiveSetting<uint64_t>("server.header_fields", kDefaultHeaderFields),
      .bodies_bytes = bodies_bytes,
      .address_bodies_bytes = PositiveSetting<uint64_t>("server.address_bodies_bytes", AddressShareOf(bodies_bytes)),
      .answer_bytes = PositiveSetting<uint64_t>("server.answer_bytes", kDefaultAnswerBytes),
      .address_answer_bytes = PositiveSetting<uint64_t>("server.address_answer_bytes", kDefaultAddressAnswerBytes),
      .address_requests_per_second =
          PositiveSetting<uint64_t>("server.address_requests_per_second", kDefaultAddressRequestsPerSecond),
      .address_write_bytes_per_second =
          PositiveSetting<uint64_t>("server.address_write_bytes_per_second", kDefaultAddressWriteBytesPerSecond)};
  // Equal values pass. The defaults are checked too, so changing one setting can require another:
  // `server.bodies_bytes` at 16 MiB alone gives an address 4 MiB, less than the default body of 8
  // MiB, and the third check throws.
  CheckAtLeast(limits.connections, "server.connections", limits.address_connections, "server.address_connections");
  CheckAtLeast(limits.bodies_bytes, "server.bodies_bytes", limits.address_bodies_bytes, "server.address_bodies_bytes");
  CheckAtLeast(limits.address_bodies_bytes, "server.address_bodies_bytes", limits.body_bytes, "server.body_bytes");
  CheckAtLeast(limits.address_answer_bytes, "server.address_answer_bytes", limits.answer_bytes, "server.answer_bytes");
  return limits;
}

}  // namespace lh
