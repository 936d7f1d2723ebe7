/*
 * Turns the bytes of a bundle entry into an asset. DecodeAsset picks a row of kKinds by the path's
 * extension, reads the entry within that row's size limit and calls its decoder. A decoder fails
 * by returning null or by throwing; null becomes an exception too, and Bundle::Decode catches and
 * logs it. Atlases and sprites read further entries from the same bundle.
 */
#include "platform/assets/decoders.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "platform/anim/clip.h"
#include "platform/assets/atlas.h"
#include "platform/assets/bundle.h"
#include "platform/assets/manifest.h"
#include "platform/assets/template.h"
#include "platform/audio/sound.h"
#include "platform/render/sprite.h"
#include "platform/render/text/font.h"

namespace lh {
namespace {

// Bounds how many pages one atlas can make DecodeAtlas read, whatever page numbers its sprites
// give.
constexpr int kMaxAtlasPages = 32;
/// For the kinds that are JSON, which grows many times over when it is parsed.
constexpr size_t kMaxDescriptionBytes = 4 << 20;

struct Source {
  Bundle& bundle;
  std::string name;
  std::string bytes;
};

std::string Read(const Bundle& bundle, const std::string& path, size_t max_bytes = Bundle::kMaxEntryBytes) {
  std::optional<std::string> bytes = bundle.ReadEntry(path, max_bytes);
  if (!bytes) {
    throw std::runtime_error("the entry \"" + path + "\" is missing, damaged or too large");
  }
  return std::move(*bytes);
}

std::shared_ptr<Asset> DecodeText(Source source) {
  return std::make_shared<TextAsset>(source.name, std::move(source.bytes));
}

std::shared_ptr<Asset> DecodeTexture(Source source) {
  return Texture::FromPng(std::move(source.bytes));
}

/// The page at that path, shared with any atlas still in use whose page there has the same bytes. The built-in
/// resources and the common bundle both carry the kit, and it should reach the graphics card once.
std::shared_ptr<Texture> SharedPage(const std::string& path, std::string png) {
  // Serves all bundles, keyed by page path. The pointers are weak, so the map does not keep a
  // texture alive.
  static std::unordered_map<std::string, std::weak_ptr<Texture>> pages_in_use;
  std::weak_ptr<Texture>& kept = pages_in_use[path];
  // The path alone is not enough, since two bundles may have different pictures there. The newer
  // one then takes over the slot, and the older lives on with its users.
  if (std::shared_ptr<Texture> page = kept.lock(); page && page->IsFromPng(png)) {
    return page;
  }
  std::shared_ptr<Texture> page = Texture::FromPng(std::move(png));
  if (page) {
    page->SetName(std::string(Bundle::AssetNameOf(path)));
  }
  kept = page;
  return page;
}

std::shared_ptr<Asset> DecodeAtlas(Source source) {
  const std::vector<AtlasSprite> sprites = Atlas::Decode(source.bytes);
  std::vector<std::shared_ptr<Texture>> pages;
  for (const AtlasSprite& sprite : sprites) {
    // Pages are loaded in order up to the highest one used. If the first sprite is on page 2,
    // pages 0, 1 and 2 are read now, and a later sprite on page 1 reads nothing more.
    while (std::ssize(pages) <= sprite.page && std::ssize(pages) < kMaxAtlasPages) {
      const std::string path = Atlas::PagePath(source.name, static_cast<int>(pages.size()));
      pages.push_back(SharedPage(path, Read(source.bundle, path)));
    }
  }
  return std::make_shared<Atlas>(sprites, std::move(pages));
}

std::shared_ptr<Asset> DecodeSprite(Source source) {
  // Following anything but an atlas could lead from sprite to sprite without end.
  const std::string& atlas_path = source.bytes;
  if (!atlas_path.ends_with(".atlas")) {
    return nullptr;
  }
  // The bundle keeps the atlas after its first decoding, so all sprites that name this entry share
  // one Atlas.
  const auto atlas = std::dynamic_pointer_cast<Atlas>(source.bundle.LoadEntry(atlas_path));
  return atlas ? atlas->GetSprite(source.name) : nullptr;
}

template <class T>
std::shared_ptr<Asset> DecodeAs(Source source) {
  return T::Decode(source.bytes);
}

struct Kind {
  std::string_view extension;
  std::shared_ptr<Asset> (*decode)(Source);
  size_t max_bytes = Bundle::kMaxEntryBytes;
};

// The first match wins, and case counts: "a.PNG" is of no known kind. Rows that give no limit take
// the default of 64 MiB, not the 4 MiB for descriptions.
constexpr Kind kKinds[] = {
    {".txt", DecodeText},
    {".json", DecodeText},
    {".bytes", DecodeText},
    {".png", DecodeTexture},
    {".atlas", DecodeAtlas, kMaxDescriptionBytes},
    {".sprite", DecodeSprite},
    {".font", DecodeAs<Font>, kMaxDescriptionBytes},
    {".template", DecodeAs<Template>, kMaxDescriptionBytes},
    {".manifest", DecodeAs<Manifest>, kMaxDescriptionBytes},
    {".clip", DecodeAs<Clip>, kMaxDescriptionBytes},
    {".wav", DecodeAs<Sound>},
};

}  // namespace

std::shared_ptr<Asset> DecodeAsset(Bundle& bundle, const std::string& path) {
  const Kind* kind = std::ranges::find_if(kKinds, [&](const Kind& each) { return path.ends_with(each.extension); });
  if (kind == std::end(kKinds)) {
    throw std::runtime_error("it is of no known kind");
  }
  const std::string name(Bundle::AssetNameOf(path));
  std::shared_ptr<Asset> asset = kind->decode({bundle, name, Read(bundle, path, kind->max_bytes)});
  if (!asset) {
    throw std::runtime_error("it is malformed");
  }
  asset->SetName(name);
  return asset;
}

}  // namespace lh
