/*
 * Finds the journal of a server on this machine from its URL alone, through Linux's /proc. The
 * port leads to the inodes of its listening sockets, those to a process that has one open, and
 * that process's open files to an SQLite database, from whose path the journal's follows. A step
 * that finds nothing ends the search with an empty result.
 */
#include "drive/server_journal.h"

#include <fstream>
#include <set>
#include <system_error>

#include "platform/core/text.h"
#include "platform/net/url.h"
#include "server/cloud_service.h"

namespace lh::drive {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kListening = "0A";
constexpr int kHexadecimal = 16;

std::optional<int> PortOf(const std::string& url) {
  const std::optional<Url> parsed = Url::Parse(url);
  const bool is_here =
      parsed && (parsed->host == "127.0.0.1" || parsed->host == "localhost" || parsed->host == "[::1]");
  const size_t colon = url.rfind(':');
  if (!is_here || colon == std::string::npos) {
    return std::nullopt;
  }
  return TryParse<int32_t>(Trim(Split(url.substr(colon + 1), '/').front()));
}

/// The inodes of the sockets that listen on the port, from the kernel's tables of TCP sockets.
std::set<std::string> ListeningSockets(int port) {
  std::set<std::string> inodes;
  for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    std::ifstream lines(table);
    std::string line;
    std::getline(lines, line);  // the heading
    while (std::getline(lines, line)) {
      const std::vector<std::string> fields = Split(line, " ", EmptyPieces::Drop);
      constexpr size_t kInodeField = 9;
      if (fields.size() <= kInodeField || fields[3] != kListening) {
        continue;
      }
      // Address and port are in hexadecimal: "0100007F:1F90" is port 8080.
      const std::string local = fields[1];
      const std::string hex_port = local.substr(local.rfind(':') + 1);
      if (std::stoi(hex_port, nullptr, kHexadecimal) == port) {
        // Spelled as the links in a process's fd folder spell it, so that `ProcessHolding` can
        // compare plain strings.
        inodes.insert("socket:[" + fields[kInodeField] + "]");
      }
    }
  }
  return inodes;
}

/// What the process's open files are, where it lets this user see them.
std::vector<fs::path> OpenFiles(const fs::path& process) {
  std::vector<fs::path> targets;
  std::error_code error;
  // With error codes, a process that has ended or belongs to another user ends the loop instead of
  // throwing.
  for (fs::directory_iterator file(process / "fd", error), end; !error && file != end; file.increment(error)) {
    // Kept apart from `error`, so that a file closed meanwhile is skipped without ending the loop.
    std::error_code unreadable;
    fs::path target = fs::read_symlink(file->path(), unreadable);
    if (!unreadable) {
      targets.push_back(std::move(target));
    }
  }
  return targets;
}

std::optional<fs::path> ProcessHolding(const std::set<std::string>& sockets) {
  std::error_code error;
  for (fs::directory_iterator entry("/proc", error), end; !error && entry != end; entry.increment(error)) {
    // Processes are the entries of /proc whose names are numbers.
    if (!TryParse<int32_t>(entry->path().filename().string())) {
      continue;
    }
    for (const fs::path& target : OpenFiles(entry->path())) {
      if (sockets.contains(target.string())) {
        return entry->path();
      }
    }
  }
  return std::nullopt;
}

/// SQLite's files begin so.
bool IsDatabase(const fs::path& file) {
  // The length is explicit because the header's 16th byte is a zero, at which a plain literal
  // would end.
  constexpr std::string_view kHeader("SQLite format 3\0", 16);
  // A file that is too short or cannot be opened leaves zeros here, which do not match.
  std::string start(kHeader.size(), '\0');
  std::ifstream(file, std::ios::binary).read(start.data(), std::ssize(start));
  return start == kHeader;
}

}  // namespace

std::optional<fs::path> FindServerJournal(const std::string& url) {
  const std::optional<int> port = PortOf(url);
  const std::set<std::string> sockets = port ? ListeningSockets(*port) : std::set<std::string>();
  const std::optional<fs::path> server = sockets.empty() ? std::nullopt : ProcessHolding(sockets);
  if (!server) {
    return std::nullopt;
  }
  for (const fs::path& file : OpenFiles(*server)) {
    if (IsDatabase(file)) {
      return CloudFiles::Beside(file).journal;
    }
  }
  return std::nullopt;
}

}  // namespace lh::drive
