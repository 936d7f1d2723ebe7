/*
 * Opens a regular file once, notes its size, and serves ranges of it from that handle until the
 * object is destroyed. Reads give their own offset, so they share no file position.
 */
#include "server/file_pieces.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace lh {

std::shared_ptr<const FilePieces> FilePieces::Open(const std::filesystem::path& file) {
  const int handle = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat facts {};
  // A directory can open for reading too, so the kind is checked, and the handle closed on
  // refusal.
  if (handle < 0 || fstat(handle, &facts) != 0 || !S_ISREG(facts.st_mode)) {
    if (handle >= 0) {
      close(handle);
    }
    return nullptr;
  }
  return std::shared_ptr<const FilePieces>(new FilePieces(handle, static_cast<uint64_t>(facts.st_size)));
}

FilePieces::~FilePieces() {
  close(m_handle);
}

std::string FilePieces::Read(uint64_t offset, size_t count) const {
  // With 10 bytes, offset 8 and count 5 give 2; an offset past the end gives 0 instead of wrapping
  // round.
  const size_t wanted = offset < m_size ? static_cast<size_t>(std::min<uint64_t>(count, m_size - offset)) : 0;
  std::string bytes(wanted, '\0');
  size_t read = 0;
  while (read < wanted) {
    const ssize_t got = pread(m_handle, bytes.data() + read, wanted - read, static_cast<off_t>(offset + read));
    if (got <= 0) {
      break;
    }
    read += static_cast<size_t>(got);
  }
  bytes.resize(read);
  return bytes;
}

}  // namespace lh
