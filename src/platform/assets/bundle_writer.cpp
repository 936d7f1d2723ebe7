/*
 * Collects entries in a map sorted by path and writes them out as an archive. Every entry goes
 * through Add, the bundle's name first, so the checks on path, size and duplicates hold for all of
 * them.
 */
#include "platform/assets/bundle_writer.h"

#include <stdexcept>

#include "platform/assets/archive.h"
#include "platform/assets/bundle.h"
#include "platform/core/files.h"

namespace lh {

BundleWriter::BundleWriter(std::string bundle_name) {
  if (!IsSafeRelativeName(bundle_name)) {
    throw std::invalid_argument("\"" + bundle_name + "\" cannot be the name of a bundle");
  }
  Add(std::string(Bundle::kNameEntry), std::move(bundle_name));
}

void BundleWriter::Add(const std::string& path, std::string bytes) {
  if (!IsSafeRelativeName(path)) {
    throw std::invalid_argument("\"" + path + "\" cannot be a path in a bundle");
  }
  if (bytes.size() > Bundle::kMaxEntryBytes) {
    throw std::invalid_argument("\"" + path + "\" is too large for a bundle");
  }
  if (!m_entries.emplace(path, std::move(bytes)).second) {
    throw std::invalid_argument("\"" + path + "\" is in the bundle twice");
  }
}

void BundleWriter::AddAtlas(const std::string& name, const std::vector<AtlasSprite>& sprites,
                            std::vector<std::string> pages) {
  const std::string path = name + ".atlas";
  Add(path, Atlas::Encode(sprites));
  for (int page = 0; page < std::ssize(pages); ++page) {
    // Pages are filed under the bare atlas name, which is how DecodeAtlas asks for them. "ui/kit"
    // and "shop/kit" would therefore want the same page paths, and the second Add would throw.
    Add(Atlas::PagePath(Bundle::AssetNameOf(path), page), std::move(pages[page]));
  }
  if (!name.ends_with("_low")) {
    for (const AtlasSprite& sprite : sprites) {
      // The entry holds nothing but the atlas's path; DecodeSprite finds the sprite by the entry's
      // own name.
      Add(sprite.name + ".sprite", path);
    }
  }
}

std::string BundleWriter::Finish() const {
  return Archive::Write(m_entries);
}

}  // namespace lh
