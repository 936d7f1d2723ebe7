#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/date_time.h"
#include "platform/services/event_values.h"

namespace lh {

/// One thing that a real service would have been sent.
struct JournalEntry {
  DateTime time;
  std::string service;  ///< "design", "app", "profile", "install", "token", "social" or "crash".
  std::string kind;     ///< "event" for a named event; others are "start", "user", "resource" and so on.
  std::string name;
  EventValues values;

  LH_JSON_FIELDS(time, service, kind, name, values);
};

/// Where the stand-in services write instead of sending: a JSON-lines file in the data folder's "journals". When it is
/// full it replaces the one before it, so at most two are kept. Keys, tokens and receipts never go into one.
class Journal {
 public:
  static constexpr size_t kMaxFileBytes = 512 << 10;

  /// Of the analytics, attribution and social services.
  static Journal Events() { return Journal("events"); }
  static Journal Crashes() { return Journal("crashes"); }

  /// Never fails: an entry that cannot be written, or is larger than a file, is lost.
  void Add(std::string service, std::string kind, std::string name, EventValues values = {}) const;

  /// All that is kept, from earlier runs too, oldest first.
  std::vector<JournalEntry> Read() const;

  /// The names of the entries of the kind "event", of one service or of all.
  std::vector<std::string> EventNames(std::string_view service = {}) const;

  std::filesystem::path File() const;

 private:
  explicit Journal(std::string name) : m_name(std::move(name)) {}

  std::filesystem::path OlderFile() const;

  std::string m_name;
};

}  // namespace lh
