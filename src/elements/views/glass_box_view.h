#pragma once

#include <array>
#include <vector>

#include "elements/layer_item.h"

namespace lh {

/// A glass box: its cracks (one fewer for each hit), the item sealed inside some of them, and its share of the outline
/// that runs round a whole block of neighbouring boxes. Which of the fifteen outline pieces a box shows depends on
/// which of its eight neighbours also hold glass, so showing or hiding one box redraws the outlines around it.
class LayerItemGlassBox final : public LayerItem {
 public:
  explicit LayerItemGlassBox(Position position);
  UseLayerType GetLayerType() const override { return UseLayerType::GlassBox; }
  void RefreshGraphics(GameElements element, TBlockColor color, int hp) override;
  void SetActive(bool active) override;
  void RefreshOrder() override;

  /// Recomputes this box's outline pieces from its neighbours.
  void ProcessAngles();
  /// The outline pieces that a box at the cell shows, by id.
  static std::vector<int> ShownAngles(Position cell);
  /// Whether the cell holds a glass box that is not broken.
  static bool HasElement(int x, int y);
  /// Shows or hides outline piece id, 2 to 16.
  void SetAngleActive(int id, bool active);

  static constexpr int kFirstAngle = 2;
  static constexpr int kAngleCount = 15;

 private:
  void RedrawNeighbourhood() const;

  Ref<Node> collectItem;
  Ref<Node> collectItem1;
  bool hasItem = false;
  std::array<Ref<Node>, kAngleCount> angles;
  std::array<Ref<Node>, 4> hps;
};

}  // namespace lh
