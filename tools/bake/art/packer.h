#pragma once

#include <vector>

#include "platform/assets/atlas.h"
#include "platform/core/math.h"

namespace lh::bake {

/// The largest page that every device can hold as a texture.
inline constexpr int kAtlasPageSide = 2048;
/// The room kept around each sprite; enough for it to be drawn at a quarter of its size.
inline constexpr int kAtlasMargin = 4;
inline constexpr int kLargestSpriteSide = kAtlasPageSide - 2 * kAtlasMargin;

/// Gives each sprite, which has its size, a page and a place there, and answers with the pages' sizes. Sprites stand on
/// shelves, the tallest first, which wastes little on families of like-sized pictures.
std::vector<IVec2> PackSprites(std::vector<AtlasSprite>& sprites);

}  // namespace lh::bake
