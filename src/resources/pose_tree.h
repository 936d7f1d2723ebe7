#pragma once

#include <vector>

#include "platform/scene/node.h"

namespace lh {

/// The local poses and active flags of a node and of everything below it, noted down to be put on a copy later.
struct PoseTree {
  static PoseTree Of(const Node& node);

  /// Position, scale and angles, for that node alone.
  void PlaceRoot(Node& node) const;
  /// Poses and flags for everything below the node, child by child; for the node itself if this tree is a lone one.
  void Restore(Ref<Node> node) const;

  Vec3 position{0};
  Vec3 scale{1};
  Vec3 angles{0};
  bool active = true;
  std::vector<PoseTree> children;
};

}  // namespace lh
