#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/assets/asset.h"

namespace lh {

class Sprite;
class Texture;

/// Where one sprite lies in an atlas. Lengths are pixels of the page, and (x, y) is the sprite's top left corner,
/// counted from the page's top left.
struct AtlasSprite {
  std::string name;
  int page = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  /// As fractions of the size, from the bottom left.
  float pivotX = 0.5f;
  float pivotY = 0.5f;
  /// The edges that nine-slicing leaves unstretched.
  float borderLeft = 0;
  float borderBottom = 0;
  float borderRight = 0;
  float borderTop = 0;
  /// 200 for art that was drawn at twice its size on screen.
  float pixelsPerUnit = 100;
};

/// Many sprites packed onto a few pictures, so that they draw in one batch. Its entry in a bundle is a JSON array of
/// `AtlasSprite` records, and its pages are the parts that `PagePath` names. A page is decoded when the first of its
/// sprites is asked for.
class Atlas final : public Asset {
 public:
  static std::string PagePath(std::string_view atlasName, int page);
  static std::string Encode(const std::vector<AtlasSprite>& sprites);
  /// Throws when the text is malformed.
  static std::vector<AtlasSprite> Decode(std::string_view text);

  /// `pages` are PNG files.
  Atlas(const std::vector<AtlasSprite>& sprites, std::vector<std::string> pages);

  int SpriteCount() const { return static_cast<int>(m_sprites.size()); }
  /// A new sprite object for that name, in any case; none if the atlas has no such sprite or its page is damaged.
  std::shared_ptr<Sprite> GetSprite(std::string_view name);

 private:
  struct Page {
    std::string png;
    std::shared_ptr<Texture> texture;
  };

  std::shared_ptr<Texture> PageTexture(int index);

  std::unordered_map<std::string, AtlasSprite> m_sprites;
  std::vector<Page> m_pages;
};

}  // namespace lh
