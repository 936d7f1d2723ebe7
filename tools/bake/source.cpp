/*
 * Gives a compiler its view of one file among texts held in memory, and finds the other files that
 * it asks for. Each name looked for is noted, so that the bake can tell what a result depends on.
 * An imported source shares its importer's list, so imports of imports are noted there too.
 */
#include "bake/source.h"

#include <algorithm>
#include <filesystem>

namespace lh::bake {

std::string Location::ToString() const {
  return file + ":" + std::to_string(line);
}

// The base class is built first, so `where` and `reason` are read before they are moved from.
SourceError::SourceError(Location where, std::string reason)
    : std::runtime_error(where.ToString() + ": " + reason), m_where(std::move(where)), m_reason(std::move(reason)) {}

// Looks the text up by m_path, since `path` has been moved from by then; a path that `files` lacks
// throws.
Source::Source(const SourceFiles& files, std::string path, std::vector<std::string>* imports)
    : m_files(&files), m_path(std::move(path)), m_text(&files.at(m_path)), m_imports(imports) {}

std::string Source::Stem() const {
  return std::filesystem::path(m_path).stem().string();
}

std::string Source::AssetFolder() const {
  constexpr std::string_view kBuiltIn = "builtin/";
  return m_path.starts_with(kBuiltIn) ? m_path.substr(0, m_path.rfind('/') + 1).substr(kBuiltIn.size()) : "";
}

Location Source::AtOffset(size_t offset) const {
  const std::string_view before = std::string_view(*m_text).substr(0, offset);
  return At(1 + static_cast<int>(std::ranges::count(before, '\n')));
}

Source Source::Import(std::string_view path, const Location& askedAt) const {
  const std::filesystem::path beside = std::filesystem::path(m_path).parent_path() / path;
  for (const std::string& candidate : {beside.lexically_normal().generic_string(), std::string(path)}) {
    // A file that is absent counts too: it would be taken if it appeared.
    if (m_imports) {
      m_imports->push_back(candidate);
    }
    if (m_files->contains(candidate)) {
      return Source(*m_files, candidate, m_imports);
    }
  }
  throw SourceError(askedAt, "there is no file \"" + std::string(path) + "\"");
}

std::vector<Source> Source::ImportAll(std::string_view extension) const {
  if (m_imports) {
    // Noted even if nothing matches, because a new file with that extension would change the
    // result.
    m_imports->push_back("*" + std::string(extension));
  }
  std::vector<Source> sources;
  for (const auto& [path, text] : *m_files) {
    if (path.ends_with(extension)) {
      sources.emplace_back(*m_files, path, m_imports);
    }
  }
  return sources;
}

}  // namespace lh::bake
