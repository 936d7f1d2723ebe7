/*
 * Reads the cloud limits out of the settings and refuses, by throwing RefusedBody, request bodies
 * and account holdings that go past them. ReadObject turns a body into an object; CheckStorable
 * later judges the object and text about to be written, and CheckHoldings the totals the account
 * would then have. The walks over a parsed tree share ForEachChild and recurse through it, so a
 * scalar ends each descent.
 */
#include "server/cloud_limits.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "platform/core/json.h"
#include "platform/device/settings.h"

namespace lh {
namespace {

constexpr const char* kObjectBytesKey = "cloud.max_object_bytes";

template <class Visit>
void ForEachChild(const Json& json, Visit visit) {
  if (json.is_object()) {
    for (const auto& member : json.get_object()) {
      visit(member.value());
    }
  } else if (json.is_array()) {
    for (const Json& item : json.get_array()) {
      visit(item);
    }
  }
}

/// Containers count: a scalar has depth 0, {} and [] have 1.
int Depth(const Json& json) {
  int inner = 0;
  // Each container adds one to its deepest child: in {"a":[1]} the 1 gives 0, the list 1 and the
  // object 2.
  ForEachChild(json, [&](const Json& child) { inner = std::max(inner, Depth(child)); });
  return json.is_object() || json.is_array() ? inner + 1 : 0;
}

bool HoldsOnlyFiniteNumbers(const Json& json) {
  if (json.is_double()) {
    return std::isfinite(json.get_double());
  }
  bool finite = true;
  // Once a number fails, the short circuit stops further descent, though the remaining siblings
  // are still visited.
  ForEachChild(json, [&](const Json& child) { finite = finite && HoldsOnlyFiniteNumbers(child); });
  return finite;
}

/// The setting's number, or `value` as it was when it is unset.
void ReadPositive(const char* key, size_t& value) {
  const std::string text = Settings::Get(key);
  if (text.empty()) {
    return;
  }
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so "10MB" leaves end short of the text
  // and is refused, as are "-5", 0 and a number too large for size_t.
  if (error != std::errc() || end != text.data() + text.size() || value == 0) {
    throw std::runtime_error(fmt::format("the setting {} is no positive number", key));
  }
}

}  // namespace

CloudLimits CloudLimits::FromSettings() {
  CloudLimits limits;
  ReadPositive(kObjectBytesKey, limits.m_object_bytes);
  ReadPositive("cloud.account_records", limits.m_account_records);
  ReadPositive("cloud.account_bytes", limits.m_account_bytes);
  ReadPositive("cloud.team_messages_per_minute", limits.m_team_messages_per_minute);
  return limits;
}

void CloudLimits::CheckHoldings(size_t records, size_t bytes) const {
  if (records > m_account_records) {
    throw RefusedBody(fmt::format("an account keeps at most {} records", m_account_records));
  }
  if (bytes > m_account_bytes) {
    throw RefusedBody(fmt::format("an account's records hold at most {} bytes", m_account_bytes));
  }
}

JsonObject CloudLimits::ReadObject(std::string_view body, std::string_view what) {
  std::optional<Json> json = TryParseJson(body.empty() ? "{}" : body);
  if (!json || !json->is_object()) {
    throw RefusedBody(fmt::format("{} is no JSON object", what));
  }
  if (!HoldsOnlyFiniteNumbers(*json)) {
    throw RefusedBody(fmt::format("{} holds a number too large for JSON", what));
  }
  return std::move(json->get_object());
}

void CloudLimits::CheckStorable(const JsonObject& object, std::string_view text) const {
  if (Depth(object) > kObjectDepth) {
    throw RefusedBody(fmt::format("a stored object nests at most {} levels deep", kObjectDepth));
  }
  if (text.size() > m_object_bytes) {
    throw RefusedBody(fmt::format("a stored object holds at most {} bytes", m_object_bytes));
  }
}

}  // namespace lh
