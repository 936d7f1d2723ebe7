/*
 * Keeps journal entries on disk as one JSON text per line. `Add` stamps the UTC time and appends
 * to the current file, `Read` parses the older file and then the current one, and `EventNames`
 * filters what `Read` returns. Nothing is cached, so each read sees what any journal of the same
 * name has written.
 */
#include "platform/services/journal.h"

#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/core/wall_clock.h"
#include "platform/device/data_folder.h"

namespace lh {

namespace fs = std::filesystem;

void Journal::Add(std::string service, std::string kind, std::string name, EventValues values) const {
  const JournalEntry entry{WallClock::UtcNow(), std::move(service), std::move(kind), std::move(name),
                           std::move(values)};
  AppendLogLine(File(), OlderFile(), ToJsonText(entry) + "\n", kMaxFileBytes);
}

std::vector<JournalEntry> Journal::Read() const {
  std::vector<JournalEntry> entries;
  for (const fs::path& file : {OlderFile(), File()}) {
    for (const std::string& line : Split(ReadFile(file).value_or(""), '\n', EmptyPieces::Drop)) {
      // A line that does not parse is skipped, and the rest is still read.
      if (std::optional<JournalEntry> entry = TryFromJsonText<JournalEntry>(line)) {
        entries.push_back(std::move(*entry));
      }
    }
  }
  return entries;
}

std::vector<std::string> Journal::EventNames(std::string_view service) const {
  std::vector<std::string> names;
  for (const JournalEntry& entry : Read()) {
    if (entry.kind == "event" && (service.empty() || entry.service == service)) {
      names.push_back(entry.name);
    }
  }
  return names;
}

fs::path Journal::File() const {
  return DataFolder::Path() / "journals" / (m_name + ".jsonl");
}

fs::path Journal::OlderFile() const {
  // Swaps the last extension: "events.jsonl" becomes "events.older.jsonl".
  return File().replace_extension(".older.jsonl");
}

}  // namespace lh
