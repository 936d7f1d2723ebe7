#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/assets/atlas.h"

namespace lh {

/// Puts a bundle file together; bundle.h lists the kinds of entry. The same entries give the same bytes, and so the
/// same hash, whatever the order they were added in and whenever it is done.
class BundleWriter {
 public:
  explicit BundleWriter(std::string bundle_name);

  /// Adds an entry such as "UILogin.template" or "Data/BundleStructure.json". Throws `std::invalid_argument` for a
  /// path that is taken already or is not a plain relative one.
  void Add(const std::string& path, std::string bytes);

  /// Adds the atlas `name`, its pages (PNG files) and a listed entry for each of its sprites. An atlas whose name ends
  /// in "_low" is a variant of another and lists no sprites of its own.
  void AddAtlas(const std::string& name, const std::vector<AtlasSprite>& sprites, std::vector<std::string> pages);

  /// The bundle file's bytes. `Bundle::HashOf` gives their hash.
  std::string Finish() const;

 private:
  std::map<std::string, std::string> m_entries;
};

}  // namespace lh
