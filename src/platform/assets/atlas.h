#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/core/json_record.h"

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

  LH_JSON_FIELDS(name, page, x, y, width, height, pivotX, pivotY, borderLeft, borderBottom, borderRight, borderTop,
                 pixelsPerUnit);
};

/// Many sprites packed onto a few pictures, so that they draw in one batch. Its entry in a bundle is a JSON array of
/// `AtlasSprite` records, and its pages are the parts that `PagePath` names.
class Atlas final : public Asset {
 public:
  static std::string PagePath(std::string_view atlas_name, int page);
  static std::string Encode(const std::vector<AtlasSprite>& sprites);
  /// Throws when the text is malformed.
  static std::vector<AtlasSprite> Decode(std::string_view text);

  /// Throws when a sprite does not lie within one of the pages.
  Atlas(const std::vector<AtlasSprite>& sprites, std::vector<std::shared_ptr<Texture>> pages);

  int SpriteCount() const { return static_cast<int>(m_sprites.size()); }
  /// A new sprite object for that name, in any case; none if the atlas has no such sprite.
  std::shared_ptr<Sprite> GetSprite(std::string_view name) const;

 private:
  std::unordered_map<std::string, AtlasSprite> m_sprites;
  std::vector<std::shared_ptr<Texture>> m_pages;
};

}  // namespace lh
