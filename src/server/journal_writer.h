#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace lh {

/// Appends the lines of a journal: lines are written in the order they came, as many in one write as have come
/// meanwhile, by a thread of the journal's own or by a caller that waits for its line, so that a request waits for the
/// write under way and its own at most, never for a turn of each line before it. A caller that answers a request
/// sends its answer once the line is in the file, so that a kill never loses the line of a request that was answered;
/// it sends it from its own thread, beside the others' answers rather than after them. Safe for several threads.
///
/// The lines are the backend's, one JSON object a request. Those of every request but the reads (a GET, or a query
/// of a bucket, known by its route alone: see `IsReadRoute`), whatever their answer, and those of requests whose
/// method is not known, are written to a second file as well, which the lines of reads never reach: however many
/// reads come, they push no write or refusal of another request out.
class JournalWriter {
 public:
  /// When `file` would reach `file_bytes`, it becomes the same name with ".older", replacing that. The lines of
  /// others than reads go to the same name with ".kept" as well, which turns over in the same way. `app_id` is the
  /// backend's, whose routes of reads are known by it.
  JournalWriter(std::filesystem::path file, size_t file_bytes, std::string_view app_id);
  /// Writes what is queued first.
  ~JournalWriter();
  JournalWriter(const JournalWriter&) = delete;
  JournalWriter& operator=(const JournalWriter&) = delete;

  /// Queues the line, which ends in "\n", for the journal's thread to write: the caller never waits for the file.
  void Append(std::string line);
  /// Returns once the line is written (or lost, as a line that could never fit is). The caller writes what is queued
  /// when nobody else is writing; while somebody is, it looks for a moment before it sleeps, since under load the
  /// write under way ends sooner than a sleeping thread would wake for it.
  void AppendAndWait(std::string line);

 private:
  struct Entry {
    std::string line;
    /// Whether the line is of a read, which the second file does not keep.
    bool is_read;
  };

  /// One of the journal's files, and the older one that it becomes when full.
  class File {
   public:
    File(std::filesystem::path file, size_t file_bytes);
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    /// Those that `is_written` holds, as many in one write as a part of the file holds.
    void Write(const std::deque<Entry>& entries, const std::function<bool(const Entry& entry)>& is_written);

   private:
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
  };

  /// A GET, or a query of a bucket, by its route, whatever its answer; not a line whose request's method is not known.
  bool IsARead(std::string_view line) const;
  void Run();
  /// Its place in the order of the lines. A line that nobody waits for calls the journal's thread to write it.
  uint64_t Queue(std::string line, bool is_waited_for);
  /// Once nobody writes and its line is not written yet: as soon as the lock is free.
  bool MayWriteFor(uint64_t ticket) const;
  /// What is queued, with the lock held on entry and on return but not while writing.
  void WriteQueued(std::unique_lock<std::mutex>& lock);

  /// Only the one writing touches the files.
  File m_all;
  File m_kept;
  /// As a journaled path holds it, encoded.
  std::string m_app_id;
  std::mutex m_mutex;
  /// For the journal's thread: lines that nobody waits for are queued.
  std::condition_variable m_queued;
  /// For the callers that wait: a write has ended.
  std::condition_variable m_written;
  std::deque<Entry> m_queue;
  /// Of the lines queued, those that nobody waits for.
  size_t m_unwaited = 0;
  bool m_is_stopping = false;
  /// Read without the lock by the callers that look for the end of a write.
  std::atomic<bool> m_is_writing = false;
  /// Of the next line queued.
  uint64_t m_next_ticket = 1;
  /// Every line up to it is written.
  std::atomic<uint64_t> m_written_through = 0;
  std::thread m_thread;
};

}  // namespace lh
