#include "bake/art/packer.h"

#include <algorithm>
#include <cmath>

namespace lh::bake {
namespace {

struct Shelf {
  int page = 0;
  int top = 0;
  int filled = 0;
};

/// A sprite with its margin, rounded up so that every sprite starts on a whole pixel of the reduced pages too.
IVec2 Footprint(const AtlasSprite& sprite) {
  const IVec2 size = IVec2(sprite.width, sprite.height) + 2 * kAtlasMargin;
  return (size + kAtlasMargin - 1) / kAtlasMargin * kAtlasMargin;
}

/// Wide enough for the widest sprite, and otherwise so that the page comes out about square.
int ShelfWidth(const std::vector<AtlasSprite>& sprites) {
  constexpr double kAllowanceForGaps = 1.2;
  double area = 0;
  int widest = 0;
  for (const AtlasSprite& sprite : sprites) {
    const IVec2 size = Footprint(sprite);
    area += size.x * size.y;
    widest = std::max(widest, size.x);
  }
  return std::min(std::max(widest, static_cast<int>(std::sqrt(area * kAllowanceForGaps))), kAtlasPageSide);
}

Shelf AddShelf(std::vector<IVec2>& pages, int height) {
  if (pages.empty() || pages.back().y + height > kAtlasPageSide) {
    pages.emplace_back(0, 0);
  }
  const Shelf shelf{.page = static_cast<int>(pages.size()) - 1, .top = pages.back().y};
  pages.back().y += height;
  return shelf;
}

}  // namespace

std::vector<IVec2> PackSprites(std::vector<AtlasSprite>& sprites) {
  std::vector<std::reference_wrapper<AtlasSprite>> tallestFirst(sprites.begin(), sprites.end());
  std::ranges::stable_sort(tallestFirst, std::greater(), [](const AtlasSprite& sprite) { return sprite.height; });

  const int width = ShelfWidth(sprites);
  std::vector<IVec2> pages;
  std::vector<Shelf> shelves;
  for (AtlasSprite& sprite : tallestFirst) {
    const IVec2 size = Footprint(sprite);
    auto shelf = std::ranges::find_if(shelves, [&](const Shelf& open) { return open.filled + size.x <= width; });
    if (shelf == shelves.end()) {
      shelf = shelves.insert(shelf, AddShelf(pages, size.y));
    }
    sprite.page = shelf->page;
    sprite.x = shelf->filled + kAtlasMargin;
    sprite.y = shelf->top + kAtlasMargin;
    shelf->filled += size.x;
    IVec2& page = pages[static_cast<size_t>(shelf->page)];
    page.x = std::max(page.x, shelf->filled);
  }
  return pages;
}

}  // namespace lh::bake
