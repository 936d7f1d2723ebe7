/*
 * Gathers the rules of every bundles.txt into one table keyed by folder and pattern, and looks
 * sources up in it. The constructor reads all map files, line by line, and a lookup changes
 * nothing, so faults in the rules come up before the first source is placed.
 */
#include "bake/bundle_map.h"

#include <fmt/format.h>

#include <filesystem>

#include "bake/line.h"
#include "platform/assets/built_in.h"
#include "platform/assets/bundle.h"

namespace lh::bake {
namespace {

using Path = std::filesystem::path;

std::string ReadBundleName(const Line& line, size_t position) {
  const std::string& name = line.Word(position, "a bundle name");
  if (!Bundle::IsValidName(name) || name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_/") != name.npos) {
    line.Fail(fmt::format("\"{}\" is not a bundle name like ui/ui_shop", name));
  }
  return name;
}

}  // namespace

bool BundleMap::IsMapFile(std::string_view path) {
  return Path(path).filename() == "bundles.txt";
}

BundleMap::BundleMap(const SourceFiles& files) {
  for (const auto& [path, text] : files) {
    if (IsMapFile(path)) {
      for (const Line& line : ReadLines(Source(files, path))) {
        Read(line);
        line.RejectUnread();
      }
    }
  }
}

void BundleMap::Read(const Line& line) {
  // A line of one word names a bundle without a pattern, so it adds no rule.
  if (line.WordCount() == 1) {
    m_bundles.insert(ReadBundleName(line, 0));
    return;
  }
  std::vector<std::string> bundles = {ReadBundleName(line, 1)};
  m_bundles.insert(bundles.front());
  if (bundles.front() != BuiltIn::kBundleName && line.Flag(BuiltIn::kBundleName)) {
    bundles.emplace_back(BuiltIn::kBundleName);
  }
  const Path pattern = Path(line.Where().file).parent_path() / line.Name();
  // emplace keeps the first rule, so a repeated pattern in one folder fails instead of being
  // dropped unseen.
  if (!m_rules.emplace(pattern.generic_string(), std::move(bundles)).second) {
    line.Fail(fmt::format("\"{}\" has a bundle already", line.Name()));
  }
}

std::vector<std::string> BundleMap::BundlesOf(const std::string& path) const {
  const Path file(path);
  for (const std::string& pattern : {file.filename().string(), "*" + file.extension().string(), std::string("*")}) {
    // For shop/ui/a.svg this tries shop/ui, shop and then the empty path, which is the root and
    // ends the loop.
    for (Path folder = file; !folder.empty();) {
      folder = folder.parent_path();
      if (const auto rule = m_rules.find((folder / pattern).generic_string()); rule != m_rules.end()) {
        return rule->second;
      }
    }
  }
  return {};
}

}  // namespace lh::bake
