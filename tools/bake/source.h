#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lh::bake {

/// A place in the sources. `file` is relative to the content folder, and lines count from 1.
struct Location {
  std::string file;
  int line = 1;

  /// "shop/shop.layout:12"
  std::string ToString() const;
  bool operator==(const Location&) const = default;
};

/// What is wrong with a source, and where. Compilers throw it; the bake reports it and writes nothing.
class SourceError : public std::runtime_error {
 public:
  SourceError(Location where, std::string reason);

  const Location& Where() const { return m_where; }
  const std::string& Reason() const { return m_reason; }

 private:
  Location m_where;
  std::string m_reason;
};

/// The text of every file of the content folder, by relative path with "/" separators.
using SourceFiles = std::map<std::string, std::string>;

/// One file of the content folder, as its compiler sees it. A compiler reaches other files only through `Import` and
/// `ImportAll`: that is how the bake knows to compile this source again when one of them changes.
class Source {
 public:
  /// `files` must hold `path` and outlive the source. `imports`, if given, collects what is imported: paths, and
  /// patterns such as "*.pieces".
  Source(const SourceFiles& files, std::string path, std::vector<std::string>* imports = nullptr);

  const std::string& Path() const { return m_path; }
  /// The file name without folders or extension.
  std::string Stem() const;
  /// The folders that the paths of its assets start with: "Data/" for "builtin/Data/Servers.json", since built-in
  /// resources are asked for by path, and none for a file outside "builtin/".
  std::string AssetFolder() const;
  const std::string& Text() const { return *m_text; }

  Location At(int line) const { return {m_path, line}; }
  /// The line on which the byte at that offset of `Text` stands.
  Location AtOffset(size_t offset) const;

  /// Another file: `path` is tried beside this one, then from the top of the content folder. Throws, blaming
  /// `askedAt`, when there is none.
  Source Import(std::string_view path, const Location& askedAt) const;
  /// Every file of the content folder with that extension (".pieces"), in order of path.
  std::vector<Source> ImportAll(std::string_view extension) const;

 private:
  const SourceFiles* m_files;
  std::string m_path;
  const std::string* m_text;
  std::vector<std::string>* m_imports;
};

}  // namespace lh::bake
