#pragma once

#include <filesystem>
#include <memory>

#include "platform/net/http_message.h"

namespace lh {

/// A file sent as an answer's body a piece at a time, from the file that was opened: one moved or replaced meanwhile
/// is still sent as it was.
class FilePieces final : public HttpBodyPieces {
 public:
  /// Null when the file cannot be opened.
  static std::shared_ptr<const FilePieces> Open(const std::filesystem::path& file);
  ~FilePieces() override;
  FilePieces(const FilePieces&) = delete;
  FilePieces& operator=(const FilePieces&) = delete;

  uint64_t Size() const override { return m_size; }
  std::string Read(uint64_t offset, size_t count) const override;

 private:
  FilePieces(int handle, uint64_t size) : m_handle(handle), m_size(size) {}

  int m_handle;
  uint64_t m_size;
};

}  // namespace lh
