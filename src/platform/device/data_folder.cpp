/*
 * Keeps the process's one data folder in `g_folder`, as an object that creates and locks the
 * folder when built and unlocks it when destroyed. `Path` falls back to a temporary folder when
 * none is held, `Open` puts a named one in its place, and `Close` drops whichever is there.
 */
#include "platform/device/data_folder.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace lh {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void FailUnwritable(const fs::path& path, std::string_view reason) {
  throw StartupError(fmt::format("The data folder {} cannot be written ({})", path.string(), reason));
}

void MakePrivateFolder(const fs::path& path) {
  std::error_code error;
  // True only when a folder was made, so the permissions of one that already existed are left
  // alone.
  if (fs::create_directories(path, error)) {
    fs::permissions(path, fs::perms::owner_all, error);
  }
  if (error) {
    FailUnwritable(path, error.message());
  }
}

/// A folder with a lock on it, which the system releases however the process ends.
class HeldFolder {
 public:
  // The path is made absolute so that a later change of working directory cannot redirect it.
  HeldFolder(const fs::path& path, bool is_temporary) : m_path(fs::absolute(path)), m_is_temporary(is_temporary) {
    MakePrivateFolder(m_path);
    // When access is denied, `m_lock` keeps its -1 and `errno` still holds the reason for the
    // message below.
    if (access(m_path.c_str(), W_OK) == 0) {
      m_lock = open((m_path / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    }
    if (m_lock < 0) {
      FailUnwritable(m_path, std::strerror(errno));
    }
    if (flock(m_lock, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
      // A constructor that throws gets no destructor call, so the descriptor is closed by hand.
      close(m_lock);
      throw StartupError(fmt::format("Another Lumenhall is already running on the data folder {}", m_path.string()));
    }
  }

  // A copy would close the same descriptor a second time.
  HeldFolder(const HeldFolder&) = delete;

  ~HeldFolder() {
    close(m_lock);
    // A forked child must leave its parent's folder alone.
    if (m_is_temporary && getpid() == m_owner) {
      std::error_code ignored;
      fs::remove_all(m_path, ignored);
    }
  }

  const fs::path& Path() const { return m_path; }

 private:
  fs::path m_path;
  bool m_is_temporary;
  int m_lock = -1;
  pid_t m_owner = getpid();
};

std::unique_ptr<HeldFolder> g_folder;

fs::path MakeTemporaryFolder() {
  std::string name = fs::temp_directory_path() / "lumenhall-XXXXXX";
  // `mkdtemp` writes the generated name over the X's, so `name` is the real path afterwards.
  if (!mkdtemp(name.data())) {
    FailUnwritable(name, std::strerror(errno));
  }
  return name;
}

}  // namespace

fs::path DataFolder::Path() {
  if (!g_folder) {
    g_folder = std::make_unique<HeldFolder>(MakeTemporaryFolder(), true);
  }
  return g_folder->Path();
}

fs::path DataFolder::PlayerDefault() {
  // A relative $XDG_DATA_HOME is passed over, as if it were not set.
  if (const char* data_home = std::getenv("XDG_DATA_HOME"); data_home && fs::path(data_home).is_absolute()) {
    return fs::path(data_home) / "lumenhall";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return fs::path(home) / ".local/share/lumenhall";
  }
  throw StartupError("There is no home folder to save in: name one with --data-dir");
}

void DataFolder::Open(const fs::path& path) {
  std::error_code ignored;
  // Opening the held folder again must do nothing: the new object is built before the old one
  // goes, and its lock would clash with our own. If building it throws, the old folder stays held.
  if (!g_folder || !fs::equivalent(path, g_folder->Path(), ignored)) {
    g_folder = std::make_unique<HeldFolder>(path, false);
  }
}

void DataFolder::Close() {
  g_folder.reset();
}

}  // namespace lh
