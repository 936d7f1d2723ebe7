/*
 * Tears down a board cell's views, one layer or all, emptying the slots and references so that a
 * repeated call finds nothing left.
 */
#include "elements/views/grid_sprites.h"

#include "elements/views/state_pool.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"

namespace lh {
void GridSprites::DestroyLayer(int layer) {
  std::unique_ptr<LayerItem>& view = layers.at(static_cast<size_t>(layer));
  if (view) {
    view->DestroyLayer();
    LayerItem::Retire(std::move(view));
  }
}

void GridSprites::Destory() {
  for (int layer = 0; layer < kLayerCount; ++layer) {
    DestroyLayer(layer);
  }
  if (gridImg) {
    // The node is reached through gridImg, so this precedes clearing it.
    DisposeView(gridImg->GetNode());
  }
  gridImg = nullptr;
  DisposeView(trans);
  trans = nullptr;
}

}  // namespace lh
