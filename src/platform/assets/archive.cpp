#include "platform/assets/archive.h"

#include <zip.h>

#include <mutex>
#include <stdexcept>
#include <tuple>

namespace lh {
namespace {

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;

/// 1 January 1980, the format's earliest date.
constexpr zip_uint16_t kFixedDate = (1 << 5) | 1;
constexpr zip_uint32_t kCompressionLevel = 6;

/// Packing these would cost much time, in the bake and at every load, and save little.
bool IsStoredAsItIs(const std::string& path) {
  return path.ends_with(".png") || path.ends_with(".wav");
}

Source SourceOver(std::string_view bytes) {
  return {zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), zip_source_free};
}

/// The archive takes a share of its own in the source.
zip_t* OpenZip(const Source& source, int flags) {
  zip_t* archive = source ? zip_open_from_source(source.get(), flags, nullptr) : nullptr;
  if (archive) {
    zip_source_keep(source.get());
  }
  return archive;
}

void Require(bool success, const char* step) {
  if (!success) {
    throw std::runtime_error(std::string("could not write an archive: ") + step);
  }
}

void AddEntry(zip_t* archive, const std::string& path, const std::string& bytes) {
  const Source source = SourceOver(bytes);
  const zip_int64_t index = zip_file_add(archive, path.c_str(), source.get(), ZIP_FL_ENC_UTF_8);
  Require(index >= 0, "adding an entry");
  zip_source_keep(source.get());
  const bool is_stored = IsStoredAsItIs(path);
  Require(zip_set_file_compression(archive, index, is_stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                   is_stored ? 0 : kCompressionLevel) == 0,
          "choosing the packing");
  Require(zip_file_set_dostime(archive, index, 0, kFixedDate, 0) == 0, "dating an entry");
}

std::string ContentsOf(const Source& source) {
  zip_stat_t facts;
  Require(zip_source_stat(source.get(), &facts) == 0 && zip_source_open(source.get()) == 0, "opening the result");
  std::string bytes(facts.size, '\0');
  Require(zip_source_read(source.get(), bytes.data(), bytes.size()) == std::ssize(bytes), "reading the result");
  zip_source_close(source.get());
  return bytes;
}

std::string WriteArchive(const std::map<std::string, std::string>& entries) {
  const Source output = SourceOver({});
  std::unique_ptr<zip_t, decltype(&zip_discard)> archive(OpenZip(output, ZIP_TRUNCATE), zip_discard);
  Require(archive != nullptr, "starting");
  for (const auto& [path, bytes] : entries) {
    AddEntry(archive.get(), path, bytes);
  }
  if (zip_close(archive.get()) != 0) {
    throw std::runtime_error(std::string("could not write an archive: ") + zip_strerror(archive.get()));
  }
  std::ignore = archive.release();  // closing has freed it
  return ContentsOf(output);
}

/// The zip library's first use is not safe from threads: two that write the first archives of a process at once can
/// see a writable buffer as read-only. One archive written alone, before any other, settles that.
void WarmUp() {
  static std::once_flag warmedUp;
  std::call_once(warmedUp, [] { std::ignore = WriteArchive({{"warm-up", "x"}}); });
}

}  // namespace

std::string Archive::Write(const std::map<std::string, std::string>& entries) {
  WarmUp();
  return WriteArchive(entries);
}

std::unique_ptr<Archive> Archive::Open(std::string bytes) {
  std::unique_ptr<Archive> archive(new Archive(std::move(bytes)));
  return archive->m_zip ? std::move(archive) : nullptr;
}

std::unique_ptr<Archive> Archive::OpenFile(const std::filesystem::path& file) {
  zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, nullptr);
  return archive ? std::unique_ptr<Archive>(new Archive(archive)) : nullptr;
}

Archive::Archive(std::string bytes) : m_bytes(std::move(bytes)), m_zip(OpenZip(SourceOver(m_bytes), ZIP_RDONLY)) {}

Archive::~Archive() {
  if (m_zip) {
    zip_discard(m_zip);
  }
}

std::vector<std::string> Archive::Paths() const {
  std::vector<std::string> paths;
  const zip_int64_t count = zip_get_num_entries(m_zip, 0);
  for (zip_int64_t index = 0; index < count; ++index) {
    if (const char* path = zip_get_name(m_zip, index, 0)) {
      paths.emplace_back(path);
    }
  }
  return paths;
}

std::optional<std::string> Archive::Read(const std::string& path, size_t max_bytes) const {
  zip_stat_t facts;
  if (zip_stat(m_zip, path.c_str(), 0, &facts) != 0 || facts.size > max_bytes) {
    return std::nullopt;
  }
  const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(m_zip, facts.index, 0), zip_fclose);
  std::string bytes(facts.size, '\0');
  if (!file || zip_fread(file.get(), bytes.data(), bytes.size()) != std::ssize(bytes)) {
    return std::nullopt;
  }
  // The checksum is compared only on reading past the end, which also shows up a size that lied.
  char surplus = 0;
  if (zip_fread(file.get(), &surplus, 1) != 0) {
    return std::nullopt;
  }
  return bytes;
}

}  // namespace lh
