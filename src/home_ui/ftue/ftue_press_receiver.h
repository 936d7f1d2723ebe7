#pragma once

#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lh {

class BoxCollider;
class Node;

/// Marks a node that the tutorial waits on, so that its press detection finds the node under the player's finger. It
/// has no behaviour of its own.
class FtuePressReceiver final : public Component {
 public:
  /// Marks the node, giving it a box collider if it has none: an interface node's covers twice its rectangle, so that a
  /// small button is easy to hit while the tutorial points at it.
  static Ref<FtuePressReceiver> Add(const Ref<Node>& node);
  /// Removes the mark, and the collider only where `Add` made it: a board cell keeps its own.
  static void Release(const Ref<FtuePressReceiver>& receiver);

 private:
  Ref<BoxCollider> m_addedCollider;
};

}  // namespace lh
