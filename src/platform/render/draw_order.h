#pragma once

#include <vector>

#include "platform/render/drawable.h"
#include "platform/render/sprite_mask.h"

namespace lh {

using MaskSet = std::vector<Ref<SpriteMask>>;

/// A drawable, with the masks that reach it if it heeds any.
struct SortedDrawable {
  Ref<Drawable> drawable;
  MaskSet masks;
};

/// The running drawables of the whole scene from back to front, by the rules told at `Drawable`, `SortingGroup` and
/// `SpriteMask`. Every camera draws its share of them in this order.
std::vector<SortedDrawable> SortScene();

}  // namespace lh
