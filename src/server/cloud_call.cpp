/*
 * Builds what the cloud backend's routes have in common: answers, ids, times, JSON reading and the
 * hashing of secrets. Nothing here keeps state between calls. Failures share one JSON shape, an
 * error code word and a message, and ids and time texts both draw on the same millisecond clock.
 */
#include "server/cloud_call.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <sodium.h>

#include <algorithm>
#include <charconv>

#include "platform/core/encoding.h"
#include "platform/core/hash.h"
#include "platform/core/wall_clock.h"

namespace lh::cloud_call {
namespace {

constexpr size_t kRandomIdBytes = 8;

HttpResponse Error(int code, std::string_view word, std::string_view message) {
  return JsonResponse(WriteJson(JsonObject{{"errorCode", word}, {"message", message}}), code);
}

}  // namespace

int64_t NowMilliseconds() {
  return (WallClock::UtcNow() - DateTime::UnixEpoch()).Ticks() / kTicksPerMillisecond;
}

// Gives two digits a byte, so 32 bytes make 64 characters.
std::string RandomHex(size_t bytes) {
  std::string random(bytes, '\0');
  randombytes_buf(random.data(), random.size());
  return ToHex(random);
}

std::string NewId() {
  // The padding to eight digits keeps the length fixed and lets ids sort as text by the second:
  // 1700000000 becomes 6553f100, with 16 random digits after it.
  return fmt::format("{:08x}", NowMilliseconds() / 1000) + RandomHex(kRandomIdBytes);
}

std::string IsoTimeNow() {
  const int64_t now = NowMilliseconds();
  const std::time_t seconds = now / 1000;
  // The milliseconds need their leading zeros: 1700000000045 leaves 45, which must read .045 and
  // not .45.
  return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03d}Z", fmt::gmtime(seconds), static_cast<int>(now % 1000));
}

bool IsOneOf(std::string_view key, std::span<const char* const> keys) {
  return std::ranges::find(keys, key) != keys.end();
}

HttpResponse BadRequest(std::string_view why) {
  return Error(kBadRequest, "BAD_REQUEST", why);
}
HttpResponse Unauthorized() {
  return Error(kUnauthorized, "UNAUTHORIZED", "missing or wrong credentials");
}
HttpResponse Forbidden() {
  return Error(kForbidden, "FORBIDDEN", "this account may not do that");
}
HttpResponse NotFound() {
  return Error(http_status::kNotFound, "NOT_FOUND", "there is no such thing");
}
HttpResponse Conflict(std::string_view why) {
  return Error(kConflict, "CONFLICT", why);
}
HttpResponse TooManyRequests(int64_t wait_seconds, std::string_view why) {
  HttpResponse answer = Error(kTooManyRequests, "TOO_MANY_REQUESTS", why);
  answer.headers.Set("Retry-After", std::to_string(wait_seconds));
  return answer;
}
HttpResponse TooManyFailures(int64_t wait_seconds) {
  return TooManyRequests(wait_seconds, "too many failed logins; try again later");
}
HttpResponse NoContent() {
  return HttpResponse{.status = kNoContent};
}
HttpResponse JsonAnswer(const JsonObject& object, int code) {
  return JsonResponse(WriteJson(object), code);
}

std::optional<JsonObject> ParseObject(std::string_view body) {
  // An empty body counts as an empty object, so a request without one is not refused; an array or
  // a bare value is.
  std::optional<Json> json = TryParseJson(body.empty() ? "{}" : body);
  if (!json || !json->is_object()) {
    return std::nullopt;
  }
  return std::move(json->get_object());
}

const Json* Find(const JsonObject& object, std::string_view key) {
  return object.if_contains(key);
}

JsonObject ParseStoredObject(const std::string& json) {
  // Text that does not parse as an object reads as an empty one rather than failing the request.
  return ParseObject(json).value_or(JsonObject{});
}

bool SecretsEqual(std::string_view a, std::string_view b) {
  const std::string hash_a = ContentHash(a);
  const std::string hash_b = ContentHash(b);
  // The comparison takes one size for both sides, which hashes of equal length satisfy whatever
  // the lengths of the secrets.
  return sodium_memcmp(hash_a.data(), hash_b.data(), hash_a.size()) == 0;
}

std::string TokenHash(std::string_view token) {
  return ContentHash(token);
}

std::string FileTokenOf(const std::string& user_id, std::string_view key) {
  std::array<unsigned char, crypto_generichash_BYTES> mac{};
  // The prefix keeps this hash apart from others that might be made of the bare id with the same
  // key.
  const std::string message = "file token/" + user_id;
  crypto_generichash(mac.data(), mac.size(), reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                     reinterpret_cast<const unsigned char*>(key.data()), key.size());
  // The hash is 32 bytes, so the last 64 characters are its digits and all before them is the
  // account's id.
  return user_id + ToHex(std::string_view(reinterpret_cast<const char*>(mac.data()), mac.size()));
}

void MergeCustomKeys(JsonObject& into, const JsonObject& from, std::span<const char* const> ignored) {
  for (const auto& [key, value] : from) {
    if (!IsOneOf(key, ignored)) {
      // Replaces a key's value whole, nested objects included; keys that the sender leaves out
      // stay as they were.
      into[key] = value;
    }
  }
}

std::optional<int64_t> ParseNumber(std::string_view text) {
  int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be used up, so "12a" is refused, as are empty text, a leading space or
  // plus, and overflow. "-5" passes, so callers check the sign themselves.
  if (error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return number;
}

}  // namespace lh::cloud_call
