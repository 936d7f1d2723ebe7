#include "platform/services/journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/core/wall_clock.h"
#include "platform/device/data_folder.h"

namespace lh {
namespace {

namespace fs = std::filesystem;

void AppendLine(const fs::path& path, std::string line) {
  const int file = open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (file < 0) {
    return;
  }
  // A line that a kill or a full disk cut short must not spoil the next one too.
  if (char last = 0; pread(file, &last, 1, lseek(file, 0, SEEK_END) - 1) == 1 && last != '\n') {
    line.insert(0, "\n");
  }
  [[maybe_unused]] const auto written = write(file, line.data(), line.size());
  close(file);
}

}  // namespace

void Journal::Add(std::string service, std::string kind, std::string name, EventValues values) const {
  const JournalEntry entry{WallClock::UtcNow(), std::move(service), std::move(kind), std::move(name),
                           std::move(values)};
  const std::string line = ToJsonText(entry) + "\n";
  if (line.size() > kMaxFileBytes) {
    return;
  }
  const fs::path file = File();
  std::error_code error;
  fs::create_directories(file.parent_path(), error);
  if (const auto size = fs::file_size(file, error); !error && size + line.size() >= kMaxFileBytes) {
    fs::rename(file, OlderFile(), error);
    if (error) {
      return;
    }
  }
  AppendLine(file, line);
}

std::vector<JournalEntry> Journal::Read() const {
  std::vector<JournalEntry> entries;
  for (const fs::path& file : {OlderFile(), File()}) {
    for (const std::string& line : Split(ReadFile(file).value_or(""), '\n', EmptyPieces::Drop)) {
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
  return File().replace_extension(".older.jsonl");
}

}  // namespace lh
