#pragma once

#include <array>
#include <memory>

#include "elements/layer_item.h"
#include "platform/core/ref.h"
#include "stage/board_enums.h"

namespace lh {

class Node;
class SpriteRenderer;

/// The views of one board cell: its anchor, where effects and flights aim; its floor tile; and a view for each
/// layer, by layer index. Whatever it holds it owns, and `Destory` gives back.
class GridSprites {
 public:
  GridSprites() = default;
  GridSprites(const GridSprites&) = delete;
  GridSprites& operator=(const GridSprites&) = delete;
  ~GridSprites() { Destory(); }

  /// Releases the layer views, the floor tile and the anchor; safe to call again.
  void Destory();
  /// Destroys the view of that layer and empties its slot.
  void DestroyLayer(int layer);

  /// An empty, inactive copy of the board's empty floor, at the cell's centre.
  Ref<Node> trans;
  std::array<std::unique_ptr<LayerItem>, kLayerCount> layers;
  Ref<SpriteRenderer> gridImg;
};

}  // namespace lh
