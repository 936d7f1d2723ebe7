#pragma once

#include <memory>

#include "platform/scene/component.h"

namespace lh {

struct FurnitureData;

/// Marks a part of a piece of furniture in the room that a tap may hit, with a collider on the layer "Map" beside
/// it. The room's display tells it which piece it belongs to when it places the piece.
class ChapterEvent final : public Component {
 public:
  std::shared_ptr<FurnitureData> furniture;
};

}  // namespace lh
