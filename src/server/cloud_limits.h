#pragma once

#include <cstddef>
#include <stdexcept>
#include <string_view>

#include "platform/core/json_fwd.h"

namespace lh {

/// A request body that the cloud backend will not take: answered 400, with the message as the reason.
struct RefusedBody : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// What the cloud backend takes into its store. Whatever a write accepts must come back out of every answer that holds
/// it: a query answer wraps each record in {"results": [...]}, so a stored object may nest two levels less deeply than
/// JSON may, and its text may be no longer than the cap, so that one account or record cannot grow without bound.
class CloudLimits {
 public:
  static constexpr size_t kDefaultObjectBytes = 256 << 10;
  /// What one account may keep in the share bucket and under its own scope together. A player keeps a few records of
  /// a few hundred bytes each; these leave room for thousands of times as much.
  static constexpr size_t kDefaultAccountRecords = 1000;
  static constexpr size_t kDefaultAccountBytes = 16 << 20;
  /// Team and personal messages that one account may post at once, and again each minute: a player who chats at a
  /// typing pace and gives lives as they are asked never meets it.
  static constexpr size_t kDefaultTeamMessagesPerMinute = 30;
  /// The answer object and its list of results.
  static constexpr int kAnswerDepth = 2;
  static constexpr int kObjectDepth = kMaxJsonDepth - kAnswerDepth;

  /// From the settings `cloud.max_object_bytes`, `cloud.account_records`, `cloud.account_bytes` and
  /// `cloud.team_messages_per_minute`. Throws
  /// `std::runtime_error`, naming the setting, when one is set to no positive number.
  static CloudLimits FromSettings();

  /// The body of a request as a JSON object (an empty body reads as {}). Throws `RefusedBody` when it is no object,
  /// or when it holds a number that JSON text cannot carry back, such as 1e999999, which reads as infinite.
  static JsonObject ReadObject(std::string_view body, std::string_view what);

  /// Throws `RefusedBody` when an object about to be stored, whose text is `text`, nests too deeply or is too long.
  void CheckStorable(const JsonObject& object, std::string_view text) const;

  /// Throws `RefusedBody` when an account that holds `records` and `bytes` after a write would be over its quota.
  void CheckHoldings(size_t records, size_t bytes) const;

  size_t ObjectBytes() const { return m_object_bytes; }
  size_t TeamMessagesPerMinute() const { return m_team_messages_per_minute; }

 private:
  size_t m_object_bytes = kDefaultObjectBytes;
  size_t m_account_records = kDefaultAccountRecords;
  size_t m_account_bytes = kDefaultAccountBytes;
  size_t m_team_messages_per_minute = kDefaultTeamMessagesPerMinute;
};

}  // namespace lh
