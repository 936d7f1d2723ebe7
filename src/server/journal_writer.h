#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace lh {

/// Appends the lines of a journal on a thread of its own, so that no request waits on the file or on another
/// request's line: lines are written in the order they came, as many in one write as have come meanwhile. Whatever is
/// to follow a line, such as sending the answer that it records, runs once the line is in the file, so that a kill
/// never loses the line of a request that was answered. Safe for several threads.
class JournalWriter {
 public:
  /// When `file` would reach `file_bytes`, it becomes the same name with ".older", replacing that.
  JournalWriter(std::filesystem::path file, size_t file_bytes);
  /// Writes what is queued first.
  ~JournalWriter();
  JournalWriter(const JournalWriter&) = delete;
  JournalWriter& operator=(const JournalWriter&) = delete;

  /// Queues the line, which ends in "\n"; `then` runs on the writer's thread once it is written (or lost, as a line
  /// that could never fit is). It must be quick, and must not throw.
  void Append(std::string line, std::function<void()> then = {});
  /// Returns once the line is written.
  void AppendAndWait(std::string line);

 private:
  struct Entry {
    std::string line;
    std::function<void()> then;
  };

  void Run();
  /// Only the writer's thread touches the file.
  void Write(const std::deque<Entry>& entries);
  void WriteLines(std::string_view lines);
  /// Whether the file open is still the one of that name, which someone may have moved or replaced.
  bool IsOpenOnTheFile() const;
  void Open();
  void Close();

  std::filesystem::path m_file;
  std::filesystem::path m_older;
  size_t m_file_bytes;
  int m_handle = -1;
  size_t m_size = 0;
  std::mutex m_mutex;
  std::condition_variable m_queued;
  std::deque<Entry> m_queue;
  bool m_is_stopping = false;
  std::thread m_thread;
};

}  // namespace lh
