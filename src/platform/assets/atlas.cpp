/*
 * Turns records of where sprites lie on shared page textures into Sprite objects on request. The
 * constructor checks each record against its page and indexes it by lower-case name, so GetSprite
 * can use the page number and rectangle without checking again.
 */
#include "platform/assets/atlas.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/text.h"
#include "platform/render/sprite.h"

namespace lh {
namespace {

bool FitsIn(int start, int length, int total) {
  // Subtracting avoids the overflow that start + length could cause with huge values. Start 90 and
  // length 20 in a total of 100 fail, as only 10 remain.
  return start >= 0 && length > 0 && length <= total - start;
}

bool IsUsable(const AtlasSprite& sprite, const std::vector<std::shared_ptr<Texture>>& pages) {
  // Must come first, since the page is dereferenced just below.
  if (sprite.page < 0 || sprite.page >= std::ssize(pages) || !pages[sprite.page]) {
    return false;
  }
  const Texture& page = *pages[sprite.page];
  const auto measures = {sprite.pivotX,      sprite.pivotY,    sprite.borderLeft,   sprite.borderBottom,
                         sprite.borderRight, sprite.borderTop, sprite.pixelsPerUnit};
  // The finite test also turns away an infinite pixelsPerUnit, which would pass as greater than 0.
  return FitsIn(sprite.x, sprite.width, page.Width()) && FitsIn(sprite.y, sprite.height, page.Height()) &&
         sprite.pixelsPerUnit > 0 && std::ranges::all_of(measures, [](float each) { return std::isfinite(each); });
}

}  // namespace

std::string Atlas::PagePath(std::string_view atlas_name, int page) {
  // Page 0 of an atlas called "ui" gives ".pages/ui_0.png".
  return fmt::format(".pages/{}_{}.png", atlas_name, page);
}

std::string Atlas::Encode(const std::vector<AtlasSprite>& sprites) {
  return ToJsonText(sprites);
}

std::vector<AtlasSprite> Atlas::Decode(std::string_view text) {
  return FromJsonText<std::vector<AtlasSprite>>(text);
}

Atlas::Atlas(const std::vector<AtlasSprite>& sprites, std::vector<std::shared_ptr<Texture>> pages)
    : m_pages(std::move(pages)) {
  for (const AtlasSprite& sprite : sprites) {
    // Checks against the member, because the parameter has already been moved from.
    if (!IsUsable(sprite, m_pages)) {
      throw std::runtime_error(fmt::format("the sprite \"{}\" does not lie on a page", sprite.name));
    }
    // Of names that differ only in case the first is kept, and the record retains its original
    // spelling.
    m_sprites.emplace(ToLower(sprite.name), sprite);
  }
}

std::shared_ptr<Sprite> Atlas::GetSprite(std::string_view name) const {
  const auto found = m_sprites.find(ToLower(name));
  if (found == m_sprites.end()) {
    return nullptr;
  }
  const AtlasSprite& sprite = found->second;
  const Sprite::Shape shape{.rect = {sprite.x, sprite.y, sprite.width, sprite.height},
                            .pivot = {sprite.pivotX, sprite.pivotY},
                            .border = {sprite.borderLeft, sprite.borderBottom, sprite.borderRight, sprite.borderTop},
                            .pixels_per_unit = sprite.pixelsPerUnit};
  return std::make_shared<Sprite>(sprite.name, m_pages[sprite.page], shape);
}

}  // namespace lh
