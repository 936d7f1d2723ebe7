#pragma once

#include <string>

#include "platform/core/callback.h"
#include "platform/core/ref.h"
#include "stage/board_enums.h"

namespace lh {

class Node;

/// The view of one layer of a board cell: a duck, a robot, a floor tile, a supply station. The level controller keeps
/// one per cell and layer; the board plays their animations when the obstacles move.
// TODO(elements): the views of the cell layers; until then nothing is drawn and nothing plays.
class LayerItem : public Tracked {
 public:
  /// Plays the named animation and calls back when it ends; its length in seconds.
  float PlayAnimation(const std::string& /*name*/, Callback<void()> /*onFinish*/ = {}) { return 0; }
  void SetActive(bool /*active*/) {}
  /// Redraws the view for the layer's content.
  void RefreshGraphics(GameElements /*element*/, TBlockColor /*color*/, int /*hp*/) {}
  /// Gives the view back to the state's object pool.
  void Recycle() {}
  /// The view's node, for tweens and effects; empty while nothing is drawn.
  Ref<Node> GetNode() const { return {}; }
  /// Draws the view at that sorting order plus its kind's own offset.
  void SetSortOrder(int /*order*/) {}
  /// Draws the view at its layer's own order again.
  void RefreshOrder() {}
};

}  // namespace lh
