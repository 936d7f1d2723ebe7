#pragma once

#include <array>
#include <memory>

#include "elements/layer_item.h"

namespace lh {

struct Curtain;

/// A curtain: one view at its anchor cell that stretches the three-by-three template over the whole rectangle, with
/// the rail on top and the badge of what the curtain still wants in the middle. It lays itself out on its first
/// refresh; later refreshes only show the units that have landed, bumping the badge each time.
class LayerItemCurtain final : public LayerItem {
 public:
  /// Local units of the view for one cell.
  static constexpr float kCell = 1.1f;

  explicit LayerItemCurtain(Position position);
  UseLayerType GetLayerType() const override { return UseLayerType::Curtain; }
  void RefreshGraphics(GameElements element, TBlockColor color, int hp) override;

  /// Stretches the template over the rectangle, and shows the badge.
  void InitCurtain();
  /// The number still wanted, or the tick.
  void RefreshCollectTarget();

 private:
  void BindParts();
  void LayOutRows(int rows);
  void LayOutColumns(int columns);

  /// Held from the first refresh on: the rule takes the record off the board when the curtain opens.
  std::shared_ptr<Curtain> curtain;
  bool lookedUp = false;
  Ref<Node> curtainClose;
  Ref<Node> c_lb, c_mb, c_rb;
  Ref<Node> b_m, b_r;
  Ref<Node> perview;
  Ref<Node> c_m, c_r;
  Ref<Node> collectTrans;
  Ref<Node> collectIcon;
  Ref<Node> count;
  Ref<Node> collectFinish;
  /// "LeftMid", "MidMid", "RightMid": copied for each row more than three.
  std::array<Ref<Node>, 3> horMidGroup;
};

}  // namespace lh
