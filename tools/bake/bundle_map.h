#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "bake/source.h"

namespace lh::bake {

class Line;

/// Says which bundle a source belongs to, from the "bundles.txt" of its folder and the folders above. A file name beats
/// "*.extension", which beats "*"; among equals the nearest folder wins.
class BundleMap {
 public:
  static bool IsMapFile(std::string_view path);

  /// Throws `SourceError`.
  explicit BundleMap(const SourceFiles& files);

  /// The source's bundle, then "builtin" if a copy goes there. Empty if no folder names one.
  std::vector<std::string> BundlesOf(const std::string& path) const;
  /// Every bundle that is named anywhere. These exist even while they are empty, since the game loads them by name.
  const std::set<std::string>& Bundles() const { return m_bundles; }

 private:
  void Read(const Line& line);

  /// By a pattern joined to its folder: "shop/*.svg".
  std::map<std::string, std::vector<std::string>> m_rules;
  std::set<std::string> m_bundles;
};

}  // namespace lh::bake
