#pragma once

#include <memory>

#include "elements/layer_item.h"

namespace lh {

struct NoteBook;

/// The notebook under ice, drawn once over its own rectangle from the cell where it lies: an upright book, turned on
/// its side for a wide one. It shows through the ice that covers it, and stays hidden while an ice box is still to
/// lay the ice that hides it.
class LayerItemNotebook final : public LayerItem {
 public:
  explicit LayerItemNotebook(Position position);
  UseLayerType GetLayerType() const override { return UseLayerType::Notebook; }
  void SetPosition(int x, int y) override;
  void RefreshGraphics(GameElements element, TBlockColor color, int hp) override;

 private:
  Position Size() const;

  std::shared_ptr<NoteBook> book;
  /// The cells that the picture spans across at the board's scale.
  float spriteMultiple = 2;
};

}  // namespace lh
