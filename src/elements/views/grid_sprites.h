#pragma once

namespace lh {

/// The views of one board cell: its anchor, its floor tile and a view for each layer.
class GridSprites {
 public:
  // TODO(elements): the anchor, the floor tile and the layer views; destroying them.
  void Destory() {}
};

}  // namespace lh
