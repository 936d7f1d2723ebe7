#include "platform/core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fstream>
#include <system_error>

#include "platform/core/text.h"

namespace lh {

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    return std::nullopt;
  }
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  std::string bytes(std::max<std::streamoff>(file.tellg(), 0), '\0');
  file.seekg(0).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file ? std::optional(std::move(bytes)) : std::nullopt;
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, FileAccess access) {
  static std::atomic<unsigned> drafts_made = 0;
  if (path.has_parent_path()) {
    std::filesystem::create_directories(path.parent_path());
  }
  const std::string draft = path.string() + ".part" + std::to_string(getpid()) + "-" + std::to_string(drafts_made++);
  std::ofstream file(draft, std::ios::binary);
  if (access == FileAccess::OwnerOnly && file) {
    std::filesystem::permissions(draft, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (!file || std::rename(draft.c_str(), path.c_str()) != 0) {
    const int reason = errno;
    std::remove(draft.c_str());
    throw std::system_error(reason, std::generic_category(), "Cannot write " + path.string());
  }
}

bool IsSafeRelativeName(std::string_view name) {
  const auto is_forbidden = [](unsigned char c) { return c < ' ' || c == '\x7f' || c == '\\' || c == ':'; };
  const auto is_special = [](const std::string& segment) {
    return segment.empty() || segment == "." || segment == "..";
  };
  return std::ranges::none_of(name, is_forbidden) && std::ranges::none_of(Split(name, '/'), is_special);
}

void AppendLogLine(const std::filesystem::path& file, const std::filesystem::path& older, std::string line,
                   size_t max_bytes) {
  if (line.size() > max_bytes) {
    return;
  }
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (const auto size = std::filesystem::file_size(file, error); !error && size + line.size() >= max_bytes) {
    std::filesystem::rename(file, older, error);
    if (error) {
      return;
    }
  }
  const int handle = open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (handle < 0) {
    return;
  }
  if (char last = 0; pread(handle, &last, 1, lseek(handle, 0, SEEK_END) - 1) == 1 && last != '\n') {
    line.insert(0, "\n");
  }
  // One call, so that a kill leaves the line whole or cut short, never mixed with another.
  [[maybe_unused]] const auto written = write(handle, line.data(), line.size());
  close(handle);
}

}  // namespace lh
