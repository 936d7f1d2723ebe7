/*
 * Opens a zip archive as a bundle and decodes its entries on demand. FromBytes and FromFile check
 * the size and meet in FromArchive; the constructor then files the entries in an index of
 * lower-case keys. Load and LoadEntry look up positions there and hand the entries to Decode,
 * which keeps each result in its entry. After Unload the index and entries are empty, so lookups
 * find nothing.
 */
#include "platform/assets/bundle.h"

#include <fmt/format.h>

#include <utility>

#include "platform/assets/archive.h"
#include "platform/assets/assets.h"
#include "platform/assets/decoders.h"
#include "platform/core/files.h"
#include "platform/core/hash.h"
#include "platform/core/log.h"
#include "platform/core/text.h"

namespace lh {
namespace {

constexpr size_t kMaxNameBytes = 255;

std::string_view WithoutExtension(std::string_view path) {
  // The last dot counts only when no slash follows it: "v1.2/logo" stays whole, while
  // "ui/a.b.json" becomes "ui/a.b".
  const size_t mark = path.find_last_of("./");
  return mark != std::string_view::npos && path[mark] == '.' ? path.substr(0, mark) : path;
}

}  // namespace

std::shared_ptr<Bundle> Bundle::FromBytes(std::string bytes) {
  return FromArchive(bytes.size() <= kMaxFileBytes ? Archive::Open(std::move(bytes)) : nullptr);
}

std::shared_ptr<Bundle> Bundle::FromFile(const std::filesystem::path& file) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(file, error);
  return FromArchive(!error && size <= kMaxFileBytes ? Archive::OpenFile(file) : nullptr);
}

std::shared_ptr<Bundle> Bundle::FromArchive(std::unique_ptr<Archive> archive) {
  // A missing archive, a missing name entry and a name over 255 bytes all end as no name, and so
  // as no bundle.
  std::optional<std::string> name = archive ? archive->Read(std::string(kNameEntry), kMaxNameBytes) : std::nullopt;
  if (!name || !IsSafeRelativeName(*name)) {
    return nullptr;
  }
  return std::shared_ptr<Bundle>(new Bundle(std::move(*name), std::move(archive)));
}

std::string Bundle::HashOf(std::string_view bytes) {
  return ContentHash(bytes);
}

std::string_view Bundle::AssetNameOf(std::string_view path) {
  return WithoutExtension(path.substr(path.find_last_of('/') + 1));
}

Bundle::Bundle(std::string name, std::unique_ptr<Archive> archive)
    : m_name(std::move(name)), m_archive(std::move(archive)) {
  for (const std::string& path : m_archive->Paths()) {
    if (!path.starts_with('.') && IsSafeRelativeName(path)) {
      List(path);
    }
  }
}

// Defined here because unique_ptr needs the complete Archive, which the header only declares.
Bundle::~Bundle() = default;

void Bundle::List(const std::string& path) {
  const size_t position = m_entries.size();
  m_entries.push_back({.path = path, .asset = nullptr});
  for (const std::string_view key : {std::string_view(path), WithoutExtension(path), AssetNameOf(path)}) {
    std::vector<size_t>& positions = m_index[ToLower(key)];
    // "ui/Login.png" is filed under "ui/login.png", "ui/login" and "login". For "Login.png" the
    // last two keys are equal, and this test keeps its position from being filed twice.
    if (positions.empty() || positions.back() != position) {
      positions.push_back(position);
    }
  }
}

std::vector<std::string> Bundle::AssetPaths() const {
  std::vector<std::string> paths = ExactAssetPaths();
  std::ranges::transform(paths, paths.begin(), [](const std::string& path) { return ToLower(path); });
  return paths;
}

std::vector<std::string> Bundle::ExactAssetPaths() const {
  std::vector<std::string> paths;
  for (const Entry& entry : m_entries) {
    paths.push_back(entry.path);
  }
  return paths;
}

std::span<const size_t> Bundle::Matches(std::string_view path_or_name) const {
  const auto found = m_index.find(ToLower(path_or_name));
  return found == m_index.end() ? std::span<const size_t>() : found->second;
}

std::shared_ptr<Asset> Bundle::Load(std::string_view path_or_name, AssetTypeTest is_wanted) {
  // One name may stand for several kinds: "hero" matches both "hero.png" and "hero.clip". They are
  // tried in the file's order, and the first of the wanted type wins.
  for (const size_t position : Matches(path_or_name)) {
    std::shared_ptr<Asset> asset = Decode(m_entries[position]);
    if (asset && is_wanted(*asset)) {
      return asset;
    }
  }
  return nullptr;
}

std::shared_ptr<Asset> Bundle::LoadEntry(const std::string& path) {
  for (const size_t position : Matches(path)) {
    // Paths that differ only in case share a key, so the exact one is picked out here.
    if (m_entries[position].path == path) {
      return Decode(m_entries[position]);
    }
  }
  return nullptr;
}

std::optional<std::string> Bundle::ReadEntry(const std::string& path, size_t max_bytes) const {
  return m_archive ? m_archive->Read(path, max_bytes) : std::nullopt;
}

std::shared_ptr<Asset> Bundle::Decode(Entry& entry) {
  // The mark is set before decoding, so a failed entry is logged once and stays null, and an entry
  // whose decoding leads back to itself gets null instead of recursing.
  if (!std::exchange(entry.has_been_decoded, true)) {
    try {
      entry.asset = DecodeAsset(*this, entry.path);
    } catch (const std::exception& error) {
      Log::Error(fmt::format("Cannot load \"{}\" from the bundle \"{}\": {}", entry.path, m_name, error.what()));
    }
  }
  return entry.asset;
}

void Bundle::Open() {
  Assets::Include(weak_from_this());
}

void Bundle::Unload() {
  m_index.clear();
  m_entries.clear();
  m_archive.reset();
}

}  // namespace lh
