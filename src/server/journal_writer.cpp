#include "server/journal_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "platform/core/encoding.h"
#include "platform/core/json.h"
#include "platform/core/text.h"
#include "server/cloud_routes.h"

namespace lh {
namespace {

using Clock = std::chrono::steady_clock;

/// Of the lines written in one call: small beside a file, so that the file turns over close to its size.
constexpr size_t kPartOfTheFile = 16;
/// That a caller looks for the end of the write under way before it sleeps: a write of the lines that came meanwhile
/// takes some microseconds.
constexpr auto kCallerLooks = std::chrono::microseconds(300);
constexpr HttpMethod kMethods[] = {HttpMethod::Get, HttpMethod::Post, HttpMethod::Put, HttpMethod::Delete};

std::optional<HttpMethod> MethodNamed(std::string_view name) {
  for (const HttpMethod method : kMethods) {
    if (HttpMethodName(method) == name) {
      return method;
    }
  }
  return std::nullopt;
}

/// Of a journaled path, each segment as it was journaled: encoded, and masked where it names a secret.
std::vector<std::string> SegmentsOf(std::string_view path) {
  path.remove_prefix(path.starts_with('/') ? 1 : 0);
  return Split(path, '/');
}

}  // namespace

JournalWriter::JournalWriter(std::filesystem::path file, size_t file_bytes, std::string_view app_id)
    : m_all(file, file_bytes), m_kept(file.string() + ".kept", file_bytes), m_app_id(PercentEncode(app_id)) {
  m_thread = std::thread([this] { Run(); });
}

bool JournalWriter::IsARead(std::string_view line) const {
  const std::optional<Json> json = TryParseJson(line);
  const JsonObject* object = json && json->is_object() ? &json->as_object() : nullptr;
  const Json* method = object ? object->if_contains("method") : nullptr;
  const Json* path = object ? object->if_contains("path") : nullptr;
  const std::optional<HttpMethod> read_method =
      method && method->is_string() ? MethodNamed(method->as_string()) : std::nullopt;
  if (!read_method) {
    return false;
  }
  const std::string_view path_text = path && path->is_string() ? std::string_view(path->as_string()) : "";
  return IsReadRoute(*read_method, SegmentsOf(path_text), m_app_id);
}

JournalWriter::~JournalWriter() {
  {
    const std::lock_guard lock(m_mutex);
    m_is_stopping = true;
  }
  m_queued.notify_one();
  m_thread.join();
}

void JournalWriter::Append(std::string line) {
  Queue(std::move(line), false);
}

uint64_t JournalWriter::Queue(std::string line, bool is_waited_for) {
  // Known before the lock is taken, so that the writer spends no time of it on what each line is.
  const bool is_read = IsARead(line);
  const std::lock_guard lock(m_mutex);
  m_queue.push_back({std::move(line), is_read});
  if (!is_waited_for) {
    ++m_unwaited;
    if (!m_is_writing) {
      m_queued.notify_one();
    }
  }
  return m_next_ticket++;
}

bool JournalWriter::MayWriteFor(uint64_t ticket) const {
  return !m_is_writing && m_written_through < ticket;
}

void JournalWriter::AppendAndWait(std::string line) {
  const uint64_t ticket = Queue(std::move(line), true);
  const Clock::time_point look_until = Clock::now() + kCallerLooks;
  while (m_written_through < ticket) {
    if (MayWriteFor(ticket)) {
      std::unique_lock lock(m_mutex);
      if (MayWriteFor(ticket)) {
        WriteQueued(lock);
      }
    } else if (Clock::now() < look_until) {
      std::this_thread::yield();
    } else {
      std::unique_lock lock(m_mutex);
      m_written.wait(lock, [&] { return m_written_through >= ticket || !m_is_writing; });
    }
  }
}

void JournalWriter::Run() {
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_queued.wait(lock, [this] { return !m_is_writing && (m_is_stopping || m_unwaited > 0); });
    if (m_queue.empty()) {
      return;
    }
    WriteQueued(lock);
  }
}

void JournalWriter::WriteQueued(std::unique_lock<std::mutex>& lock) {
  m_is_writing = true;
  std::deque<Entry> taken;
  taken.swap(m_queue);
  m_unwaited = 0;
  const uint64_t last = m_next_ticket - 1;
  lock.unlock();
  m_all.Write(taken, [](const Entry&) { return true; });
  m_kept.Write(taken, [](const Entry& entry) { return !entry.is_read; });
  lock.lock();
  m_written_through = last;
  m_is_writing = false;
  m_written.notify_all();
  // Lines that nobody waits for came meanwhile: the writer's thread takes them, so that no caller writes for others
  // for long. The callers that wait write their own.
  if (m_unwaited > 0) {
    m_queued.notify_one();
  }
}

JournalWriter::File::File(std::filesystem::path file, size_t file_bytes)
    : m_file(std::move(file)), m_older(m_file.string() + ".older"), m_file_bytes(file_bytes) {}

JournalWriter::File::~File() {
  Close();
}

void JournalWriter::File::Write(const std::deque<Entry>& entries,
                                const std::function<bool(const Entry& entry)>& is_written) {
  const size_t most_at_once = m_file_bytes / kPartOfTheFile;
  std::string lines;
  for (const Entry& entry : entries) {
    if (entry.line.size() >= m_file_bytes || !is_written(entry)) {
      continue;
    }
    if (!lines.empty() && lines.size() + entry.line.size() > most_at_once) {
      WriteLines(lines);
      lines.clear();
    }
    lines += entry.line;
  }
  if (!lines.empty()) {
    WriteLines(lines);
  }
}

void JournalWriter::File::WriteLines(std::string_view lines) {
  if (!IsOpenOnTheFile()) {
    Open();
  }
  if (m_handle >= 0 && m_size + lines.size() >= m_file_bytes) {
    Close();
    std::error_code error;
    std::filesystem::rename(m_file, m_older, error);
    Open();
  }
  if (m_handle < 0) {
    return;
  }
  // One call, so that a kill leaves the lines whole or the last of them cut short, never mixed with others.
  const ssize_t written = write(m_handle, lines.data(), lines.size());
  m_size += std::max<ssize_t>(written, 0);
  if (written != static_cast<ssize_t>(lines.size())) {
    // A full disk may have cut the last line short: the next write starts a line of its own.
    Close();
  }
}

bool JournalWriter::File::IsOpenOnTheFile() const {
  struct stat open_file {};
  struct stat named_file {};
  return m_handle >= 0 && fstat(m_handle, &open_file) == 0 && stat(m_file.c_str(), &named_file) == 0 &&
         open_file.st_ino == named_file.st_ino && open_file.st_dev == named_file.st_dev;
}

void JournalWriter::File::Open() {
  Close();
  std::error_code error;
  std::filesystem::create_directories(m_file.parent_path(), error);
  m_handle = open(m_file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (m_handle < 0) {
    return;
  }
  const off_t size = lseek(m_handle, 0, SEEK_END);
  m_size = static_cast<size_t>(std::max<off_t>(size, 0));
  // A line that a kill cut short before is ended, so that it spoils no other.
  if (char last = 0; size > 0 && pread(m_handle, &last, 1, size - 1) == 1 && last != '\n') {
    const ssize_t ended = write(m_handle, "\n", 1);
    m_size += std::max<ssize_t>(ended, 0);
  }
}

void JournalWriter::File::Close() {
  if (m_handle >= 0) {
    close(m_handle);
    m_handle = -1;
  }
}

}  // namespace lh
